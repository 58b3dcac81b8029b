/*
 * Builds a temporary curve from four anchors in document units, then either strokes it with the
 * pen already selected or fills it with no pen, scaling at drawing time.
 */
#include "figures/geometry/KZAnchorPath.h"

#include "core/KZNumeric.h"
#include "model/GADBezierCurve.h"
#include "platform/KZDC.h"

#include <vector>

void DrawThroughAnchors(KZDC &dc, const std::array<KZPoint, 4> &anchors, double scale, bool fill)
{
    GADBezierCurve path;
    for (const KZPoint &anchor : anchors)
        path.AddAnchor(anchor);
    path.SmoothThroughAnchors(1, kGADCircleHandleFactor);
    if (!fill) {
        // The curves as they are: stroking them costs a third of stroking their flattening.
        std::vector<QPoint> handles;
        for (int i = 0; i <= path.lastIndex; ++i) {
            const KZPoint &p = path.points[size_t(i)];
            handles.emplace_back(SaturateToInt(p.x * scale), SaturateToInt(p.y * scale));
        }
        dc.PolyBezier(handles.data(), int(handles.size()));
        return;
    }
    // The pen selected before is kept and put back after the fill, or the caller would go on
    // drawing with the null pen.
    const KZGdiPen previous = dc.SelectObject(StockPen(NULL_PEN));
    path.DrawPolygon(dc, scale);
    dc.SelectObject(previous);
}
