/*
 * Moves a figure back and forth by one stored vector, whose sign remembers the last direction.
 */
#include "document/KZUndoFigTranslate.h"

#include "model/KZFigure.h"

KZUndoFigTranslate::KZUndoFigTranslate(KZFigure *figure, const KZVector &move)
    : KZUndoFig(figure), m_move(move)
{
}

void KZUndoFigTranslate::Undo()
{
    MoveBack();
}

void KZUndoFigTranslate::Redo()
{
    MoveBack();
}

void KZUndoFigTranslate::MoveBack()
{
    KZFigure *figure = GetFigure();
    if (!figure)
        return;
    // After a move of (5, 0), undo applies (-5, 0) and redo (5, 0) again.
    m_move = -m_move;
    figure->Offset(m_move);
}
