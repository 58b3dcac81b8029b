#include "app/KZModalDialogParent.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>

KZModalDialogParent::KZModalDialogParent(QWidget *window) : QObject(window), m_window(window) {}

void KZModalDialogParent::FollowModalDialog()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != m_window && modal != Dialog()) {
        Attach(modal);
        return;
    }
    // Dialogs ask before they are shown; a nested one while its parent dialog is still modal.
    SetWaiting(true);
}

QWidget *KZModalDialogParent::Dialog() const
{
    return m_dialogs.empty() ? nullptr : m_dialogs.back().data();
}

bool KZModalDialogParent::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::Show && m_waiting && widget != m_window && widget->isWindow() &&
        widget->isModal()) {
        SetWaiting(false);
        Attach(widget);
    } else if (event->type() == QEvent::Hide &&
               std::find(m_dialogs.begin(), m_dialogs.end(), widget) != m_dialogs.end()) {
        // A dialog deleted while shown hides first, so the window leaves it before its
        // children are deleted.
        Detach(widget);
    }
    return false;
}

void KZModalDialogParent::Attach(QWidget *dialog)
{
    m_dialogs.emplace_back(dialog);
    dialog->installEventFilter(this);
    Reparent(dialog);
}

void KZModalDialogParent::Detach(QWidget *dialog)
{
    dialog->removeEventFilter(this);
    std::erase_if(m_dialogs, [dialog](const QPointer<QWidget> &held) {
        return !held || held == dialog || !held->isVisible();
    });
    Reparent(Dialog());
}

void KZModalDialogParent::Reparent(QWidget *parent)
{
    if (m_window->parentWidget() == parent)
        return;
    // A new parent recreates the native window hidden; the window keeps its place on the screen.
    const bool shown = m_window->isVisible();
    const QPoint position = m_window->pos();
    m_window->setParent(parent, m_window->windowFlags());
    m_window->move(position);
    if (shown)
        m_window->show();
}

void KZModalDialogParent::SetWaiting(bool waiting)
{
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    if (waiting)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}
