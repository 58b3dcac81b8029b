#pragma once

#include <QPoint>

#include <vector>

// The closed outlines of the Venn diagrams' areas, as integer points in frame coordinates
// (0 to 1000 each way). They are fixed walks along the circles in steps of 5 joined where
// the circles cross, not general intersections, so every diagram shades the same pixels.
namespace kzvenn {

using Outline = std::vector<QPoint>;

// Two sets: A centred (350, 500), B centred (650, 500), both of radius 250.
Outline TwoSetAOnly();
Outline TwoSetAAndB();
Outline TwoSetBOnly();
Outline TwoSetOutsideLargerY();
Outline TwoSetOutsideSmallerY();

// Three sets: A centred (350, 370), B (650, 370), C (500, 630), all of radius 250.
Outline ThreeSetAOnly();
Outline ThreeSetBOnly();
Outline ThreeSetCOnly();
Outline ThreeSetAAndBOnly();
Outline ThreeSetBAndCOnly();
Outline ThreeSetAAndCOnly();
Outline ThreeSetAAndBAndC();
Outline ThreeSetOutsideSmallerY();
Outline ThreeSetOutsideLargerY();

} // namespace kzvenn
