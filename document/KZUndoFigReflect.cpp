/*
 * Undo and redo are the same reflection, so the record stores only the line and no before or after
 * state.
 */
#include "document/KZUndoFigReflect.h"

#include "model/KZFigure.h"

KZUndoFigReflect::KZUndoFigReflect(KZFigure *figure, const GADLine &mirror)
    : KZUndoFig(figure), m_mirror(mirror)
{
}

void KZUndoFigReflect::Undo()
{
    ReflectAgain();
}

void KZUndoFigReflect::Redo()
{
    ReflectAgain();
}

void KZUndoFigReflect::ReflectAgain()
{
    if (KZFigure *figure = GetFigure())
        figure->Reflect(m_mirror);
}
