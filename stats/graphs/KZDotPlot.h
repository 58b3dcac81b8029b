#pragma once

#include "stats/graphs/KZStatPlaneGraph.h"

class KZPointMark1;

// Every occurrence of a value becomes one mark above it, the marks of a value stacked one unit
// apart and the series stacked on each other in slot order. Unlike the other kinds, a series
// takes its fill, pen colour and mark by its slot.
class KZDotPlot : public KZStatPlaneGraph
{
public:
    void Draw(KZDC &dc, const KZRect &rect) override;

private:
    void DrawMarkLegend(KZDC &dc, KZRect &rect) const;
    // A series' marks: its pen colour and fill, with the pen width given.
    void SetUpMarks(KZPointMark1 &mark, int slot, double penWidth) const;
};
