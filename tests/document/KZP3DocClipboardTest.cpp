/*
 * Copying puts copies of the selected figures in a process-wide list and a binary block with their
 * ids on the system clipboard; pasting checks the block, finds the listed figures by id and adds
 * shifted copies to the drawing. The tests run both halves through document commands and also read
 * or alter the block's bytes directly. The list and the clipboard outlive a single test, so the
 * fixture clears both before and after each one. Links between copied figures must survive the
 * trip, while links to figures left behind must not.
 */
#include "tests/document/KZP3DocTestSupport.h"

#include "document/KZFigureClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>

namespace kzdoctest {
namespace {

class KZP3DocClipboardTest : public DocumentTest
{
protected:
    KZP3DocClipboardTest()
    {
        KZFigureClipboard::ResetForTesting();
        QGuiApplication::clipboard()->clear();
        a = AddLine({1000, 1000}, {2000, 1000});
        b = AddLine({1000, 2000}, {2000, 2000});
        c = AddLine({1000, 3000}, {2000, 3000});
        // From here on IsModified reports what the test itself did, not the adding of the three
        // lines.
        doc->SetModifiedFlag(false);
    }
    ~KZP3DocClipboardTest() override
    {
        QGuiApplication::clipboard()->clear();
        KZFigureClipboard::ResetForTesting();
    }

    // The clipboard can return no data object at all; that case gives an empty array, which fails
    // a size check instead of crashing.
    static QByteArray Block()
    {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data ? data->data(KZFigureClipboard::kMimeType) : QByteArray();
    }
    static void SetBlock(const QByteArray &block)
    {
        // The clipboard takes ownership of the data object, so it is not deleted here. The new
        // object replaces the whole clipboard content.
        auto *data = new QMimeData;
        data->setData(KZFigureClipboard::kMimeType, block);
        QGuiApplication::clipboard()->setMimeData(data);
    }
    // Numbers in the block are 32-bit and little-endian whatever the machine. The offset is in
    // bytes and is not checked, so the caller must know that the block reaches four bytes past it.
    static int IntAt(const QByteArray &block, int offset)
    {
        return qFromLittleEndian<qint32>(block.constData() + offset);
    }
    static void SetIntAt(QByteArray &block, int offset, qint32 value)
    {
        // The non-const data() gives the array its own buffer first, so changing a copied block
        // leaves the block it was copied from intact.
        qToLittleEndian<qint32>(value, block.data() + offset);
    }
    static int IdAt(const QByteArray &block, int index)
    {
        return IntAt(block, KZFigureClipboard::kIdsOffset + 4 * index);
    }
    bool Enabled(int command)
    {
        KZCommandState state;
        EXPECT_TRUE(doc->OnUpdateCommand(command, state));
        return state.enabled;
    }
    // c's point 0 hangs on a's end, its point 1 on b's.
    void LinkC()
    {
        // A link is recorded on both sides: the point names its target by id, and the target lists
        // the point's link record as a dependent. SetLink comes first because the record handed to
        // the target is read back from that point.
        for (int point = 0; point < 2; ++point) {
            KZPointLink link;
            link.kind = KZLL_LOCKEDTOPOINT;
            link.firstId = (point == 0 ? a : b)->GetId();
            link.ownerId = c->GetId();
            c->GetControlPoints().SetLink(point, link);
            (point == 0 ? a : b)->AddDependent(c->GetControlPoints().At(point).GetLinkRecord(), 1);
        }
    }

