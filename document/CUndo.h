#pragma once

#include "platform/KZObject.h"

#include <deque>
#include <memory>
#include <vector>

// The base of every undo record: the number of the transaction it belongs to, stamped by
// CUndo and read by it alone (on the undo list it is kept shifted by the manager's base).
// Records are never stored in files.
class CUndoRec : public KZObject
{
private:
    friend class CUndo;
    int m_transaction = 0;
};

// The undo and redo history of one owner, kept as numbered transactions of records. Undo and
// redo take back or repeat whole transactions; recording, undoing and redoing exclude one
// another, so records made as a side effect of undoing are not taken.
class CUndo
{
public:
    // Results of the Begin and End operations.
    enum Result : int {
        kUndoOk = 0,
        kUndoBusy = 1,      // a transaction, an undo or a redo is already in progress
        kUndoNotActive = 2, // End without the matching Begin
        kUndoNothing = 4,   // nothing to undo
    };

    // Level limits and trim amounts of the two owners.
    static constexpr int kDocumentLevelLimit = 200;
    static constexpr int kDocumentTrimAmount = 50;
    static constexpr int kGridLevelLimit = 60;
    static constexpr int kGridTrimAmount = 6;

    CUndo(int levelLimit, int trimAmount);
    ~CUndo();
    CUndo(const CUndo &) = delete;
    CUndo &operator=(const CUndo &) = delete;

    // Recording. A new transaction trims the history to the level limit and empties the redo
    // list; one that ends without records gives its number back.
    int BeginTransaction();
    // Takes the record into the open transaction; outside a transaction, or for no record,
    // nothing is taken and the record is destroyed. True when taken.
    bool AddRecord(std::unique_ptr<CUndoRec> record);
    int EndTransaction();

    // Undo: BeginUndo, then PopUndoRecord until it gives none (the newest transaction's
    // records, newest first), then EndUndo. The records stay owned by the manager.
    int BeginUndo();
    CUndoRec *PopUndoRecord();
    int EndUndo();

    // Redo in the same way, the records in the order they were added.
    int BeginRedo();
    CUndoRec *PopRedoRecord();
    int EndRedo();

    // 0 when nothing can be redone, else the redo number minus the transaction counter.
    int CanRedo() const;
    // Disabled, undone records are dropped at the end of their undo instead of kept.
    void SetRedoEnabled(bool enabled);

    // When the counter passes the level limit, the oldest trim amount of transactions go and
    // the rest are renumbered from 1. The cost is that of the records dropped, whatever the
    // length of the history.
    void TrimToLimit();
    void ClearRedo();
    // Empties the whole history and every state.
    void Clear();

    bool IsRecording() const { return m_recording; }
    bool IsUndoing() const { return m_undoing; }
    bool IsRedoing() const { return m_redoing; }
    // The newest transaction on the undo list; 0 when there is nothing to undo.
    int GetTransactionCounter() const { return m_transactionCounter; }
    int GetRecordsInTransaction() const { return m_recordsInTransaction; }
    int GetUndoRecordCount() const { return int(m_undoList.size()); }
    int GetRedoRecordCount() const { return int(m_redoList.size()); }

private:
    using RecordList = std::deque<std::unique_ptr<CUndoRec>>; // the head is front()

    // A record on the undo list holds its transaction number plus m_numberBase, so renumbering
    // the whole list is one change of the base.
    int UndoNumber(const CUndoRec &record) const { return record.m_transaction - m_numberBase; }
    void Rebase();

    bool m_recording = false;
    bool m_undoing = false;
    bool m_redoing = false;
    int m_transactionCounter = 0;
    int m_redoNumber = 0; // the transaction the next redo takes from the redo list
    int m_recordsInTransaction = 0;
    int m_levelLimit;
    int m_trimAmount;
    bool m_redoDisabled = false;
    int m_numberBase = 0;
    RecordList m_undoList; // newest at the head
    RecordList m_redoList; // the next to redo at the head
    // Undone while redo is disabled: kept until the undo ends, so the caller's pointer
    // stays valid while it runs the record.
    std::vector<std::unique_ptr<CUndoRec>> m_spent;
};
