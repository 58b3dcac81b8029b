#pragma once

#include "figures/geometry/KZFigRectBase.h"

// A box kept square. No tool makes one: it exists only where a drawing or gallery file names
// its class.
class KZFigSquareBase : public KZFigRectBase
{
    KZ_DECLARE_SERIAL(KZFigSquareBase)

public:
    KZFigSquareBase() = default;

    // Dragging a corner keeps the square: the opposite corner stays and the sides take the
    // smaller extent of the drag along and across the first side.
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    // The creation drag makes a square unless Shift is held or a free drag already cleared
    // the square flag; a free drag clears it.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;

    bool IsSquare() const { return m_square; }

private:
    // Set until a creation drag goes free; never set again.
    bool m_square = true;
};
