/*
 * Collapses and expands a dialog by hiding and showing a list of controls that Attach gathers
 * once, from the positions they have with everything visible. Toggle flips the state, works
 * through the list, fits the dialog to what is left and changes the button's text. Nothing here
 * connects the button's click, so the owner calls Toggle.
 */
#include "core/KZDialogExpander.h"

#include <QAbstractButton>
#include <QLayout>

namespace {

QWidget *Control(QWidget *dialog, int id)
{
    return dialog->findChild<QWidget *>(QString::number(id));
}

} // namespace

bool KZDialogExpander::Attach(QWidget *dialog, bool startExpanded, int toggleId, int markerId,
                              int captionHolderId)
{
    auto *toggle = qobject_cast<QAbstractButton *>(Control(dialog, toggleId));
    QWidget *marker = Control(dialog, markerId);
    QWidget *holder = Control(dialog, captionHolderId);
    // All three are checked before any member changes, so a failed Attach leaves the object as it
    // was.
    if (!toggle || !marker || !holder)
        return false;
    m_dialog = dialog;
    m_toggle = toggle;
    m_attached = true;
    // Everything still shows at this point, so the Toggle call below collapses the dialog.
    m_expanded = true;
    m_collapsedCaption = toggle->text();
    // The holder may be a button or another widget with a "text" property, such as a label.
    if (auto *button = qobject_cast<QAbstractButton *>(holder))
        m_expandedCaption = button->text();
    else
        m_expandedCaption = holder->property("text").toString();
    // What lies below the marker, as the dialog is laid out before anything is hidden.
    if (QLayout *layout = dialog->layout())
        layout->activate();
    // The marker's lower edge in dialog coordinates: for a marker at y 200 and 2 high, a control
    // starting at 202 is collapsed and one at 201 stays.
    const int cut = marker->mapTo(dialog, QPoint(0, marker->height())).y();
    m_below.clear();
    // Direct children suffice, since nested controls hide with their parent. Controls already
    // hidden are left out, or Expand would reveal them.
    for (QWidget *child : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // The caption holder and the marker stay hidden whatever the state.
        if (child != marker && child != holder && !child->isWindow() && !child->isHidden() &&
            child->geometry().top() >= cut)
            m_below.emplace_back(child);
    }
    holder->hide();
    marker->hide();
    if (startExpanded)
        m_toggle->setText(m_expandedCaption);
    else
        Toggle();
    return true;
}

void KZDialogExpander::Toggle()
{
    // The guarded m_dialog turns null when the dialog is destroyed; m_toggle is a plain pointer
    // and is used only after this check.
    if (!m_attached || !m_dialog)
        return;
    const bool wasExpanded = m_expanded;
    m_expanded = !m_expanded;
    if (wasExpanded)
        Collapse();
    else
        Expand();
    m_toggle->setText(m_expanded ? m_expandedCaption : m_collapsedCaption);
}

void KZDialogExpander::Collapse()
{
    for (const QPointer<QWidget> &child : m_below) {
        // A control may have been deleted since Attach; its guarded pointer is then null.
        if (child)
            child->hide();
    }
    m_dialog->adjustSize();
}

void KZDialogExpander::Expand()
{
    for (const QPointer<QWidget> &child : m_below) {
        if (child)
            child->show();
    }
    m_dialog->adjustSize();
}
