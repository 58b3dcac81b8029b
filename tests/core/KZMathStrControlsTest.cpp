/*
 * Exercises a spin box that works on exact expressions such as pi/12, and a line edit that keeps
 * Tab and Enter for itself inside a dialog. The spin tests set a range or a list of values, put a
 * text in, then step or ask for the position and compare the result. The edit test sends key
 * events straight to the widget, then looks at its text, the focus and the dialog's result.
 */
#include "core/KZEdit.h"
#include "core/KZMathStrArithmetic.h"
#include "core/KZMathStrSpinCtrl.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class KZMathStrSpinCtrlTest : public ::testing::Test
{
protected:
    // ResetForTesting is static, so what it resets is not tied to one fixture object; without the
    // call, one test's state could reach the next. The spin member is already constructed when
    // this runs.
    void SetUp() override { KZMathStrArithmetic::ResetForTesting(); }
    KZMathStrSpinCtrl spin;
};

TEST_F(KZMathStrSpinCtrlTest, StepsAddTheStepExactlyAndStopOrWrapAtTheEnds)
{
    struct Case
    {
        const char *min, *max, *step, *text;
        int delta;
        bool wraps;
        const char *result;
    };
    // The results are exact and reduced: pi/2 is 6pi/12, so one step up gives 7pi/12 and three
    // steps down give 3pi/12, written pi/4. At an end the value stays put, or with wrapping jumps
    // to the other end.
    const Case cases[] = {
        {"0", "pi", "pi/12", "pi/2", 1, false, "7pi/12"},
        {"0", "pi", "pi/12", "pi/2", -3, false, "pi/4"},
        {"0", "100", "1", "100", 1, false, "100"},
        {"0", "100", "1", "100", 1, true, "0"},
        {"0", "100", "1", "0", -1, false, "0"},
        {"0", "100", "1", "0", -1, true, "100"},
        {"0", "1", "1/3", "1/3", 2, false, "1"},
        {"0", "100", "0.5", "99.5", 1, false, "100"},
    };
    for (const Case &c : cases) {
        // One spin box serves all the cases, so wrapping, range and text are set afresh each time.
        spin.setWrapping(c.wraps);
        spin.SetRange(QString::fromLatin1(c.min), QString::fromLatin1(c.max),
                      QString::fromLatin1(c.step));
        spin.SetText(QString::fromLatin1(c.text));
        spin.stepBy(c.delta);
        EXPECT_EQ(spin.GetText(), QString::fromLatin1(c.result)) << c.text << " " << c.delta;
    }
}

TEST_F(KZMathStrSpinCtrlTest, PositionsCountTheStepsOverTheRange)
{
    EXPECT_EQ(spin.Positions(), 100);
    spin.SetRange(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0.25"));
    EXPECT_EQ(spin.Positions(), 4);
    spin.SetRange(QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("0"));
    // The new maximum is dropped along with the zero step: 5 / 0.25 would give 20.
    EXPECT_EQ(spin.Positions(), 4); // a zero step changes nothing
    spin.SetRange(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0.00001"));
    // 1 / 0.00001 is 100000 steps, so the count is capped at 32767.
    EXPECT_EQ(spin.Positions(), 32767);

    spin.SetRange(QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("1"));
    // A text outside the range counts as the nearer end, and one between two steps goes to the
    // nearest, with 2.5 going up to 3.
    for (const auto &[text, position] :
         {std::pair{"-3", 0}, {"11", 10}, {"2.5", 3}, {"2.4", 2}, {"pi", 3}}) {
        spin.SetText(QString::fromLatin1(text));
        EXPECT_EQ(spin.Position(), position) << text;
    }
}

TEST_F(KZMathStrSpinCtrlTest, ListModeWalksThroughTheValues)
{
    for (const char *value : {"1", "2", "5", "10"})
        spin.AddListValue(QString::fromLatin1(value));
    EXPECT_TRUE(spin.IsListMode());
    struct Case
    {
        const char *text;
        const char *up;
        const char *down;
    };
    // A value between two entries moves to its neighbour in the direction of the step: 3 goes up
    // to 5 and down to 2. Below the first entry both directions lead to 1.
    const Case cases[] = {
        {"2", "5", "1"}, {"3", "5", "2"}, {"10", "10", "5"}, {"0", "1", "1"},
        {"-1000000000000", "1", "1"},
    };
    for (const Case &c : cases) {
        spin.SetText(QString::fromLatin1(c.text));
        spin.stepBy(1);
        EXPECT_EQ(spin.GetText(), QString::fromLatin1(c.up)) << c.text;
        // The step up has changed the text, so it is put back before stepping down.
        spin.SetText(QString::fromLatin1(c.text));
        spin.stepBy(-1);
        EXPECT_EQ(spin.GetText(), QString::fromLatin1(c.down)) << c.text;
    }
}

// A dialog with the edit and a default OK button, to see where keys go.
class KZEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&dialog);
        edit = new KZEdit;
        // Gives Tab another field to move to, so a lost focus would show.
        other = new QLineEdit;
        layout->addWidget(edit);
        layout->addWidget(other);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
        // With a default button, a Return that the edit lets through would press OK and accept the
        // dialog.
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        layout->addWidget(buttons);
        dialog.show();
        dialog.activateWindow();
        edit->setFocus();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(edit, &release);
    }
    QDialog dialog;
    KZEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(KZEditTest, TabAndCtrlSpaceTypeTheirCharactersAndEnterNeverClosesTheDialog)
{
    Key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    Key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    Key(Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "));
    Key(Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(edit->text(), QStringLiteral("a") + QChar(187) + QChar(0xA0) + QStringLiteral("b"));
    EXPECT_EQ(dialog.focusWidget(), edit);
    Key(Qt::Key_Return);
    Key(Qt::Key_Enter);
    // 0 is the result of a dialog that nobody has accepted; accept would set it to 1 and hide the
    // dialog.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(edit->text().size(), 4);
}

} // namespace
