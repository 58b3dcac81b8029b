#pragma once

#include "figures/geometry/KZFigArcBase.h"

// The elliptical arc: an arc of the ellipse inscribed in the rectangle of corners 0 to 3 (in
// order around it), from a start point (4) to a stop point (5) on the side of a direction
// point (6), all three kept on the ellipse.
class KZFigArc4P : public KZFigArcBase
{
    KZ_DECLARE_SERIAL(KZFigArc4P)

public:
    static constexpr int kTypeId = 32806;
    static constexpr double kBezierStep = 0.2;

    KZFigArc4P();

    // The figure record; a previous-generation arc gains its direction point on the side
    // that its stored large flag names.
    void Serialize(KZArchive &ar) override;
    // The construction ellipse and the end handles while it is built, else the base.
    void DrawFigure(KZDC &dc, int outputKind) override;
    void Recalculate() override;
    // Steps 0 (first corner), 2 (opposite corner; a square while Shift is held), 4 (start)
    // and 5 (stop).
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    bool NextCreationStep() override;
    // A corner moves the rectangle and the arc keeps its place in it; an arc point moves
    // along the ellipse.
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    void SetStartAndSweep(const KZPoint &startAndSweep) override;
    // "$centre", "$start", "$stop", "$length", "$minoraxis", "$majoraxis", "$angle",
    // "$eccentricity".
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;

private:
    bool m_firstMove = true;
};
