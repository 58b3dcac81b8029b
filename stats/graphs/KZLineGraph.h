#pragma once

#include "stats/graphs/KZStatPlaneGraph.h"

class KZLabelPlaneH3;
class KZPointMark1;

// Each series as a time series: its cells in row order joined by a line, row number along x,
// with optional marks and a dotted smoothing line (moving average, seasonalised values or a
// regression prediction) computed by a column formula. Marks and smoothing go by slot, fills
// by position.
class KZLineGraph : public KZStatPlaneGraph
{
public:
    void Draw(KZDC &dc, const KZRect &rect) override;

private:
    // The column's cells as device points, through the label plane when labels are used.
    std::vector<std::optional<QPoint>> DevicePoints(const KZStatColumn &column,
                                                    const KZPlane2 &plane,
                                                    const KZLabelPlaneH3 &labels) const;
    void DrawRuns(KZDC &dc, KZPointMark1 &mark, const std::vector<std::optional<QPoint>> &rows,
                  int markKind) const;
    // The smoothing runs over the rows from the first to the last value of the series, cut
    // where it leaves the plot.
    void DrawSmoothing(KZDC &dc, KZPointMark1 &mark, int slot, int column, int position,
                       const KZPlane2 &plane, const KZLabelPlaneH3 &labels);
    // The smoothed cells of those rows in exact device coordinates, joined into runs as the
    // data line is; a point without a position is passed over.
    std::vector<std::vector<QPointF>> ExactRuns(const KZStatColumn &smoothed, int firstRow,
                                                int lastRow, const KZPlane2 &plane,
                                                const KZLabelPlaneH3 &labels) const;
};
