#pragma once

#include "core/KZPoint.h"
#include "document/KZUndoFig.h"
#include "model/GADAttractedPoint.h"

// A drag of one control point: where it was attracted and where the mouse was, after and
// before.
class KZUndoFigModifyCP : public KZUndoFig
{
public:
    KZUndoFigModifyCP(KZFigure *figure, int index, const GADAttractedPoint &attractedAfter,
                      const GADAttractedPoint &attractedBefore, const KZPoint &positionAfter,
                      const KZPoint &positionBefore);

    // The point goes back to, or again to, its attracted point and mouse position, without
    // linking and without force.
    void Undo() override;
    void Redo() override;

private:
    int m_index;
    GADAttractedPoint m_attractedAfter;
    GADAttractedPoint m_attractedBefore;
    KZPoint m_positionAfter;
    KZPoint m_positionBefore;
};
