#pragma once

#include <QLineEdit>

// An edit box for linear maths text: Tab types the closing bracket mark (character 187) and
// keeps the focus, Ctrl+Space types a no-break space, and Enter acts as the Down arrow, so it
// never reaches the dialog's default button.
class KZEdit : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr char16_t kClosingMark = 187;
    static constexpr char16_t kNoBreakSpace = 0xA0;

    explicit KZEdit(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};
