/*
 * Replays a control point drag by giving SetControlPoint the stored attraction and mouse position
 * of the side wanted.
 */
#include "document/KZUndoFigModifyCP.h"

#include "model/KZFigure.h"

// In both pairs the after value comes before the before value. The types are equal, so exchanged
// arguments would compile and make undo repeat the drag.
KZUndoFigModifyCP::KZUndoFigModifyCP(KZFigure *figure, int index,
                                     const GADAttractedPoint &attractedAfter,
                                     const GADAttractedPoint &attractedBefore,
                                     const KZPoint &positionAfter, const KZPoint &positionBefore)
    : KZUndoFig(figure), m_index(index), m_attractedAfter(attractedAfter),
      m_attractedBefore(attractedBefore), m_positionAfter(positionAfter),
      m_positionBefore(positionBefore)
{
}

void KZUndoFigModifyCP::Undo()
{
    if (KZFigure *figure = GetFigure())
        figure->SetControlPoint(m_index, m_attractedBefore, m_positionBefore, false, false);
}

void KZUndoFigModifyCP::Redo()
{
    if (KZFigure *figure = GetFigure())
        figure->SetControlPoint(m_index, m_attractedAfter, m_positionAfter, false, false);
}
