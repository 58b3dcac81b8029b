/*
 * Checks how an animated constant moves through its range, and which ranges the family and
 * animation dialogs accept. The stepping tests need no window: Animated() prepares a request and
 * Ticks() advances it, noting the value after each tick. The dialog tests fill the three boxes,
 * press OK and compare the message, the result and the stored fields. In both halves a range is
 * held as text, so fractions such as 1/3 and unreadable input travel the same path.
 */
#include "document/KZVariableSubstitutions.h"
#include "graph/KZAnimationDlg.h"
#include "graph/KZConstantAnimation.h"
#include "graph/KZFamilyDlg.h"
#include "platform/KZMessageBox.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <vector>

namespace {

// Returns five constants, each 1.0, with an animation request on index 1. The texts go in
// unchecked, so a bad number first meets AdvanceConstantAnimation. Current starts at From, which
// makes the first tick give From + step: 0 and 0.5 give 0.5, not 0.
KZVariableSubstitutions Animated(const char *from, const char *to, const char *step,
                                 bool reverse)
{
    KZVariableSubstitutions substitutions;
    for (const char *name : {"m", "a", "b", "c", "d"})
        substitutions.Add(QLatin1String(name), 1.0);
    auto &request = substitutions.request;
    request.mode = KZVariableSubstitutions::kAnimate;
    request.index = 1;
    request.from = QLatin1String(from);
    request.to = QLatin1String(to);
    request.step = QLatin1String(step);
    request.current = request.from;
    request.reverse = reverse;
    return substitutions;
}

// Clears the changed flag before each tick, so every tick has to report a change itself, even one
// that repeats the value at a turn.
std::vector<double> Ticks(KZVariableSubstitutions &substitutions, int count)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        substitutions.SetChanged(false);
        EXPECT_TRUE(AdvanceConstantAnimation(substitutions));
        EXPECT_TRUE(substitutions.IsChanged());
        values.push_back(substitutions.GetValue(1));
    }
    return values;
}

TEST(KZConstantAnimationTest, RunsWrapsAndTurns)
{
    // Without reverse, a tick that would pass To starts again at From: 0.5, 1, 0. With reverse, To
    // is held for one extra tick while the direction turns (1, 1), but From is left at once (0,
    // 0.5).
    struct Case
    {
        const char *from, *to, *step;
        bool reverse;
        std::vector<double> expected;
    } cases[] = {
        {"0", "1", "0.5", false, {0.5, 1, 0, 0.5, 1, 0}},
        {"0", "1", "0.5", true, {0.5, 1, 1, 0.5, 0, 0.5}},
        // A falling run carries a negative step and must not restart at From every tick.
        {"5", "-5", "-5", false, {0, -5, 5, 0}},
        {"5", "-5", "-5", true, {0, -5, -5, 0, 5, 0}},
        {"0", "1", "1/3", false, {1.0 / 3, 2.0 / 3, 1, 0}},
    };
    for (const Case &c : cases) {
        KZVariableSubstitutions substitutions = Animated(c.from, c.to, c.step, c.reverse);
        // With the step 1/3 the third tick has to give 1 rather than wrap early; the comparison
        // below allows 1e-9 for rounding in the sums.
        const std::vector<double> values = Ticks(substitutions, int(c.expected.size()));
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], c.expected[i], 1e-9) << c.from << " " << c.to << " " << c.step
                                                        << " reverse " << c.reverse << " tick " << i;
    }
}

TEST(KZConstantAnimationTest, RequestsThatCannotRunChangeNothing)
{
    // Four separate reasons not to run: a step of 0, a To that is no number, a request of another
    // mode, and index 5 where the last constant is 4.
    KZVariableSubstitutions zero = Animated("0", "1", "0", false);
    KZVariableSubstitutions unreadable = Animated("0", "x", "1", false);
    KZVariableSubstitutions family = Animated("0", "1", "1", false);
    family.request.mode = KZVariableSubstitutions::kFamily;
    KZVariableSubstitutions none = Animated("0", "1", "1", false);
    none.request.index = 5;
    for (KZVariableSubstitutions *s : {&zero, &unreadable, &family, &none}) {
        EXPECT_FALSE(AdvanceConstantAnimation(*s));
        // The flag is not cleared first, unlike in Ticks(), so it is seen as building the request
        // and the failed step left it.
        EXPECT_FALSE(s->IsChanged());
        EXPECT_EQ(s->GetValue(1), 1.0);
    }
}

class ConstantDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps the texts, not just a count, so a test can check which box a message speaks of.
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            messages << text;
            return kzIDOK;
        });
    }
    void TearDown() override { KZMessageBox::ResetForTesting(); }

    // Both range dialogs use the same object names for these boxes, so one helper serves them
    // through their common base.
    static void Type(KZDialogEx &dialog, const char *from, const char *to, const char *step)
    {
        dialog.findChild<QLineEdit *>(QStringLiteral("20045"))->setText(QLatin1String(from));
        dialog.findChild<QLineEdit *>(QStringLiteral("20036"))->setText(QLatin1String(to));
        dialog.findChild<QLineEdit *>(QStringLiteral("20039"))->setText(QLatin1String(step));
    }

    QStringList messages;
};

TEST_F(ConstantDialogTest, BadRangesAreRefusedWithAMessage)
{
    // Each refusal has to name the box at fault. The family limit counts both ends: 0 to 999 by 1
    // is 1000 values and passes, 0 to 1000 is 1001 and is refused.
    struct Case
    {
        const char *from, *to, *step;
        bool family;
        const char *message; // null: accepted
    } cases[] = {
        {"-5", "5", "1", false, nullptr},
        {"x", "5", "1", false, "From"},
        {"-5", "", "1", false, "To"},
        {"-5", "5", "0", false, "Step"},
        {"-5", "5", "1/0", false, "Step"},
        {"0", "999", "1", true, nullptr},
        {"0", "1000", "1", true, "1000"},
        // An animation walks any number of steps.
        {"0", "1000", "0.001", false, nullptr},
    };
    for (const Case &c : cases) {
        messages.clear();
        // Fresh dialogs for each row, so a result or field from the row before cannot decide this
        // one.
        KZAnimationDlg animation;
        KZFamilyDlg family;
        // The casts give both branches one type; the conditional could not otherwise pick between
        // two sibling classes.
        KZConstantRangeDlg &dialog = c.family ? static_cast<KZConstantRangeDlg &>(family)
                                              : static_cast<KZConstantRangeDlg &>(animation);
        dialog.Initialise();
        Type(dialog, c.from, c.to, c.step);
        dialog.OnOK();
        if (c.message) {
            // Stops here on failure, since the next line reads messages[0].
            ASSERT_EQ(messages.size(), 1) << c.from << " " << c.to << " " << c.step;
            EXPECT_TRUE(messages[0].contains(QLatin1String(c.message))) << messages[0].toStdString();
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            // A refusal stores nothing: From is still the default -10, even where the box held a
            // good number.
            EXPECT_EQ(dialog.from, QStringLiteral("-10"));
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char(10)).toStdString();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            // The step is kept as typed and not as a computed number.
            EXPECT_EQ(dialog.step, QLatin1String(c.step));
        }
    }
}

TEST_F(ConstantDialogTest, AnimationKeepsSpeedReverseAndDirectsItsStep)
{
    KZAnimationDlg dialog;
    dialog.speed = 7;
    dialog.reverse = true;
    dialog.Initialise();
    Type(dialog, "5", "-5", "1");
    dialog.OnOK();
    EXPECT_EQ(dialog.speed, 7);
    EXPECT_TRUE(dialog.reverse);
    EXPECT_EQ(dialog.DirectedStep(), QStringLiteral("-1"));
    // The sign comes from the range, not from the typed step: a rising range turns -0.5 into 0.5,
    // as the falling one turned 1 into -1.
    Type(dialog, "-5", "5", "-0.5");
    dialog.OnOK();
    EXPECT_EQ(dialog.DirectedStep(), QStringLiteral("0.5"));

    // The values fit 1500 / (speed + 1) cut to a whole number: speed 10 gives 1500 / 11 = 136.36,
    // so 136, and speed 0 divides by 1.
    EXPECT_EQ(KZAnimationDlg::TimerInterval(0), 1500);
    EXPECT_EQ(KZAnimationDlg::TimerInterval(5), 250);
    EXPECT_EQ(KZAnimationDlg::TimerInterval(10), 136);
}

} // namespace
