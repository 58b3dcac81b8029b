/*
 * Edits a tree diagram's description, line ends, probabilities and font beside a live picture of
 * its branches. ExchangeFromControls copies the controls into the members and is called by OnOK
 * and by every paint that gets past the initialisation check, so the members follow the controls
 * while the dialog is open. The description stays plain text here: KZTreeDescription parses it
 * afresh for the size check and for the picture. A second, smaller dialog explains how to edit an
 * existing tree and offers to ungroup it.
 */
#include "dialogs/properties/KZPropTree.h"

#include "core/KZFontControls.h"
#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "core/KZPreviewArea.h"
#include "core/KZStyleCombos.h"
#include "dialogs/properties/KZPropertyPickers.h"
#include "figures/annotation/KZTreeDescription.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZFigLine.h"
#include "platform/KZDC.h"
#include "platform/KZMessageBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

const QString kSection = QStringLiteral("Tree");
const QSize kPictureSize(360, 240);
// DrawPicture divides the position by 10, so the space runs from 0 to 0.9 and stays below 1.
constexpr int kSpaceMax = 9;

} // namespace

KZPropTree::KZPropTree()
    : KZPropertyDialog(QStringLiteral("KZPropTree"), QStringLiteral("Tree Diagram Properties")),
      m_description(MakeEdit(1021)), m_space(MakeSlider(1086, 0, kSpaceMax, 1)),
      m_startPicker(MakeEndMarkPicker(1001, KZArrowCombo::kStart)),
      m_middlePicker(MakeEndMarkPicker(1002, KZArrowCombo::kMiddle)),
      m_endPicker(MakeEndMarkPicker(1003, KZArrowCombo::kEnd)), m_startSize(MakeSizeSlider(1004)),
      m_middleSize(MakeSizeSlider(1010)), m_endSize(MakeSizeSlider(1011)),
      m_branchProbabilities(MakeCheckBox(1006, QStringLiteral("Add Probability to Branches"))),
      m_vertexProbabilities(
          MakeCheckBox(1007, QStringLiteral("Add Cumulative Probability to Vertices"))),
      m_fractions(MakeCheckBox(
          1008, QStringLiteral("Show Probabilities as Fractions (SLOW for big trees)"))),
      m_font(new KZFontControls),
      m_picture(new KZPreviewArea(1087, kPictureSize,
                                  [this](KZDC &dc, const QRect &area) { DrawPicture(dc, area); }))
{
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *descriptionBox = new QGroupBox(QStringLiteral("Tree Description"));
    auto *descriptionLayout = new QVBoxLayout(descriptionBox);
    descriptionLayout->addWidget(m_description);
    auto *spaceLabel = new QLabel(QStringLiteral("Space"));
    spaceLabel->setBuddy(m_space);
    descriptionLayout->addWidget(spaceLabel);
    descriptionLayout->addWidget(m_space);
    left->addWidget(descriptionBox);

    auto *lines = new QGroupBox(QStringLiteral("Lines"));
    auto *lineGrid = new QGridLayout(lines);
    const QString names[] = {QStringLiteral("Start"), QStringLiteral("Middle"),
                             QStringLiteral("End")};
    // The three arrays run in the same order, so index i gives the caption, picker and size slider
    // of one column.
    KZArrowCombo *pickers[] = {m_startPicker, m_middlePicker, m_endPicker};
    QSlider *sizes[] = {m_startSize, m_middleSize, m_endSize};
    for (int i = 0; i < 3; ++i) {
        lineGrid->addWidget(new QLabel(names[i]), 0, i);
        lineGrid->addWidget(pickers[i], 1, i);
        lineGrid->addWidget(sizes[i], 2, i);
    }
    left->addWidget(lines);

    auto *probabilities = new QGroupBox(QStringLiteral("Probabilities"));
    auto *probabilityLayout = new QVBoxLayout(probabilities);
    for (QCheckBox *box : {m_branchProbabilities, m_vertexProbabilities, m_fractions})
        probabilityLayout->addWidget(box);
    left->addWidget(probabilities);

    auto *fontBox = new QGroupBox(QStringLiteral("Font"));
    auto *fontLayout = new QVBoxLayout(fontBox);
    fontLayout->addWidget(m_font);
    left->addWidget(fontBox);
    layout->addLayout(left);

    auto *right = new QVBoxLayout;
    right->addWidget(m_picture);
    QDialogButtonBox *buttons = AddButtons(right);
    QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
    // removeButton takes the button out of the box without deleting it, and leaves it without a
    // parent to do so; hence the delete. The pointer must not be used after this.
    buttons->removeButton(cancel);
    delete cancel;
    layout->addLayout(right);

    // Connected to the controls that the picture depends on: the description, the space, the marks
    // and their sizes. The probabilities and the font don't appear in it, so their controls need
    // no redraw.
    const auto redraw = [this] { m_picture->update(); };
    connect(m_description, &QLineEdit::textChanged, this, redraw);
    for (KZArrowCombo *picker : pickers)
        connect(picker, qOverload<int>(&QComboBox::currentIndexChanged), this, redraw);
    for (QSlider *slider : {m_space, m_startSize, m_middleSize, m_endSize})
        connect(slider, &QSlider::valueChanged, this, redraw);
}

// Setting the text, pickers and sliders can raise the change signals connected in the constructor.
// These only queue a paint, so ExchangeFromControls doesn't overwrite members that are still
// waiting to be shown.
void KZPropTree::ExchangeToControls()
{
    m_description->setText(description);
    m_space->setValue(spacePosition);
    FillPicker(m_startPicker, kEndMarkTable, startMark);
    FillPicker(m_middlePicker, kEndMarkTable, middleMark);
    FillPicker(m_endPicker, kEndMarkTable, endMark);
    m_startSize->setValue(startSize);
    m_middleSize->setValue(middleSize);
    m_endSize->setValue(endSize);
    m_branchProbabilities->setChecked(branchProbabilities != 0);
    m_vertexProbabilities->setChecked(vertexProbabilities != 0);
    m_fractions->setChecked(fractions != 0);
    m_font->Show(font);
}

