#pragma once

#include "platform/KZCommandTarget.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <map>

class QAction;

// Sends a command id along the route (active view, its document, the child frame, the
// application, the main frame); the first target that takes it wins. Every command has one
// QAction, shared by its menu items, toolbar buttons and accelerators; their enable and check
// state is asked along the same route when the event loop is idle.
class KZCommandRouter : public QObject
{
    Q_OBJECT

public:
    // Milliseconds between idle updates of the actions.
    static constexpr int kIdleInterval = 100;

    static KZCommandRouter &Instance();
    // Drops the targets, the actions and the availability test, for tests.
    static void ResetForTesting();

    // The targets are not owned; an owner going away clears itself with RemoveTarget.
    void SetApplicationTarget(KZCommandTarget *target);
    void SetMainFrameTarget(KZCommandTarget *target);
    void SetActiveChain(KZCommandTarget *view, KZCommandTarget *document,
                        KZCommandTarget *childFrame);
    // Clears every link that designates the target.
    void RemoveTarget(KZCommandTarget *target);

    // A command whose implementation is not present in this build (a tool whose figure kind is
    // not built): disabled whatever the route says, and never sent. Null means all are.
    void SetAvailability(std::function<bool(int id)> available);

    // False when no target took the command, or when the command is not available.
    bool Route(int id);
    // The state from the first target that answers the command. A command that no target
    // answers, or that is not available, is disabled and unchecked; false when none answered.
    bool UpdateState(int id, KZCommandState &state);

    // The command's action, made on first ask and owned by the router; triggering it routes
    // the command. Checkable when made so here.
    QAction *Action(int id);
    QAction *CheckableAction(int id);
    // Asks the state of every action now (the idle timer does it on its own).
    void UpdateActions();

Q_SIGNALS:
    // After every idle update, for the controls that are not actions (panes, boxes).
    void ActionsUpdated();

private:
    KZCommandRouter();

    bool IsAvailable(int id) const;
    // The links in the order they are asked.
    std::array<KZCommandTarget *, 5> CurrentRoute() const;
    void UpdateAction(int id, QAction &action);

    KZCommandTarget *m_view = nullptr;
    KZCommandTarget *m_document = nullptr;
    KZCommandTarget *m_childFrame = nullptr;
    KZCommandTarget *m_application = nullptr;
    KZCommandTarget *m_mainFrame = nullptr;
    std::function<bool(int)> m_available;
    std::map<int, QAction *> m_actions;
    QTimer m_idleTimer;
};
