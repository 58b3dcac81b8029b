/*
 * Answers from one process-wide override while it holds a value, otherwise from the keyboard
 * modifiers Qt last recorded.
 */
#include "figures/geometry/KZModifierKeys.h"

#include <QGuiApplication>

namespace {

std::optional<bool> s_shiftForTesting;

} // namespace

bool IsShiftHeld()
{
    if (s_shiftForTesting)
        return *s_shiftForTesting;
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

void SetShiftHeldForTesting(std::optional<bool> held)
{
    s_shiftForTesting = held;
}
