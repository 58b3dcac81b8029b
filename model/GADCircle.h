#pragma once

#include "model/GADBase.h"

class GADBezierCurve;
class GADLine;

// The shape of circle figures, and the circle of the plane-geometry routines. Its parameter
// runs anticlockwise from 0 at the angle -pi to 1.
class GADCircle : public GADBase
{
public:
    GADCircle();
    GADCircle(const KZPoint &centre, double radius);
    GADCircle(const GADCircle &other) = default;
    GADCircle &operator=(const GADCircle &other) = default;

    // Centre and radius.
    void CopyFrom(const GADCircle &other);

    // | |p - centre| - radius |
    double DistanceExtended(const KZPoint &p) const override;
    // The radial projection of p; the centre for p at the centre.
    KZPoint NearestPoint(const KZPoint &p, KZParameter &param, bool search) const override;
    std::unique_ptr<GADBase> Clone() const override;
    bool IsNull() const override;
    KZPoint PointAt(const KZParameter &param) const override;
    KZPoint PointAt(double t) const;
    bool IsWithinDistance(const KZPoint &p, double tolerance) const;

    // Points of contact of the two tangents through an outside point p; p itself when it is
    // on or inside the circle.
    KZPoint TangentPointAnticlockwise(const KZPoint &p) const;
    KZPoint TangentPointClockwise(const KZPoint &p) const;

    // One crossing with the other circle, turned from the line of centres; no-point when the
    // circles do not meet. With enlarge, touching circles give two points close together.
    KZPoint IntersectCircleAnticlockwise(const GADCircle &other, bool enlarge) const;
    KZPoint IntersectCircleClockwise(const GADCircle &other, bool enlarge) const;

    // The crossing with the line nearer its p1 (p2); extended takes the line as infinite and
    // a missing line as touching; splitTouching parts a touching crossing into two points.
    KZPoint LineCrossingNearP1(const GADLine &line, bool extended, bool splitTouching) const;
    KZPoint LineCrossingNearP2(const GADLine &line, bool extended, bool splitTouching) const;
    // Of the two crossings with the segment, the one nearer p; the p2 one on a tie.
    KZPoint LineCrossingNearestTo(const GADLine &line, const KZPoint &p) const;

    // Points of contact, on this circle, of the common tangents with the other circle:
    // outer (direct) and inner (transverse), A turned anticlockwise and B clockwise from the
    // line of centres. No-point where no such tangent exists.
    KZPoint OuterTangentPointA(const GADCircle &other) const;
    KZPoint OuterTangentPointB(const GADCircle &other) const;
    KZPoint InnerTangentPointA(const GADCircle &other) const;
    KZPoint InnerTangentPointB(const GADCircle &other) const;

    // The tangent at a point of the circle (the perpendicular to the radius through it); the
    // zero line for a point off the circle.
    GADLine TangentLineThrough(const KZPoint &p) const;
    GADLine LineFromCentreThrough(const KZPoint &p) const;
    // The closed path of four quarter segments through which a circle meets Bezier paths.
    GADBezierCurve FourAnchorPath() const;

    // The centre.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) const override;
    void AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                          int figureCount) const override;
    void AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                  int figureCount) const override;
    // The two tangent points seen from source, while a line is drawn.
    void AddPointsFromExternalPoint(KZPoint source, GADAttractedPointArray &points, int drawnKind,
                                    int figureCount) const override;
    // Tangents through start (while a line is drawn) and the line from the centre through it.
    void AddRelationships(KZPoint start, GADRelationshipArray &guides, const GADBase *drawn,
                          int figureCount) const override;
    GADBounds GetBounds() const override;

    KZPoint centre;
    double radius = 0.0;
};
