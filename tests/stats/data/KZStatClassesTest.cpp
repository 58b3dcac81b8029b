/*
 * Checks how a column's values are counted into classes, either made from the data by number or
 * width, or taken from a group column. Each grouping fills the column's value table, where an
 * entry holds the lower boundary as its value, the upper boundary as its text and the count as its
 * frequency. The tests read that table back, including the empty entry that ends it and the state
 * left when a grouping is refused.
 */
#include "stats/data/KZStatColumn.h"
#include "tests/stats/data/StatTestSupport.h"

#include <limits>
#include <memory>

namespace {

struct Class
{
    double lower;
    const char *upper;
    int32_t count;
};

void ExpectClasses(const KZStatColumn &column, const std::vector<Class> &expected)
{
    const KZStatCellTable &table = column.ValueTable();
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(table[i].value, expected[i].lower);
        EXPECT_EQ(table[i].text, QLatin1String(expected[i].upper));
        EXPECT_EQ(table[i].frequency, expected[i].count);
    }
    // The entry after the last class must be empty, otherwise surplus classes would go unnoticed.
    EXPECT_EQ(table[expected.size()].value, kEmptyValue);
    EXPECT_TRUE(table[expected.size()].text.isEmpty());
}

std::unique_ptr<KZStatColumn> ThreeToFortySeven()
{
    auto column = std::make_unique<KZStatColumn>();
    stattest::FillValues(*column, {3, 12, 18, 25, 33, 40, 47});
    // If this cell were counted, the classes would have to reach up to 100.
    column->SetCell(7, 100, 0); // counts nowhere
    return column;
}

TEST(KZStatClassesTest, ChooseClassWidthTakesTheFirstTableWidthThatCovers)
{
    struct Case
    {
        double low, high;
        int count;
        double width;
    };
    // Ten classes of 0.1 just cover 0 to 1, and 7 over two classes needs 3.5 each, so 5 is taken.
    // An empty or reversed range gives 0.
    const Case cases[] = {
        {0, 1, 10, 0.1}, {0, 3, 1000, 0.005}, {4, 4, 5, 0},         {5, 1, 4, 0},
        {0, 7, 2, 5},    {0, 1e9, 2, 9e99},   {0, 1e-9, 2, 0.0001},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChooseClassWidth(c.low, c.high, c.count), c.width)
            << c.low << " " << c.high << " " << c.count;
}

TEST(KZStatClassesTest, GroupingIntoANumberOfClassesStartsAtZeroForPositiveData)
{
    auto column = ThreeToFortySeven();
    EXPECT_TRUE(column->GroupIntoClasses(5));
    // The number asked for is not the number made: classes stop at the one that holds 47. A value
    // on a boundary belongs to the class above, so 40 counts in 40 to 60.
    ExpectClasses(*column, {{0, "20", 3}, {20, "40", 2}, {40, "60", 2}});
}

TEST(KZStatClassesTest, GroupingByWidthStartsHalfAWidthBelowAMultiple)
{
    auto column = ThreeToFortySeven();
    EXPECT_TRUE(column->GroupIntoClassesOfWidth(10));
    // The multiple of 10 at or below the smallest value 3 is 0, and half a width less gives -5.
    ExpectClasses(
        *column,
        {{-5, "5", 1}, {5, "15", 1}, {15, "25", 1}, {25, "35", 2}, {35, "45", 1}, {45, "55", 1}});

    KZStatColumn fives;
    stattest::FillValues(fives, {5, 5, 5});
    EXPECT_TRUE(fives.GroupIntoClassesOfWidth(2));
    // The multiple of 2 at or below 5 is 4, so the class runs from 3 to 5. The largest value lies
    // right on its end and is counted there instead of opening another class.
    ExpectClasses(fives, {{3, "5", 3}});

    KZStatColumn negatives;
    stattest::FillValues(negatives, {-0.7, -0.2, 0.35});
    EXPECT_TRUE(negatives.GroupIntoClassesOfWidth(0.5));
    // The multiple is sought downwards for negative values too: -0.7 leads to -1, so classes start
    // at -1.25 and the first one stays empty.
    ExpectClasses(
        negatives,
        {{-1.25, "-0.75", 0}, {-0.75, "-0.25", 1}, {-0.25, "0.25", 1}, {0.25, "0.75", 1}});
}

