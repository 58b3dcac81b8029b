#pragma once

#include "figures/geometry/KZFigRectBase.h"
#include "model/GADFilledRect.h"

// An axis-aligned box that never turns, the base of graphs, graph paper, normal curves and
// number lines: its whole interior counts for hits and snapping, it keeps no links from its
// creation and it snaps only to the grid while placed or moved.
class KZFigNoRotateRectBase : public KZFigRectBase
{
    KZ_DECLARE_SERIAL(KZFigNoRotateRectBase)

public:
    KZFigNoRotateRectBase();

    std::unique_ptr<GADBase> CreateGeometry() const override;
    // Moves the box so that its middle follows the turn; its size and its sides stay.
    void Rotate(double degrees, const KZPoint &centre) override;
    // The corners' box grown along its sides by half the pen width.
    KZRect GetBoundingRect(bool documentUnits) override;
    // The corners into the edges and the filled shape.
    void Recalculate() override;
    // End 0 is corner 3, end 1 corner 2.
    KZPoint GetEndPoint(int end) override;

    const GADFilledRect &GetFilledRectangle() const { return m_filled; }

protected:
    // Both shapes from a box other than the corners' own.
    void SetBoxShape(const GADRectangle &box);

private:
    GADFilledRect m_filled;
};
