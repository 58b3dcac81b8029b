#pragma once

#include "core/KZPoint.h"

class KZFigure;

// Every ellipse kind: the centre mark, in the circle dialog shown for an ellipse; returns 0.
int EditEllipseProperties(KZFigure &figure, const KZPoint &pagePoint);