    TestLine *a;
    TestLine *b;
    TestLine *c;
};

TEST_F(KZP3DocClipboardTest, CopyNamesTheCopiesNewestFirstInTheDocumentedBlock)
{
    // With nothing selected there is nothing to copy or cut, and the cleared clipboard leaves
    // nothing to paste.
    EXPECT_FALSE(Enabled(kzCmdCopy));
    EXPECT_FALSE(Enabled(kzCmdCut));
    EXPECT_FALSE(Enabled(kzCmdPaste));

    Select({a, b});
    EXPECT_TRUE(Enabled(kzCmdCopy));
    EXPECT_TRUE(Enabled(kzCmdCut));
    ASSERT_TRUE(doc->OnCommand(kzCmdCopy));

    const QByteArray block = Block();
    ASSERT_EQ(block.size(), KZFigureClipboard::kBlockSize);
    ASSERT_EQ(IntAt(block, 0), 2);
    const std::vector<KZFigure *> &list = KZFigureClipboard::Instance().GetFigures();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(IdAt(block, 0), list[0]->GetId());
    EXPECT_EQ(IdAt(block, 1), list[1]->GetId());
    // The second selected figure's copy comes first.
    ExpectPoint(static_cast<TestLine *>(list[0])->End(0), 1000, 2000);
    ExpectPoint(static_cast<TestLine *>(list[1])->End(0), 1000, 1000);
    // The list holds separate figures, so later changes to the drawing do not reach what was
    // copied.
    EXPECT_NE(list[0], b);
    EXPECT_TRUE(Enabled(kzCmdPaste));
    // A copy changes nothing in the drawing.
    EXPECT_EQ(doc->GetFigureCount(), 3);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(messages.empty());
}

TEST_F(KZP3DocClipboardTest, PasteKeepsLinksAmongTheCopiesAndClearsTheOthers)
{
    LinkC();
    Select({c, a});
    doc->OnCommand(kzCmdCopy);
    doc->OnCommand(kzCmdPaste);

    ASSERT_EQ(doc->GetFigureCount(), 5);
    // Pasted in the block's order: the copy of a first, then that of c.
    auto *pastedA = static_cast<TestLine *>(doc->GetFigureAt(3));
    auto *pastedC = static_cast<TestLine *>(doc->GetFigureAt(4));
    // The y axis points up, so a shift down the page subtracts the grid spacing.
    ExpectPoint(pastedA->End(0), 1000 + doc->GetGrid().GetSpacing(),
                1000 - doc->GetGrid().GetSpacing());
    EXPECT_EQ(doc->GetSelectedCount(), 2);
    EXPECT_TRUE(doc->IsSelected(pastedA) && doc->IsSelected(pastedC));

    const KZPointLink &kept = pastedC->GetControlPoints().At(0).GetLink();
    EXPECT_EQ(kept.kind, KZLL_LOCKEDTOPOINT);
    // The id in the link has been translated: c pointed at a, and the pasted c points at the
    // pasted a. Keeping the old id would tie the new line to the original.
    EXPECT_EQ(kept.firstId, pastedA->GetId());
    EXPECT_EQ(pastedA->GetDependentCount(), 1);
    // b was not copied: the link to it is cleared and b gains no dependent.
    EXPECT_EQ(pastedC->GetControlPoints().At(1).GetLink().firstId, KZFigure::kNoId);
    // The one dependent is the original c, entered by LinkC.
    EXPECT_EQ(b->GetDependentCount(), 1);
    EXPECT_TRUE(doc->IsModified());

    // One undo step takes the paste back.
    doc->OnUndo();
    EXPECT_EQ(Figures(), (std::vector<KZFigure *>{a, b, c}));
}

TEST_F(KZP3DocClipboardTest, EveryPasteLandsOneMoreGridStepRightAndDown)
{
    const int step = doc->GetGrid().GetSpacing();
    Select({a});
    doc->OnCommand(kzCmdCopy);
    doc->OnCommand(kzCmdPaste);
    doc->OnCommand(kzCmdPaste);
    ASSERT_EQ(doc->GetFigureCount(), 5);
    // With a spacing of 500 the first paste starts at (1500, 500) and the second ends at (3000,
    // 0), so repeated pastes do not cover each other.
    ExpectPoint(static_cast<TestLine *>(doc->GetFigureAt(3))->End(0), 1000 + step, 1000 - step);
    ExpectPoint(static_cast<TestLine *>(doc->GetFigureAt(4))->End(1), 2000 + 2 * step,
                1000 - 2 * step);
    // The copied figure itself stays where it was.
    ExpectPoint(a->End(0), 1000, 1000);
}

TEST_F(KZP3DocClipboardTest, CutCopiesThenDeletesInOneUndoStep)
{
    Select({b});
    doc->OnCommand(kzCmdCut);
    EXPECT_EQ(Figures(), (std::vector<KZFigure *>{a, c}));
    EXPECT_EQ(doc->GetSelectedCount(), 0);
    doc->OnCommand(kzCmdPaste);
    ASSERT_EQ(doc->GetFigureCount(), 3);
    // What comes back is a new figure; b itself stays deleted until undo restores it.
    EXPECT_NE(doc->GetFigureAt(2), b);
    // The first undo removes the pasted figure, the second brings b back. A restored figure goes
    // on top instead of to its old place, so both lists are sorted and only their contents are
    // compared.
    doc->OnUndo();
    doc->OnUndo();
    std::vector<KZFigure *> figures = Figures();
    std::sort(figures.begin(), figures.end());
    std::vector<KZFigure *> before{a, b, c};
    std::sort(before.begin(), before.end());
    EXPECT_EQ(figures, before);
}

// A block is read only when this run wrote it whole; anything else pastes nothing.
TEST_F(KZP3DocClipboardTest, BlocksOfOtherRunsOrOfTheWrongShapeAreIgnored)
{
    Select({a, b});
    doc->OnCommand(kzCmdCopy);
    const QByteArray valid = Block();
    ASSERT_EQ(valid.size(), KZFigureClipboard::kBlockSize);

    struct Case
    {
        const char *name;
        QByteArray block;
    };
    std::vector<Case> cases;
    QByteArray block = valid;
    // Flipping one bit is sure to give a different value, whatever the process field holds. The
    // token case below works the same way, so each of these blocks differs from the valid one in a
    // single field.
    block[KZFigureClipboard::kProcessOffset] = char(block[KZFigureClipboard::kProcessOffset] ^ 1);
    cases.push_back({"another process", block});
    block = valid;
    block[KZFigureClipboard::kTokenOffset + 7] =
        char(block[KZFigureClipboard::kTokenOffset + 7] ^ 0x40);
    cases.push_back({"another run", block});
    // The leading bytes are exactly those that Copy wrote; the length alone must be enough to
    // refuse the block.
    cases.push_back({"the documented block alone", valid.left(8004)});
    cases.push_back({"a short block", valid.left(100)});
    block = valid;
    // The count is tested at both ends, since a reader that trusted it would run past the ids or
    // loop on a negative number.
    SetIntAt(block, 0, 2500);
    cases.push_back({"more ids than the block holds", block});
    block = valid;
    SetIntAt(block, 0, -1);
    cases.push_back({"a negative count", block});

    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        SetBlock(test.block);
        EXPECT_FALSE(Enabled(kzCmdPaste));
        doc->SetModifiedFlag(false);
        // Called directly, past the disabled command, so the paste itself has to refuse the block
        // too.
        doc->PasteFigures();
        EXPECT_EQ(doc->GetFigureCount(), 3);
        EXPECT_FALSE(doc->IsModified());
    }

