#pragma once

#include "figures/geometry/KZFigArcBase.h"

// The arc from a centre (point 0), a start point that fixes the radius (1), an end point of
// which only the direction counts (2) and a direction point (3) that says on which side of
// the circle the arc runs.
class KZFigArcC2P : public KZFigArcBase
{
    KZ_DECLARE_SERIAL(KZFigArcC2P)

public:
    static constexpr int kTypeId = 32803;
    static constexpr int kDefaultRadius = 5000;

    KZFigArcC2P();

    // The figure record; a previous-generation arc gains its direction point on the side
    // that its stored large flag names.
    void Serialize(KZArchive &ar) override;
    // The construction circle and the end handles while it is built, else the base.
    void DrawFigure(KZDC &dc, int outputKind) override;
    void Recalculate() override;
    // Centre, start (the radius), then the end with the direction tracked.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    bool NextCreationStep() override;
    // Keeps the points on the circle: the end point sets the radius, the centre and the start
    // carry the end with them.
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    void SetStartAndSweep(const KZPoint &startAndSweep) override;

private:
    int m_radius = kDefaultRadius; // of the arc being built, hundredths of a millimetre
    bool m_firstMove = true;
};
