/*
 * Checks the undo manager through records that carry a label and report their own destruction,
 * which shows both the order in which steps come back and who still owns them. Transactions group
 * records into steps; undoing takes a step's records newest first and moves them to the redo list,
 * and redoing returns them in their original order. Recording, undoing and redoing exclude one
 * another, and each has to be closed by its own End call. The later tests cover trimming of old
 * steps, clearing, and the guard that closes a transaction when its scope ends.
 */
#include "document/CUndo.h"
#include "document/KZUndoTransaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A record that says which one it is and reports its destruction, so tests see what the
// manager kept, returned and deleted.
class LabelledRecord : public CUndoRec
{
public:
    LabelledRecord(int label, std::vector<int> *destroyed) : m_label(label), m_destroyed(destroyed)
    {
    }
    ~LabelledRecord() override
    {
        if (m_destroyed)
            m_destroyed->push_back(m_label);
    }
    int label() const { return m_label; }

private:
    int m_label;
    std::vector<int> *m_destroyed;
};

class CUndoTest : public ::testing::Test
{
protected:
    // The record leaves here in a unique_ptr because AddRecord takes ownership of it.
    std::unique_ptr<CUndoRec> Record(int label)
    {
        return std::make_unique<LabelledRecord>(label, &m_destroyed);
    }

    // One transaction holding a record for each label.
    void Transaction(CUndo &undo, std::initializer_list<int> labels)
    {
        // A failed ASSERT only returns from this helper; the calling test carries on.
        ASSERT_EQ(undo.BeginTransaction(), CUndo::kUndoOk);
        for (int label : labels)
            ASSERT_TRUE(undo.AddRecord(Record(label)));
        ASSERT_EQ(undo.EndTransaction(), CUndo::kUndoOk);
    }

    // The labels of one undo, in the order the manager gives them.
    static std::vector<int> Undo(CUndo &undo)
    {
        std::vector<int> labels;
        // The result is ignored because BeginUndo enters the undoing state even when there is
        // nothing to undo, so EndUndo is due either way.
        undo.BeginUndo();
        // A popped record still belongs to the manager, so it is only read here and not deleted.
        // The cast holds because these tests add no other kind of record.
        while (CUndoRec *record = undo.PopUndoRecord())
            labels.push_back(static_cast<LabelledRecord *>(record)->label());
        undo.EndUndo();
        return labels;
    }

    static std::vector<int> Redo(CUndo &undo)
    {
        std::vector<int> labels;
        undo.BeginRedo();
        while (CUndoRec *record = undo.PopRedoRecord())
            labels.push_back(static_cast<LabelledRecord *>(record)->label());
        undo.EndRedo();
        return labels;
    }

    // The records write here when they are destroyed. As a fixture member it outlives the
    // managers, which are locals of the test bodies.
    std::vector<int> m_destroyed;
};

using Labels = std::vector<int>;

TEST_F(CUndoTest, WholeTransactionsAreUndoneNewestFirstAndRedoneInOrder)
{
    CUndo undo(CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount);
    Transaction(undo, {1, 2, 3});
    Transaction(undo, {4});
    Transaction(undo, {5, 6});
    EXPECT_EQ(undo.GetTransactionCounter(), 3);
    EXPECT_EQ(undo.CanRedo(), 0);

    EXPECT_EQ(Undo(undo), (Labels{6, 5}));
    EXPECT_EQ(Undo(undo), (Labels{4}));
    EXPECT_EQ(undo.GetTransactionCounter(), 1);
    // CanRedo is a yes or no, not a count: it is 1 with two steps waiting and still 1 with one.
    EXPECT_EQ(undo.CanRedo(), 1);
    EXPECT_EQ(Redo(undo), (Labels{4}));
    EXPECT_EQ(undo.CanRedo(), 1);
    EXPECT_EQ(Redo(undo), (Labels{5, 6}));
    EXPECT_EQ(undo.CanRedo(), 0);
    EXPECT_EQ(Redo(undo), Labels{});
    EXPECT_EQ(undo.GetTransactionCounter(), 3);

    EXPECT_EQ(Undo(undo), (Labels{6, 5}));
    EXPECT_EQ(Undo(undo), (Labels{4}));
    EXPECT_EQ(Undo(undo), (Labels{3, 2, 1}));
    EXPECT_EQ(Undo(undo), Labels{});
    EXPECT_EQ(undo.GetTransactionCounter(), 0);
    EXPECT_TRUE(m_destroyed.empty()); // all six wait on the redo list
    EXPECT_EQ(undo.GetRedoRecordCount(), 6);
}

