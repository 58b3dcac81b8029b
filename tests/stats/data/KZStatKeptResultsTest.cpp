// A column keeps what its last calculation found until something it depends on changes. After
// every kind of change the kept column must answer exactly as a column calculated afresh.
#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"
#include "stats/data/KZEditGrid.h"
#include "stats/data/KZStatColumn.h"
#include "stats/data/KZStatData.h"
#include "tests/model/KZFigureTestBytes.h"
#include "tests/stats/data/GridUndoSteps.h"
#include "tests/stats/data/StatTestSupport.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>

#include <bit>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int A = 0, B = 1, C = 2;

// Turns the bit pattern into text, so that 0.0 and -0.0 count as different and two NaNs with the
// same bits count as equal, neither of which a comparison with == would give.
std::string Bits(double value)
{
    return std::to_string(std::bit_cast<uint64_t>(value));
}

// Everything a graph or a summary reads after Recalculate, doubles to the bit.
std::vector<std::string> Findings(KZStatColumn &column)
{
    // Recalculate has to come first, since everything below reads its results. The call also
    // changes the column: afterwards it is calculated and has an exact value table, which is why
    // Warm and WarmAll call Findings and drop what it returns.
    column.Recalculate();
    const int entries = column.BuildValueTable(0);
    std::vector<std::string> f;
    const KZStatResults &r = column.Results();
    f.push_back("entries " + std::to_string(entries));
    f.push_back("built " + std::to_string(column.IsValueTableBuilt()));
    f.push_back("n " + std::to_string(r.TotalFrequency) + " " + std::to_string(r.PositiveCount) +
                " " + std::to_string(r.NonEmptyCount) + " " + std::to_string(r.LastRow));
    const std::pair<const char *, double> numbers[] = {
        {"SumFX", r.SumFX},         {"SumFX2", r.SumFX2},
        {"Mean", r.Mean},           {"PopulationVariance", r.PopulationVariance},
        {"PopulationSD", r.PopulationSD}, {"SampleSD", r.SampleSD},
        {"GeometricMean", r.GeometricMean}, {"MAD", r.MeanAbsoluteDeviation},
        {"Minimum", r.Minimum},     {"Maximum", r.Maximum},
        {"Range", r.Range},         {"Median", r.Median},
        {"Q1", r.Q1},               {"Q3", r.Q3},
        {"IQR", r.IQR},             {"LowerThird", r.LowerThirdMedian},
        {"UpperThird", r.UpperThirdMedian}, {"Mode1", r.Mode1},
        {"Mode2", r.Mode2}};
    for (const auto &[name, value] : numbers)
        f.push_back(std::string(name) + " " + Bits(value));
    f.push_back("modes " + std::to_string(r.ModeCount));
    // Goes through all rows of both tables, not just the entries in use, so that remains of an
    // earlier, longer calculation behind the last valid entry show up as a difference.
    for (int i = 0; i < kzStatRows; ++i) {
        const KZStatSortedEntry &s = column.Sorted()[i];
        const KZStatCell &v = column.ValueTable()[i];
        f.push_back("sorted " + std::to_string(i) + " " + Bits(s.value) + " " +
                    std::to_string(s.frequency) + " " + s.text.toStdString() + " " +
                    std::to_string(s.row));
        f.push_back("table " + std::to_string(i) + " " + Bits(v.value) + " " +
                    std::to_string(v.frequency) + " " + v.text.toStdString());
        f.push_back("cell " + std::to_string(i) + " " + std::to_string(column.Cell(i).frequency));
        // Steps of 7 reach position 3493. The sample column has a total frequency of at most 60 ·
        // 4 = 240, so from i = 35 on (position 245) this also checks the answer for positions past
        // the end of the data.
        f.push_back("position " + std::to_string(i) + " " +
                    Bits(column.ValueAtPosition(int64_t(i) * 7)));
    }
    // Quartiles by percentiles leave the percentiles of the calculation behind.
    if (KZStatCompatibility::Global().CalcQuartile == kzQuartileUsePercentiles)
        for (double p : column.Results().Percentiles)
            f.push_back("calculated percentile " + Bits(p));
    // Fills the same Percentiles array that the loop above has just read, so the two steps must
    // not be swapped. StanineBounds is read after this call.
    column.ComputePercentiles();
    for (double p : column.Results().Percentiles)
        f.push_back("percentile " + Bits(p));
    for (double s : column.Results().StanineBounds)
        f.push_back("stanine " + Bits(s));
    return f;
}

