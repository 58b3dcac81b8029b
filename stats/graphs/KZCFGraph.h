#pragma once

#include "stats/graphs/KZStatPlaneGraph.h"

// For each series the running total of its frequencies over its distinct values, a broken line
// ending in an arrowhead; a group column's points stand at its classes' upper bounds.
class KZCFGraph : public KZStatPlaneGraph
{
public:
    void Draw(KZDC &dc, const KZRect &rect) override;

    // Half the arrowhead's spread along and across, in page units.
    static constexpr int kArrowLength = 80;
    static constexpr int kArrowSpread = 40;

private:
    int ShowFreq() const;
    // Where a value-table entry stands: the bound its text reads, else its value; the empty
    // value for a class without a readable upper bound, which is left out of the curve.
    static double PointX(const KZStatCell &entry, bool group);
    // The frequencies of the entries the curve keeps.
    static double KeptTotal(const KZStatColumn &column);
    // The curve's world points over the column's value table, the first at height 0 and the
    // last at xMax; none when no entry is kept.
    std::vector<KZPoint> CurvePoints(const KZStatColumn &column, double gap, double xMax) const;
};
