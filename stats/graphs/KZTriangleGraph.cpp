/*
 * Plots rows of three values as points in a triangle, with optional labels. The axes object both
 * draws the triangle and converts each row to a pixel position, so it must be laid out before any
 * point is placed.
 */
#include "stats/graphs/KZTriangleGraph.h"

#include "axes/KZTriangularAxes.h"
#include "core/KZFont.h"
#include "core/KZPoint.h"
#include "core/KZPointMark1.h"

void KZTriangleGraph::Draw(KZDC &dc, const KZRect &given)
{
    KZRect rect = given;
    DrawTitle(dc, rect);
    KZTriangularAxes axes;
    axes.Layout(rect.left, rect.top, rect.right, rect.bottom, Options().AxesOptions,
                Options().TriangularTitles, &dc);
    axes.Draw(dc);

    // Checked after the axes are drawn, so a graph with too few series still shows an empty
    // triangle.
    const std::vector<int> series = UsedSeries();
    if (series.size() < 3)
        return;
    KZFont font(Options().LabelFont, Options().DrawScale);
    font.Select(dc, true);
    const int h = dc.GetTextExtent(QStringLiteral("Hg")).height();
    // Three equal parts give the middle of the triangle, which decides the side a label goes on.
    const QPoint centre = axes.TernaryToPixel(1, 1, 1);

    KZPointMark1 mark;
    mark.SetPen(SeriesLogPen(0));
    mark.SetBrush(MarkBrush(0));
    const KZStatColumn &a = Data().Column(series[0]);
    const KZStatColumn &b = Data().Column(series[1]);
    const KZStatColumn &c = Data().Column(series[2]);
    const int labels = LabelColumn(1);
    const unsigned align = dc.GetTextAlign();
    for (int row = 0; row < kzStatRows; ++row) {
        const double va = a.Cell(row).value;
        const double vb = b.Cell(row).value;
        const double vc = c.Cell(row).value;
        // All three parts are needed; a row missing even one is skipped.
        if (!IsStatNumber(va) || !IsStatNumber(vb) || !IsStatNumber(vc))
            continue;
        // Parts without a sum, or too large to place, have no point.
        const QPoint p = axes.TernaryToPixel(va, vb, vc);
        if (p.x() == kNoPosition || p.y() == kNoPosition)
            continue;
        mark.DrawPointMark(dc, KZPoint(p.x(), p.y()), KZPT_CIRCLE, MarkSize());
        if (labels < 0)
            continue;
        const QString &text = Data().Column(labels).Cell(row).text;
        // Points left of the centre get their text starting to the right of them, the others text
        // ending to their left.
        if (p.x() < centre.x()) {
            dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
            dc.TextOut(p.x() + kLabelOffset, p.y() + h / 2, text);
        } else {
            dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
            dc.TextOut(p.x() - kLabelOffset, p.y() + h / 2, text);
        }
    }
    dc.SetTextAlign(align);
    font.Release(dc);
}
