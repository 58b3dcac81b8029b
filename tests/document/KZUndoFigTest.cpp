/*
 * Exercises the undo records for figures, some through a CUndo history and others by calling Undo
 * and Redo directly. A record describes a change that has already been made: the tests first alter
 * the lists or the figure, then add the record to a transaction whose scope must end before the
 * history is used. Undo takes the records of a transaction in reverse and redo takes them
 * forwards, which decides the order of both lists. Figures are plain fixture members, so lists and
 * records merely point at them.
 */
#include "document/CUndo.h"
#include "document/KZUndoFigCreate.h"
#include "document/KZUndoFigDelete.h"
#include "document/KZUndoFigEdit.h"
#include "document/KZUndoFigModifyCP.h"
#include "document/KZUndoFigReflect.h"
#include "document/KZUndoFigTranslate.h"
#include "document/KZUndoFigureLists.h"
#include "document/KZUndoTransaction.h"
#include "model/KZFigure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The two lists of a drawing: figures bottom first, deleted figures newest first.
class TestLists : public KZUndoFigureLists
{
public:
    void AppendToFigures(KZFigure *figure) override { figures.push_back(figure); }
    void RemoveFromFigures(KZFigure *figure) override { Erase(figures, figure); }
    // Inserting at the front is what keeps the most recently deleted figure first.
    void PushDeleted(KZFigure *figure) override { deleted.insert(deleted.begin(), figure); }
    void RemoveFromDeleted(KZFigure *figure) override { Erase(deleted, figure); }

    std::vector<KZFigure *> figures;
    std::vector<KZFigure *> deleted;

private:
    static void Erase(std::vector<KZFigure *> &list, KZFigure *figure)
    {
        // Takes out every occurrence and keeps the order of the rest; a figure that is not in the
        // list changes nothing.
        list.erase(std::remove(list.begin(), list.end(), figure), list.end());
    }
};

// A two-point figure that logs how its control points are set.
class TestFigure : public KZFigure
{
public:
    // Fixed, unequal coordinates let the tests tell the two points and the two axes apart.
    TestFigure()
    {
        SetPointCount(2);
        GetControlPoints().SetCount(2);
        GetControlPoints().GetPointRef(0) = KZPoint(100, 200);
        GetControlPoints().GetPointRef(1) = KZPoint(300, 500);
    }

    struct Call
    {
        int index;
        QString attractedName;
        KZPoint position;
        bool link;
        bool force;
    };
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override
    {
        // Only records the call: the point does not move and the base is not called. The argument
        // named previous is kept as position.
        calls.push_back({index, attracted.name, previous, link, force});
    }

    KZPoint Point(int i) const { return GetControlPoints().GetPoint(i); }

    std::vector<Call> calls;
};

using Figures = std::vector<KZFigure *>;

class KZUndoFigTest : public ::testing::Test
{
protected:
    // Declared before the figures and therefore destroyed after them, so records still in the
    // history must not touch their figures when they are destroyed.
    CUndo m_undo{CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount};
    TestLists m_lists;
    TestFigure m_a, m_b, m_c, m_d;
};

TEST_F(KZUndoFigTest, PasteOfThreeIsUndoneAndRedoneAsOne)
{
    m_lists.figures = {&m_a};
    {
        // The inner block ends this object's life before UndoTransaction runs, so the three
        // records form one finished step.
        KZUndoTransaction paste(m_undo);
        for (KZFigure *figure : Figures{&m_b, &m_c, &m_d}) {
            m_lists.AppendToFigures(figure);
            paste.Add(std::make_unique<KZUndoFigCreate>(figure, &m_lists));
        }
    }
    KZUndoFig::UndoTransaction(m_undo);
    EXPECT_EQ(m_lists.figures, (Figures{&m_a}));
    // Undo removes m_d, then m_c, then m_b, and pushes each to the front, which leaves m_b first.
    EXPECT_EQ(m_lists.deleted, (Figures{&m_b, &m_c, &m_d})); // the last one undone is newest
    EXPECT_EQ(m_undo.CanRedo(), 1);

    KZUndoFig::RedoTransaction(m_undo);
    EXPECT_EQ(m_lists.figures, (Figures{&m_a, &m_b, &m_c, &m_d}));
    EXPECT_TRUE(m_lists.deleted.empty());
}

