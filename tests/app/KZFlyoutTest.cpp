/*
 * Tests tool bar buttons that open a flyout of further tools while they are held down. Synthetic
 * mouse events go to the pressed button throughout, as a mouse grab would deliver them, so press,
 * hold, moves and release form one gesture. The release decides: over an enabled flyout tool the
 * button takes over that tool and normally sends its command, while away from the flyout nothing
 * changes. Commands travel through the shared router to a target that records them, and the tests
 * compare that record with the state of the bar.
 */
#include "app/KZFlyout.h"
#include "app/KZMainFrameImages.h"
#include "platform/KZCommandRouter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

// Takes every command, enabled unless listed as disabled, and remembers it.
class RecordingTarget : public KZCommandTarget
{
public:
    bool OnCommand(int id) override
    {
        commands.push_back(id);
        return true;
    }
    bool OnUpdateCommand(int id, KZCommandState &state) override
    {
        state.enabled = std::find(disabled.begin(), disabled.end(), id) == disabled.end();
        return true;
    }

    std::vector<int> commands;
    // Read at each state update, so a test can fill it after the bar has been built.
    std::vector<int> disabled;
};

// The image comes from the same lookup the tests compare against, so an equal image shows that a
// button's picture follows its command.
KZToolImage Tool(int command, const char *tip)
{
    return {command, QString::fromLatin1(tip), KZMainFrameImages::ToolImage(command)};
}

// A draw tools bar docked on the left of a shown window: Select, Line with its group (Line,
// Midpoint Line, Draw Ray) and the gallery button with its two tools, 32837 excluded.
class KZFlyoutTest : public ::testing::Test
{
protected:
    KZFlyoutTest() : bar(new CFOToolBar(QStringLiteral("Draw Tools")))
    {
        KZCommandRouter::ResetForTesting();
        // The router is a singleton, so it is reset first to drop what an earlier test left, and
        // then given this fixture's target.
        KZCommandRouter::Instance().SetApplicationTarget(&target);
        bar->setOrientation(Qt::Vertical);
        bar->AddButton(Tool(32706, "Select"));
        bar->AddButton(Tool(32702, "Line"));
        bar->AddButton(Tool(32837, "Select From Gallery"));
        // The first argument is the index of the button, counted in the order of the AddButton
        // calls: 1 is Line and 2 is the gallery button.
        bar->AddFlyout(
            1, {Tool(32702, "Line"), Tool(32747, "Midpoint Line"), Tool(33011, "Draw Ray")});
        bar->AddFlyout(2, {Tool(32837, "Select From Gallery"), Tool(32831, "Gallery Figure")});
        bar->AddFlyout(7, {Tool(1, "none")}); // no such button: nothing happens
        bar->ExcludeCommand(32837);
        window.addToolBar(Qt::LeftToolBarArea, bar);
        window.resize(400, 500);
        window.show();
        // The layout has to be settled before a test turns button centres into global positions.
        QApplication::processEvents();
    }
    // The reset runs before the members are destroyed, so the router lets go of target while it
    // still exists.
    ~KZFlyoutTest() override { KZCommandRouter::ResetForTesting(); }

    QToolButton *Button(int index) const { return bar->GetButtonWidget(index); }