TEST_F(CUndoTest, ANewTransactionEndsRedo)
{
    CUndo undo(CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount);
    Transaction(undo, {1});
    Transaction(undo, {2, 3});
    Undo(undo);
    ASSERT_EQ(undo.CanRedo(), 1);
    Transaction(undo, {4});
    // The undone step is deleted in the order a redo would have given it, 2 before 3, although
    // undoing popped 3 first.
    EXPECT_EQ(m_destroyed, (Labels{2, 3}));
    EXPECT_EQ(undo.CanRedo(), 0);
    EXPECT_EQ(Redo(undo), Labels{});
    EXPECT_EQ(undo.GetTransactionCounter(), 2); // the new one took the freed number
    EXPECT_EQ(Undo(undo), (Labels{4}));
    EXPECT_EQ(Undo(undo), (Labels{1}));
}

TEST_F(CUndoTest, HistoryIsTrimmedAtTheLevelLimit)
{
    // Passing the limit drops a block of the oldest steps at once, so the count falls and then
    // climbs again. For documents the 201st step removes 50 and leaves 151; the next cuts come at
    // 251, 301 and 351, so 352 steps leave 152. For grids the 61st step removes 6 and leaves 55,
    // which makes 60 at 66 steps and 55 again at 67.
    const struct
    {
        int limit;
        int trim;
        int transactions;
        int kept; // transactions left undoable
    } cases[] = {
        {CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount, 200, 200},
        {CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount, 201, 151},
        {CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount, 351, 151},
        {CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount, 352, 152},
        {CUndo::kGridLevelLimit, CUndo::kGridTrimAmount, 61, 55},
        {CUndo::kGridLevelLimit, CUndo::kGridTrimAmount, 66, 60},
        {CUndo::kGridLevelLimit, CUndo::kGridTrimAmount, 67, 55},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << "/" << c.trim << ", " << c.transactions);
        // The manager of the previous case reported its remaining records here when it was
        // destroyed, so the list has to start empty again.
        m_destroyed.clear();
        CUndo undo(c.limit, c.trim);
        for (int t = 1; t <= c.transactions; ++t)
            Transaction(undo, {t});
        EXPECT_EQ(undo.GetTransactionCounter(), c.kept);
        EXPECT_EQ(undo.GetUndoRecordCount(), c.kept);
        const int gone = c.transactions - c.kept;
        ASSERT_EQ(int(m_destroyed.size()), gone);
        for (int i = 0; i < gone; ++i)
            EXPECT_EQ(m_destroyed[size_t(i)], i + 1); // the oldest, oldest first

        // The newest is undone first, and every kept one is reachable.
        std::vector<int> undone;
        while (undo.GetTransactionCounter() > 0) {
            const Labels labels = Undo(undo);
            ASSERT_EQ(labels.size(), 1u);
            undone.push_back(labels[0]);
        }
        ASSERT_EQ(int(undone.size()), c.kept);
        EXPECT_EQ(undone.front(), c.transactions);
        EXPECT_EQ(undone.back(), gone + 1);
    }
}

