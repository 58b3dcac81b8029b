/*
 * Collects the categories and value range that both label planes lay out, and offers the text and
 * slot arithmetic they share. A derived setup calls Collect first and sets m_laidOut only after
 * laying out the value axis; until then ValueToPixel answers kNoPosition. The data set is kept by
 * pointer, so it must outlive the plane's drawing.
 */
#include "stats/graphs/KZLabelPlaneBase.h"

#include "axes/KZAxisSteps.h"
#include "core/KZFont.h"
#include "stats/graphs/KZStatSeries.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kLabelDecimals = 8;

} // namespace

int KZLabelPlaneBase::ValueToPixel(double value) const
{
    return m_laidOut ? m_valueAxis.ValueToPixel(value) : kNoPosition;
}

int KZLabelPlaneBase::BarBase() const
{
    const int zero = ValueToPixel(0);
    if (zero != kNoPosition || !m_laidOut)
        return zero;
    return m_valueAxis.isHorizontal ? m_valueAxis.axisStart.x() : m_valueAxis.axisStart.y();
}

bool KZLabelPlaneBase::Collect(const KZRect &rect, KZStatData &data, int forcedRows)
{
    m_given = rect;
    m_working = rect;
    m_data = &data;
    m_labels.clear();
    // Cleared before any early return, so a repeated setup that fails does not leave the old
    // layout in force.
    m_laidOut = false;

    const std::vector<int> series = UsedSeriesColumns(data.Options());
    const int labelColumn = data.Options().LabelCol1;
    for (int row = 0; row < kzStatRows; ++row) {
        // Skipped rows close up, so a label's index equals its row only while no earlier row was
        // left out.
        if (!RowHoldsData(data, series, row) && row >= forcedRows)
            continue;
        QString label;
        if (IsStatColumnIndex(labelColumn)) {
            const KZStatCell &cell = data.Column(labelColumn).Cell(row);
            label = IsStatNumber(cell.value) ? FormatNumber(m_format, cell.value, kLabelDecimals)
                                             : cell.text;
        }
        m_labels.push_back(label);
    }
    if (series.empty())
        return false;

    m_low = std::numeric_limits<double>::max();
    // The lowest double is -max(); min() would be the smallest positive one and would beat
    // negative maxima.
    m_high = -std::numeric_limits<double>::max();
    for (int column : series) {
        KZStatColumn &c = data.Column(column);
        c.Recalculate();
        m_low = std::min(m_low, c.Results().Minimum);
        m_high = std::max(m_high, c.Results().Maximum);
    }
    return true;
}

const KZOptionAxes2 &KZLabelPlaneBase::AxesOptions() const
{
    return m_data->Options().AxesOptions;
}

int KZLabelPlaneBase::Pip() const
{
    // Reading applies the option's range, which also mends the stored value.
    return m_data->Options().AxesOptions.AxisPipSize.GetValue();
}

QSize KZLabelPlaneBase::Measure(KZDC &dc, const KZLogFont &font, const QString &text)
{
    KZFont selected(font);
    selected.Select(dc, true);
    const QSize size = dc.GetTextExtent(text);
    selected.Release(dc);
    return size;
}

void KZLabelPlaneBase::DrawText(KZDC &dc, const KZLogFont &font, int x, int y,
                                const QString &text, unsigned align, int escapement)
{
    KZFont selected(font);
    // Both angles are set so that the glyphs turn together with the baseline.
    selected.LogFont().logFont.escapement = escapement;
    selected.LogFont().logFont.orientation = escapement;
    selected.Select(dc, true);
    const unsigned previous = dc.SetTextAlign(align);
    dc.TextOut(x, y, text);
    dc.SetTextAlign(previous);
    selected.Release(dc);
}

int KZLabelPlaneBase::SlotCentreAlong(int start, int end, int i, int n)
{
    if (n < 1)
        return 0;
    // Centres lie at odd multiples of half a slot: from 100 to 500 with n = 4, slot 1 is at 100 +
    // 400 * 1 / 8 = 150 and slot 4 at 450. The 64-bit product cannot overflow before the division,
    // and an end below start simply counts downwards.
    return start + int(int64_t(end - start) * (2 * i - 1) / (2 * int64_t(n)));
}