// A grouping that would need more than 500 classes makes none, rather than piling every
// higher value into the last; so does a width that is no positive number.
TEST(KZStatClassesTest, GroupingsThatCannotBeMadeSayNo)
{
    KZStatColumn column;
    stattest::FillValues(column, {0, 998});
    EXPECT_FALSE(column.GroupIntoClassesOfWidth(1));
    EXPECT_EQ(column.ValueTable()[0].value, kEmptyValue);
    EXPECT_TRUE(column.GroupIntoClassesOfWidth(2));
    // Width 2 starts at -1, so entry 499 begins at -1 + 2 * 499 = 997 and holds 998. This is
    // exactly the 500th class, the last one permitted.
    EXPECT_EQ(column.ValueTable()[499].value, 997);
    EXPECT_EQ(column.ValueTable()[499].frequency, 1);

    for (double width : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(column.GroupIntoClassesOfWidth(width)) << width;
        // The first pass follows a successful grouping, so this also shows that a refusal clears
        // the earlier table.
        EXPECT_EQ(column.ValueTable()[0].value, kEmptyValue);
    }
    EXPECT_FALSE(column.GroupIntoClasses(0));
    KZStatColumn fine;
    stattest::FillValues(fine, {0, 1});
    EXPECT_FALSE(fine.GroupIntoClasses(100000));
}

TEST(KZStatClassesTest, CountingIntoAGroupColumnsClassesKeepsAnOtherEntry)
{
    KZStatColumn groups;
    groups.SetColumnType(kzColumnGroup);
    groups.SetCell(0, 10, 0, QStringLiteral("20"));
    groups.SetCell(1, 0, 0, QStringLiteral("10"));
    // CountIntoClasses is given the sorted table, so the classes must be sorted by lower boundary
    // first; they were entered in reverse.
    groups.SortValues();

    KZStatColumn values;
    stattest::FillValues(values, {5, 10, 25, -1});
    values.SetCell(4, 7, 0);
    // 5 falls in 0 to 10, 10 opens the next class, and 25 and -1 lie outside both. The 7 has
    // frequency 0 and adds nothing.
    values.CountIntoClasses(groups.Sorted());
    const KZStatCellTable &t = values.ValueTable();
    EXPECT_EQ(t[0].value, 0);
    EXPECT_EQ(t[0].text, QStringLiteral("10"));
    EXPECT_EQ(t[0].frequency, 1);
    EXPECT_EQ(t[1].value, 10);
    EXPECT_EQ(t[1].frequency, 1);
    EXPECT_EQ(t[2].value, kEmptyValue);
    EXPECT_EQ(t[2].text, QStringLiteral("Other"));
    EXPECT_EQ(t[2].frequency, 2);

    // Every value in a class: the "Other" entry disappears.
    KZStatColumn inside;
    stattest::FillValues(inside, {1, 19});
    inside.CountIntoClasses(groups.Sorted());
    EXPECT_TRUE(inside.ValueTable()[2].text.isEmpty());
}

TEST(KZStatClassesTest, ValuesOutsideAFullClassTableCountNowhere)
{
    KZStatColumn groups;
    groups.SetColumnType(kzColumnGroup);
    // Each row becomes a class one wide, which leaves no room for an "Other" entry; only 3.5 finds
    // a class, the one at index 3.
    for (int row = 0; row < kzStatRows; ++row)
        groups.SetCell(row, row, 1, QString::number(row + 1));
    groups.SortValues();
    KZStatColumn values;
    stattest::FillValues(values, {-5, 3.5, 600});
    values.CountIntoClasses(groups.Sorted());
    int64_t counted = 0;
    for (const KZStatCell &entry : values.ValueTable())
        counted += entry.frequency;
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(values.ValueTable()[3].frequency, 1);
}

} // namespace
