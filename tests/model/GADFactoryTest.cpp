/*
 * Exercises how a factory turns tool ids into stored figures: numbering, growth of its table,
 * lookup, ownership and refusal. Before each test the fixture clears the process-wide kind table
 * and enters five rows, so that tool ids resolve to the test classes; a test then asks a factory
 * for figures and reads them back by id. Factories declared in a test body are destroyed before
 * TearDown, which compares the count of live segments with the one noted in SetUp.
 */
#include "tests/model/KZFigureTestKinds.h"

#include "model/GADFactory.h"
#include "model/GADFigureKind.h"

#include <gtest/gtest.h>

#include <stdexcept>

using kztest::TestDiagram;
using kztest::TestSegment;

namespace {

// Tool ids of the rows the tests enter.
constexpr uint32_t kLineTool = 32702;
constexpr uint32_t kMidpointTool = 32747; // makes a line whose type id reads 32702
constexpr uint32_t kTextTool = 32808;     // no fill, no line
constexpr uint32_t kSelectTool = 33004;   // a setting of its own
constexpr uint32_t kVennTool = 32813;     // builds members while it is created
constexpr uint32_t kUnbuiltTool = 32810;  // a kind no subsystem entered yet

class GADFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table is shared by the whole process, so rows left by an earlier test must go first.
        GADFigureKindTable::ResetGlobalForTesting();
        GADFigureKindTable &kinds = GADFigureKindTable::Global();
        // A row gives the tool id asked for, the type id the figure will report, its class, how
        // the user creates it, the no-fill and no-line switches and an optional settings callback.
        kinds.Register({kLineTool,
                        kLineTool,
                        KZ_RUNTIME_CLASS(TestSegment),
                        kzCreateDragTwoPoints,
                        true,
                        false,
                        {}});
        kinds.Register({kMidpointTool,
                        kLineTool,
                        KZ_RUNTIME_CLASS(TestSegment),
                        kzCreateDragTwoPoints,
                        true,
                        false,
                        {}});
        kinds.Register(
            {kTextTool, kTextTool, KZ_RUNTIME_CLASS(TestSegment), kzCreateTextBox, true, true, {}});
        // The callback runs on the new figure; flag 33 is a mark that shows it ran.
        kinds.Register({kSelectTool, kSelectTool, KZ_RUNTIME_CLASS(TestSegment),
                        kzCreateSelectionRect, false, false,
                        [](KZFigure &figure) { figure.SetFlag(33); }});
        kinds.Register({kVennTool,
                        kVennTool,
                        KZ_RUNTIME_CLASS(TestDiagram),
                        kzCreateDragTwoPoints,
                        false,
                        false,
                        {}});
        m_live = TestSegment::live;
    }
    void TearDown() override
    {
        GADFigureKindTable::ResetGlobalForTesting();
        EXPECT_EQ(TestSegment::live, m_live);
    }

    int m_live = 0;
};

TEST_F(GADFactoryTest, IdsStartAtOneAndRegisteredFiguresTakeTheNext)
{
    GADFactory factory;
    EXPECT_EQ(factory.GetTableSize(), 1000);
    KZFigure *first = factory.CreateFigure(kLineTool);
    KZFigure *second = factory.CreateFigure(kLineTool);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetId(), 1);
    EXPECT_EQ(second->GetId(), 2);
    EXPECT_EQ(first->GetTable(), &factory);
    EXPECT_EQ(factory.GetFigure(1), first);

    // A figure built by the caller gets the next id after 2 as well, and ownership passes to the
    // factory, so nothing here deletes it.
    auto *read = new TestSegment;
    EXPECT_EQ(factory.RegisterFigure(read), 3);
    EXPECT_EQ(read->GetId(), 3);
    EXPECT_EQ(read->GetTable(), &factory);
    EXPECT_EQ(factory.GetFigure(3), read);
}

