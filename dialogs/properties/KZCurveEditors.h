#pragma once

#include "core/KZPoint.h"

class KZFigure;

// The Smooth Line Properties dialog for smooth lines and Bezier curves.
int EditCurveProperties(KZFigure &figure, const KZPoint &pagePoint);
