/*
 * Keeps one process-wide slot for the shell's services and falls back to a built-in holder while
 * it is empty.
 */
#include "core/KZShellServices.h"

namespace {

struct ShellServicesState
{
    KZDefaultShellServices holder;
    KZShellServices *installed = nullptr;
};

ShellServicesState &State()
{
    static ShellServicesState state;
    return state;
}

} // namespace

KZShellServices &KZShellServices::Instance()
{
    ShellServicesState &state = State();
    if (state.installed)
        return *state.installed;
    return state.holder;
}

void KZShellServices::SetInstance(KZShellServices *services)
{
    // Only the pointer is kept, so the caller must install null before destroying its object.
    State().installed = services;
}

void KZShellServices::ResetForTesting()
{
    ShellServicesState &state = State();
    state.installed = nullptr;
    state.holder = KZDefaultShellServices();
}
