/*
 * Builds fixed polygons for the regions of two and three overlapping circles and for the frame
 * around them. Each function chains calls of Run, which samples one side of a circle, so that a
 * piece starts near where the one before ended; a wrong side or direction can make the outline
 * cross itself. Literal points add circle extremes, points near crossings and the frame's corners.
 */
#include "figures/annotation/KZVennOutlines.h"

#include <algorithm>
#include <cmath>

namespace kzvenn {

namespace {

constexpr int kStep = 5;
constexpr double kRadiusSquared = 62500.0;

struct Circle
{
    int cx;
    int cy;
};

constexpr Circle kTwoA{350, 500};
constexpr Circle kTwoB{650, 500};
constexpr Circle kThreeA{350, 370};
constexpr Circle kThreeB{650, 370};
constexpr Circle kThreeC{500, 630};

// The sign of the square root: the side of smaller or of larger y.
constexpr double kBelow = -1.0;
constexpr double kAbove = 1.0;

// The points of one side of a circle from x = from towards x = to in steps of 5, ending at
// the last step that does not pass the bound.
void Run(Outline &outline, const Circle &circle, double side, int from, int to)
{
    // A run may go either way, and it reaches its bound only when the distance is a multiple of 5:
    // 598 to 403 ends on 403, but 402 to 500 would end on 497.
    const int step = to >= from ? kStep : -kStep;
    for (int x = from; step > 0 ? x <= to : x >= to; x += step) {
        const double dx = x - circle.cx;
        const double h = std::sqrt(std::max(0.0, kRadiusSquared - dx * dx));
        // Halves round towards larger y. For circle A of two sets at x = 500, dx is 150 and h is
        // 200, so y is 700 with kAbove and 300 with kBelow.
        outline.emplace_back(x, int(std::floor(circle.cy + side * h + 0.5)));
    }
}

} // namespace

Outline TwoSetAOnly()
{
    Outline o;
    // The circles cross at x = 500, so a change of circle there repeats the crossing point, first
    // (500, 700) and later (500, 300). The walk ends on its first point, (100, 500).
    Run(o, kTwoA, kAbove, 100, 500);
    Run(o, kTwoB, kAbove, 500, 400);
    Run(o, kTwoB, kBelow, 400, 500);
    Run(o, kTwoA, kBelow, 500, 100);
    return o;
}

Outline TwoSetAAndB()
{
    Outline o;
    Run(o, kTwoA, kAbove, 500, 600);
    Run(o, kTwoA, kBelow, 600, 500);
    Run(o, kTwoB, kBelow, 500, 400);
    Run(o, kTwoB, kAbove, 400, 500);
    return o;
}

Outline TwoSetBOnly()
{
    Outline o;
    Run(o, kTwoB, kAbove, 500, 900);
    Run(o, kTwoB, kBelow, 900, 500);
    Run(o, kTwoA, kBelow, 500, 600);
    Run(o, kTwoA, kAbove, 600, 500);
    return o;
}

Outline TwoSetOutsideLargerY()
{
    Outline o;
    Run(o, kTwoA, kAbove, 100, 500);
    Run(o, kTwoB, kAbove, 500, 900);
    // Goes from the right end of y = 500 round the larger-y corners to the left end and back to
    // the start. TwoSetOutsideSmallerY uses the same line, so the two areas meet on it.
    o.insert(o.end(), {{1000, 500}, {1000, 850}, {0, 850}, {0, 500}, {100, 500}});
    return o;
}

Outline TwoSetOutsideSmallerY()
{
    Outline o;
    Run(o, kTwoA, kBelow, 100, 500);
    Run(o, kTwoB, kBelow, 500, 900);
    o.insert(o.end(), {{1000, 500}, {1000, 150}, {0, 150}, {0, 500}, {100, 500}});
    return o;
}

Outline ThreeSetAOnly()
{
    Outline o;
    Run(o, kThreeA, kBelow, 100, 500);
    Run(o, kThreeB, kBelow, 500, 400);
    o.emplace_back(400, 370);
    // C crosses B near (402, 400) and A near (252, 600). The distance of 150 is a multiple of 5,
    // so the run lands on both.
    Run(o, kThreeC, kBelow, 402, 252);
    Run(o, kThreeA, kAbove, 252, 102);
    return o;
}

Outline ThreeSetBOnly()
{
    Outline o;
    Run(o, kThreeB, kBelow, 900, 500);
    Run(o, kThreeA, kBelow, 500, 600);
    o.emplace_back(600, 370);
    Run(o, kThreeC, kBelow, 598, 748);
    Run(o, kThreeB, kAbove, 748, 898);
    return o;
}

Outline ThreeSetCOnly()
{
    Outline o;
    Run(o, kThreeB, kAbove, 500, 745);
    o.emplace_back(748, 662);
    Run(o, kThreeC, kAbove, 750, 250);
    o.emplace_back(250, 630);
    Run(o, kThreeA, kAbove, 252, 497);
    return o;
}

Outline ThreeSetAAndBOnly()
{
    Outline o;
    Run(o, kThreeA, kBelow, 500, 600);
    o.emplace_back(600, 370);
    Run(o, kThreeC, kBelow, 598, 403);
    // B's point at x = 402 on the larger-y side. The next run starts on the other side, at (402,
    // 338), so a straight edge cuts off B's extreme at x = 400.
    o.emplace_back(402, 402);
    Run(o, kThreeB, kBelow, 402, 497);
    return o;
}

Outline ThreeSetBAndCOnly()
{
    Outline o;
    Run(o, kThreeC, kBelow, 598, 748);
    Run(o, kThreeB, kAbove, 748, 503);
    Run(o, kThreeA, kAbove, 500, 595);
    return o;
}

Outline ThreeSetAAndCOnly()
{
    Outline o;
    Run(o, kThreeC, kBelow, 252, 402);
    Run(o, kThreeB, kAbove, 402, 497);
    Run(o, kThreeA, kAbove, 500, 255);
    return o;
}

Outline ThreeSetAAndBAndC()
{
    Outline o;
    Run(o, kThreeC, kBelow, 402, 597);
    Run(o, kThreeA, kAbove, 598, 503);
    Run(o, kThreeB, kAbove, 500, 405);
    return o;
}

Outline ThreeSetOutsideSmallerY()
{
    Outline o;
    Run(o, kThreeA, kBelow, 100, 500);
    Run(o, kThreeB, kBelow, 500, 900);
    o.insert(o.end(), {{1000, 370}, {1000, 0}, {0, 0}, {0, 370}, {100, 370}});
    return o;
}

Outline ThreeSetOutsideLargerY()
{
    Outline o;
    Run(o, kThreeA, kAbove, 100, 250);
    o.emplace_back(252, 598);
    Run(o, kThreeC, kAbove, 250, 750);
    o.emplace_back(750, 630);
    Run(o, kThreeB, kAbove, 748, 898);
    o.insert(o.end(), {{1000, 370}, {1000, 1000}, {0, 1000}, {0, 370}, {100, 370}});
    return o;
}

} // namespace kzvenn
