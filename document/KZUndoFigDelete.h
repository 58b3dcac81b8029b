#pragma once

#include "document/KZUndoFig.h"

class KZUndoFigureLists;

// A figure taken out of the drawing: undo brings it back on top of the z-order (not at its
// old place), redo takes it out again.
class KZUndoFigDelete : public KZUndoFig
{
public:
    // place: where the figure stood in the figure list when it was deleted.
    KZUndoFigDelete(KZFigure *figure, int place, KZUndoFigureLists *document);

    // Out of the deleted list onto the top of the figure list.
    void Undo() override;
    // Out of the figure list onto the head of the deleted list; the points linked to it
    // become free.
    void Redo() override;

    int GetPlace() const { return m_place; }

private:
    int m_place;
    KZUndoFigureLists *m_document;
};
