/*
 * Rewrites a few key presses before QLineEdit acts on them. event() catches plain Tab, which Qt
 * would otherwise spend on moving the focus, and hands it to keyPressEvent(), where the
 * substitutions are made. keyReleaseEvent() swallows the releases of the same Tab and Enter keys.
 */
#include "core/KZEdit.h"

#include <QKeyEvent>

namespace {

bool IsTab(const QKeyEvent &key)
{
    // With Shift, Ctrl or Alt held the key is left to Qt, so those combinations can still move the
    // focus.
    return key.key() == Qt::Key_Tab && !(key.modifiers() & (Qt::ShiftModifier |
                                                             Qt::ControlModifier |
                                                             Qt::AltModifier));
}

bool IsEnter(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

KZEdit::KZEdit(QWidget *parent) : QLineEdit(parent) {}

bool KZEdit::event(QEvent *event)
{
    // Tab reaches the key handler instead of moving the focus.
    if (event->type() == QEvent::KeyPress && IsTab(*static_cast<QKeyEvent *>(event))) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QLineEdit::event(event);
}

void KZEdit::keyPressEvent(QKeyEvent *event)
{
    if (IsTab(*event)) {
        insert(QString(QChar(kClosingMark)));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space && (event->modifiers() & Qt::ControlModifier)) {
        insert(QString(QChar(kNoBreakSpace)));
        event->accept();
        return;
    }
    if (IsEnter(*event)) {
        // The made-up Down goes straight to the base class, not back through this handler, and
        // keeps the modifiers. Accepting the original Enter is what stops it from travelling on to
        // the parent.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, event->modifiers());
        QLineEdit::keyPressEvent(&down);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void KZEdit::keyReleaseEvent(QKeyEvent *event)
{
    if (IsTab(*event) || IsEnter(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}
