#pragma once

#include "document/CUndo.h"

class KZFigure;

// The base of the drawing's undo records: one record per figure an operation touched, which
// knows how to take back and repeat its own change. Records refer to their figure, which the
// figure factory owns; they never recalculate, redraw or mark anything, since the Undo and
// Redo commands do that once for the whole transaction.
class KZUndoFig : public CUndoRec
{
public:
    explicit KZUndoFig(KZFigure *figure) : m_figure(figure) {}

    // Neither does anything while the figure reference is none.
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // Run after the transaction's other records, in undo and in redo alike: the records that
    // put back what those records' own changes move again.
    virtual bool RunsLast() const { return false; }

    KZFigure *GetFigure() const { return m_figure; }

    // The records of the newest transaction, newest first; nothing while the manager is busy.
    static void UndoTransaction(CUndo &undo);
    // The records of the next transaction to redo, in the order they were added.
    static void RedoTransaction(CUndo &undo);

private:
    KZFigure *m_figure;
};
