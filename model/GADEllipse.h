#pragma once

#include "model/GADBase.h"

class GADBezierCurve;
class GADCircle;
class GADLine;

// The shape of ellipse figures: semi-axis a along `axis` (only its direction counts) and b a
// quarter turn anticlockwise from it. Distances and nearest points are radial, towards the
// centre, not along the normal. The parameter is the polar angle from the axis over 2 pi.
class GADEllipse : public GADBase
{
public:
    GADEllipse();
    GADEllipse(const GADEllipse &other) = default;
    GADEllipse &operator=(const GADEllipse &other) = default;

    // Centre, both radii and the axis.
    void CopyFrom(const GADEllipse &other);

    double DistanceExtended(const KZPoint &p) const override;
    KZPoint NearestPoint(const KZPoint &p, KZParameter &param, bool search) const override;
    std::unique_ptr<GADBase> Clone() const override;
    bool IsNull() const override;
    // Centre, axis ends and foci.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) const override;
    void AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                          int figureCount) const override;
    // The same as AddIntersections: an ellipse has no straight part to extend.
    void AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                  int figureCount) const override;
    KZPoint PointAt(const KZParameter &param) const override;
    // The centre's box of the larger radius, which holds the polar radius in every direction.
    GADBounds GetBounds() const override;

    // Crossings found along chords of this ellipse, each refined twice along its tangent and
    // put back onto the ellipse; appended as intersection candidates without a figure-limit
    // test. Neighbouring chords may give the same crossing twice.
    void IntersectLine(const GADLine &line, GADAttractedPointArray &points) const;
    void IntersectCircle(const GADCircle &circle, GADAttractedPointArray &points) const;
    void IntersectBezier(const GADBezierCurve &path, GADAttractedPointArray &points) const;
    void IntersectEllipse(const GADEllipse &other, GADAttractedPointArray &points) const;

    // The ellipse's frame: u1 along the axis with length a, u2 across it with length b; zero
    // when the axis is zero.
    KZVector AxisVector() const;
    KZVector CrossVector() const;
    // Distance from the centre to the ellipse in the direction of v.
    double PolarRadius(const KZVector &v) const;

    KZPoint centre;
    double axisRadius = 0.0;
    double crossRadius = 0.0;
    KZVector axis;

private:
    // The ellipse's own point and nearest point, whatever a derived shape makes of them.
    KZPoint EllipsePointAt(double t) const;
    KZPoint EllipseNearestPoint(const KZPoint &p, KZParameter &param) const;
    // Chord i of count equal steps of the parameter.
    GADLine Chord(int i, int count) const;
};
