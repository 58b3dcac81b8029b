/*
 * Lays out the title, the optional legend and the category axes in turn, then draws each bar as a
 * rectangle running along x from base to end.
 */
#include "stats/graphs/KZBarGraph.h"

#include "stats/graphs/KZLabelPlaneV3.h"

void KZBarGraph::Draw(KZDC &dc, const KZRect &given)
{
    KZRect rect = given;
    DrawTitle(dc, rect);
    if (Options().BarLegend)
        DrawLegend(dc, rect);
    KZLabelPlaneV3 plane;
    plane.Setup(rect.left, rect.top, rect.right, rect.bottom, Data(), dc);
    plane.Draw(dc);
    DrawCategoryBars(dc, plane, [&](int centre, int q, int t, int base, int end) {
        dc.Rectangle(base, centre - q, end + 1, centre - (t + q + 1));
    });
}
