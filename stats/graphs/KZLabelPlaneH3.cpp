/*
 * Lays out and draws a plane with categories along x and values along y, where y grows upwards.
 * Setup trims the rectangle for titles, measures the labels, derives the slot width, and from that
 * the label orientation, the band below the axis and the thinning step. The value axis comes last
 * because it needs the space left over. Draw and SlotCentre then reuse these results, so Setup has
 * to run first.
 */
#include "stats/graphs/KZLabelPlaneH3.h"

#include "stats/data/KZStatData.h"

#include <algorithm>

namespace {

// Labels start this tall, so a plane of short labels keeps a steady band.
constexpr int kInitialLabelHeight = 500;
// A computed step of this value draws every label.
constexpr int kEveryLabelStep = 9;
// Tenths of a degree: 315 and 270 degrees.
constexpr int kSlantedEscapement = 3150;
constexpr int kVerticalEscapement = 2700;

} // namespace

void KZLabelPlaneH3::Setup(int left, int top, int right, int bottom, int forcedRows,
                           KZStatData &data, KZDC &dc)
{
    if (!Collect(KZRect{left, top, right, bottom}, data, forcedRows))
        return;
    const KZOptionAxes2 &axes = AxesOptions();
    const int pip = Pip();
    m_working.right -= Measure(dc, axes.AxisFont.GetValue(), axes.xNotate.GetValue()).width() + pip;
    // Adding to bottom raises it, making room for the middle title under the labels.
    m_working.bottom +=
        Measure(dc, axes.MidAxisFont.GetValue(), axes.xNotateMid.GetValue()).height();

    const KZLogFont scaleFont = axes.ScaleFont.GetValue();
    m_maxLabelWidth = 0;
    m_maxLabelHeight = kInitialLabelHeight;
    for (int i = 0; i < LabelCount(); ++i) {
        const QSize size = Measure(dc, scaleFont, Label(i));
        m_maxLabelWidth = std::max(m_maxLabelWidth, size.width());
        m_maxLabelHeight = std::max(m_maxLabelHeight, size.height());
    }

    m_axisX = left + pip + KZAxis2::MeasureVerticalLabelSpace(m_low, m_high, dc, axes);
    const int n = LabelCount();
    // A narrow box would give a span of 0 or less, and the step below would divide by it.
    m_slotSpan = n < 1 ? 1 : std::max(1, (m_working.right - m_axisX) / n);

    // With slots of 300, a width of 250 stays horizontal, 600 turns slanted with a band of 0.85 *
    // 600 = 510, and 900 turns vertical with a band of 900. A label exactly as wide as its slot is
    // already slanted.
    if (m_maxLabelWidth < m_slotSpan) {
        m_orientation = Horizontal;
        m_band = m_maxLabelHeight;
    } else if (m_maxLabelWidth < 3 * m_slotSpan) {
        m_orientation = Slanted;
        m_band = int(0.85 * m_maxLabelWidth);
    } else {
        m_orientation = Vertical;
        m_band = m_maxLabelWidth;
    }
    m_working.bottom += m_band;

    m_step = 1;
    // A height of 500 over slots of 200 gives 500 / 200 + 1 = 3, so every third label is drawn.
    // Slots of 520 also enter here, since 468 is below 500, but the integer division gives 0 and
    // the step stays 1.
    if (0.9 * m_slotSpan < m_maxLabelHeight)
        m_step = m_maxLabelHeight / m_slotSpan + 1;

    m_valueAxis.Layout(m_axisX, m_working.bottom + pip, m_axisX, top - pip, m_low, m_high, false,
                       axes.yLogScale.GetValue(), dc, axes);
    m_laidOut = true;
}

int KZLabelPlaneH3::SlotCentre(int i) const
{
    return SlotCentreAlong(m_axisX, m_working.right, i, LabelCount());
}

void KZLabelPlaneH3::Draw(KZDC &dc)
{
    if (!m_laidOut)
        return;
    const KZOptionAxes2 &axes = AxesOptions();
    const int pip = Pip();
    // The category axis sits at value 0, so with negative values it crosses the plot instead of
    // lying at its bottom.
    const int y0 = BarBase();
    const int right = m_working.right;
    dc.MoveTo(m_axisX, y0);
    dc.LineTo(right, y0);
    dc.MoveTo(right, y0 + pip);
    dc.LineTo(right, y0 - pip);
    DrawText(dc, axes.AxisFont.GetValue(), right + pip, y0, axes.xNotate.GetValue(),
             TA_LEFT | TA_TOP);
    const QString midTitle = axes.xNotateMid.GetValue();
    if (!midTitle.isEmpty())
        DrawText(dc, axes.MidAxisFont.GetValue(), m_axisX + (right - m_axisX) / 2,
                 y0 - m_band - pip, midTitle, TA_CENTER | TA_TOP);

    const KZLogFont scaleFont = axes.ScaleFont.GetValue();
    // A transparent background keeps the text from blanking lines behind it; the former mode is
    // restored at the end.
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    unsigned align = TA_CENTER | TA_TOP;
    int escapement = 0;
    int d = 0;
    int e = 0;
    if (m_orientation == Slanted) {
        align = TA_RIGHT | TA_TOP;
        escapement = kSlantedEscapement;
    } else if (m_orientation == Vertical) {
        align = TA_RIGHT | TA_TOP;
        escapement = kVerticalEscapement;
        // Half of this line height moves a vertical label sideways to centre it on its tick.
        d = Measure(dc, scaleFont, QStringLiteral("Hg")).height() + 2;
        e = pip;
    }
    for (int i = 0; i < LabelCount(); ++i) {
        const int centre = SlotCentre(i + 1);
        // Thinning drops only the text; each slot keeps its tick.
        if (m_step == kEveryLabelStep || i % m_step == 0)
            DrawText(dc, scaleFont, centre - d / 2, y0 - e - pip, Label(i), align, escapement);
        dc.MoveTo(centre, y0 + pip);
        dc.LineTo(centre, y0 - pip);
    }

    m_valueAxis.SetGridExtent(m_axisX, right);
    m_valueAxis.DrawGridLines(dc);
    m_valueAxis.Draw(dc);
    dc.SetBkMode(previousMode);
}
