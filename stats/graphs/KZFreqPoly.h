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
    std::vector<KZPoint> PolygonPoints(const KZStatColumn &column, double gap) const;
};
