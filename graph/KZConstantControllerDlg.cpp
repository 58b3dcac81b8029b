/*
 * Links the constant controls to the substitutions table and the view. A typed value is written to
 * the table directly, while an animation or a family is left there as a request; the view is then
 * repainted. On an animation tick the request advances first, then the table is attached again and
 * the new text shown, with m_animationChange keeping that text from being taken for typing. The
 * handlers write nothing until Attach has supplied a table.
 */
#include "graph/KZConstantControllerDlg.h"

#include "core/KZNumberFormat.h"
#include "document/KZP3View.h"
#include "document/KZVariableSubstitutions.h"
#include "graph/KZAnimationDlg.h"
#include "graph/KZConstantAnimation.h"
#include "graph/KZConstantController.h"
#include "graph/KZFamilyDlg.h"
#include "platform/KZMessageBox.h"

#include <QSignalBlocker>

namespace {

// The position here becomes the control's index, which also serves as the index into the
// substitutions table, so both must keep the same order.
const char *const kNames[] = {"m", "a", "b", "c", "d"};

template <class Dialog> bool RunModal(Dialog &dialog)
{
    return dialog.DoModal() == kzIDOK;
}

} // namespace

// The window has no Qt parent because the unique_ptr from the factory in Install owns it. It keeps
// a reference to the view, which must outlive it.
KZConstantControllerDlg::KZConstantControllerDlg(KZP3View &view)
    : QDialog(nullptr, Qt::Tool), m_view(view)
{
    setObjectName(QStringLiteral("20297"));
    setWindowTitle(QStringLiteral("Constant"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    for (int i = 0; i < kCount; ++i) {
        auto *controller = new KZConstantController(this);
        controller->name = QLatin1String(kNames[i]);
        controller->index = i;
        // Without this, showing the window would also show the controls of constants that are not
        // in use.
        controller->hide();
        connect(controller, &KZConstantController::ValueChanged, this,
                &KZConstantControllerDlg::OnValueChanged);
        connect(controller, &KZConstantController::AnimateRequested, this,
                &KZConstantControllerDlg::OnAnimate);
        connect(controller, &KZConstantController::FamilyRequested, this,
                &KZConstantControllerDlg::OnFamily);
        m_controllers[size_t(i)] = controller;
    }
    runAnimationDialog = RunModal<KZAnimationDlg>;
    runFamilyDialog = RunModal<KZFamilyDlg>;
}

KZConstantControllerDlg::~KZConstantControllerDlg() = default;

void KZConstantControllerDlg::Install()
{
    KZConstantsPanel::SetFactory([](KZP3View &view) -> std::unique_ptr<KZConstantsPanel> {
        return std::make_unique<KZConstantControllerDlg>(view);
    });
}

// Keeps the pointer without owning it, so the table must stay alive until another Attach replaces
// it. A null table, or one not in use, hides the window.
void KZConstantControllerDlg::Attach(KZVariableSubstitutions *substitutions,
                                     bool animationChange)
{
    m_substitutions = substitutions;
    m_animationChange = animationChange;
    for (int i = 0; i < kCount; ++i)
        m_shown[size_t(i)] = substitutions && substitutions->IsEnabled(QLatin1String(kNames[i]));
    if (substitutions && substitutions->IsInUse()) {
        // Done once per window, at the first table in use; later calls leave the texts in the
        // boxes alone.
        if (m_resetValues) {
            // The boxes start at the values the graphs are drawn with.
            m_resetValues = false;
            for (int i = 0; i < kCount; ++i) {
                const double value = i < substitutions->GetCount() ? substitutions->GetValue(i) : 1.0;
                // Blocks the controller's own ValueChanged, so filling the box is not written back
                // to the table as a typed value.
                const QSignalBlocker quiet(m_controllers[size_t(i)]);
                Controller(i).SetValueText(FormatNumber(KZNumberFormat(), value, -1));
            }
        }
        Arrange();
        if (!isVisible())
            show();
    } else {
        hide();
    }
}

void KZConstantControllerDlg::Arrange()
{
    int shown = 0;
    for (int i = 0; i < kCount; ++i) {
        KZConstantController *controller = m_controllers[size_t(i)];
        if (m_shown[size_t(i)]) {
            // Only shown controls advance the position: with just m and b enabled they stand at x
            // = 1 and x = 101, and the window becomes 201 wide.
            controller->move(1 + kPitch * shown++, 2);
            controller->show();
            controller->update();
        } else {
            controller->hide();
        }
    }
    setFixedSize(kPitch * shown + 1, kHeight);
}

void KZConstantControllerDlg::StopAnimation()
{
    m_view.StopConstantAnimation();
    m_animating = false;
}

void KZConstantControllerDlg::Redraw(int index)
{
    m_view.RepaintNow();
    Controller(index).update();
}

void KZConstantControllerDlg::OnValueChanged(int index)
{
    // The animation's own step has already written the value and keeps its request.
    if (m_animationChange) {
        m_animationChange = false;
        return;
    }
    // Typing takes over from a running animation, even when the text turns out not to read as a
    // number.
    if (m_animating)
        StopAnimation();
    if (index < 0 || index >= kCount || !m_substitutions)
        return;
    KZNumberFormat format;
    format.emptyOnError = true;
    const double value = ParseNumber(format, Controller(index).ValueText());
    // Text that does not read yet waits for the next key.
    if (value == kEmptyValue)
        return;
    KZVariableSubstitutions::Request &request = m_substitutions->request;
    // An index equal to the count names no constant. It stays that way when the table has no entry
    // for this control, and AdvanceConstantAnimation then refuses the request.
    request.index = m_substitutions->GetCount();
    if (index < m_substitutions->GetCount()) {
        m_substitutions->SetValue(index, value);
        m_substitutions->SetChanged(true);
        request.index = index;
        request.mode = KZVariableSubstitutions::kSetValue;
    }
    Redraw(index);
}

void KZConstantControllerDlg::OnAnimate(int index)
{
    // Stopped before the dialog opens, so Cancel does not resume the earlier animation.
    StopAnimation();
    if (index < 0 || index >= kCount || !m_substitutions)
        return;
    KZConstantController &controller = Controller(index);
    KZAnimationDlg dialog(this);
    dialog.from = controller.from;
    dialog.to = controller.to;
    dialog.step = controller.step;
    dialog.reverse = controller.reverse;
    dialog.speed = controller.speed;
    if (!runAnimationDialog(dialog))
        return;
    controller.from = dialog.from;
    controller.to = dialog.to;
    // The step as it walks from From to To: the animation step reads its sign.
    controller.step = dialog.DirectedStep();
    controller.reverse = dialog.reverse;
    controller.speed = dialog.speed;
    controller.current = dialog.from;
    controller.animating = true;

    KZVariableSubstitutions::Request &request = m_substitutions->request;
    request.mode = KZVariableSubstitutions::kAnimate;
    request.index = index;
    request.from = controller.from;
    request.to = controller.to;
    request.step = controller.step;
    request.reverse = controller.reverse;
    // A tick steps before it writes, so with From -5 and Step 1 the first tick writes -4.
    request.current = controller.from;
    request.direction = 0;
    m_substitutions->SetChanged(true);

    // Started only once the request is complete, since each tick works from it alone.
    m_view.StartConstantAnimation(KZAnimationDlg::TimerInterval(controller.speed));
    m_animating = true;
    Redraw(index);
}

void KZConstantControllerDlg::OnFamily(int index)
{
    StopAnimation();
    if (index < 0 || index >= kCount || !m_substitutions)
        return;
    KZConstantController &controller = Controller(index);
    KZFamilyDlg dialog(this);
    dialog.from = controller.from;
    dialog.to = controller.to;
    dialog.step = controller.step;
    if (!runFamilyDialog(dialog))
        return;
    controller.from = dialog.from;
    controller.to = dialog.to;
    // The step keeps the sign the user typed here, unlike in OnAnimate, where DirectedStep sets
    // it.
    controller.step = dialog.step;

    KZVariableSubstitutions::Request &request = m_substitutions->request;
    request.mode = KZVariableSubstitutions::kFamily;
    request.index = index;
    request.from = controller.from;
    request.to = controller.to;
    request.step = controller.step;
    m_substitutions->SetChanged(true);
    Redraw(index);
}

bool KZConstantControllerDlg::AnimationStep()
{
    // This also ends the run when a typed value or a family has replaced the request, because only
    // kAnimate advances.
    if (!m_substitutions || !AdvanceConstantAnimation(*m_substitutions)) {
        m_animating = false;
        return false;
    }
    // Must come before SetValueText: it sets m_animationChange, which the resulting OnValueChanged
    // uses up. Otherwise that handler would stop the animation and turn the request into
    // kSetValue.
    Attach(m_substitutions, true);
    const KZVariableSubstitutions::Request &request = m_substitutions->request;
    if (request.index >= 0 && request.index < kCount)
        Controller(request.index).SetValueText(request.current);
    m_animationChange = false; // an unchanged text sends no notice to clear it
    return true;
}