// Trims between undos and redos: every step stays whole and in its place, whichever list its
// records were on when the history was trimmed.
TEST_F(CUndoTest, UndoAndRedoKeepTheirStepsAcrossTrims)
{
    CUndo undo(CUndo::kGridLevelLimit, CUndo::kGridTrimAmount);
    const auto step = [](int t) { return Labels{t * 10 + 1, t * 10 + 2}; };
    const auto reversed = [&](int t) { return Labels{t * 10 + 2, t * 10 + 1}; };
    // Each step gets two records, so one split by a trim would show. Steps 61 and 67 each trim 6,
    // leaving 13 to 70, which is 58 steps. Three undos and two redos bring the count to 57.
    for (int t = 1; t <= 70; ++t)
        Transaction(undo, {t * 10 + 1, t * 10 + 2});
    for (int t = 70; t >= 68; --t)
        ASSERT_EQ(Undo(undo), reversed(t));
    for (int t = 68; t <= 69; ++t)
        ASSERT_EQ(Redo(undo), step(t));
    // 71 ends the redo of 70; 74 and 80 each pass the limit.
    for (int t = 71; t <= 80; ++t)
        Transaction(undo, {t * 10 + 1, t * 10 + 2});
    ASSERT_EQ(undo.GetTransactionCounter(), 55);

    // Step 74 is the 61st again and drops 13 to 18; step 80 drops 19 to 24. That leaves 25 to 80
    // without 70, which is 55 steps.
    std::vector<int> kept;
    for (int t = 25; t <= 80; ++t)
        if (t != 70)
            kept.push_back(t);
    for (auto t = kept.rbegin(); t != kept.rend(); ++t)
        ASSERT_EQ(Undo(undo), reversed(*t));
    EXPECT_EQ(undo.BeginUndo(), CUndo::kUndoNothing);
    undo.EndUndo();
    for (int t : kept)
        ASSERT_EQ(Redo(undo), step(t));
    EXPECT_EQ(undo.CanRedo(), 0);
    for (auto t = kept.rbegin(); t != kept.rbegin() + 5; ++t)
        ASSERT_EQ(Undo(undo), reversed(*t));

    // A redo list kept past a trim (redo disabled after the undo) keeps its numbers: 76 was
    // step 51 and redoing it makes 51 the newest step again.
    undo.SetRedoEnabled(false);
    // The five undos left 50 steps, so the eleventh new one makes 61 and trims back to 55. With
    // redo disabled, new transactions leave the redo list alone, and its five steps of two records
    // stay.
    for (int t = 81; t <= 91; ++t)
        Transaction(undo, {t * 10 + 1, t * 10 + 2});
    EXPECT_EQ(undo.GetTransactionCounter(), 55);
    EXPECT_EQ(undo.GetRedoRecordCount(), 10);
    undo.SetRedoEnabled(true);
    EXPECT_EQ(Redo(undo), step(76));
    EXPECT_EQ(undo.GetTransactionCounter(), 51);
    EXPECT_EQ(Undo(undo), reversed(76));
}

TEST_F(CUndoTest, TransactionWithoutRecordsLeavesNoTrace)
{
    CUndo undo(CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount);
    Transaction(undo, {1});
    ASSERT_EQ(undo.BeginTransaction(), CUndo::kUndoOk);
    // An open transaction already counts as a step. Closing it empty takes the number back, so the
    // next undo finds the step before it.
    EXPECT_EQ(undo.GetTransactionCounter(), 2);
    EXPECT_EQ(undo.EndTransaction(), CUndo::kUndoOk);
    EXPECT_EQ(undo.GetTransactionCounter(), 1);
    EXPECT_EQ(Undo(undo), (Labels{1}));
}

TEST_F(CUndoTest, RecordsOutsideATransactionAreNotTaken)
{
    CUndo undo(CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount);
    EXPECT_FALSE(undo.AddRecord(Record(7)));
    // AddRecord takes ownership even when it refuses, so the record is already deleted and the
    // caller can't try again with it.
    EXPECT_EQ(m_destroyed, (Labels{7}));
    undo.BeginTransaction();
    EXPECT_FALSE(undo.AddRecord(nullptr));
    EXPECT_EQ(undo.GetRecordsInTransaction(), 0);
    undo.EndTransaction();
    EXPECT_EQ(undo.GetTransactionCounter(), 0);
    EXPECT_EQ(undo.GetUndoRecordCount(), 0);
}

