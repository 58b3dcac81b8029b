/*
 * Draws a circular arc, or the sector it bounds, as straight chords. Both functions take their
 * points from ArcPoints, which sets up a temporary GADArc and samples it evenly from start to
 * stop.
 */
#include "model/GADArcOutline.h"

#include "core/KZNumeric.h"
#include "model/GADArc.h"
#include "model/KZParameter.h"
#include "platform/KZDC.h"

#include <algorithm>
#include <vector>

namespace {
// Steps per unit of radius, and the most steps of one arc.
constexpr double kStepsPerRadius = 10.0 / 50.0;
constexpr double kMostSteps = 1990.0;

std::vector<QPoint> ArcPoints(const KZPoint &centre, const KZPoint &start, const KZPoint &stop,
                              const KZPoint &mid)
{
    GADArc arc;
    arc.centre = centre;
    arc.axisRadius = arc.crossRadius = PointDistance(start, centre);
    arc.startPoint = start;
    arc.stopPoint = stop;
    arc.midPoint = mid;
    arc.ComputeAngles();

    // Radius 100 gives 20 steps of 0.05, and the cap applies from radius 9950. Below radius 5, n
    // is under 1 and the step over 1, so just the two ends remain.
    const double n = std::min(arc.axisRadius * kStepsPerRadius, kMostSteps);
    // An arc of no radius is its two ends.
    const double step = n > 0.0 ? 1.0 / n : 1.0;
    std::vector<QPoint> points;
    points.reserve(static_cast<size_t>(n) + 3);
    const auto append = [&](double t) {
        const KZPoint p = arc.PointAt(KZParameter(t, 0.0, 0));
        points.emplace_back(SaturateToInt(p.x), SaturateToInt(p.y));
    };
    // The end is appended on its own, because repeated addition need not land on exactly 1.
    for (double t = 0.0; t < 1.0; t += step)
        append(t);
    append(1.0);
    return points;
}
} // namespace

void DrawArcPolyline(KZDC &dc, const KZPoint &centre, const KZPoint &start, const KZPoint &stop,
                     const KZPoint &mid)
{
    const std::vector<QPoint> points = ArcPoints(centre, start, stop, mid);
    dc.Polyline(points.data(), static_cast<int>(points.size()));
}

void DrawArcSector(KZDC &dc, const KZPoint &centre, const KZPoint &start, const KZPoint &stop,
                   const KZPoint &mid)
{
    std::vector<QPoint> points = ArcPoints(centre, start, stop, mid);
    points.emplace_back(SaturateToInt(centre.x), SaturateToInt(centre.y));
    dc.Polygon(points.data(), static_cast<int>(points.size()));
}
