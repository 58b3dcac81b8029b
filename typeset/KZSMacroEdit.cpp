/*
 * Key presses pass through three tests before the base editor sees them, and a key that matches
 * one returns early, so the default handling of QPlainTextEdit does not run for it.
 */
#include "typeset/KZSMacroEdit.h"

#include <QKeyEvent>

KZSMacroEdit::KZSMacroEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(false);
}

void KZSMacroEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Tab && modifiers == Qt::NoModifier) {
        insertPlainText(QString(QChar(187)));
        return;
    }
    if (event->key() == Qt::Key_Space && modifiers == Qt::ControlModifier) {
        insertPlainText(QString(QChar(160)));
        return;
    }
    // Modifiers are not tested here, so Shift+Enter moves the cursor too.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        moveCursor(QTextCursor::Down);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
