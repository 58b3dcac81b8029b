#pragma once

#include "model/GADRectangle.h"

// The shape of boxes whose whole interior attracts (graphs, graph paper, number lines): a
// point inside is at distance 0 and is its own nearest point, placed by the interior
// parameter. It offers no snap points, crossings or guides.
class GADFilledRect : public GADRectangle
{
public:
    GADFilledRect() = default;
    using GADRectangle::GADRectangle;

    // 0 inside, else the rectangle's distance.
    double DistanceExtended(const KZPoint &p) const override;
    // p itself; param becomes the interior parameter of p.
    KZPoint NearestPoint(const KZPoint &p, KZParameter &param, bool search) const override;
    // Decodes the interior parameter: c0 + side1 floor(t)/1000 + side2 (t - floor(t)).
    KZPoint PointAt(const KZParameter &param) const override;
    std::unique_ptr<GADBase> Clone() const override;

    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) const override;
    void AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                          int figureCount) const override;
    void AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                  int figureCount) const override;
    void AddPointsFromExternalPoint(KZPoint source, GADAttractedPointArray &points, int drawnKind,
                                    int figureCount) const override;
    void AddRelationships(KZPoint start, GADRelationshipArray &guides, const GADBase *drawn,
                          int figureCount) const override;
};
