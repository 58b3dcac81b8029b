#pragma once

#include "core/KZPoint.h"

#include <optional>

class GADBase;
class GADFactory;
class KZFigure;
struct KZPointLink;

// Of the guide's crossings with the shape (lines taken as unbounded), the first of those
// nearest p; the guide's nearest point to p when they do not cross.
KZPoint NearestIntersectionPoint(const GADBase &guide, const GADBase &shape, const KZPoint &p);

// Keeps linked control points where their links hold them. When a figure has changed, every
// point of another figure that depends on it is placed again from the figures its link names,
// and the figures that moved then update their own dependents, at most ten levels deep.
class KZLinkSolver
{
public:
    // Dependents are followed this many levels; deeper ones, and cycles, stop here.
    static constexpr int kMaxDepth = 10;

    explicit KZLinkSolver(const GADFactory &factory) : m_factory(factory) {}

    // Places the dependents of the figure. An entry whose point went free leaves the list.
    // A figure with several dependent points updates its own dependents once, after all of
    // them are placed.
    void UpdateDependents(KZFigure &figure, int depth);
    // After point index of the figure got a link of the kind that fixes it (free, on the
    // figure, locked to a point, a crossing or a common tangent), the other end goes back on
    // its guide, keeping the segment's length.
    void RealignOtherEnd(KZFigure &figure, int index, int kind);

private:
    struct Placement;

    // Where the link now holds the point; nothing when a rule cannot be applied.
    std::optional<KZPoint> NewPosition(const Placement &at, KZPointLink &link);
    std::optional<KZPoint> OnBisector(const Placement &at, const KZPointLink &link);
    std::optional<KZPoint> AtCrossing(const Placement &at, KZPointLink &link);

    const GADFactory &m_factory;
};
