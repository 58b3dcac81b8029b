#pragma once

// The enable and check state of a command, as its update handler leaves it.
struct KZCommandState
{
    bool enabled = true;
    bool checked = false;
};

// One link of the command route (active view, its document, the child frame, the application,
// the main frame). Each answers whether it took the command; the first that does wins.
class KZCommandTarget
{
public:
    virtual ~KZCommandTarget() = default;

    // Runs the command when this target handles it.
    virtual bool OnCommand(int id) = 0;
    // Answers every command that OnCommand takes, filling the state where it has a rule for
    // it and leaving it enabled otherwise; a command whose rule belongs to a later link of the
    // route is left to that link. A command that no target answers is disabled.
    virtual bool OnUpdateCommand(int id, KZCommandState &state) = 0;
};
