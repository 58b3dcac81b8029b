#pragma once

#include <QPlainTextEdit>

// The shortcut list's box: Tab types the character 187 that parts a shortcut from its
// expansion, Ctrl+Space the character 160, and Enter moves down a line instead of breaking it,
// as in the other boxes of maths text.
class KZSMacroEdit : public QPlainTextEdit
{
public:
    explicit KZSMacroEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
