/*
 * Checks the table of snap options that decides which snap points a drawing offers, with what name
 * and strength, and up to how many figures. The table and the model settings are shared global
 * state, so the fixture rebuilds both before each test and resets them afterwards. The tests read
 * rows by kind, change rows or the level setting, and then look at the table itself or at the
 * candidates that a line puts into a point array.
 */
#include "model/GADAttractedPointArray.h"
#include "model/GADLine.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

class AttractionOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The resets come first so that edits left by an earlier test cannot show through.
        // Defaults are filled in last, because resetting the table afterwards would leave rows
        // with no name or strength.
        ResetModelSettings();
        RegisterAttractionStrings();
        ResetAttractOptions();
        AttractOptions().SetDefaultAttractOptions();
    }
    void TearDown() override
    {
        ResetAttractOptions();
        ResetModelSettings();
    }
};

struct Row
{
    int kind;
    const char *name;
    int strength;
    int figureLimit;
};

TEST_F(AttractionOptionsTest, DefaultTable)
{
    const std::vector<Row> rows = {
        {1, "Grid Point", 100, 1000000},
        {2, "End of line", 300, 1000000},
        {3, "Mid point", 295, 1000000},
        {4, "Quarter", 230, 40},
        {5, "Third", 230, 40},
        {6, "Parallel to line", 130, 20},
        {7, "Perpendicular to line", 170, 20},
        {8, "Point on figure", 40, 1000000},
        {9, "Intersection", 300, 25},
        {10, "Angle Bisector", 130, 10},
        {11, "Grid point on figure", 260, 1000000},
        {12, "Intersection of figure and", 285, 15},
        {13, "Grid point on ", 260, 15},
        {14, "", 250, 15},
        {15, "Centre", 370, 1000000},
        {16, "Tangent", 290, 20},
        {17, "Line through centre", 210, 20},
        {18, "Tangent to both circles", 310, 20},
        {19, "Vertex", 302, 1000000},
        {20, "Mid point", 295, 1000000},
        {21, "Vertex", 302, 1000000},
        {22, "Mid point", 295, 1000000},
        {23, "Point", 370, 1000000},
        {24, "Centre", 370, 1000000},
        {25, "End of axis", 310, 1000000},
        {26, "Focus", 310, 1000000},
        {27, "Centre of curvature", 370, 1000000},
        {28, "End of arc", 300, 1000000},
        {29, "Mid point of arc", 300, 1000000},
        {30, "Mid point of chord", 300, 1000000},
        {31, "Angle mark", 370, 1000000},
        {32, "Angle", 300, 1000000},
        {33, "Point on graph paper / dot paper", 370, 1000000},
        // Kind 34 has no defaults: the equal-length guide names and weighs itself.
        {34, "", 0, 20},
        {35, "Centroid", 300, 1000000},
        {36, "Circumcentre", 300, 1000000},
        {37, "Incentre", 300, 1000000},
        {38, "Orthocentre", 300, 1000000},
    };
    const KZAOptionArray &table = AttractOptions();
    // The table has 100 slots although the defaults stop at kind 38, and the size is asserted
    // first because the loop below indexes by kind.
    ASSERT_EQ(table.GetSize(), 100);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(table[row.kind].name, QLatin1String(row.name));
        EXPECT_EQ(table[row.kind].strength, row.strength);
        EXPECT_EQ(table[row.kind].figureLimit, row.figureLimit);
    }
    // Samples of rows the defaults do not fill: the unused slot 0, the first one after kind 38,
    // and the last slot. They keep the state of a new row, which is an empty name, strength 0 and
    // limit 20.
    for (const int kind : {0, 39, 99}) {
        EXPECT_TRUE(table[kind].name.isEmpty());
        EXPECT_EQ(table[kind].strength, 0);
        EXPECT_EQ(table[kind].figureLimit, 20);
    }
    // The equal-length name and strength are held outside the table, which is why row 34 can stay
    // blank.
    EXPECT_EQ(EqualLengthName(), QStringLiteral("Equal length"));
    EXPECT_EQ(kzEqualLengthStrength, 170);
}