TEST_F(CUndoTest, RecordingUndoingAndRedoingExcludeOneAnother)
{
    CUndo undo(CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount);
    EXPECT_EQ(undo.EndTransaction(), CUndo::kUndoNotActive);
    EXPECT_EQ(undo.EndUndo(), CUndo::kUndoNotActive);
    // Unlike the other two End calls, EndRedo reports success when no redo is running.
    EXPECT_EQ(undo.EndRedo(), CUndo::kUndoOk);

    Transaction(undo, {1});
    ASSERT_EQ(undo.BeginTransaction(), CUndo::kUndoOk);
    EXPECT_EQ(undo.BeginTransaction(), CUndo::kUndoBusy);
    EXPECT_EQ(undo.BeginUndo(), CUndo::kUndoBusy);
    // BeginRedo also answers kUndoOk when it doesn't start, so only IsRedoing tells whether a redo
    // is under way.
    EXPECT_EQ(undo.BeginRedo(), CUndo::kUndoOk);
    EXPECT_FALSE(undo.IsRedoing());
    EXPECT_EQ(undo.GetTransactionCounter(), 2);
    undo.EndTransaction();

    ASSERT_EQ(undo.BeginUndo(), CUndo::kUndoOk);
    EXPECT_EQ(undo.BeginTransaction(), CUndo::kUndoBusy);
    EXPECT_FALSE(undo.AddRecord(Record(2))); // a side effect of undoing is not recorded
    EXPECT_NE(undo.PopUndoRecord(), nullptr);
    // A null pointer marks the end of the step, not of the history.
    EXPECT_EQ(undo.PopUndoRecord(), nullptr);
    undo.EndUndo();

    undo.BeginRedo();
    EXPECT_TRUE(undo.IsRedoing());
    EXPECT_EQ(undo.BeginUndo(), CUndo::kUndoBusy);
    EXPECT_EQ(undo.BeginTransaction(), CUndo::kUndoBusy);
    undo.EndRedo();
    EXPECT_FALSE(undo.IsRedoing());
}

TEST_F(CUndoTest, UndoWithNothingToUndo)
{
    CUndo undo(CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount);
    EXPECT_EQ(undo.BeginUndo(), CUndo::kUndoNothing);
    // Even with nothing to undo the manager is now undoing, and it refuses transactions until
    // EndUndo is called.
    EXPECT_TRUE(undo.IsUndoing());
    EXPECT_EQ(undo.BeginTransaction(), CUndo::kUndoBusy);
    EXPECT_EQ(undo.PopUndoRecord(), nullptr);
    EXPECT_EQ(undo.EndUndo(), CUndo::kUndoOk);
    EXPECT_FALSE(undo.IsUndoing());
    // The counter stays 0, so the next transaction is undoable.
    EXPECT_EQ(undo.GetTransactionCounter(), 0);
    Transaction(undo, {1});
    EXPECT_EQ(undo.GetTransactionCounter(), 1);
    EXPECT_EQ(Undo(undo), (Labels{1}));
}

TEST_F(CUndoTest, DisabledRedoDropsUndoneRecords)
{
    CUndo undo(CUndo::kGridLevelLimit, CUndo::kGridTrimAmount);
    undo.SetRedoEnabled(false);
    Transaction(undo, {1});
    Transaction(undo, {2, 3});

    ASSERT_EQ(undo.BeginUndo(), CUndo::kUndoOk);
    CUndoRec *first = undo.PopUndoRecord();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<LabelledRecord *>(first)->label(), 3); // still alive while undoing
    EXPECT_NE(undo.PopUndoRecord(), nullptr);
    EXPECT_TRUE(m_destroyed.empty());
    undo.EndUndo();
    // Without redo the popped records live until EndUndo and are then deleted in the order they
    // were popped. Pointers from PopUndoRecord must not be used after that.
    EXPECT_EQ(m_destroyed, (Labels{3, 2}));

    EXPECT_EQ(undo.CanRedo(), 0);
    EXPECT_EQ(undo.BeginRedo(), CUndo::kUndoOk);
    EXPECT_FALSE(undo.IsRedoing());
    EXPECT_EQ(Undo(undo), (Labels{1}));
}