TEST_F(GADFactoryTest, TheTableGrowsToHoldAnyId)
{
    GADFactory factory;
    // Ids index the table directly, so 999 fits the last of the 1000 slots and leaves the size
    // alone, while the next id, 1000, needs one more slot.
    EXPECT_EQ(factory.CreateFigure(kLineTool, 999)->GetId(), 999);
    EXPECT_EQ(factory.GetTableSize(), 1000);
    KZFigure *figure = factory.CreateFigure(kLineTool);
    EXPECT_EQ(figure->GetId(), 1000);
    EXPECT_EQ(factory.GetTableSize(), 1001);
    EXPECT_EQ(factory.GetFigure(1000), figure);
    EXPECT_EQ(factory.GetFigure(1001), nullptr);
    // The size is 1001 here, so this asks one past the last slot. Negative ids, id 0 and the
    // unused slot 5 give null too.
    EXPECT_EQ(factory.GetFigure(factory.GetTableSize()), nullptr);
    EXPECT_EQ(factory.GetFigure(-1), nullptr);
    EXPECT_EQ(factory.GetFigure(0), nullptr);
    EXPECT_EQ(factory.GetFigure(5), nullptr);
}

TEST_F(GADFactoryTest, RowsSetTheStoredTypeIdAndTheirSettings)
{
    GADFactory factory;
    KZFigure *line = factory.CreateFigure(kLineTool);
    EXPECT_EQ(line->GetTypeId(), int(kLineTool));
    EXPECT_EQ(line->GetEditData().fillStyle, KZFS_NONE);

    KZFigure *midpoint = factory.CreateFigure(kMidpointTool);
    EXPECT_EQ(midpoint->GetRuntimeClass(), KZ_RUNTIME_CLASS(TestSegment));
    // Class and type id are separate parts of the row: tool 32747 builds a segment that reports
    // 32702.
    EXPECT_EQ(midpoint->GetTypeId(), int(kLineTool));

    KZFigure *text = factory.CreateFigure(kTextTool);
    EXPECT_EQ(text->GetEditData().fillStyle, KZFS_NONE);
    EXPECT_EQ(text->GetEditData().lineStyle, KZLS_NOLINE);

    KZFigure *select = factory.CreateFigure(kSelectTool);
    EXPECT_EQ(select->GetFlag(), 33);
}

TEST_F(GADFactoryTest, RowsWithoutSettingsKeepWhatTheConstructorSet)
{
    // Entering a tool id again replaces its row, so the callback from SetUp's row is gone and the
    // figure keeps flag 0 and its solid fill.
    GADFigureKindTable::Global().Register({kSelectTool,
                                           kSelectTool,
                                           KZ_RUNTIME_CLASS(TestSegment),
                                           kzCreateDefault,
                                           false,
                                           false,
                                           {}});
    GADFactory factory;
    KZFigure *figure = factory.CreateFigure(kSelectTool);
    EXPECT_EQ(figure->GetFlag(), 0);
    EXPECT_EQ(figure->GetEditData().fillStyle, KZFS_SOLID);
}

TEST_F(GADFactoryTest, AToolWithoutARowMakesNothingAndUsesNoId)
{
    GADFactory factory;
    EXPECT_EQ(factory.CreateFigure(kUnbuiltTool), nullptr);
    // A missing row is noticed before an id is used up, so the count stays at 0 and the next
    // figure gets id 1.
    EXPECT_EQ(factory.GetLastId(), 0);
    EXPECT_EQ(factory.CreateFigure(kLineTool)->GetId(), 1);
}

TEST_F(GADFactoryTest, CreationKindsComeFromTheRows)
{
    GADFactory factory;
    EXPECT_EQ(factory.GetCreationKind(kLineTool), kzCreateDragTwoPoints);
    EXPECT_EQ(factory.GetCreationKind(kTextTool), kzCreateTextBox);
    EXPECT_EQ(factory.GetCreationKind(kSelectTool), kzCreateSelectionRect);
    EXPECT_EQ(factory.GetCreationKind(kUnbuiltTool), kzCreateDefault);
}

TEST_F(GADFactoryTest, RequestedIdsAreTakenOnlyWhenFree)
{
    GADFactory factory;
    KZFigure *figure = factory.CreateFigure(kLineTool, 40);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetId(), 40);
    EXPECT_EQ(factory.GetLastId(), 40);
    EXPECT_EQ(factory.CreateFigure(kLineTool, 40), nullptr);
    EXPECT_EQ(factory.CreateFigure(kLineTool, -3), nullptr);
    EXPECT_EQ(factory.GetFigure(40), figure);
    // A lower free id does not take the count back.
    EXPECT_EQ(factory.CreateFigure(kLineTool, 7)->GetId(), 7);
    // The last id is still 40 after the figure with id 7, so the next is 41 and not 8.
    EXPECT_EQ(factory.CreateFigure(kLineTool)->GetId(), 41);
}

