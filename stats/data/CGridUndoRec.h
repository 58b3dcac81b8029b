#pragma once

#include "document/CUndo.h"

#include <QString>

// A grid cell's text before one change, by the grid's own row and column (the two header rows
// and the row-number column count, so the first cell is row 2, column 1).
class CGridUndoRec : public CUndoRec
{
public:
    CGridUndoRec(int gridRow, int gridColumn, const QString &previousText)
        : row(gridRow), column(gridColumn), text(previousText)
    {
    }

    int row;
    int column;
    QString text;
};
