#include "document/KZUndoFig.h"

void KZUndoFig::UndoTransaction(CUndo &undo)
{
    if (undo.BeginUndo() == CUndo::kUndoBusy)
        return;
    while (CUndoRec *record = undo.PopUndoRecord()) {
        if (auto *figureRecord = dynamic_cast<KZUndoFig *>(record))
            figureRecord->Undo();
    }
    undo.EndUndo();
}

void KZUndoFig::RedoTransaction(CUndo &undo)
{
    if (undo.IsRecording() || undo.IsUndoing() || undo.IsRedoing())
        return;
    undo.BeginRedo();
    while (CUndoRec *record = undo.PopRedoRecord()) {
        if (auto *figureRecord = dynamic_cast<KZUndoFig *>(record))
            figureRecord->Redo();
    }
    undo.EndRedo();
}
