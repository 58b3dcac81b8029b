#pragma once

#include "document/KZFixedRadiusFigure.h"
#include "figures/geometry/KZFigArcBase.h"

// The compass arc: the needle (point 0), the pencil's start (1), the end (2) and the
// direction point (3), all three pencil points at the compass's opening from the needle,
// whichever point moves. The drawing remembers the opening from one compass arc to the next.
class KZFigCompass : public KZFigArcBase, public KZFixedRadiusFigure
{
    KZ_DECLARE_SERIAL(KZFigCompass)

public:
    static constexpr int kTypeId = 32940;
    static constexpr int kDefaultRadius = 5000;

    KZFigCompass();

    // The figure record; one read from a file opens as far as its start point lies from the
    // needle, in whole units, so that editing it keeps its shape. Points that are no number
    // stand on the needle, and one too far off for an opening gets the default one.
    void Serialize(KZArchive &ar) override;
    // The construction circle and the end handles while it is built, else the base.
    void DrawFigure(KZDC &dc, int outputKind) override;
    void Recalculate() override;
    // The needle; the pencil's start (the opening from the drag, or turned to the opening);
    // then the end with the direction tracked.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    bool NextCreationStep() override;
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    // The needle carries the pencil points with it; a pencil point returns to the opening in
    // its own direction.
    void ControlPointMoved(int index) override;
    void SetStartAndSweep(const KZPoint &startAndSweep) override;

    int GetFixedRadius() const override { return m_radius; }
    void SetFixedRadius(int radius) override { m_radius = radius; }
    bool IsRadiusByClick() const override { return m_radiusFromDrag; }
    void SetRadiusByClick(bool byClick) override { m_radiusFromDrag = byClick; }

private:
    int m_radius = kDefaultRadius; // the opening, hundredths of a millimetre
    bool m_radiusFromDrag = false;
    bool m_firstMove = true;
};
