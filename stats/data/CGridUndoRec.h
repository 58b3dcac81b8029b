#pragma once

#include "document/CUndo.h"

#include <QString>

#include <cstddef>
#include <utility>

// A grid cell's text before one change, by the grid's own row and column (the two header rows
// and the row-number column count, so the first cell is row 2, column 1).
class CGridUndoRec final : public CUndoRec
{
public:
    CGridUndoRec(int gridRow, int gridColumn, QString previousText)
        : row(gridRow), column(gridColumn), text(std::move(previousText))
    {
    }

    // A paste records, and a trim drops, tens of thousands at once: they come from a pool of
    // their own rather than fragmenting the general heap. Final, so every one is this size.
    static void *operator new(std::size_t size);
    static void operator delete(void *record, std::size_t size);

    int row;
    int column;
    QString text;
};
