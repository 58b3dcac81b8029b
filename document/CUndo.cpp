/*
 * Keeps the history as two lists of records, grouped into transactions by the number each record
 * carries. Recording pushes records on the undo list under the current counter; undoing moves the
 * newest transaction's records to the redo list, or to m_spent while redo is disabled, and redoing
 * moves them back. The Begin calls check three shared flags so that only one activity is open at a
 * time, and the matching End closes it. Numbers on the undo list are shifted by m_numberBase;
 * those on the redo list are plain.
 */
#include "document/CUndo.h"

#include <limits>

namespace {

// Far below the largest int, so a base and any transaction number always add up safely.
constexpr int kLargestBase = std::numeric_limits<int>::max() / 2;

} // namespace

CUndo::CUndo(int levelLimit, int trimAmount) : m_levelLimit(levelLimit), m_trimAmount(trimAmount) {}

CUndo::~CUndo() = default;

int CUndo::BeginTransaction()
{
    if (m_recording || m_undoing || m_redoing)
        return kUndoBusy;
    ++m_transactionCounter;
    m_recording = true;
    m_recordsInTransaction = 0;
    // Comes after the counter is raised, so the limit counts the new transaction, and before any
    // record is added, so new records are stamped with the changed base.
    TrimToLimit();
    ClearRedo();
    return kUndoOk;
}

bool CUndo::AddRecord(std::unique_ptr<CUndoRec> record)
{
    if (!m_recording || !record)
        return false;
    record->m_transaction = m_transactionCounter + m_numberBase;
    m_undoList.push_front(std::move(record));
    ++m_recordsInTransaction;
    return true;
}

int CUndo::EndTransaction()
{
    if (!m_recording)
        return kUndoNotActive;
    m_recording = false;
    if (m_recordsInTransaction == 0)
        --m_transactionCounter;
    return kUndoOk;
}

int CUndo::BeginUndo()
{
    if (m_recording || m_undoing || m_redoing)
        return kUndoBusy;
    // Set even when kUndoNothing is returned, so EndUndo has to follow in that case too.
    m_undoing = true;
    return m_transactionCounter == 0 ? kUndoNothing : kUndoOk;
}

CUndoRec *CUndo::PopUndoRecord()
{
    // A front record with another number belongs to an older transaction; the null ends the
    // caller's loop there.
    if (!m_undoing || m_undoList.empty() ||
        UndoNumber(*m_undoList.front()) != m_transactionCounter)
        return nullptr;
    std::unique_ptr<CUndoRec> record = std::move(m_undoList.front());
    m_undoList.pop_front();
    CUndoRec *popped = record.get();
    popped->m_transaction = m_transactionCounter;
    if (m_redoDisabled) {
        m_spent.push_back(std::move(record));
    } else {
        m_redoNumber = popped->m_transaction;
        // Pushing at the front reverses the order: records undone as 3, 2, 1 lie as 1, 2, 3 and
        // are redone as first added.
        m_redoList.push_front(std::move(record));
    }
    return popped;
}

int CUndo::EndUndo()
{
    if (!m_undoing)
        return kUndoNotActive;
    m_undoing = false;
    // Never below 0: a counter of -1 would number the next transaction 0, which reads as
    // "nothing to undo".
    if (m_transactionCounter > 0)
        --m_transactionCounter;
    m_spent.clear();
    return kUndoOk;
}

int CUndo::BeginRedo()
{
    if (!m_recording && !m_undoing && !m_redoing && !m_redoDisabled)
        m_redoing = true;
    return kUndoOk;
}

CUndoRec *CUndo::PopRedoRecord()
{
    if (!m_redoing || m_redoDisabled || m_redoList.empty() ||
        m_redoList.front()->m_transaction != m_redoNumber)
        return nullptr;
    CUndoRec *popped = m_redoList.front().get();
    // Redoing transaction 5 sets the counter to 5, and EndRedo then makes 6 the next to redo.
    m_transactionCounter = popped->m_transaction;
    popped->m_transaction += m_numberBase;
    m_undoList.push_front(std::move(m_redoList.front()));
    m_redoList.pop_front();
    return popped;
}

int CUndo::EndRedo()
{
    if (m_redoing) {
        ++m_redoNumber;
        m_redoing = false;
    }
    return kUndoOk;
}

int CUndo::CanRedo() const
{
    // After transaction 5 is undone the redo number is 5 and the counter 4, which gives 1.
    return m_redoList.empty() ? 0 : m_redoNumber - m_transactionCounter;
}

void CUndo::SetRedoEnabled(bool enabled)
{
    m_redoDisabled = !enabled;
}

void CUndo::TrimToLimit()
{
    if (m_transactionCounter <= m_levelLimit)
        return;
    m_transactionCounter -= m_trimAmount;
    m_numberBase += m_trimAmount;
    // With a limit of 200 and a trim of 50, transaction 201 becomes 151. Records 1 to 50 now read
    // as -49 to 0 and go; 51 reads as 1 and stays.
    while (!m_undoList.empty() && UndoNumber(*m_undoList.back()) < 1)
        m_undoList.pop_back();
    if (m_undoList.empty() || m_numberBase > kLargestBase)
        Rebase();
}

// Takes the base back to 0, renumbering every record once: after some billion transactions,
// or for free when the list is empty.
void CUndo::Rebase()
{
    // The base comes off every record before it is zeroed, so UndoNumber gives the same answers
    // afterwards.
    for (const std::unique_ptr<CUndoRec> &record : m_undoList)
        record->m_transaction -= m_numberBase;
    m_numberBase = 0;
}

void CUndo::ClearRedo()
{
    if (!m_redoDisabled)
        m_redoList.clear();
}

void CUndo::Clear()
{
    m_undoList.clear();
    m_redoList.clear();
    m_spent.clear();
    m_recording = false;
    m_undoing = false;
    m_redoing = false;
    m_transactionCounter = 0;
    m_redoNumber = 0;
    m_numberBase = 0;
}
