#pragma once

#include "core/KZPoint.h"

#include <limits>
#include <memory>

class GADAttractedPoint;
class GADAttractedPointArray;
class GADRelationshipArray;
class KZParameter;

// Distance of a point that is far away or undefined; both coordinates of the no-point.
inline constexpr double kGADFarDistance = 1000000000001.2;
// Distance of a point whose direction misses an open arc.
inline constexpr double kGADOutsideArcDistance = 100000.0;
// Distance from an invalid Bezier path.
inline constexpr double kGADInvalidPathDistance = 1000000.0;
// Start value of least-distance searches.
inline constexpr double kGADSearchStartDistance = 100000000.0;

// A point is on a shape within this much of its distance.
inline constexpr double kGADOnShapeTolerance = 1e-8;
// ... on a line segment within this much ...
inline constexpr double kGADOnSegmentTolerance = 0.1;
// ... and on an infinite line within this much.
inline constexpr double kGADOnLineTolerance = 0.01;
// Inside tests of parallelograms accept fractions in this range.
inline constexpr double kGADFractionLow = -0.0001;
inline constexpr double kGADFractionHigh = 1.0001;

// The answer of crossing and nearest-point queries that have none.
inline KZPoint NoPoint()
{
    return {kGADFarDistance, kGADFarDistance};
}
inline bool IsNoPoint(const KZPoint &p)
{
    return p.x == kGADFarDistance && p.y == kGADFarDistance;
}

// An axis-parallel box of doubles, empty until a point is included. Inline: the crossing
// search tests a pair of boxes for every pair of shapes.
struct GADBounds
{
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();

    // The comparisons leave out a NaN coordinate.
    void Include(const KZPoint &p)
    {
        minX = p.x < minX ? p.x : minX;
        minY = p.y < minY ? p.y : minY;
        maxX = p.x > maxX ? p.x : maxX;
        maxY = p.y > maxY ? p.y : maxY;
    }
    GADBounds Inflated(double margin) const
    {
        if (IsEmpty())
            return *this;
        return {minX - margin, minY - margin, maxX + margin, maxY + margin};
    }
    bool IsEmpty() const { return !(minX <= maxX && minY <= maxY); }
    // Whether the two boxes overlap once each is grown by margin; never for an empty box.
    bool Meets(const GADBounds &other, double margin) const
    {
        return !IsEmpty() && !other.IsEmpty() && minX - margin <= other.maxX + margin &&
               other.minX - margin <= maxX + margin && minY - margin <= other.maxY + margin &&
               other.minY - margin <= maxY + margin;
    }

    double minX = kInfinity;
    double minY = kInfinity;
    double maxX = -kInfinity;
    double maxY = -kInfinity;
};

// Kind of a shape; the intersection code dispatches on it. A rectangle and a filled rectangle
// share their kind.
enum GADShapeKind : int {
    GADSHAPE_NONE = 0,
    GADSHAPE_LINE = 1,
    GADSHAPE_CIRCLE = 2,
    GADSHAPE_POINT = 3,
    GADSHAPE_POLYGON = 4,
    GADSHAPE_BEZIER = 5,
    GADSHAPE_ROUNDRECT = 6,
    GADSHAPE_ELLIPSE = 7,
    GADSHAPE_ARC = 8,
    GADSHAPE_ANGLE = 9,
    GADSHAPE_RECTANGLE = 10,
};

// The light geometry object of a figure: distances, nearest points and parts for hit testing,
// and the attraction candidates the figure offers. Shapes are values rebuilt from the figure's
// control points and never stored. A plain GADBase is the shape of a figure without geometry:
// far from every point, near nothing, meeting nothing.
class GADBase
{
public:
    GADBase() = default;
    virtual ~GADBase() = default;

