/*
 * Carries a command id to the registered targets and keeps one shared QAction per id in step with
 * their answers. Triggering an action runs Route, which walks CurrentRoute until a target takes
 * the id, and then asks for that action's state again; the idle timer asks for the whole map
 * through UpdateActions. Both roads pass the availability test first, so a rejected command
 * reaches no target.
 */
#include "platform/KZCommandRouter.h"

#include <QAction>

namespace {

KZCommandRouter *g_router = nullptr;

} // namespace

KZCommandRouter &KZCommandRouter::Instance()
{
    // Lives until the process ends, like the menus and toolbars whose actions it holds.
    if (!g_router)
        g_router = new KZCommandRouter;
    return *g_router;
}

void KZCommandRouter::ResetForTesting()
{
    // The actions are children of the router and are deleted with it: action pointers taken
    // earlier dangle, and the next Instance() starts without targets.
    delete g_router;
    g_router = nullptr;
}

KZCommandRouter::KZCommandRouter()
{
    m_idleTimer.setInterval(kIdleInterval);
    connect(&m_idleTimer, &QTimer::timeout, this, &KZCommandRouter::UpdateActions);
    m_idleTimer.start();
}

void KZCommandRouter::SetApplicationTarget(KZCommandTarget *target)
{
    m_application = target;
}

void KZCommandRouter::SetMainFrameTarget(KZCommandTarget *target)
{
    m_mainFrame = target;
}

void KZCommandRouter::SetActiveChain(KZCommandTarget *view, KZCommandTarget *document,
                                     KZCommandTarget *childFrame)
{
    m_view = view;
    m_document = document;
    m_childFrame = childFrame;
}

void KZCommandRouter::RemoveTarget(KZCommandTarget *target)
{
    // One object may fill several links, so the search goes on after a match.
    for (KZCommandTarget **link :
         {&m_view, &m_document, &m_childFrame, &m_application, &m_mainFrame}) {
        if (*link == target)
            *link = nullptr;
    }
}

void KZCommandRouter::SetAvailability(std::function<bool(int id)> available)
{
    m_available = std::move(available);
}

bool KZCommandRouter::IsAvailable(int id) const
{
    return !m_available || m_available(id);
}

std::array<KZCommandTarget *, 5> KZCommandRouter::CurrentRoute() const
{
    return {m_view, m_document, m_childFrame, m_application, m_mainFrame};
}

bool KZCommandRouter::Route(int id)
{
    if (!IsAvailable(id))
        return false;
    // Taken as it stands now: a handler may change the active chain (closing a window).
    for (KZCommandTarget *target : CurrentRoute()) {
        if (target && target->OnCommand(id))
            return true;
    }
    return false;
}

bool KZCommandRouter::UpdateState(int id, KZCommandState &state)
{
    // True although no target was asked: the answer is settled, unlike a command that nobody
    // answers.
    if (!IsAvailable(id)) {
        state.enabled = false;
        state.checked = false;
        return true;
    }
    for (KZCommandTarget *target : CurrentRoute()) {
        if (target && target->OnUpdateCommand(id, state))
            return true;
    }
    // Nothing on the route would take it.
    state.enabled = false;
    state.checked = false;
    return false;
}

QAction *KZCommandRouter::Action(int id)
{
    if (const auto found = m_actions.find(id); found != m_actions.end())
        return found->second;
    auto *action = new QAction(this);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, action, id] {
        Route(id);
        // A checkable action flips its own check mark; the handlers' answer decides it.
        UpdateAction(id, *action);
    });
    m_actions.emplace(id, action);
    return action;
}

QAction *KZCommandRouter::CheckableAction(int id)
{
    QAction *action = Action(id);
    action->setCheckable(true);
    return action;
}

void KZCommandRouter::UpdateActions()
{
    for (const auto &[id, action] : m_actions)
        UpdateAction(id, *action);
    Q_EMIT ActionsUpdated();
}

void KZCommandRouter::UpdateAction(int id, QAction &action)
{
    // A fresh state is enabled and unchecked, so a target that answers without touching it leaves
    // the action enabled.
    KZCommandState state;
    UpdateState(id, state);
    action.setEnabled(state.enabled);
    // setChecked can emit toggled but not triggered, so syncing the mark does not route the
    // command again.
    if (action.isCheckable())
        action.setChecked(state.checked);
}