TEST_F(KZUndoFigTest, UndoOfCreationRemovesThatFigureWhereverItStands)
{
    m_lists.figures = {&m_a, &m_b};
    {
        KZUndoTransaction create(m_undo);
        m_lists.AppendToFigures(&m_c);
        create.Add(std::make_unique<KZUndoFigCreate>(&m_c, &m_lists));
    }
    // Moves the new figure away from the end, so an undo that simply dropped the last entry would
    // take m_b instead.
    m_lists.figures = {&m_c, &m_a, &m_b}; // sent to the back, which records nothing

    // A point of another figure linked to the new one becomes free.
    KZPointLink link;
    link.kind = KZLL_LOCKEDTOPOINT;
    link.firstId = 7;
    link.ownerId = 3;
    m_c.AddDependent(&link, 1);
    ASSERT_EQ(m_c.GetDependentCount(), 1);

    KZUndoFig::UndoTransaction(m_undo);
    EXPECT_EQ(m_lists.figures, (Figures{&m_a, &m_b}));
    EXPECT_EQ(m_lists.deleted, (Figures{&m_c}));
    // Removing a figure must release what depends on it, or the link would go on naming a figure
    // that is no longer in the drawing.
    EXPECT_EQ(link.kind, KZLL_FREE);
    EXPECT_EQ(m_c.GetDependentCount(), 0);
}

TEST_F(KZUndoFigTest, UndoOfDeletionPutsTheFigureOnTop)
{
    m_lists.figures = {&m_a, &m_b, &m_c};
    {
        KZUndoTransaction remove(m_undo);
        // The record does not delete anything when it is made; the test carries out the two list
        // changes itself.
        remove.Add(std::make_unique<KZUndoFigDelete>(&m_a, 0, &m_lists));
        m_lists.RemoveFromFigures(&m_a);
        m_lists.PushDeleted(&m_a);
    }
    KZUndoFig::UndoTransaction(m_undo);
    // The figure was at the bottom but comes back at the end of the list: its former place is not
    // restored.
    EXPECT_EQ(m_lists.figures, (Figures{&m_b, &m_c, &m_a}));
    EXPECT_TRUE(m_lists.deleted.empty());

    KZPointLink link;
    link.kind = KZLL_ONFIGURE;
    link.firstId = 7;
    link.ownerId = 3;
    // Attached after the undo, so it can only be the redo that frees this link.
    m_a.AddDependent(&link, 1);
    KZUndoFig::RedoTransaction(m_undo);
    EXPECT_EQ(m_lists.figures, (Figures{&m_b, &m_c}));
    EXPECT_EQ(m_lists.deleted, (Figures{&m_a}));
    EXPECT_EQ(link.kind, KZLL_FREE);
}

TEST_F(KZUndoFigTest, NudgeUndoRedoUndoEndsWhereItStarted)
{
    const KZVector nudge(25, 0);
    // The figures are moved before the records exist. Undo subtracts the vector, taking x from 125
    // back to 100, and redo adds it again.
    m_a.Offset(nudge);
    m_b.Offset(nudge);
    {
        KZUndoTransaction move(m_undo);
        move.Add(std::make_unique<KZUndoFigTranslate>(&m_a, nudge));
        move.Add(std::make_unique<KZUndoFigTranslate>(&m_b, nudge));
    }
    KZUndoFig::UndoTransaction(m_undo);
    EXPECT_EQ(m_a.Point(0), KZPoint(100, 200));
    EXPECT_EQ(m_b.Point(1), KZPoint(300, 500));
    KZUndoFig::RedoTransaction(m_undo);
    EXPECT_EQ(m_a.Point(0), KZPoint(125, 200));
    EXPECT_EQ(m_b.Point(1), KZPoint(325, 500));
    KZUndoFig::UndoTransaction(m_undo);
    EXPECT_EQ(m_a.Point(0), KZPoint(100, 200));
    EXPECT_EQ(m_b.Point(1), KZPoint(300, 500));
}

