#pragma once

#include "stats/data/CGridUndoRec.h"
#include "stats/data/KZEditGrid.h"

#include <gtest/gtest.h>

#include <QString>

#include <utility>
#include <vector>

namespace stattest {

// Takes a grid's newest steps back and redoes them as its dialog does, through the cells'
// texts.
class GridUndoSteps
{
public:
    explicit GridUndoSteps(KZEditGrid &grid) : m_grid(grid) {}

    // Puts back the newest steps' texts, keeping what redoes them.
    void Undo(int steps = 1)
    {
        CUndo &undo = m_grid.Undo();
        std::vector<std::pair<CGridUndoRec, QString>> back;
        for (int step = 0; step < steps; ++step) {
            ASSERT_EQ(undo.BeginUndo(), CUndo::kUndoOk);
            while (auto *record = dynamic_cast<CGridUndoRec *>(undo.PopUndoRecord()))
                back.push_back({*record, QString()});
            undo.EndUndo();
        }
        for (auto &[record, text] : back) {
            text = m_grid.CellText(record.row - 2, record.column - 1);
            m_grid.OnEndCellEdit(record.row - 2, record.column - 1, record.text);
        }
        for (auto it = back.rbegin(); it != back.rend(); ++it)
            m_redo.push_back({it->first.row - 2, it->first.column - 1, it->second});
    }

    void Redo()
    {
        for (const auto &[row, column, text] : m_redo)
            m_grid.OnEndCellEdit(row, column, text);
        m_redo.clear();
    }

private:
    struct Edit
    {
        int row, column;
        QString text;
    };
    KZEditGrid &m_grid;
    std::vector<Edit> m_redo;
};

} // namespace stattest