TEST_F(GADFactoryTest, MembersMadeWhileCreatingGetHigherIdsAndAreStored)
{
    GADFactory factory;
    auto *diagram = static_cast<TestDiagram *>(factory.CreateFigure(kVennTool));
    ASSERT_NE(diagram, nullptr);
    ASSERT_EQ(diagram->members.size(), 2u);
    for (KZFigure *member : diagram->members) {
        ASSERT_NE(member, nullptr);
        // A diagram takes its own id before it builds its members, so theirs are higher.
        EXPECT_GT(member->GetId(), diagram->GetId());
        EXPECT_EQ(factory.GetFigure(member->GetId()), member);
    }
    EXPECT_EQ(factory.GetFigure(diagram->GetId()), diagram);
}

TEST_F(GADFactoryTest, DeleteAllEmptiesTheTableAndIdsGoOn)
{
    GADFactory factory;
    factory.CreateFigure(kLineTool);
    factory.CreateFigure(kLineTool);
    EXPECT_EQ(TestSegment::live, m_live + 2);
    factory.DeleteAll();
    EXPECT_EQ(TestSegment::live, m_live);
    EXPECT_EQ(factory.GetTableSize(), 0);
    EXPECT_EQ(factory.GetFigure(1), nullptr);
    KZFigure *next = factory.CreateFigure(kLineTool);
    // Deleting empties the table but does not reset the count: after ids 1 and 2 the next is 3,
    // and the table grows from size 0 to hold it.
    EXPECT_EQ(next->GetId(), 3);
    EXPECT_EQ(factory.GetFigure(3), next);
}

TEST_F(GADFactoryTest, AFigureRegisteredAgainMovesToItsNewId)
{
    GADFactory factory;
    GADFactory other;
    KZFigure *figure = factory.CreateFigure(kLineTool);
    // Registering a figure the factory already holds gives it a new id and clears slot 1, so it is
    // not stored twice.
    EXPECT_EQ(factory.RegisterFigure(figure), 2);
    EXPECT_EQ(factory.GetFigure(1), nullptr);
    EXPECT_EQ(factory.GetFigure(2), figure);

    // The first factory has to let go when another takes the figure; if both kept it, both would
    // delete it.
    EXPECT_EQ(other.RegisterFigure(figure), 1);
    EXPECT_EQ(factory.GetFigure(2), nullptr);
    EXPECT_EQ(figure->GetTable(), &other);
    // Each factory deletes what it holds, the figure once.
}

TEST_F(GADFactoryTest, FindsFiguresByTheirPreviousGenerationReference)
{
    GADFactory factory;
    factory.CreateFigure(kLineTool);
    EXPECT_EQ(factory.FindFigureByOldReference(nullptr), nullptr);
    TestSegment unrelated;
    EXPECT_EQ(factory.FindFigureByOldReference(&unrelated), nullptr);
}

TEST_F(GADFactoryTest, OnlyCreatableFigureClassesMakeRows)
{
    GADFigureKindTable &kinds = GADFigureKindTable::Global();
    EXPECT_THROW(kinds.Register({1, 1, KZ_RUNTIME_CLASS(KZEditData), 0, false, false, {}}),
                 std::logic_error);
    EXPECT_THROW(kinds.Register({1, 1, nullptr, 0, false, false, {}}), std::logic_error);
    EXPECT_EQ(kinds.Find(1), nullptr);
}

TEST_F(GADFactoryTest, TheGlobalFactoryCanBeResetForTests)
{
    GADFactory::ResetGlobalForTesting();
    KZFigure *figure = GADFactory::Global().CreateFigure(kLineTool);
    EXPECT_EQ(figure->GetId(), 1);
    EXPECT_EQ(&GADFactory::Global(), figure->GetTable());
    // The global factory outlives the test body, so it is reset by hand to delete its figure
    // before TearDown counts the live segments.
    GADFactory::ResetGlobalForTesting();
    EXPECT_EQ(GADFactory::Global().GetLastId(), 0);
    EXPECT_EQ(GADFactory::Global().GetFigure(1), nullptr);
}

} // namespace