// Gives the reference answer: a new column has no kept results, so it has to calculate from the
// copied contents. This works as a reference only as long as CopyFrom does not bring over results
// that the source holds wrongly.
std::vector<std::string> FreshFindings(const KZStatColumn &column)
{
    auto fresh = std::make_unique<KZStatColumn>();
    fresh->CopyFrom(column);
    return Findings(*fresh);
}

// Values with ties, so that there are modes, runs in the value table and equal sort keys.
void FillSample(KZStatColumn &column, unsigned seed)
{
    std::mt19937 random(seed);
    // Values run from 0.25 to 10 in quarters, which doubles hold exactly. With 60 rows and 40
    // possible values, ties are certain whatever the seed. A frequency can be 0, so some rows may
    // have a value without weight.
    std::uniform_int_distribution<int> value(1, 40), frequency(0, 4);
    for (int row = 0; row < 60; ++row)
        column.SetCell(row, value(random) / 4.0, frequency(random));
}

using Change = std::function<void(KZStatColumn &)>;

// One way of disturbing a column that already has kept results; what names the case in the failure
// trace.
struct ChangeCase
{
    const char *what;
    Change change;
};

class KeptResultsTest : public stattest::ConventionsTest
{
protected:
    // The column as graphs leave it after a paint: calculated, exact value table built.
    std::unique_ptr<KZStatColumn> Warm(unsigned seed)
    {
        auto column = std::make_unique<KZStatColumn>();
        FillSample(*column, seed);
        // Called for its effect on the column; the returned list is not needed.
        Findings(*column);
        return column;
    }
};

// Each case starts from a warm column, applies one change and compares the findings with those of
// a fresh column. A change that fails to drop the kept results shows as old numbers on one side.
// The first cases change nothing that matters and check the other direction, that reusing results
// is harmless.
TEST_F(KeptResultsTest, EveryChangeOfTheColumnGivesWhatAFreshCalculationGives)
{
    const auto other = std::make_unique<KZStatColumn>();
    // Seed 99 differs from the seed 1 of the warm column, so the copying, reading and counting
    // cases bring in different data.
    FillSample(*other, 99);
    other->Recalculate();
    const QByteArray stored = kztest::Stored([&](KZArchive &ar) { other->Serialize(ar); });

    const ChangeCase cases[] = {
        {"nothing", [](KZStatColumn &) {}},
        {"marked changed only", [](KZStatColumn &c) { c.SetChanged(); }},
        {"a value", [](KZStatColumn &c) { c.SetCell(3, 123.5, c.Cell(3).frequency); }},
        {"a frequency", [](KZStatColumn &c) { c.SetCell(3, c.Cell(3).value, 9); }},
        {"the same cell written again",
         [](KZStatColumn &c) { c.SetCell(3, c.Cell(3)); }},
        {"a label among the numbers",
         [](KZStatColumn &c) { c.SetCell(70, kEmptyValue, 5, QStringLiteral("12")); }},
        {"a text beside a number",
         [](KZStatColumn &c) { c.SetCell(4, c.Cell(4).value, 1, QStringLiteral("3")); }},
        {"a cell emptied", [](KZStatColumn &c) { c.SetCell(0, kEmptyValue, 0); }},
        {"minus zero for zero", [](KZStatColumn &c) { c.SetCell(5, -0.0, 2); }},
        {"cleared", [](KZStatColumn &c) { c.Clear(); }},
        {"cleared and refilled alike",
         [](KZStatColumn &c) {
             // Refilling with seed 1 restores the very cells that Warm(1) wrote, so the column
             // passes through an empty state and ends where it began.
             c.Clear();
             FillSample(c, 1);
         }},
        {"copied from another", [&](KZStatColumn &c) { c.CopyFrom(*other); }},
        {"read from a file",
         [&](KZStatColumn &c) { kztest::Load(stored, [&](KZArchive &ar) { c.Serialize(ar); }); }},
        {"a time series generated",
         [](KZStatColumn &c) { c.GenerateTimeSeries(4, 1, 2, 0, 1, 0.3, 0.2, 80); }},
        {"grouped and back to data",
         [](KZStatColumn &c) {
             c.SetColumnType(kzColumnGroup);
             // Calculating while the column is of the group type leaves group results behind,
             // which must not survive the return to data.
             c.Recalculate();
             c.SetColumnType(kzColumnData);
         }},
        {"a value table with a tolerance", [](KZStatColumn &c) { c.BuildValueTable(2.5); }},
        {"a cumulative value table", [](KZStatColumn &c) { c.BuildCumulativeValueTable(0); }},
        {"grouped into classes", [](KZStatColumn &c) { c.GroupIntoClasses(5); }},
        {"grouped by a width", [](KZStatColumn &c) { c.GroupIntoClassesOfWidth(2); }},
        {"counted into another's classes",
         [&](KZStatColumn &c) {
             // CountIntoClasses is given the sorted list of the other column, so that list is
             // brought up to date first.
             other->SortValues();
             c.CountIntoClasses(other->Sorted());
         }},
        {"summaries written",
         [](KZStatColumn &c) {
             // The text is thrown away; what matters is what writing the summaries does to the
             // results the column keeps.
             QString text;
             c.WriteAllSummary(text);
             c.WriteStanines(text);
         }},
    };
    for (const ChangeCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A new column for each case, so that changes do not add up.
        const auto column = Warm(1);
        c.change(*column);
        EXPECT_EQ(Findings(*column), FreshFindings(*column));
    }
}

