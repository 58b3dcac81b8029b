#pragma once

#include "stats/graphs/KZStatPlaneGraph.h"

// For each series the frequencies of its distinct values (a group column's class midpoints)
// joined and filled as one closed shape, optionally closed on the x axis half a gap beyond the
// first and last value.
class KZFreqPoly : public KZStatPlaneGraph
{
public:
    void Draw(KZDC &dc, const KZRect &rect) override;

private:
    int ShowFreq() const;
    // Where an entry stands: its value, or a group class's midpoint; the empty value for a
    // class without a readable upper bound, which is left out of the polygon and its range.
    static double PointX(const KZStatCell &entry, bool group);
    std::vector<KZPoint> PolygonPoints(const KZStatColumn &column, double gap) const;
};
