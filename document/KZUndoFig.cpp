#include "document/KZUndoFig.h"

#include <vector>

namespace {

// Runs the records one pass gives, those that run last after the others.
template <typename Pop, typename Run> void RunTransaction(Pop pop, Run run)
{
    std::vector<KZUndoFig *> last;
    while (CUndoRec *record = pop()) {
        auto *figureRecord = dynamic_cast<KZUndoFig *>(record);
        if (!figureRecord)
            continue;
        if (figureRecord->RunsLast())
            last.push_back(figureRecord);
        else
            run(*figureRecord);
    }
    for (KZUndoFig *record : last)
        run(*record);
}

} // namespace

void KZUndoFig::UndoTransaction(CUndo &undo)
{
    if (undo.BeginUndo() == CUndo::kUndoBusy)
        return;
    // The records stay alive until the undo ends.
    RunTransaction([&] { return undo.PopUndoRecord(); }, [](KZUndoFig &record) { record.Undo(); });
    undo.EndUndo();
}

void KZUndoFig::RedoTransaction(CUndo &undo)
{
    if (undo.IsRecording() || undo.IsUndoing() || undo.IsRedoing())
        return;
    undo.BeginRedo();
    RunTransaction([&] { return undo.PopRedoRecord(); }, [](KZUndoFig &record) { record.Redo(); });
    undo.EndRedo();
}
