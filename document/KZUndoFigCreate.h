#pragma once

#include "document/KZUndoFig.h"

class KZUndoFigureLists;

// A figure added to the drawing: undo takes it out again, redo puts it back on top.
class KZUndoFigCreate : public KZUndoFig
{
public:
    KZUndoFigCreate(KZFigure *figure, KZUndoFigureLists *document);

    // Out of the figure list onto the head of the deleted list; the points linked to it
    // become free.
    void Undo() override;
    // Out of the deleted list onto the top of the figure list.
    void Redo() override;

private:
    KZUndoFigureLists *m_document;
};
