#pragma once

#include "core/KZPoint.h"

class KZFigure;

// The property dialogs of the arcs and the measuring instruments: each fills its dialog from
// the figure's record, runs it, and after OK writes the values back. They return what
// KZFigure::EditProperties returns.

// Every arc kind and the compass: marks, close type, centre mark; a changed rotation or
// central angle moves the arc's points. The arc is recalculated after OK and Cancel alike.
int EditArcProperties(KZFigure &figure, const KZPoint &pagePoint);
// Rulers: size, scale and the numbers' font.
int EditRulerProperties(KZFigure &figure, const KZPoint &pagePoint);
// 360-degree protractors: the numbering direction.
int EditProtractor360Properties(KZFigure &figure, const KZPoint &pagePoint);
