/*
 * Checks that a command given to the KZCommandRouter singleton is offered to view, document, child
 * frame, application and main frame in that order until one takes it, and that the handlers'
 * states reach the QActions. Each Link records in a shared log that it was offered a command, and
 * its handles and states decide its answers. The fixture resets the router before and after each
 * test, because the router outlives the links it is given.
 */
#include "platform/KZCommandRouter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// One link of the route: takes the commands it is given, answers the update of those it has a
// state for, and writes every ask into a shared log.
class Link : public KZCommandTarget
{
public:
    Link(std::string name, std::vector<std::string> &log) : m_name(std::move(name)), m_log(log) {}

    bool OnCommand(int id) override
    {
        // Logged before the decision, so that the log shows refusals as well.
        m_log.push_back(m_name);
        if (!handles.count(id))
            return false;
        ++runs[id];
        return true;
    }
    // Updates are not logged. Without an entry for id, the state passed in stays as it was.
    bool OnUpdateCommand(int id, KZCommandState &state) override
    {
        const auto found = states.find(id);
        if (found == states.end())
            return false;
        state = found->second;
        return true;
    }

    std::set<int> handles;
    std::map<int, KZCommandState> states;
    std::map<int, int> runs;

private:
    std::string m_name;
    std::vector<std::string> &m_log;
};

class KZCommandRouterTest : public ::testing::Test
{
protected:
    // The links are members and already exist when this body runs. The destructor body runs before
    // they go, so the router is reset while its pointers are still valid.
    KZCommandRouterTest()
    {
        KZCommandRouter::ResetForTesting();
        router().SetActiveChain(&view, &document, &childFrame);
        router().SetApplicationTarget(&application);
        router().SetMainFrameTarget(&mainFrame);
    }
    ~KZCommandRouterTest() override { KZCommandRouter::ResetForTesting(); }

    static KZCommandRouter &router() { return KZCommandRouter::Instance(); }

    // Declared before the links, which keep a reference to it.
    std::vector<std::string> log;
    Link view{"view", log};
    Link document{"document", log};
    Link childFrame{"childFrame", log};
    Link application{"application", log};
    Link mainFrame{"mainFrame", log};
};

TEST_F(KZCommandRouterTest, RoutesFromTheViewToTheMainFrameAndTheFirstTakerWins)
{
    EXPECT_FALSE(router().Route(100));
    EXPECT_EQ(log, (std::vector<std::string>{"view", "document", "childFrame", "application",
                                             "mainFrame"}));

    document.handles = {200};
    application.handles = {200};
    log.clear();
    EXPECT_TRUE(router().Route(200));
    EXPECT_EQ(log, (std::vector<std::string>{"view", "document"}));
    EXPECT_EQ(document.runs[200], 1);
    EXPECT_EQ(application.runs[200], 0);

    mainFrame.handles = {300};
    EXPECT_TRUE(router().Route(300));
    EXPECT_EQ(mainFrame.runs[300], 1);
}

TEST_F(KZCommandRouterTest, MissingAndRemovedLinksAreSkipped)
{
    application.handles = {200};
    // Empties only the three active links; the application and main frame are set separately and
    // stay.
    router().SetActiveChain(nullptr, nullptr, nullptr);
    EXPECT_TRUE(router().Route(200));
    EXPECT_EQ(log, (std::vector<std::string>{"application"}));

    router().RemoveTarget(&application);
    log.clear();
    EXPECT_FALSE(router().Route(200));
    EXPECT_EQ(log, (std::vector<std::string>{"mainFrame"}));
}

TEST_F(KZCommandRouterTest, TheFirstUpdateHandlerGivesTheState)
{
    // The values are enabled, then checked. An answer of disabled still ends the search, so the
    // main frame's enabled state is not used.
    childFrame.states[10] = {false, true};
    mainFrame.states[10] = {true, false};
    KZCommandState state;
    EXPECT_TRUE(router().UpdateState(10, state));
    EXPECT_FALSE(state.enabled);
    EXPECT_TRUE(state.checked);
}

TEST_F(KZCommandRouterTest, ACommandNoTargetAnswersIsDisabledAndUnchecked)
{
    // Both flags start as true, so the router has to clear them itself.
    KZCommandState state{true, true};
    EXPECT_FALSE(router().UpdateState(11, state));
    EXPECT_FALSE(state.enabled);
    EXPECT_FALSE(state.checked);

    QAction *plain = router().Action(11);
    QAction *checkable = router().CheckableAction(12);
    checkable->setChecked(true);
    router().UpdateActions();
    EXPECT_FALSE(plain->isEnabled());
    EXPECT_FALSE(checkable->isEnabled());
    EXPECT_FALSE(checkable->isChecked());

    mainFrame.states[11] = {true, false};
    router().UpdateActions();
    EXPECT_TRUE(plain->isEnabled());
}

TEST_F(KZCommandRouterTest, ACommandThatIsNotAvailableIsDisabledAndNeverSent)
{
    view.handles = {20, 21};
    view.states[20] = {true, true};
    router().SetAvailability([](int id) { return id != 20; });
    EXPECT_FALSE(router().Route(20));
    EXPECT_EQ(view.runs[20], 0);
    KZCommandState state;
    // True although the command is disabled: an unavailable command counts as answered, unlike one
    // that no target knows. The view's own state for it is not used.
    EXPECT_TRUE(router().UpdateState(20, state));
    EXPECT_FALSE(state.enabled);
    EXPECT_FALSE(state.checked);
    EXPECT_TRUE(router().Route(21));
}

TEST_F(KZCommandRouterTest, AnActionRoutesItsCommandAndTheHandlersDecideItsCheck)
{
    document.handles = {30};
    document.states[30] = {true, false};
    QAction *action = router().CheckableAction(30);
    EXPECT_EQ(router().Action(30), action);
    // A checkable QAction flips its check before it emits triggered, so the router has to set it
    // back from the handler's state within this call.
    action->trigger();
    EXPECT_EQ(document.runs[30], 1);
    EXPECT_FALSE(action->isChecked()); // not flipped by the click, as the handler says
}

TEST_F(KZCommandRouterTest, TheIdleUpdateRefreshesEveryAction)
{
    QAction *plain = router().Action(40);
    QAction *checkable = router().CheckableAction(41);
    view.states[40] = {false, false};
    view.states[41] = {true, true};
    int updates = 0;
    QObject::connect(&router(), &KZCommandRouter::ActionsUpdated, [&updates] { ++updates; });

    QElapsedTimer clock;
    clock.start();
    // UpdateActions is not called before this point, so the update has to come through the event
    // loop. The wait ends with the first signal or after about 2 seconds.
    while (updates == 0 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_GT(updates, 0);
    EXPECT_FALSE(plain->isEnabled());
    EXPECT_TRUE(checkable->isChecked());

    view.states[40] = {true, false};
    router().UpdateActions();
    EXPECT_TRUE(plain->isEnabled());
}

} // namespace
