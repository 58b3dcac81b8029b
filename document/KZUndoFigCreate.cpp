/*
 * Moves a created figure between the drawing's figure list and its deleted list. The figure itself
 * is kept, so the same pointer serves each later undo and redo.
 */
#include "document/KZUndoFigCreate.h"

#include "document/KZUndoFigureLists.h"
#include "model/KZFigure.h"

KZUndoFigCreate::KZUndoFigCreate(KZFigure *figure, KZUndoFigureLists *document)
    : KZUndoFig(figure), m_document(document)
{
}

void KZUndoFigCreate::Undo()
{
    KZFigure *figure = GetFigure();
    if (!figure || !m_document)
        return;
    m_document->RemoveFromFigures(figure);
    m_document->PushDeleted(figure);
    // Redo does not link the freed points again.
    figure->DetachDependents();
}

void KZUndoFigCreate::Redo()
{
    KZFigure *figure = GetFigure();
    if (!figure || !m_document)
        return;
    m_document->RemoveFromDeleted(figure);
    m_document->AppendToFigures(figure);
}
