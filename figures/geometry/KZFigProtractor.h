#pragma once

#include "figures/geometry/KZFigLineMid.h"
#include "model/GADArc.h"
#include "model/GADRectangle.h"

// The 180-degree protractor: a half disc about the centre (point 0) on a base strip, with a
// tick for every degree from the direction of point 1 round to the opposite end and two rings
// of numbers counting from either end. Its base diameter is the midpoint line's.
class KZFigProtractor : public KZFigLineMid
{
    KZ_DECLARE_SERIAL(KZFigProtractor)

public:
    static constexpr int kTypeId = 32931;

    KZFigProtractor();

    // Body, inner arcs and scale.
    void DrawFigure(KZDC &dc, int outputKind) override;
    // The box of the body: from the stored points in document units, else the scaled ones.
    KZRect GetBoundingRect(bool documentUnits) override;
    // Near the base diameter, the centre line or the outer arc.
    bool HitTest(const KZPoint &p, double tolerance) override;
    GADBounds GetHitBox() const override;
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) override;
    // The base diameter, and the hit shapes in document units.
    void Recalculate() override;

private:
    // The half circle of the radius from p0 - v over p0 + n to p0 + v.
    static GADArc OuterArc(const KZPoint &p0, const KZVector &v);
    // The body's box for the centre and the base direction.
    static GADRectangle BodyBox(const KZPoint &p0, const KZVector &v);

    GADArc m_outerArc;    // document units
    GADLine m_centreLine; // document units
};