TEST_F(KZUndoFigTest, ReflectionIsItsOwnInverse)
{
    const GADLine mirror(KZPoint(0, 0), KZPoint(0, 1000)); // the y axis
    m_a.Reflect(mirror);
    ASSERT_EQ(m_a.Point(0), KZPoint(-100, 200));
    KZUndoFigReflect record(&m_a, mirror);
    // Mirroring twice in the same line restores a point, so undo and redo can do the same thing: x
    // goes from -100 to 100 here, and the second point goes from 300 to -300 on redo.
    record.Undo();
    EXPECT_EQ(m_a.Point(0), KZPoint(100, 200));
    record.Redo();
    EXPECT_EQ(m_a.Point(1), KZPoint(-300, 500));
}

TEST_F(KZUndoFigTest, EditRestoresEachSnapshot)
{
    // Must be taken before the fields change; the second snapshot is taken after them, when the
    // record is made.
    std::unique_ptr<KZEditData> before = m_a.CreateEditData();
    m_a.GetEditData().lineColour = 0x0000FF;
    m_a.GetEditData().lineThickness = "2pt";
    KZUndoFigEdit record(&m_a, std::move(before), m_a.CreateEditData());
    record.Undo();
    EXPECT_EQ(m_a.GetEditData().lineColour, 0u);
    EXPECT_EQ(m_a.GetEditData().lineThickness, "");
    record.Redo();
    EXPECT_EQ(m_a.GetEditData().lineColour, 0x0000FFu);
    EXPECT_EQ(m_a.GetEditData().lineThickness, "2pt");
}

TEST_F(KZUndoFigTest, ControlPointDragGoesBackWithoutLinking)
{
    GADAttractedPoint after;
    after.name = "Midpoint";
    GADAttractedPoint before;
    // The newer state comes before the older one in both pairs of arguments. Undo passes the empty
    // attraction with (300, 500), and redo passes "Midpoint" with (400, 400).
    KZUndoFigModifyCP record(&m_a, 1, after, before, KZPoint(400, 400), KZPoint(300, 500));
    record.Undo();
    record.Redo();
    ASSERT_EQ(m_a.calls.size(), 2u);
    EXPECT_EQ(m_a.calls[0].index, 1);
    EXPECT_EQ(m_a.calls[0].attractedName, "");
    EXPECT_EQ(m_a.calls[0].position, KZPoint(300, 500));
    EXPECT_EQ(m_a.calls[1].attractedName, "Midpoint");
    EXPECT_EQ(m_a.calls[1].position, KZPoint(400, 400));
    // With link false in both directions, going back and forth restores the position without
    // making a new link.
    for (const TestFigure::Call &call : m_a.calls) {
        EXPECT_FALSE(call.link);
        EXPECT_FALSE(call.force);
    }
}

TEST_F(KZUndoFigTest, RecordsWithoutAFigureDoNothing)
{
    m_lists.figures = {&m_a};
    std::vector<std::unique_ptr<KZUndoFig>> records;
    records.push_back(std::make_unique<KZUndoFigCreate>(nullptr, &m_lists));
    // The opposite case: a real figure but no lists to move it between. It must stay where it is
    // in m_lists.
    records.push_back(std::make_unique<KZUndoFigCreate>(&m_a, nullptr));
    records.push_back(std::make_unique<KZUndoFigDelete>(nullptr, 0, &m_lists));
    records.push_back(std::make_unique<KZUndoFigEdit>(nullptr, nullptr, nullptr));
    records.push_back(std::make_unique<KZUndoFigTranslate>(nullptr, KZVector(1, 1)));
    records.push_back(std::make_unique<KZUndoFigReflect>(nullptr, GADLine()));
    records.push_back(std::make_unique<KZUndoFigModifyCP>(
        nullptr, 0, GADAttractedPoint(), GADAttractedPoint(), KZPoint(), KZPoint()));
    for (const auto &record : records) {
        record->Undo();
        record->Redo();
    }
    EXPECT_EQ(m_lists.figures, (Figures{&m_a}));
    EXPECT_TRUE(m_lists.deleted.empty());
}

} // namespace
