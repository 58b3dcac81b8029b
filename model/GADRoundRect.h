#pragma once

#include "model/GADBezierCurve.h"
#include "model/GADLine.h"

#include <array>

// The shape of rounded-rectangle figures: four straight edges (parts 1-4) and four
// quarter-ellipse corner curves (parts 5-8), one Bezier segment each.
class GADRoundRect : public GADBase
{
public:
    GADRoundRect();
    GADRoundRect(const GADRoundRect &other) = default;
    GADRoundRect &operator=(const GADRoundRect &other) = default;

    // a the origin corner, b along the first side, d along the second, q opposite a; the
    // radius is capped at half the shorter side. Returns the start of the first edge.
    KZPoint SetFromCorners(const KZPoint &a, const KZPoint &b, const KZPoint &d, const KZPoint &q,
                           double r);

    // Edges count only within the selection tolerance (then by their infinite lines); the
    // corner curves always count.
    double DistanceExtended(const KZPoint &p) const override;
    bool IsNear(const KZPoint &p, double tolerance) const override;
    // With search the nearest of the eight parts; without it the part param names, which
    // param keeps. (1000000, 1000000) without a part.
    KZPoint NearestPoint(const KZPoint &p, KZParameter &param, bool search) const override;
    bool IsNull() const override { return false; }
    bool IsOn(const KZPoint &p) const override;
    KZPoint PointAt(const KZParameter &param) const override;
    std::unique_ptr<GADBase> Clone() const override;
    // Each edge's, then each corner's.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) const override;

    std::array<GADLine, 4> edges;
    std::array<GADBezierCurve, 4> corners;

private:
    // The edge (1-4) or corner curve (5-8) with this number; null for any other.
    const GADBase *Part(int part) const;
};