    // Distance to the unbounded shape (lines taken as infinite); kGADFarDistance in the base.
    virtual double DistanceExtended(const KZPoint &p) const;
    // Distance to the shape as drawn; the extended distance unless a kind bounds it.
    virtual double DistanceBounded(const KZPoint &p) const;
    virtual bool IsNear(const KZPoint &p, double tolerance) const;
    virtual bool IsNearExtended(const KZPoint &p, double tolerance) const;
    // The shape's point nearest to p; writes its position into param where the kind defines
    // one. With search clear a composite shape keeps to the part that param names.
    virtual KZPoint NearestPoint(const KZPoint &p, KZParameter &param, bool search) const;

    // Takes the other's kind only.
    virtual void CopyBase(const GADBase &other);
    // A new shape of the same class with this one's geometry and part index -1.
    virtual std::unique_ptr<GADBase> Clone() const;
    // True for a shape that was never placed; the engine skips it.
    virtual bool IsNull() const;
    virtual bool IsOn(const KZPoint &p) const;
    virtual bool IsOnExtended(const KZPoint &p) const;

    // Attraction seams: each fills only the geometric part of its candidates or guides, and
    // only for the families whose option limit admits figureCount. The base adds nothing.
    virtual void AddSnapPoints(GADAttractedPointArray &points, int figureCount) const;
    virtual void AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                                  int figureCount) const;
    // As AddIntersections with straight lines taken as unbounded.
    virtual void AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                          int figureCount) const;
    // Feet of perpendiculars and tangent points from source; drawnKind is the shape kind of
    // the figure being drawn.
    virtual void AddPointsFromExternalPoint(KZPoint source, GADAttractedPointArray &points,
                                            int drawnKind, int figureCount) const;
    // Guides for a figure drawn from start; drawn is that figure's shape.
    virtual void AddRelationships(KZPoint start, GADRelationshipArray &guides, const GADBase *drawn,
                                  int figureCount) const;
    // Guides formed with another figure's shape.
    virtual void AddRelationshipsWith(const GADBase *other, GADRelationshipArray &guides,
                                      int figureCount) const;

    // A box holding the shape and every point its crossings can give (for an arc, its whole
    // ellipse and circle); empty for a shape that meets nothing, as in the base. Pairs whose
    // boxes lie apart are skipped before any crossing is computed.
    virtual GADBounds GetBounds() const;

    // The edge with this index of a composite shape (which may write it into a cache);
    // the shape itself for an index it does not have, and in the base.
    virtual GADBase *GetEdge(int index);
    // The point at a position on the shape; (0, 0) in the base and for an unknown part.
    virtual KZPoint PointAt(const KZParameter &param) const;
    // Recomputes derived values (a line's length); queries never do it themselves.
    virtual void Recalc();

    int shapeKind = GADSHAPE_NONE;
    // The part a composite shape forwarded a query to (an edge number), else -1; guides
    // built by a part carry it.
    int partIndex = -1;

protected:
    explicit GADBase(int kind) : shapeKind(kind) {}

    // Whether the family of this attraction kind is offered at the figure count.
    static bool IsOffered(int family, int figureCount);
    // A candidate with the name and strength of the family's option, recorded under the
    // attraction kind with the link kind given; the caller places it.
    static GADAttractedPoint Candidate(int family, int attractionKind, int linkKind);
    // The same candidate built in place at the end of the list, for the caller to place.
    static GADAttractedPoint &AddCandidate(GADAttractedPointArray &points, int family,
                                           int attractionKind, int linkKind);
    // Appends a guide of the family's option: its name and strength, the family as its guide
    // kind, the part that built it and the candidate index of its link.
    static void AddGuide(GADRelationshipArray &guides, std::unique_ptr<GADBase> shape, int family,
                         int partIndex, int choice);
    // Appends a crossing at p, named and weighted by the intersection option.
    static void AddCrossing(GADAttractedPointArray &points, const KZPoint &p);
    // False when the boxes of the two shapes lie apart, so that they cannot cross.
    bool MayMeet(const GADBase &other) const;

    // A copy is a new shape of the same kind with part index -1; assignment keeps the
    // target's part index.
    GADBase(const GADBase &other) : shapeKind(other.shapeKind) {}
    GADBase &operator=(const GADBase &other)
    {
        shapeKind = other.shapeKind;
        return *this;
    }
};
