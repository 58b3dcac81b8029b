#pragma once

#include "document/KZFixedRadiusFigure.h"
#include "figures/geometry/KZFigCircleCR.h"

// The fixed-radius circle, like a compass: one click at the centre gives the circle of the
// radius the drawing remembers; while it remembers none, the radius comes from a drag and
// is remembered from then on.
class KZFigCircleCompass : public KZFigCircleCR, public KZFixedRadiusFigure
{
    KZ_DECLARE_SERIAL(KZFigCircleCompass)

public:
    static constexpr int kTypeId = 32942;
    static constexpr int kDefaultRadius = 5000;

    KZFigCircleCompass();

    // The centre, then point 1 at the fixed radius; with the radius given by a click, point 1
    // goes where the second point is and sets the radius.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // Complete after the click, or after the second point when the radius is given by it.
    bool NextCreationStep() override;

    // Neither is stored: the document sets them when it makes the circle and reads the
    // radius back when it adds one whose radius came from a drag.
    int GetFixedRadius() const override { return m_fixedRadius; }
    void SetFixedRadius(int radius) override { m_fixedRadius = radius; }
    bool IsRadiusByClick() const override { return m_radiusByClick; }
    void SetRadiusByClick(bool byClick) override { m_radiusByClick = byClick; }

private:
    int m_fixedRadius = kDefaultRadius; // hundredths of a millimetre
    bool m_radiusByClick = false;
};
