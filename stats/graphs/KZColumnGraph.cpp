/*
 * Lays out the title, the optional legend and the category axes in turn, then draws each column as
 * a rectangle spanning base to end along y.
 */
#include "stats/graphs/KZColumnGraph.h"

#include "stats/graphs/KZLabelPlaneH3.h"

void KZColumnGraph::Draw(KZDC &dc, const KZRect &given)
{
    KZRect rect = given;
    DrawTitle(dc, rect);
    if (Options().ColumnLegend)
        DrawLegend(dc, rect);
    KZLabelPlaneH3 plane;
    plane.Setup(rect.left, rect.top, rect.right, rect.bottom, 0, Data(), dc);
    plane.Draw(dc);
    DrawCategoryBars(dc, plane, [&](int centre, int q, int t, int base, int end) {
        dc.Rectangle(centre + q, base, centre + q + t + 1, end + 1);
    });
}
