#pragma once

#include "document/CUndo.h"

#include <memory>

// One command's undo transaction: opened by the constructor and closed on every path out,
// so no early return or exception leaves the manager recording. When the manager refused to
// open it (an undo, a redo or another transaction is in progress), nothing is recorded and
// nothing is closed.
class KZUndoTransaction
{
public:
    explicit KZUndoTransaction(CUndo &undo);
    ~KZUndoTransaction();
    KZUndoTransaction(const KZUndoTransaction &) = delete;
    KZUndoTransaction &operator=(const KZUndoTransaction &) = delete;

    bool IsOpen() const { return m_open; }
    // CUndo::AddRecord: true when the record was taken.
    bool Add(std::unique_ptr<CUndoRec> record);

private:
    CUndo &m_undo;
    bool m_open;
};
