/*
 * Does the list moves of the creation record with undo and redo exchanged. The stored place takes
 * no part in them; it is only reported through GetPlace.
 */
#include "document/KZUndoFigDelete.h"

#include "document/KZUndoFigureLists.h"
#include "model/KZFigure.h"

KZUndoFigDelete::KZUndoFigDelete(KZFigure *figure, int place, KZUndoFigureLists *document)
    : KZUndoFig(figure), m_place(place), m_document(document)
{
}

void KZUndoFigDelete::Undo()
{
    KZFigure *figure = GetFigure();
    if (!figure || !m_document)
        return;
    m_document->RemoveFromDeleted(figure);
    m_document->AppendToFigures(figure);
}

void KZUndoFigDelete::Redo()
{
    KZFigure *figure = GetFigure();
    if (!figure || !m_document)
        return;
    m_document->RemoveFromFigures(figure);
    m_document->PushDeleted(figure);
    figure->DetachDependents();
}
