#pragma once

#include <array>

class GADLine;
class KZPoint;

// a0 + a1 t + a2 t^2 + a3 t^3
struct GADCubic
{
    double a0 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
};

// The real roots of the cubic (a quadratic or linear one when the leading terms are 0), in a
// fixed order; returns how many (0-3).
int SolveCubic(const GADCubic &cubic, std::array<double, 3> &roots);

// Which angle between rays in the directions a and b holds the direction c: 0 the convex one,
// 1 the reflex one, 3 and 4 either side of opposite rays, 2 no answer (a zero ray, or c along
// a ray). angle receives the size of the angle that holds c.
int ClassifyAngleRange(double a, double b, double c, double &angle);

// The angle at the crossing of two segments that holds p: a positive code names a pair of
// rays whose convex (or straight) angle holds it, 1 = (A1, B1), 2 = (A1, B2), 3 = (A2, B2),
// 4 = (A2, B1), where A1, A2 run from the crossing to line 1's ends and B1, B2 to line 2's;
// a negative code names the pair whose reflex angle holds it; 0 no answer. angle receives
// its size (7 when there is none).
int GetAngleBetweenLines(const GADLine &line1, const GADLine &line2, const KZPoint &p,
                         double &angle);