    // Delivers the event synchronously. The local position is derived from the global one and may
    // lie outside the receiver, as in a drag. A press carries the left button as both cause and
    // held, a move has no cause but the button held, and a release has the cause with nothing
    // held.
    void Send(QWidget *to, QEvent::Type type, const QPoint &global)
    {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, to->mapFromGlobal(global), global, button, held, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
    QPoint CentreOf(const QWidget *widget) const
    {
        return widget->mapToGlobal(widget->rect().center());
    }
    void Press(int index)
    {
        Send(Button(index), QEvent::MouseButtonPress, CentreOf(Button(index)));
    }
    void ReleaseAt(int index, const QPoint &global)
    {
        Send(Button(index), QEvent::MouseButtonRelease, global);
    }
    void Click(int index)
    {
        Press(index);
        ReleaseAt(index, CentreOf(Button(index)));
    }
    // Holds the pressed button until the flyout opens; false when it does not within a second.
    bool HoldUntilFlyout()
    {
        QElapsedTimer clock;
        clock.start();
        // Events run in slices of at most 10 ms, which lets the hold timer fire, and the limit of
        // 1000 ms keeps a missing flyout from hanging the test.
        while (!bar->GetOpenFlyout() && clock.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        // One more pass lets the new flyout lay out its buttons before their positions are read.
        QApplication::processEvents();
        return bar->GetOpenFlyout() != nullptr;
    }
    QPoint FlyoutButtonCentre(int index) const
    {
        // Needs an open flyout, since the pointer is used unchecked; callers assert
        // HoldUntilFlyout first.
        CFlyout *flyout = bar->GetOpenFlyout();
        return CentreOf(flyout->widgetForAction(flyout->actions().at(index)));
    }
    // Press and hold a button, drag to a flyout tool and release there.
    void Choose(int buttonIndex, int flyoutIndex)
    {
        Press(buttonIndex);
        // A failed assertion leaves this helper only, and the calling test goes on to its own
        // checks.
        ASSERT_TRUE(HoldUntilFlyout());
        const QPoint at = FlyoutButtonCentre(flyoutIndex);
        Send(Button(buttonIndex), QEvent::MouseMove, at);
        ReleaseAt(buttonIndex, at);
    }

    RecordingTarget target;
    QMainWindow window;
    // Owned by window once addToolBar has reparented it, hence no delete in the destructor.
    CFOToolBar *bar;
};

TEST_F(KZFlyoutTest, AShortClickRunsTheButtonsToolAndOpensNothing)
{
    // No events are processed between press and release, so a hold timer gets no chance to fire
    // during the click.
    Click(1);
    EXPECT_EQ(target.commands, (std::vector<int>{32702}));
    QApplication::processEvents();
    EXPECT_EQ(bar->GetOpenFlyout(), nullptr);
}

TEST_F(KZFlyoutTest, HoldingOpensTheFlyoutBesideAButtonDockedOnTheLeft)
{
    QElapsedTimer clock;
    clock.start();
    Press(1);
    EXPECT_EQ(bar->GetOpenFlyout(), nullptr);
    ASSERT_TRUE(HoldUntilFlyout());
    // The allowance of 20 ms takes in a timer that fires slightly early.
    EXPECT_GE(clock.elapsed(), CFOToolBar::kDefaultDelay - 20);
    const CFlyout *flyout = bar->GetOpenFlyout();
    EXPECT_EQ(flyout->GetButtonCount(), 3);
    const QRect button(Button(1)->mapToGlobal(QPoint(0, 0)), Button(1)->size());
    // QRect::right() is the last pixel inside the button, so a flyout starting on the very next
    // pixel passes. The tops must be level.
    EXPECT_GT(flyout->x(), button.right());
    EXPECT_EQ(flyout->y(), button.top());
    ReleaseAt(1, CentreOf(Button(0)) + QPoint(300, 300));
    EXPECT_EQ(bar->GetOpenFlyout(), nullptr);
}

TEST_F(KZFlyoutTest, ReleasingOnAToolMakesTheButtonCarryItAndRunsIt)
{
    Press(1);
    ASSERT_TRUE(HoldUntilFlyout());
    // Kept in a variable because the release needs the point again after the pointer has moved
    // elsewhere.
    const QPoint ray = FlyoutButtonCentre(2);
    Send(Button(1), QEvent::MouseMove, ray);
    EXPECT_EQ(bar->GetOpenFlyout()->GetHotButton(), 2);
    EXPECT_TRUE(bar->GetOpenFlyout()->actions().at(2)->isChecked()); // the highlight
    // Moving to the neighbour and back shows that the highlight follows the pointer and that the
    // tool under it at the release counts.
    Send(Button(1), QEvent::MouseMove, FlyoutButtonCentre(1));
    EXPECT_FALSE(bar->GetOpenFlyout()->actions().at(2)->isChecked());
    Send(Button(1), QEvent::MouseMove, ray);
    ReleaseAt(1, ray);

    EXPECT_EQ(target.commands, (std::vector<int>{33011}));
    EXPECT_EQ(bar->GetButtonCommand(1), 33011);
    EXPECT_EQ(bar->GetButtonImage(1), KZMainFrameImages::ToolImage(33011));
    EXPECT_EQ(Button(1)->toolTip(), QStringLiteral("Draw Ray"));
    EXPECT_EQ(bar->GetOpenFlyout(), nullptr);

    // The button keeps its group under its new tool.
    Click(1);
    // One entry comes from the release on the flyout, the second from this plain click, which runs
    // the new tool.
    EXPECT_EQ(target.commands, (std::vector<int>{33011, 33011}));
    Choose(1, 0);
    EXPECT_EQ(bar->GetButtonCommand(1), 32702);
}

TEST_F(KZFlyoutTest, ReleasingOutsideTheFlyoutChangesAndSendsNothing)
{
    Press(1);
    ASSERT_TRUE(HoldUntilFlyout());
    // Straight down from the button, so the point misses the flyout, which opens to the right.
    const QPoint outside = CentreOf(Button(1)) + QPoint(0, 250);
    Send(Button(1), QEvent::MouseMove, outside);
    ReleaseAt(1, outside);
    EXPECT_TRUE(target.commands.empty());
    EXPECT_EQ(bar->GetButtonCommand(1), 32702);
}

TEST_F(KZFlyoutTest, ADisabledToolShowsDisabledAndCannotBeChosen)
{
    // Set before the press, so that it is in force when the flyout opens.
    target.disabled = {32747};
    Press(1);
    ASSERT_TRUE(HoldUntilFlyout());
    const QList<QAction *> tools = bar->GetOpenFlyout()->actions();
    EXPECT_TRUE(tools.at(0)->isEnabled());
    EXPECT_FALSE(tools.at(1)->isEnabled());
    EXPECT_TRUE(tools.at(2)->isEnabled());
    const QPoint midpoint = FlyoutButtonCentre(1);
    Send(Button(1), QEvent::MouseMove, midpoint);
    // The pointer is over Midpoint Line, yet -1 says that no tool is hot.
    EXPECT_EQ(bar->GetOpenFlyout()->GetHotButton(), -1);
    ReleaseAt(1, midpoint);

    // The button keeps the tool the user had, enabled, and nothing ran.
    EXPECT_TRUE(target.commands.empty());
    EXPECT_EQ(bar->GetButtonCommand(1), 32702);
    // Asks the target again. The button comes out enabled because it still carries 32702; had it
    // taken 32747, the disabled list would grey it.
    bar->UpdateButtonStates();
    EXPECT_TRUE(Button(1)->isEnabled());
}

TEST_F(KZFlyoutTest, AnExcludedCommandChangesTheButtonWithoutBeingSent)
{
    // The gallery button starts with 32837. Choosing index 1 gives it 32831, which is sent. Going
    // back to index 0 puts 32837 on the button, but as an excluded command it is not sent, so the
    // record keeps its single entry.
    Choose(2, 1);
    EXPECT_EQ(target.commands, (std::vector<int>{32831}));
    Choose(2, 0);
    EXPECT_EQ(bar->GetButtonCommand(2), 32837);
    EXPECT_EQ(target.commands, (std::vector<int>{32831}));
}

TEST_F(KZFlyoutTest, ReplaceButtonCommandTakesTheFlyoutsImage)
{
    // The button is found by the command it carries, here button 2, and the exchange sends no
    // command.
    bar->ReplaceButtonCommand(32837, 32831, 1);
    EXPECT_EQ(bar->GetButtonCommand(2), 32831);
    EXPECT_EQ(bar->GetButtonImage(2), KZMainFrameImages::ToolImage(32831));
    bar->ReplaceButtonCommand(12345, 32702, 0); // no button carries it
    EXPECT_EQ(bar->GetButtonCommand(1), 32702);
    EXPECT_TRUE(target.commands.empty());
}

TEST_F(KZFlyoutTest, WithoutADelayTheFlyoutOpensOnThePress)
{
    bar->SetDelay(0);
    Press(1);
    // With a delay of 0 the flyout is there as soon as the press returns, without a turn of the
    // event loop.
    EXPECT_NE(bar->GetOpenFlyout(), nullptr);
    ReleaseAt(1, CentreOf(Button(1)) + QPoint(300, 300));
    Press(0); // Select has no group
    EXPECT_EQ(bar->GetOpenFlyout(), nullptr);
    ReleaseAt(0, CentreOf(Button(0)));
}

TEST(KZFlyoutMarkerTest, ARedTriangleFillsTheLowerRightCorner)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QImage marked = CFOToolBar::DrawFlyoutMarker(image);
    // The red points lie on or below the diagonal x + y = 27: (12, 15) and (15, 12) are exactly on
    // it, and (14, 14) gives 28.
    for (const QPoint red : {QPoint(15, 15), QPoint(12, 15), QPoint(15, 12), QPoint(14, 14)})
        EXPECT_EQ(marked.pixelColor(red), QColor(255, 0, 0)) << red.x() << "," << red.y();
    // One step outside the diagonal is untouched: (11, 15) and (15, 11) add up to 26, and (12, 12)
    // to 24.
    for (const QPoint white : {QPoint(11, 15), QPoint(15, 11), QPoint(12, 12), QPoint(0, 0)})
        EXPECT_EQ(marked.pixelColor(white), QColor(Qt::white)) << white.x() << "," << white.y();
}

} // namespace
