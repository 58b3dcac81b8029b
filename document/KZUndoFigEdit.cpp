/*
 * Copies one of two owned snapshots into the figure's live edit data. The snapshots stay
 * unchanged, so undo and redo can alternate any number of times.
 */
#include "document/KZUndoFigEdit.h"

#include "model/KZFigure.h"

KZUndoFigEdit::KZUndoFigEdit(KZFigure *figure, std::unique_ptr<KZEditData> before,
                             std::unique_ptr<KZEditData> after)
    : KZUndoFig(figure), m_before(std::move(before)), m_after(std::move(after))
{
}

void KZUndoFigEdit::Undo()
{
    Restore(m_before.get());
}

void KZUndoFigEdit::Redo()
{
    Restore(m_after.get());
}

void KZUndoFigEdit::Restore(const KZEditData *snapshot)
{
    KZFigure *figure = GetFigure();
    // A null snapshot leaves the figure as it is.
    if (figure && snapshot)
        figure->CopyEditData(figure->GetEditData(), *snapshot);
}
