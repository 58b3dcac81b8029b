/*
 * Runs an editable combo box on a toolbar as the front end to the zoom text held in
 * KZShellServices. A choice or keystroke stores the text first and then queues ZoomCommand, so a
 * receiver reads the new value; in the other direction the idle updates copy the shared text back
 * into the box. The focus test and m_commandPending keep those updates from overwriting what the
 * user has just entered.
 */
#include "document/KZZoomSelect.h"

#include "core/KZShellServices.h"
#include "platform/KZCommandRouter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QMetaObject>

namespace {

constexpr const char *kZoomSteps[] = {"10%",  "25%",  "33%",  "50%",  "66%",  "75%",
                                      "90%",  "100%", "110%", "120%", "130%", "140%",
                                      "150%", "200%", "300%", "400%", "800%"};

QFont ZoomBoxFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.5);
    return font;
}

} // namespace

KZZoomSelect::KZZoomSelect(const QString &title, QWidget *parent) : QToolBar(title, parent)
{
}

bool KZZoomSelect::CreateZoomCombo()
{
    const QFont font = ZoomBoxFont();
    setFont(font);

    m_zoomCombo = new QComboBox(this);
    m_zoomCombo->setObjectName(QString::number(kZoomCommand));
    m_zoomCombo->setEditable(true);
    // Typed zooms are applied, not collected as new items.
    m_zoomCombo->setInsertPolicy(QComboBox::NoInsert);
    m_zoomCombo->setFont(font);
    for (const char *step : kZoomSteps)
        m_zoomCombo->addItem(QString::fromLatin1(step));
    ShowZoomText(KZShellServices::Instance().ZoomText());

    QAction *button = KZCommandRouter::Instance().Action(kZoomCommand);
    // insertWidget places the box before the button, so the button marks the position and may be
    // removed only afterwards.
    if (actions().contains(button)) {
        insertWidget(button, m_zoomCombo);
        removeAction(button);
    } else {
        addWidget(m_zoomCombo);
    }

    connect(m_zoomCombo, &QComboBox::activated, this, &KZZoomSelect::OnItemChosen);
    // Only the user's edits: the idle update's own text must not ask for the command again.
    connect(m_zoomCombo->lineEdit(), &QLineEdit::textEdited, this, &KZZoomSelect::OnTextEdited);
    return true;
}

// Needs m_zoomCombo to exist once some widget has the focus; both callers test the pointer first.
bool KZZoomSelect::UserIsInBox() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == m_zoomCombo || m_zoomCombo->isAncestorOf(focus));
}

void KZZoomSelect::ShowActiveZoom(const QString &viewZoomText)
{
    if (!m_zoomCombo || m_commandPending || UserIsInBox())
        return;
    KZShellServices::Instance().SetZoomText(viewZoomText);
    UpdateFromZoomText();
}

// A pending command needs no test here, since the shared text is already the one the user chose.
void KZZoomSelect::UpdateFromZoomText()
{
    if (!m_zoomCombo || UserIsInBox())
        return;
    const QString zoomText = KZShellServices::Instance().ZoomText();
    if (m_zoomCombo->currentText() != zoomText)
        ShowZoomText(zoomText);
}

void KZZoomSelect::ShowZoomText(const QString &text)
{
    // On a step the arrow keys go on from there.
    const int index = m_zoomCombo->findText(text);
    // An index of -1 clears the edit line, so a text that is no step, such as 87%, is written
    // after this call.
    m_zoomCombo->setCurrentIndex(index);
    if (index < 0)
        m_zoomCombo->setEditText(text);
}

void KZZoomSelect::OnItemChosen(int index)
{
    if (index < 0)
        return;
    KZShellServices::Instance().SetZoomText(m_zoomCombo->itemText(index));
    PostZoomCommand();
}

void KZZoomSelect::OnTextEdited(const QString &text)
{
    KZShellServices::Instance().SetZoomText(text);
    PostZoomCommand();
}

void KZZoomSelect::PostZoomCommand()
{
    // Holds off ShowActiveZoom until the queued call runs; otherwise the view's old zoom could
    // replace the new text before the command reads it.
    m_commandPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_commandPending = false;
            Q_EMIT ZoomCommand();
        },
        Qt::QueuedConnection);
}
