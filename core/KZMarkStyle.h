#pragma once

#include "core/KZLogBrush.h"
#include "core/KZLogPen.h"

// The pen and brush that marks are drawn with, from their painter's records: marks are
// always drawn solid, and always filled.

// A copy whose style is geometric, inside-frame and solid.
KZLogPen MarkPen(const KZLogPen &pen);
// A copy that fills: a raw brush becomes solid, a fill code of none becomes solid; hatches
// stay.
KZLogBrush MarkBrush(const KZLogBrush &brush);
