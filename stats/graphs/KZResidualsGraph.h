#pragma once

#include "stats/graphs/KZStatPlaneGraph.h"

#include <memory>

// For each pair of series (x, y) the residuals of the pane's regression of y on x, plotted
// against x; a single series is paired with the row numbers. The residuals come from the
// formula language's residual function, evaluated into work columns for the one paint.
class KZResidualsGraph : public KZStatPlaneGraph
{
public:
    static constexpr int kMaxPairs = 5;

    void Draw(KZDC &dc, const KZRect &rect) override;

private:
    struct Pair
    {
        int x = -1;
        int y = -1;
        std::unique_ptr<KZStatColumn> residuals;
    };
    // The pairs of the used series, their residuals evaluated; the ranges collected.
    std::vector<Pair> BuildPairs(KZStatRanges &ranges, bool &hasData);
    void DrawPair(KZDC &dc, const KZPlane2 &plane, const Pair &pair, int p) const;
};
