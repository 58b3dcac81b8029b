/*
 * Drives the panel that edits a graph's named constants the way a user would, and checks what
 * reaches the shared KZVariableSubstitutions. The fixture adds five constants and builds a view
 * with a panel on it; Use() then enables some names and attaches the panel, which has to happen
 * before a test touches a box. Typed text, animation ticks and accepted dialogs all end up in the
 * same three places: the constant's value, the changed flag and the single request. Controllers
 * are addressed by the constant's index, not by their place on screen.
 */
#include "core/KZMathStrSpinCtrl.h"
#include "document/KZP3Doc.h"
#include "document/KZP3View.h"
#include "document/KZVariableSubstitutions.h"
#include "graph/KZAnimationDlg.h"
#include "graph/KZConstantController.h"
#include "graph/KZConstantControllerDlg.h"
#include "graph/KZFamilyDlg.h"
#include "platform/KZMessageBox.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <memory>

namespace {

class ConstantControllerDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Messages are counted and answered with OK, so a refusal neither blocks the run nor goes
        // unnoticed.
        KZMessageBox::SetHandlerForTesting([this](const QString &, const QString &, int) {
            ++messages;
            return kzIDOK;
        });
        // The order fixes the indices used below: m 0, a 1, b 2, c 3, d 4.
        for (const char *name : {"m", "a", "b", "c", "d"})
            substitutions.Add(QLatin1String(name), 1.0);
        // b differs from the others, so a box that shows the wrong constant's value is noticed.
        substitutions.SetValue(2, 3.0);
        view = std::make_unique<KZP3View>(&doc);
        dialog = std::make_unique<KZConstantControllerDlg>(*view);
    }

    void Use(std::initializer_list<const char *> names)
    {
        // Cleared first, so a second call replaces the set instead of adding to it.
        substitutions.ClearEnabled();
        for (const char *name : names)
            substitutions.SetEnabled(QLatin1String(name), true);
        dialog->Attach(&substitutions, false);
    }

    static void Type(KZMathStrSpinCtrl &spinner, const char *text)
    {
        // setText needs no key press, Enter or change of focus, so a value that follows it was
        // taken from the text change alone.
        spinner.findChild<QLineEdit *>()->setText(QLatin1String(text));
    }

    // Starts an animation of b through the Animation dialog as the user fills it in.
    void Animate(const char *from, const char *to, const char *step, int speed, bool reverse)
    {
        // Takes the place of the modal run. It captures by copy because the panel keeps the
        // function after this call returns; the text pointers stay good since callers pass
        // literals.
        dialog->runAnimationDialog = [=](KZAnimationDlg &animation) {
            animation.Initialise();
            animation.findChild<QLineEdit *>(QStringLiteral("20045"))->setText(QLatin1String(from));
            animation.findChild<QLineEdit *>(QStringLiteral("20036"))->setText(QLatin1String(to));
            animation.findChild<QLineEdit *>(QStringLiteral("20039"))->setText(QLatin1String(step));
            animation.speed = speed;
            animation.reverse = reverse;
            animation.OnOK();
            // A range refused by OnOK comes back as false, just as a Cancel would.
            return animation.result() == QDialog::Accepted;
        };
        dialog->OnAnimate(2);
    }

    // The handler captures this fixture, so it has to go before the fixture does.
    void TearDown() override { KZMessageBox::ResetForTesting(); }

    int messages = 0;
    // Destruction runs in reverse: the dialog goes before the view it was built on, and both
    // before the substitutions and the document.
    KZP3Doc doc;
    KZVariableSubstitutions substitutions;
    std::unique_ptr<KZP3View> view;
    std::unique_ptr<KZConstantControllerDlg> dialog;
};

TEST_F(ConstantControllerDlgTest, ShowsOnlyTheConstantsInUseInTheirOrder)
{
    // Named out of order on purpose: the layout follows the indices, m at x = 1 and b at 101. The
    // hidden a between them takes no room, and the width is 1 + 2 * 100 = 201.
    Use({"b", "m"});
    EXPECT_TRUE(dialog->isVisible());
    // Keeps the focus in the window the user is working in when the panel appears.
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(dialog->Controller(0).pos(), QPoint(1, 2));
    EXPECT_EQ(dialog->Controller(2).pos(), QPoint(101, 2));
    EXPECT_FALSE(dialog->Controller(1).isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->size(), QSize(201, 100));
    // The boxes start at the values the graph is drawn with.
    EXPECT_EQ(dialog->Controller(2).ValueText(), QStringLiteral("3"));
    EXPECT_EQ(dialog->Controller(0).ValueText(), QStringLiteral("1"));

    Use({});
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ConstantControllerDlgTest, TypedValueBecomesTheRequestAndBadTextWaits)
{
    Use({"b"});
    // Cleared so that the flag seen below can only come from the typing.
    substitutions.SetChanged(false);
    Type(dialog->Controller(2).ValueSpinner(), "2.5");
    EXPECT_EQ(substitutions.GetValue(2), 2.5);
    EXPECT_TRUE(substitutions.IsChanged());
    EXPECT_EQ(substitutions.request.index, 2);
    EXPECT_EQ(substitutions.request.mode, int(KZVariableSubstitutions::kSetValue));

    substitutions.SetChanged(false);
    Type(dialog->Controller(2).ValueSpinner(), "2q");
    EXPECT_EQ(substitutions.GetValue(2), 2.5);
    EXPECT_FALSE(substitutions.IsChanged());
}