TEST_F(CUndoTest, ClearEmptiesTheWholeHistory)
{
    for (const bool redoEnabled : {true, false}) {
        SCOPED_TRACE(redoEnabled);
        m_destroyed.clear();
        CUndo undo(CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount);
        Transaction(undo, {1});
        Transaction(undo, {2});
        Undo(undo);
        // Redo is switched off only after the undo, so a record reaches the redo list in both
        // rounds.
        undo.SetRedoEnabled(redoEnabled);
        // Left open on purpose: Clear has to end the recording as well as delete the records.
        undo.BeginTransaction();
        undo.Clear();
        EXPECT_EQ(m_destroyed.size(), 2u);
        EXPECT_FALSE(undo.IsRecording());
        EXPECT_EQ(undo.GetTransactionCounter(), 0);
        EXPECT_EQ(undo.CanRedo(), 0);
        EXPECT_EQ(undo.BeginUndo(), CUndo::kUndoNothing);
        undo.EndUndo();
    }
}

TEST_F(CUndoTest, DestructionDeletesEveryRecord)
{
    {
        CUndo undo(CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount);
        Transaction(undo, {1, 2});
        Transaction(undo, {3});
        // Moves record 3 to the redo list, so destruction has to empty both lists.
        Undo(undo);
    }
    EXPECT_EQ(m_destroyed.size(), 3u);
}

TEST_F(CUndoTest, GuardClosesItsTransactionOnEveryPathOut)
{
    CUndo undo(CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount);
    const auto earlyReturn = [&](bool leave) {
        KZUndoTransaction transaction(undo);
        EXPECT_TRUE(transaction.IsOpen());
        EXPECT_TRUE(transaction.Add(Record(1)));
        if (leave)
            return;
        transaction.Add(Record(2));
    };
    earlyReturn(true);
    EXPECT_FALSE(undo.IsRecording());
    EXPECT_EQ(undo.GetTransactionCounter(), 1);

    try {
        KZUndoTransaction transaction(undo);
        transaction.Add(Record(3));
        // Unwinding destroys the guard, which closes the transaction but doesn't roll it back:
        // record 3 stays as a step that can be undone.
        throw std::runtime_error("failed half-way");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(undo.IsRecording());
    EXPECT_EQ(Undo(undo), (Labels{3}));

    {
        // A guard that adds nothing leaves no step behind, so the counter stays at 1.
        KZUndoTransaction nothing(undo);
    }
    EXPECT_EQ(undo.GetTransactionCounter(), 1);
}

TEST_F(CUndoTest, RefusedGuardRecordsAndClosesNothing)
{
    CUndo undo(CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount);
    Transaction(undo, {1});
    ASSERT_EQ(undo.BeginUndo(), CUndo::kUndoOk);
    {
        KZUndoTransaction transaction(undo);
        EXPECT_FALSE(transaction.IsOpen());
        EXPECT_FALSE(transaction.Add(Record(2)));
    }
    // A guard that was refused must not end anything when it goes out of scope; the undo begun
    // outside is still running.
    EXPECT_TRUE(undo.IsUndoing());
    EXPECT_NE(undo.PopUndoRecord(), nullptr);
    undo.EndUndo();

    // An outer transaction stays open past a refused inner guard.
    ASSERT_EQ(undo.BeginTransaction(), CUndo::kUndoOk);
    {
        // The inner guard is refused because a transaction is already open. If its destructor
        // closed that one, the record added below would be rejected.
        KZUndoTransaction inner(undo);
    }
    EXPECT_TRUE(undo.IsRecording());
    EXPECT_TRUE(undo.AddRecord(Record(3)));
    undo.EndTransaction();
    EXPECT_EQ(Undo(undo), (Labels{3}));
}

} // namespace
