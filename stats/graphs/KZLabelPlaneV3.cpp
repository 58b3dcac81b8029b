/*
 * Lays out and draws a plane with categories stacked from the top down and values running left to
 * right. Setup reserves room for the titles and the widest label, then places the value axis along
 * the lower edge. Draw puts the category line at value 0, while the labels stay in a column at the
 * left margin.
 */
#include "stats/graphs/KZLabelPlaneV3.h"

#include "stats/data/KZStatData.h"

#include <algorithm>
#include <cstdlib>

void KZLabelPlaneV3::Setup(int left, int top, int right, int bottom, KZStatData &data, KZDC &dc)
{
    if (!Collect(KZRect{left, top, right, bottom}, data, 0))
        return;
    const KZOptionAxes2 &axes = AxesOptions();
    const int pip = Pip();
    const QString title = axes.yNotate.GetValue();
    const QSize titleSize = Measure(dc, axes.AxisFont.GetValue(), title);
    m_working.top -= titleSize.height();
    m_midTitleHeight = Measure(dc, axes.MidAxisFont.GetValue(), axes.yNotateMid.GetValue()).height();
    m_working.left += m_midTitleHeight;

    const KZLogFont scaleFont = axes.ScaleFont.GetValue();
    // Draw centres the title on the category line, so half its width is the least room kept on the
    // left.
    m_maxLabelWidth = Measure(dc, scaleFont, title).width() / 2;
    for (int i = 0; i < LabelCount(); ++i)
        m_maxLabelWidth = std::max(m_maxLabelWidth, Measure(dc, scaleFont, Label(i)).width());

    const int room = KZAxis2::MeasureHorizontalLabelSpace(m_low, m_high, dc, axes);
    m_axisY = bottom + room;
    m_valueAxis.Layout(m_working.left + pip + m_maxLabelWidth, m_axisY, right - pip, m_axisY,
                       m_low, m_high, false, axes.xLogScale.GetValue(), dc, axes);
    m_laidOut = true;
}

int KZLabelPlaneV3::SlotCentre(int i) const
{
    // The top has the larger y, so the span is negative: from 900 to 100 with four slots, slot 1
    // is at 900 - 800 / 8 = 800 and slot 4 at 200.
    return SlotCentreAlong(m_working.top, m_axisY, i, LabelCount());
}

int KZLabelPlaneV3::SlotSize() const
{
    const int n = LabelCount();
    return n < 1 ? 0 : std::abs(m_axisY - m_working.top) / n;
}

void KZLabelPlaneV3::Draw(KZDC &dc)
{
    if (!m_laidOut)
        return;
    const KZOptionAxes2 &axes = AxesOptions();
    const int pip = Pip();
    const int x0 = BarBase();
    const int top = m_working.top;
    dc.MoveTo(x0, m_axisY);
    dc.LineTo(x0, top);
    dc.MoveTo(x0 + pip, top);
    dc.LineTo(x0 - pip, top);
    DrawText(dc, axes.AxisFont.GetValue(), x0, m_given.top, axes.yNotate.GetValue(),
             TA_CENTER | TA_TOP);

    const KZLogFont scaleFont = axes.ScaleFont.GetValue();
    const int lineHeight = Measure(dc, scaleFont, QStringLiteral("Hg")).height() + 2;
    // Measured from the rectangle and not from x0, so labels do not move into the plot when
    // negative values shift the zero line. They end two pips left of the value axis's start.
    const int labelRight = m_given.left + m_midTitleHeight + m_maxLabelWidth - pip;
    for (int i = 1; i <= LabelCount(); ++i) {
        const int centre = SlotCentre(i);
        // Top-aligned text hangs down from its anchor, so starting half a line above the centre
        // puts it level with the tick.
        DrawText(dc, scaleFont, labelRight, centre + lineHeight / 2, Label(i - 1),
                 TA_RIGHT | TA_TOP);
        dc.MoveTo(x0 + pip, centre);
        dc.LineTo(x0 - pip, centre);
    }

    m_valueAxis.SetGridExtent(m_axisY, top);
    m_valueAxis.DrawGridLines(dc);
    m_valueAxis.Draw(dc);

    const QString midTitle = axes.yNotateMid.GetValue();
    // An escapement of 900 is 90 degrees, so the title reads upwards beside the labels.
    if (!midTitle.isEmpty())
        DrawText(dc, axes.MidAxisFont.GetValue(), x0 - m_midTitleHeight - m_maxLabelWidth - pip,
                 m_axisY + (top - m_axisY) / 2, midTitle, TA_CENTER | TA_BOTTOM, 900);
}
