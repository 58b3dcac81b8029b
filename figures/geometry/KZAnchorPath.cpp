#include "figures/geometry/KZAnchorPath.h"

#include "model/GADBezierCurve.h"
#include "platform/KZDC.h"

void DrawThroughAnchors(KZDC &dc, const std::array<KZPoint, 4> &anchors, double scale, bool fill)
{
    GADBezierCurve path;
    for (const KZPoint &anchor : anchors)
        path.AddAnchor(anchor);
    path.SmoothThroughAnchors(1, kGADCircleHandleFactor);
    if (!fill) {
        path.DrawPolyline(dc, scale);
        return;
    }
    const KZGdiPen previous = dc.SelectObject(StockPen(NULL_PEN));
    path.DrawPolygon(dc, scale);
    dc.SelectObject(previous);
}
