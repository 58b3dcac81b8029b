#pragma once

#include "model/GADLine.h"
#include "platform/KZDC.h"

#include <array>

// A parallelogram of four corners c0..c3 in order around it (c2 opposite c0): the shape of
// rectangle figures, the rotated bounding box of figures and the frame in which group members
// keep their points as frame coordinates 0-1000. Every operation that changes corners leaves
// side1 = c1 - c0, side2 = c3 - c0, the unit sides and the edges describing the corners, and
// makes the corners a true rectangle on side1 where they were not one.
class GADRectangle : public GADBase
{
public:
    GADRectangle();
    GADRectangle(const KZPoint &c0, const KZPoint &c1, const KZPoint &c2, const KZPoint &c3);
    GADRectangle(const GADRectangle &other);
    // As CopyFrom; the part index stays.
    GADRectangle &operator=(const GADRectangle &other);

    // Construction and corner operations. The bools say whether the corners were a true
    // rectangle already (false: c2 and c3 were rebuilt square to side1).
    bool SetCorners(const KZPoint &c0, const KZPoint &c1, const KZPoint &c2, const KZPoint &c3);
    void CopyFrom(const GADRectangle &other);
    // c0 (left, top), c1 (right, top), c2 (right, bottom), c3 (left, bottom).
    void SetFromRect(int left, int top, int right, int bottom);
    // The axis-parallel integer box around the corners and p, one unit larger to the right
    // and bottom at every call.
    void IncludePoint(const KZPoint &p);
    // Moves the sides outwards by dx along side1 and dy along side2 (inwards when negative).
    bool Inflate(double dx, double dy);
    void Deflate(double dx, double dy);
    // Corner k takes p, the opposite corner stays, the neighbours slide along their sides.
    void MoveCorner(int k, const KZPoint &p);
    // As MoveCorner with the ratio of the sides kept; the moved corner ends where the ratio
    // puts it, not at p.
    void MoveCornerKeepAspect(int k, const KZPoint &p);
    // |side2| / |side1| becomes r at constant area, c0 fixed.
    void SetAspectRatio(double r);

    // Measures.
    double GetWidth() const;
    double GetBoundsWidth() const;
    double GetBoundsHeight() const;
    // Corners truncated; right and bottom one past the greatest x and y.
    KZRect GetBoundingRect() const;
    KZPoint GetCentre() const;
    // Extreme corners of an axis-parallel rectangle; (0, 0) when neither side is vertical.
    KZPoint GetMinXMinY() const;
    KZPoint GetMaxXMinY() const;
    KZPoint GetMinXMaxY() const;
    KZPoint GetMaxXMaxY() const;

    // Inside within the fractions -0.0001..1.0001 of both sides; false when degenerate.
    bool ContainsPoint(const KZPoint &p) const;
    // Frame coordinates: (x, y) is c0 + side1 x/1000 + side2 y/1000. A zero side maps every
    // point to frame coordinate 0 on it.
    KZPoint MapFromFrame(double x, double y) const;
    KZPoint MapToFrame(const KZPoint &p) const;
    // t = 1000 x (fraction along side1) + (fraction along side2, below 1), part 0 inside;
    // kGADFarDistance with part -1 outside, 0 with part -1 when degenerate.
    KZParameter GetInteriorParameter(const KZPoint &p) const;

    // Rebuilds c2 and c3 square to side1 unless the corners are a rectangle already; true
    // when nothing had to change.
    bool MakeRectangular();
    // Normalised sides; a zero side takes the perpendicular of the other.
    void ComputeUnitSides();

    // Least bounded distance to the four sides; 100000000 when no side accepts p.
    double DistanceExtended(const KZPoint &p) const override;
    // With search the edge whose infinite line is nearest; without it the edge param names
    // (parts 1-4). param.t becomes the edge's t.
    KZPoint NearestPoint(const KZPoint &p, KZParameter &param, bool search) const override;
    std::unique_ptr<GADBase> Clone() const override;
    bool IsNull() const override;
    // Indices 0-3 give the edges c0-c1, c1-c2, c2-c3, c3-c0.
    GADBase *GetEdge(int index) override;
    // Parts 1-4: the edges' points at t.
    KZPoint PointAt(const KZParameter &param) const override;

    // The corners, then the mid points of the sides c0-c1, c1-c2, c3-c2 and c0-c3, taken from
    // the corners as they are.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) const override;
    // Forwarded to the edges in order: crossings with part index -1, the rest with the
    // edge's number 0-3.
    void AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                          int figureCount) const override;
    void AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                  int figureCount) const override;
    void AddPointsFromExternalPoint(KZPoint source, GADAttractedPointArray &points, int drawnKind,
                                    int figureCount) const override;
    void AddRelationships(KZPoint start, GADRelationshipArray &guides, const GADBase *drawn,
                          int figureCount) const override;
    // The edges' ends, which the crossings use.
    GADBounds GetBounds() const override;

    std::array<KZPoint, 4> corners;
    KZVector side1;               // c1 - c0
    KZVector side2;               // c3 - c0
    std::array<GADLine, 4> edges; // c0-c1, c1-c2, c2-c3, c3-c0
    KZVector unitSide1;
    KZVector unitSide2;

private:
    enum class UnitSides { Recompute, Keep };
    bool Refresh(UnitSides unitSides);
    // The coefficients (a, b) of p - c0 = a side1 + b side2 from the corners; false when the
    // sides are parallel.
    bool SolveFractions(const KZPoint &p, double &a, double &b) const;
    // The opposite corner and the two neighbours with their directions, for corner k.
    struct CornerMove
    {
        int opposite;
        int neighbourA;
        KZVector directionA;
        int neighbourB;
        KZVector directionB;
    };
    CornerMove CornerMoveFor(int k) const;
};
