#pragma once

#include "stats/graphs/KZStatPlaneGraph.h"

class KZStatTwoColumnData;

// Pairs of series columns plotted against each other on a coordinate plane, each pair with its
// fitted regression curve and the residual of every point to it when asked.
class KZScatterGraph : public KZStatPlaneGraph
{
public:
    void Draw(KZDC &dc, const KZRect &rect) override;

    // Whether a fit ran: its status is its kind, or it ran with an unpaired row.
    static bool FitRan(int status, int kind);

private:
    KZStatRanges CollectRanges(const std::vector<int> &columns, bool &hasData) const;
    // The curve through the coarse samples, broken where the fit has no value.
    void DrawCurve(KZDC &dc, const KZPlane2 &plane, const KZStatTwoColumnData &fit, int kind) const;
    // The pair's points, each with its residual to the fit where one is given.
    void DrawPoints(KZDC &dc, const KZPlane2 &plane, int pair, int xColumn, int yColumn,
                    const KZStatTwoColumnData *residualFit) const;
};
