#pragma once

#include "model/GADEllipse.h"

#include <QPoint>

#include <vector>

class GADBezierCurve;
class GADCircle;

// The shape of arc figures: the part of an ellipse from startPoint to stopPoint that holds
// midPoint, open or closed as a sector or a segment. Angles are eccentric angles in (-pi, pi]
// from u1 towards u2; the arc parameter runs from 0 at the start to 1 at the stop.
class GADArc : public GADEllipse
{
public:
    // Kept in the arc figures' edit data: never renumber.
    enum Closing { Open = 0, Sector = 1, Segment = 2 };

    GADArc();
    GADArc(const GADArc &other) = default;
    GADArc &operator=(const GADArc &other) = default;

    // Every field but the part index.
    void Assign(const GADArc &other);

    // Radial distance to the arc; for a direction that misses the arc, the distance to the
    // closing lines (kGADOutsideArcDistance for an open arc).
    double DistanceExtended(const KZPoint &p) const override;
    // The nearer of the arc's radial projection and the closing line's foot; part 0 the curve,
    // 1 the chord or first radius, 2 the second radius.
    KZPoint NearestPoint(const KZPoint &p, KZParameter &param, bool search) const override;
    std::unique_ptr<GADBase> Clone() const override;
    KZPoint PointAt(const KZParameter &param) const override;

    KZPoint ProjectRadially(const KZPoint &p) const;
    // The nearest point of the whole ellipse: the radial projection, as for the ellipse.
    KZPoint NearestPointOnEllipse(const KZPoint &p) const;
    bool IsWithinDistance(const KZPoint &p, double tolerance) const;
    // All three angles equal.
    bool IsDegenerate() const;

    // The three angles from the three points, and runsBetween so that the arc holds midPoint.
    void ComputeAngles();
    double AngleOfPoint(const KZPoint &p) const;
    KZPoint PointAtAngle(double angle) const;
    // Strictly between the start and stop angles, or equal to both.
    bool IsAngleInRange(double angle) const;
    double ParameterOfAngle(double angle) const;
    double AngleAtParameter(double t) const;
    double GetSweep() const;
    // The start angle (x) and the sweep (y) in degrees, to hundredths; sets isLarge.
    KZPoint GetAngleMeasures();
    // The Bezier handle of a quarter of the ellipse at the angle, as a vector on the page.
    KZVector HandleVectorAt(double angle) const;
    // Device points of the curve from parameter from to to, step 0.005, while points holds
    // fewer than maximum.
    void AppendOutlinePoints(std::vector<QPoint> &points, double from, double to,
                             int maximum) const;
    // Fills path with anchors one step of angle apart that follow the arc; sets
    // bezierReversed when the path runs from the stop end. Recomputes the angles.
    void ToBezier(GADBezierCurve &path, double step);

    // The circle of the arc's centre and axis radius, through which the arc meets lines,
    // circles, ellipses and arcs.
    GADCircle GetCircle() const;
    // The quarter-step path through which the arc meets Bezier paths, built on a copy.
    GADBezierCurve ToQuarterBezier() const;
    // A box holding that path with its handles, known without building it.
    GADBounds GetPathBounds() const;

    // Centre, ends, mid point of the arc and, for a segment, mid point of the chord.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) const override;
    // Crossings on the arc's circle that lie on the arc; with Bezier paths, through its path.
    void AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                          int figureCount) const override;

    KZPoint startPoint;
    KZPoint stopPoint;
    KZPoint midPoint;
    // The arc covers the angles numerically between start and stop; else it crosses pi.
    bool runsBetween = false;
    bool bezierReversed = false;
    bool isLarge = false;
    int closing = Open;
    double startAngle = 0.0;
    double midAngle = 0.0;
    double stopAngle = 0.0;
};
