#pragma once

#include "core/KZPoint.h"

#include <array>

class KZDC;

// The closed smooth path of circles and ellipses through four anchors a quarter turn apart (in
// document units), drawn with the selected pen at the scale, or filled with the selected brush
// and no pen.
void DrawThroughAnchors(KZDC &dc, const std::array<KZPoint, 4> &anchors, double scale, bool fill);
