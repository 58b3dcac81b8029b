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
    // Fills the state when this target has an update handler for the command.
    virtual bool OnUpdateCommand(int id, KZCommandState &state) = 0;
};
