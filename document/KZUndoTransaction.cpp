/*
 * Ends only a transaction it began itself, leaving one already running to its owner.
 */
#include "document/KZUndoTransaction.h"

KZUndoTransaction::KZUndoTransaction(CUndo &undo)
    : m_undo(undo), m_open(undo.BeginTransaction() == CUndo::kUndoOk)
{
}

KZUndoTransaction::~KZUndoTransaction()
{
    if (m_open)
        m_undo.EndTransaction();
}

bool KZUndoTransaction::Add(std::unique_ptr<CUndoRec> record)
{
    // Without an open transaction the record is not handed over and dies with the parameter.
    return m_open && m_undo.AddRecord(std::move(record));
}