TEST_F(KeptResultsTest, AChangeOfConventionIsFollowed)
{
    // The conventions are global, so the first two cases leave the column itself untouched. Kept
    // results must therefore be tied to the convention they were calculated under, not just to the
    // cells.
    const ChangeCase cases[] = {
        {"quartiles by percentiles", [](KZStatColumn &) { Use(kzQuartileUsePercentiles, 0); }},
        {"quartiles with the median", [](KZStatColumn &) { Use(kzQuartileIncludeMedian, 0); }},
        {"percentiles under percentile quartiles",
         [](KZStatColumn &c) {
             Use(kzQuartileUsePercentiles, kzPercentileInterpolated);
             // The quartile convention is the same before and after; only the percentile rule it
             // rests on changes. Comparing the quartile convention alone would keep outdated
             // quartiles.
             c.Recalculate();
             Use(kzQuartileUsePercentiles, kzPercentileDiscrete);
         }},
        // Quartiles worked out under another convention in between are not kept.
        {"quartiles under another convention, then back",
         [](KZStatColumn &c) {
             Use(kzQuartileIncludeMedian, kzPercentileInterpolated);
             // Overwrites the quartiles without a full recalculation. For these values Q1 is 7.25
             // with the median excluded (mean of the 15th and 16th, 7 and 7.5) and 7.5 with it
             // included, so a leftover from this step is visible after the switch back.
             c.ComputeQuartiles();
             Use(kzQuartileExcludeMedian, kzPercentileInterpolated);
         }},
        {"percentiles under another convention, then back",
         [](KZStatColumn &c) {
             Use(kzQuartileUsePercentiles, kzPercentileInterpolated);
             c.Recalculate();
             Use(kzQuartileUsePercentiles, kzPercentileDiscrete);
             // Replaces the percentiles by discrete ones while the quartiles still come from the
             // interpolated ones, then the rule is switched back; neither set may be taken for the
             // other.
             c.ComputePercentiles();
             Use(kzQuartileUsePercentiles, kzPercentileInterpolated);
         }},
    };
    for (const ChangeCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case leaves other conventions in force, so the starting point is set again before
        // the column is warmed.
        Use(kzQuartileExcludeMedian, kzPercentileInterpolated);
        // 61 distinct values: an odd count, where the quartile conventions differ.
        const auto column = std::make_unique<KZStatColumn>();
        // 7 and 61 have no common factor, so the rows visit each of 0 to 60 once, out of order:
        // row 9 gives 63 % 61 = 2, stored as 1.0. The values are 0 to 30 in halves.
        for (int row = 0; row < 61; ++row)
            column->SetCell(row, (row * 7 % 61) / 2.0, 1);
        Findings(*column);
        c.change(*column);
        EXPECT_EQ(Findings(*column), FreshFindings(*column));
    }
}

