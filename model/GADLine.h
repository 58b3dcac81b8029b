#pragma once

#include "model/GADBase.h"

// Slope of a vertical line.
inline constexpr double kGADVerticalSlope = 9733245097332460.0;

// A straight segment from p1 to p2: the shape of straight figures, the edge of composite
// shapes and the working line of the plane-geometry routines. Queries measure the line afresh;
// `length` holds it only after Recalc.
class GADLine : public GADBase
{
public:
    GADLine();
    // Does not measure the line: length stays 0 until Recalc.
    GADLine(const KZPoint &p1, const KZPoint &p2);
    GADLine(const GADLine &other) = default;
    GADLine &operator=(const GADLine &other) = default;

    void Set(const KZPoint &p1, const KZPoint &p2);
    // Both ends and the kind.
    void CopyFrom(const GADLine &other);
    void Recalc() override;

    // Distance to the infinite line; kGADFarDistance for a line of zero length.
    double DistanceExtended(const KZPoint &p) const override;
    // The infinite-line distance for points whose foot lies on the segment, within the slack
    // of that distance beyond the ends; kGADFarDistance for the rest.
    double DistanceBounded(const KZPoint &p) const override;
    bool IsNear(const KZPoint &p, double tolerance) const override;
    // The foot of the perpendicular, on the segment or not; param gets t limited to [0, 1].
    KZPoint NearestPoint(const KZPoint &p, KZParameter &param, bool search) const override;
    std::unique_ptr<GADBase> Clone() const override;
    bool IsNull() const override;
    bool IsOn(const KZPoint &p) const override;
    bool IsOnExtended(const KZPoint &p) const override;
    // p1 + t (p2 - p1), t not limited.
    KZPoint PointAt(const KZParameter &param) const override;
    KZPoint PointAt(double t) const;

    // Same slope within 1e-8 and this line's extension holds the other's p1.
    bool IsCollinearWith(const GADLine &other) const;
    KZVector GetDirection() const { return p2 - p1; }
    bool HasEndPoint(const KZPoint &p) const { return p == p1 || p == p2; }

    // (y2 - y1) / (x2 - x1), or kGADVerticalSlope.
    double Slope() const;
    // kGADFarDistance for a vertical line.
    double YIntercept() const;
    // Crossing of the two infinite lines; the shared end of parallel lines that meet; no-point
    // for identical or parallel lines.
    KZPoint IntersectLines(const GADLine &other) const;
    // The crossing when it lies on both segments (within 0.1), else no-point; never a crossing
    // while this line has an end coordinate at or beyond 300000.
    KZPoint IntersectSegments(const GADLine &other) const;
    // Long lines through the crossing along the two bisectors (the sum and the difference of
    // the directions); the zero line when there is no crossing.
    GADLine BisectorWith(const GADLine &other, bool extended) const;
    GADLine CrossBisectorWith(const GADLine &other, bool extended) const;
    // Moves the ends onto the border of the 16-bit device square, when the legacy setting
    // asks for it and the line crosses that border twice.
    void ClipToDeviceLimit();

    // Construction lines through p reaching 60000 units each way: square to this line, and
    // along it. A horizontal line's perpendicular and a vertical line's parallel are vertical.
    GADLine PerpendicularThrough(const KZPoint &p) const;
    GADLine ParallelThrough(const KZPoint &p) const;

    // Ends, mid point, thirds and quarters.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) const override;
    void AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                          int figureCount) const override;
    void AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                  int figureCount) const override;
    // The foot of the perpendicular from source, while a line is drawn.
    void AddPointsFromExternalPoint(KZPoint source, GADAttractedPointArray &points, int drawnKind,
                                    int figureCount) const override;
    // Perpendicular and parallel through start; the equal-length circle from an end.
    void AddRelationships(KZPoint start, GADRelationshipArray &guides, const GADBase *drawn,
                          int figureCount) const override;
    // The two bisectors with another line that this segment crosses.
    void AddRelationshipsWith(const GADBase *other, GADRelationshipArray &guides,
                              int figureCount) const override;
    GADBounds GetBounds() const override;

    KZPoint p1;
    KZPoint p2;
    double length = 0.0;
};
