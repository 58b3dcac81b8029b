#pragma once

#include "core/KZPoint.h"
#include "document/KZUndoFig.h"

// A move of a figure by a vector, recorded after the move.
class KZUndoFigTranslate : public KZUndoFig
{
public:
    KZUndoFigTranslate(KZFigure *figure, const KZVector &move);

    // Both negate the stored vector and then move the figure by it, so undo and redo
    // alternate the direction.
    void Undo() override;
    void Redo() override;

private:
    void MoveBack();

    KZVector m_move;
};
