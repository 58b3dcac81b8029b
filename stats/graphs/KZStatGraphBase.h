#pragma once

#include "axes/KZAxisSteps.h"
#include "core/KZLogBrush.h"
#include "core/KZLogPen.h"
#include "platform/KZDC.h"
#include "platform/KZObject.h"
#include "stats/data/KZStatData.h"
#include "stats/graphs/KZStatSeries.h"

#include <functional>
#include <vector>

// One graph kind, made for one paint: given the data set, it draws into a rectangle in page
// units (y up, top above bottom, already multiplied by the zoom). Options that reach it from
// files or preferences are read through the guarded accessors below, so an index out of range
// falls back to its default instead of reaching past a table.
class KZStatGraphBase : public KZObject
{
public:
    KZStatGraphBase() = default;
    ~KZStatGraphBase() override = default;

    void SetData(KZStatData *data) { m_data = data; }
    // The base draws nothing.
    virtual void Draw(KZDC &dc, const KZRect &rect);

protected:
    KZStatData &Data() const { return *m_data; }
    KZOptionStat2 &Options() const { return m_data->Options(); }

    // The brush set in use, 0 to 3; anything else is the default set 3.
    int GraphStyle() const;
    // A slot's column 0 to 26, or -1 for none (also for a value out of range).
    int SeriesColumn(int slot) const;
    // The columns the series slots name, in slot order.
    std::vector<int> UsedSeries() const;
    // The pane's regression kind 1 to 7; linear for anything else.
    int RegressionKind() const;
    // A label column 0 to 26 or -1, for "LabelCol1" (which 1) or "LabelCol2".
    int LabelColumn(int which) const;
    // Entry k (0-9) of the brush set in use, as the device context's brush.
    KZGdiBrush SeriesBrush(int k) const;
    // The title, centred at the top in the title font scaled by the drawing scale; the
    // rectangle's top moves down by its height. An empty title moves nothing.
    void DrawTitle(KZDC &dc, KZRect &rect) const;
    // Geometric, solid, inside frame, 0.5 pt: black for the brush sets 0 and 1, else the
    // colour of entry k of the brush set.
    KZLogPen SeriesLogPen(int k) const;
    // Entry k of the brush set as a point mark's fill, as stored.
    KZLogBrush SeriesLogBrush(int k) const;
    // A point mark's fill from entry k: black for the brush sets 0 and 1, solid for set 0.
    KZLogBrush MarkBrush(int k) const;
    // Point marks of the series, in page units.
    int MarkSize() const;
    // The legend of the used series at the right edge in the label font scaled by the drawing
    // scale: a square of each series' fill and its column's title (or short title). The
    // rectangle's right edge moves to the legend's left edge.
    void DrawLegend(KZDC &dc, KZRect &rect) const;
    // One legend row: k counts the used series, v is the legend's left edge and m the largest
    // label height.
    using LegendRow = std::function<void(int k, int column, int v, int m, const QString &label)>;
    // The legend measured as above, each row drawn by drawRow in the label font.
    void DrawLegend(KZDC &dc, KZRect &rect, const LegendRow &drawRow) const;
    // Selects the stock null brush in place of a series brush.
    static void ReleaseBrush(KZDC &dc);

    // The thickness of one bar of a group of g in a slot: without deleteGap a quarter of the
    // slot, rounded up, stays free between groups; 0 when no bar would be a unit thick.
    static int CategoryBarThickness(int slotSize, int groupSize, bool deleteGap);
    // One group of bars per category of a laid-out label plane, one bar per series with the
    // series' fill; drawBar(centre, q, t, base, end) draws the bar at offset q from the slot
    // centre, from base to end along the value axis. Values without a position get no bar but
    // keep their place in the group.
    template <class Plane, class DrawBar>
    void DrawCategoryBars(KZDC &dc, const Plane &plane, DrawBar &&drawBar) const;

private:
    KZStatData *m_data = nullptr; // not owned
};

template <class Plane, class DrawBar>
void KZStatGraphBase::DrawCategoryBars(KZDC &dc, const Plane &plane, DrawBar &&drawBar) const
{
    if (!plane.IsLaidOut())
        return;
    const std::vector<int> series = UsedSeries();
    const int g = int(series.size());
    // The bar graph's gap switch serves the column graph too.
    const int t = CategoryBarThickness(plane.SlotSize(), g, Options().BarDeleteGap);
    const int base = plane.BarBase();
    int category = 0;
    for (int row = 0; row < kzStatRows; ++row) {
        if (!RowHoldsData(Data(), series, row))
            continue;
        const int centre = plane.SlotCentre(++category);
        int q = -(g * t) / 2;
        for (int k = 0; k < g; ++k, q += t) {
            const double v = Data().Column(series[size_t(k)]).Cell(row).value;
            const int end = IsStatNumber(v) ? plane.ValueToPixel(v) : kNoPosition;
            if (end == kNoPosition)
                continue;
            dc.SelectObject(SeriesBrush(k));
            drawBar(centre, q, t, base, end);
            ReleaseBrush(dc);
        }
    }
}