// Refuses nothing, which is why OnOK can ignore the result. The size of the tree is checked there
// and not here, as this also runs during paints, where a message box would get in the way.
bool KZPropTree::ExchangeFromControls()
{
    description = m_description->text();
    spacePosition = m_space->value();
    startMark = m_startPicker->GetSelectedData();
    middleMark = m_middlePicker->GetSelectedData();
    endMark = m_endPicker->GetSelectedData();
    startSize = m_startSize->value();
    middleSize = m_middleSize->value();
    endSize = m_endSize->value();
    branchProbabilities = m_branchProbabilities->isChecked() ? 1 : 0;
    vertexProbabilities = m_vertexProbabilities->isChecked() ? 1 : 0;
    fractions = m_fractions->isChecked() ? 1 : 0;
    m_font->ReadBack(font);
    return true;
}

void KZPropTree::OnOK()
{
    // Comes first so that the check below parses the text now in the box, not the one from the
    // last paint.
    ExchangeFromControls();
    if (KZTreeDescription::Parse(description).IsTooLarge()) {
        KZMessageBox::Show(
            QStringLiteral("This tree would have more than %1 lines. Use fewer levels or fewer "
                           "branches.")
                .arg(KZTreeDescription::kMaxLines));
        // The dialog stays open with the typed text intact, and the focus goes to the box that has
        // to change. The base OnOK runs only for a tree within the limit.
        m_description->setFocus();
        return;
    }
    KZPropertyDialog::OnOK();
}

// The end mark is stored under the Stop keys, and sizes are doubled, so slider position 4 is saved
// as 8. The description, the space and the three probability options are left out of the defaults.
void KZPropTree::WriteDefaults(KZPreferenceStore &store)
{
    store.SetInt(kSection, QStringLiteral("Start"), startMark);
    store.SetInt(kSection, QStringLiteral("Start_Size"), 2 * startSize);
    store.SetInt(kSection, QStringLiteral("Stop"), endMark);
    store.SetInt(kSection, QStringLiteral("Stop_Size"), 2 * endSize);
    store.SetInt(kSection, QStringLiteral("Mid"), middleMark);
    store.SetInt(kSection, QStringLiteral("Mid_Size"), 2 * middleSize);
    store.SetFont(kSection, QStringLiteral("Font"), font);
}

void KZPropTree::DrawPicture(KZDC &dc, const QRect &area)
{
    // Until the controls are filled, reading them would replace the caller's values with empty
    // ones.
    if (!IsInitialised())
        return;
    ExchangeFromControls();
    // DPtoLP converts by the current mode, so the mode is set first. Here y grows upwards, which
    // makes the top edge the larger value.
    dc.SetMapMode(MM_HIMETRIC);
    const QPoint topLeft = dc.DPtoLP(area.topLeft());
    const QPoint bottomRight = dc.DPtoLP(area.bottomRight());
    const double left = topLeft.x();
    const double top = topLeft.y();
    const KZTreeDescription tree = KZTreeDescription::Parse(description);
    // Width and height are both passed as positive numbers: with the top at 0 and the bottom at
    // -6000 the height is 6000. Space position 3 becomes 0.3.
    tree.ForEachBranch(bottomRight.x() - left, top - bottomRight.y(), spacePosition / 10.0,
                       [&](const KZTreeDescription::Branch &branch) {
                           KZFigLine line;
                           KZControlPointArray &points = line.GetControlPoints();
                           // Branch positions count downwards from the top left corner, so y is
                           // subtracted: 1500 below a top of 0 is -1500.
                           points.GetPointRef(0) =
                               KZPoint(left + branch.start.x, top - branch.start.y);
                           points.GetPointRef(1) = KZPoint(left + branch.end.x, top - branch.end.y);
                           KZEditDataLine &data = line.GetLineData();
                           // Read before the marks and sizes are set, so that the dialog's choices
                           // are the ones that remain.
                           ReadCurrentStyle(data);
                           data.startMark = startMark;
                           data.midMark = middleMark;
                           data.stopMark = endMark;
                           // Twice the slider position, as in WriteDefaults. The field is a byte,
                           // so positions up to 127 fit; 128 would wrap to 0.
                           data.startSize = uint8_t(2 * startSize);
                           data.midSize = uint8_t(2 * middleSize);
                           data.stopSize = uint8_t(2 * endSize);
                           // Called once the points, marks and sizes are final, and before
                           // drawing, so that it works from this branch's values.
                           line.Recalculate();
                           line.Draw(dc, false, kzOutputScreen);
                       });
}

// Holds no values to exchange: the answer is simply whether the dialog was accepted. The
// constructor only builds the text and buttons and ungroups nothing itself.
KZPropTreeRC::KZPropTreeRC()
    : KZPropertyDialog(QStringLiteral("KZPropTreeRC"), QStringLiteral("Tree Diagram Properties"),
                       true)
{
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral(
        "You can edit your tree diagram by ungrouping it and right clicking on each line "
        "individually.  You can right click on the lines and on the spaces between the lines."));
    text->setWordWrap(true);
    layout->addWidget(text);
    QDialogButtonBox *buttons = AddButtons(layout, 0);
    // Only the caption changes; the button keeps its role and still accepts the dialog.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ungroup Now"));
}
