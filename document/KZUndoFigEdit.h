#pragma once

#include "document/KZUndoFig.h"
#include "model/KZEditData.h"

#include <memory>

// A change of a figure's attributes, as snapshots of its edit data before and after.
class KZUndoFigEdit : public KZUndoFig
{
public:
    KZUndoFigEdit(KZFigure *figure, std::unique_ptr<KZEditData> before,
                  std::unique_ptr<KZEditData> after);

    // Each copies its snapshot into the figure's edit data (KZFigure::CopyEditData).
    void Undo() override;
    void Redo() override;

private:
    void Restore(const KZEditData *snapshot);

    std::unique_ptr<KZEditData> m_before;
    std::unique_ptr<KZEditData> m_after;
};