TEST_F(ConstantControllerDlgTest, StepBoxSetsTheValueIncrement)
{
    Use({"b"});
    KZConstantController &b = dialog->Controller(2);
    EXPECT_EQ(b.StepSpinner().GetText(), QStringLiteral("0.25"));
    Type(b.StepSpinner(), "2.5");
    // One step up from 3 by the new increment gives 5.5; the old 0.25 would give 3.25.
    b.ValueSpinner().stepBy(1);
    EXPECT_EQ(b.ValueSpinner().GetValue(), 5.5);
    EXPECT_EQ(substitutions.GetValue(2), 5.5);
}

TEST_F(ConstantControllerDlgTest, AnimationRunsDownwardOnTheViewTimerUntilTheUserTypes)
{
    Use({"b"});
    // From 5 down to -5 with a typed step of 1: the controller and the request have to carry the
    // step as -1.
    Animate("5", "-5", "1", 10, false);
    ASSERT_TRUE(dialog->IsAnimating());
    EXPECT_TRUE(view->IsConstantAnimationRunning());
    EXPECT_EQ(dialog->Controller(2).step, QStringLiteral("-1"));
    EXPECT_EQ(substitutions.request.step, QStringLiteral("-1"));
    EXPECT_EQ(substitutions.request.mode, int(KZVariableSubstitutions::kAnimate));

    // The run starts from From, not from b's present value 3, so the first tick gives 5 - 1 = 4.
    for (double expected : {4.0, 3.0, 2.0}) {
        substitutions.SetChanged(false);
        ASSERT_TRUE(dialog->AnimationStep());
        EXPECT_EQ(substitutions.GetValue(2), expected);
        EXPECT_TRUE(substitutions.IsChanged());
        EXPECT_EQ(dialog->Controller(2).ValueSpinner().GetValue(), expected);
    }
    // The ticks have written to the value box as well, and that must not be taken for typing,
    // which ends the run below.
    EXPECT_TRUE(view->IsConstantAnimationRunning());
    EXPECT_EQ(substitutions.request.mode, int(KZVariableSubstitutions::kAnimate));

    Type(dialog->Controller(2).ValueSpinner(), "0.5");
    EXPECT_FALSE(dialog->IsAnimating());
    EXPECT_FALSE(view->IsConstantAnimationRunning());
    EXPECT_EQ(substitutions.GetValue(2), 0.5);
}

TEST_F(ConstantControllerDlgTest, RefusedOrCancelledDialogsChangeNothing)
{
    Use({"b"});
    substitutions.SetChanged(false);
    // A step of 0 would never get anywhere, so one message appears and the controller keeps its
    // old From.
    Animate("0", "1", "0", 5, false);
    EXPECT_EQ(messages, 1);
    EXPECT_FALSE(view->IsConstantAnimationRunning());
    EXPECT_FALSE(substitutions.IsChanged());
    EXPECT_EQ(dialog->Controller(2).from, QStringLiteral("-5"));

    dialog->runFamilyDialog = [](KZFamilyDlg &) { return false; };
    dialog->OnFamily(2);
    EXPECT_FALSE(substitutions.IsChanged());
}

TEST_F(ConstantControllerDlgTest, FamilyBecomesTheRequestAndStopsAnAnimation)
{
    Use({"b"});
    Animate("0", "1", "0.5", 5, true);
    // Fills the fields directly and skips OnOK, so the range checks play no part here.
    dialog->runFamilyDialog = [](KZFamilyDlg &family) {
        family.from = QStringLiteral("-2");
        family.to = QStringLiteral("2");
        family.step = QStringLiteral("0.5");
        return true;
    };
    dialog->OnFamily(2);
    // There is one request for both modes, so the family takes over and the timer has to stop.
    EXPECT_FALSE(view->IsConstantAnimationRunning());
    const KZVariableSubstitutions::Request &request = substitutions.request;
    EXPECT_EQ(request.mode, int(KZVariableSubstitutions::kFamily));
    EXPECT_EQ(request.index, 2);
    // These are texts joined end to end, -2, 2 and 0.5, not a sum.
    EXPECT_EQ(request.from + request.to + request.step, QStringLiteral("-220.5"));
    EXPECT_EQ(dialog->Controller(2).to, QStringLiteral("2"));
}

} // namespace
