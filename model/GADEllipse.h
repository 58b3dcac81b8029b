#pragma once

#include "model/GADBase.h"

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
    void AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                  int figureCount) const override;
    KZPoint PointAt(const KZParameter &param) const override;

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
};
