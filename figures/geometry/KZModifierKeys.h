#pragma once

#include <optional>

// Whether Shift is held, as of the input event being handled: box figures make squares and
// keep their side ratio while it is. Tests fix the answer.
bool IsShiftHeld();
// A fixed answer for tests; nullopt goes back to the keyboard.
void SetShiftHeldForTesting(std::optional<bool> held);
