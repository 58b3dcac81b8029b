#pragma once

#include <QPointF>
#include <QPolygon>

#include <vector>

// The closed device interval one axis spans, from its lower to its higher coordinate.
struct KZPixelSpan
{
    double low = 0;
    double high = 0;
};

// A polyline in exact device coordinates cut at the frame the two spans make: the pieces of
// two points or more that lie inside it, each point rounded as the axes round. A point with a
// coordinate that is not finite breaks the line.
std::vector<QPolygon> ClipPolyline(const std::vector<QPointF> &points, KZPixelSpan x,
                                   KZPixelSpan y);

// Whether the segment from a to b meets the closed frame the two spans make.
bool SegmentMeetsFrame(const QPointF &a, const QPointF &b, KZPixelSpan x, KZPixelSpan y);