TEST_F(AttractionOptionsTest, DefaultsRestoreTheirRowsAndLeaveTheOthers)
{
    KZAOptionArray &table = AttractOptions();
    // One row that has defaults and one that has none are both changed, so the second call has to
    // restore the first to 300 and leave the second at 55.
    table[KZAK_INTERSECTION].strength = 1;
    table[KZAK_EQUAL_LENGTH].strength = 55;
    table[KZAK_EQUAL_LENGTH].name = QStringLiteral("kept");
    table.SetDefaultAttractOptions();
    EXPECT_EQ(table[KZAK_INTERSECTION].strength, 300);
    EXPECT_EQ(table[KZAK_EQUAL_LENGTH].strength, 55);
    EXPECT_EQ(table[KZAK_EQUAL_LENGTH].name, QStringLiteral("kept"));
    EXPECT_EQ(table.GetSize(), 100);
}

TEST_F(AttractionOptionsTest, KindsOutsideTheTableAreRefused)
{
    // The non-const and const index operators are separate overloads, so both need their own range
    // check. Valid kinds run from 0 to 99.
    EXPECT_THROW(AttractOptions()[-1], std::invalid_argument);
    EXPECT_THROW(AttractOptions()[100], std::invalid_argument);
    const KZAOptionArray &table = AttractOptions();
    EXPECT_THROW(table[100], std::invalid_argument);
    EXPECT_NO_THROW(table[99]);
}

TEST_F(AttractionOptionsTest, FamiliesSwitchOffAsTheDrawingGrows)
{
    const KZAOptionArray &table = AttractOptions();
    // The lambda reads the live row at each call, so the level changes further down take effect
    // without building anything again.
    const auto offered = [&](int kind, int count) { return table[kind].IsOffered(count); };
    // 22 counted figures: N = 21.
    EXPECT_FALSE(offered(KZAK_PARALLEL, 21));
    EXPECT_FALSE(offered(KZAK_PERPENDICULAR, 21));
    EXPECT_TRUE(offered(KZAK_INTERSECTION, 21));
    EXPECT_TRUE(offered(KZAK_QUARTER, 21));
    // The limit is inclusive: with a limit of 10, a count of 10 is still offered and 11 is not.
    EXPECT_TRUE(offered(KZAK_ANGLE_BISECTOR, 10));
    EXPECT_FALSE(offered(KZAK_ANGLE_BISECTOR, 11));
    EXPECT_TRUE(offered(KZAK_INTERSECTION, 25));
    EXPECT_FALSE(offered(KZAK_INTERSECTION, 26));
    EXPECT_TRUE(offered(KZAK_END_OF_LINE, 1000000));

    // Level 3 lifts the limits when they are read and does not overwrite the rows, which is why
    // going back to level 2 yields the stored 10 again.
    ModelSettings().gadLevel = 3;
    EXPECT_EQ(table[KZAK_ANGLE_BISECTOR].GetFigureLimit(), kzAlwaysOffered);
    EXPECT_TRUE(offered(KZAK_PARALLEL, 21));
    EXPECT_TRUE(offered(KZAK_ANGLE_BISECTOR, 5000));
    ModelSettings().gadLevel = 2;
    EXPECT_EQ(table[KZAK_ANGLE_BISECTOR].GetFigureLimit(), 10);
}

TEST_F(AttractionOptionsTest, ShapesReadTheTableAsItStands)
{
    // A candidate takes the name and strength of its row when it is made.
    AttractOptions()[KZAK_END_OF_LINE].strength = 123;
    // A limit of 2 is below the count of 3 passed next, so the midpoint is missing from the six
    // candidates.
    AttractOptions()[KZAK_MID_POINT].figureLimit = 2;
    GADAttractedPointArray points;
    GADLine({0, 0}, {90, 0}).AddSnapPoints(points, 3);
    ASSERT_EQ(points.GetCount(), 6);
    EXPECT_EQ(points[0].strength, 123);
    EXPECT_EQ(points[2].name, QStringLiteral("Third"));

    // Without the defaults every row is new: offered up to 20 figures, with no strength.
    ResetAttractOptions();
    // Emptying the array matters here, since the six earlier candidates would otherwise hide that
    // a count of 21 adds none.
    points.RemoveAll();
    GADLine({0, 0}, {90, 0}).AddSnapPoints(points, 21);
    EXPECT_EQ(points.GetCount(), 0);
}

} // namespace