// What the user does in the data grid reaches the kept statistics.
class KeptResultsGridTest : public KeptResultsTest
{
protected:
    KeptResultsGridTest()
    {
        // A fixed locale keeps the parsing of typed and pasted numbers independent of the machine,
        // and the handler answers message boxes with OK so that none waits for a user.
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
        KZMessageBox::SetHandlerForTesting([](const QString &, const QString &, int) {
            return kzIDOK;
        });
        grid.Attach(data.get());
        // Tabs separate columns: A becomes 4, 7, 7, 1, 9 with a tie at 7, and B becomes 1, 2, 3,
        // 1, 2. C stays empty.
        grid.PasteText(0, A, QStringLiteral("4\t1\n7\t2\n7\t3\n1\t1\n9\t2"));
        WarmAll();
    }
    ~KeptResultsGridTest() override
    {
        KZMessageBox::ResetForTesting();
        KZLocale::ResetForTesting();
    }

    void Select(int top, int left, int bottom, int right)
    {
        // Setting the current index can itself change the selection, so the rectangle is selected
        // afterwards and replaces whatever was there. Both corners are included.
        grid.setCurrentIndex(grid.model()->index(top, left));
        grid.selectionModel()->select(
            QItemSelection(grid.model()->index(top, left), grid.model()->index(bottom, right)),
            QItemSelectionModel::ClearAndSelect);
    }
    void WarmAll()
    {
        for (int column = A; column <= C; ++column)
            Findings(data->Column(column));
    }
    // Checks all three columns after each step, because a change in one can alter the statistics
    // of another, as a frequency column does.
    void ExpectFresh()
    {
        for (int column = A; column <= C; ++column) {
            SCOPED_TRACE(column);
            EXPECT_EQ(Findings(data->Column(column)), FreshFindings(data->Column(column)));
        }
    }

    // Declared before the grid, which is attached to it by raw pointer, so that the grid is
    // destroyed first.
    std::unique_ptr<KZStatData> data = std::make_unique<KZStatData>();
    KZEditGrid grid;
    stattest::GridUndoSteps steps{grid};
};

TEST_F(KeptResultsGridTest, EditsPastesUndoAndRedoReachTheStatistics)
{
    const auto before = Findings(data->Column(A));
    grid.OnEndCellEdit(1, A, QStringLiteral("8"));
    ExpectFresh();
    const auto edited = Findings(data->Column(A));
    // Guards the rest of the test: if the edit never reached the column, kept and fresh findings
    // would agree and ExpectFresh would pass without proving anything.
    EXPECT_NE(edited, before);

    WarmAll();
    ASSERT_TRUE(grid.PasteText(2, A, QStringLiteral("2\t5\n3\t6")));
    ExpectFresh();
    const auto pasted = Findings(data->Column(A));

    WarmAll();
    steps.Undo();
    ExpectFresh();
    // Undo is held against the findings saved before the paste, since agreeing with a fresh
    // calculation would not show that the right cells came back.
    EXPECT_EQ(Findings(data->Column(A)), edited);

    WarmAll();
    steps.Redo();
    ExpectFresh();
    EXPECT_EQ(Findings(data->Column(A)), pasted);

    WarmAll();
    Select(0, A, 1, B);
    grid.ClearSelectedCells();
    ExpectFresh();
}

TEST_F(KeptResultsGridTest, ColumnKindsAndFormulasReachTheStatistics)
{
    // B becomes A's frequencies: A's weights change though none of A's cells was typed.
    grid.SetColumnType(B, kzColumnFrequency, true);
    ExpectFresh();
    WarmAll();
    // Raises the weight of A's first value, 4, from 1 to 6 through a cell of B.
    grid.OnEndCellEdit(0, B, QStringLiteral("6"));
    ExpectFresh();

    WarmAll();
    grid.SetColumnType(B, kzColumnData, true);
    ExpectFresh();

    WarmAll();
    grid.SetColumnType(A, kzColumnLabel, true);
    ExpectFresh();

    WarmAll();
    ASSERT_TRUE(grid.FillColumnFromFormula(C, QStringLiteral("A*2")));
    ExpectFresh();

    // A figure's undo puts a whole data set back.
    WarmAll();
    const auto saved = std::make_unique<KZStatData>();
    saved->Column(A).SetCell(0, 100, 3);
    // Replaces the contents directly in the data, without going through the grid, so no grid edit
    // can be what makes the columns drop their results.
    data->CopyFrom(*saved);
    ExpectFresh();
}

} // namespace