    // A new run does not read the old run's block either.
    SetBlock(valid);
    // The untouched block is accepted again, which shows that the refusals came from the
    // alterations. After the reset the very same bytes are refused.
    EXPECT_TRUE(Enabled(kzCmdPaste));
    KZFigureClipboard::ResetForTesting();
    EXPECT_FALSE(Enabled(kzCmdPaste));
    EXPECT_TRUE(messages.empty());
}

TEST_F(KZP3DocClipboardTest, AnIdThatNamesNoFigureIsPassedOver)
{
    Select({a, b});
    doc->OnCommand(kzCmdCopy);
    QByteArray block = Block();
    // An id above the last one issued can name no figure. It overwrites the first id, that of b's
    // copy.
    SetIntAt(block, KZFigureClipboard::kIdsOffset, GADFactory::Global().GetLastId() + 100);
    SetBlock(block);
    doc->OnCommand(kzCmdPaste);
    ASSERT_EQ(doc->GetFigureCount(), 4);
    // Only the copy of a, named second, remained.
    ExpectPoint(static_cast<TestLine *>(doc->GetFigureAt(3))->End(0),
                1000 + doc->GetGrid().GetSpacing(), 1000 - doc->GetGrid().GetSpacing());
    // The paste also leaves the list with just the figure it found.
    EXPECT_EQ(KZFigureClipboard::Instance().GetFigures().size(), 1u);
}

TEST_F(KZP3DocClipboardTest, AtMost1999IdsAreCountedButTheListKeepsEveryCopy)
{
    for (int i = 0; i < 2100; ++i) {
        auto *line = static_cast<TestLine *>(doc->CreateFigureForTool(kLineTool));
        line->SetEnds({double(i), 0}, {double(i), 100});
        doc->AppendToFigures(line);
    }
    doc->SelectAll();
    ASSERT_TRUE(doc->CopySelection());
    // The 2100 new lines and the fixture's three make 2103 copies. The block has room for fewer
    // ids, so its count stops at the limit, and CopySelection still reports success.
    EXPECT_EQ(IntAt(Block(), 0), KZFigureClipboard::kMaxIds);
    EXPECT_EQ(KZFigureClipboard::Instance().GetFigures().size(), 2103u);
}

TEST_F(KZP3DocClipboardTest, RemoveLinksFreesTheSelectedPointsAndTheirDependents)
{
    Select({a});
    // A selected line without links has nothing to remove, so the command is off until LinkC has
    // run.
    EXPECT_FALSE(Enabled(kzCmdRemoveLinks));
    LinkC();
    Select({a, c});
    ASSERT_TRUE(Enabled(kzCmdRemoveLinks));

    doc->OnCommand(kzCmdRemoveLinks);
    for (int point = 0; point < 2; ++point) {
        const KZPointLink &link = c->GetControlPoints().At(point).GetLink();
        EXPECT_EQ(link.kind, KZLL_FREE);
        EXPECT_EQ(link.firstId, KZFigure::kNoId);
    }
    EXPECT_EQ(a->GetDependentCount(), 0);
    // b was not selected, yet it loses its dependent, because the link removed from c's second
    // point was the one that b had listed.
    EXPECT_EQ(b->GetDependentCount(), 0);
    EXPECT_FALSE(a->HasDependentFigure(c->GetId()));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(Enabled(kzCmdRemoveLinks));
}

TEST_F(KZP3DocClipboardTest, TheSelectionAnchorIsTheFirstSelectedFiguresFirstPoint)
{
    // With nothing selected the anchor falls back to the origin. Otherwise the order of selection
    // decides, not the order in the drawing, where a comes before b.
    ExpectPoint(doc->GetSelectionAnchor(), 0, 0);
    Select({b, a});
    ExpectPoint(doc->GetSelectionAnchor(), 1000, 2000);
}

} // namespace
} // namespace kzdoctest
