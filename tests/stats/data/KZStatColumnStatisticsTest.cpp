/*
 * Checks a column's statistics against reference values and small cases worked by hand. Cells are
 * written with a value and a frequency, then Recalculate or ComputePercentiles sorts the counted
 * cells and fills the results, while the lazy getters do this themselves when a write has made the
 * cache stale. Quartile and percentile conventions are shared settings chosen through Use before
 * computing. Later tests cover the sorted and value tables, and group columns, which are
 * summarised through class midpoints and evenly spread points.
 */
#include "stats/data/KZStatColumn.h"
#include "tests/stats/data/ReferenceValues.h"
#include "tests/stats/data/StatTestSupport.h"

#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

using stattest::Close;

// Googletest builds a new fixture for each test, so every test starts with its own untouched
// column.
class KZStatColumnStatisticsTest : public stattest::ConventionsTest
{
protected:
    KZStatColumn &Column() { return *m_column; }

    std::unique_ptr<KZStatColumn> m_column = std::make_unique<KZStatColumn>();
};

TEST_F(KZStatColumnStatisticsTest, MomentsExtremesThirdsAndModesMatchTheReference)
{
    for (const reference::OneVariable &set : reference::kOneVariable) {
        SCOPED_TRACE(set.name);
        KZStatColumn column;
        stattest::Fill(column, set.cells);
        column.Recalculate();
        const KZStatResults &r = column.Results();
        // Rounding error in a mean grows with the size of the data, not of the mean: values near a
        // billion may average to almost nothing. The largest absolute value is therefore handed to
        // the comparison.
        double magnitude = 0;
        for (const reference::Cell &cell : set.cells)
            magnitude = std::max(magnitude, std::fabs(cell.value));
        EXPECT_TRUE(stattest::CloseForData(r.Mean, set.mean, magnitude));
        EXPECT_TRUE(Close(r.PopulationVariance, set.populationVariance));
        // Rounding can push a variance just below zero, and its square root would then be NaN, so
        // the sign is checked apart from the closeness.
        EXPECT_GE(r.PopulationVariance, 0);
        EXPECT_TRUE(Close(r.PopulationSD, set.populationSD));
        EXPECT_TRUE(Close(r.SampleSD, set.sampleSD));
        EXPECT_TRUE(
            stattest::CloseForData(r.MeanAbsoluteDeviation, set.meanAbsoluteDeviation, magnitude));
        EXPECT_TRUE(Close(r.GeometricMean, set.geometricMean));
        EXPECT_TRUE(Close(r.Minimum, set.minimum));
        EXPECT_TRUE(Close(r.Maximum, set.maximum));
        EXPECT_TRUE(Close(r.Range, set.maximum - set.minimum));
        EXPECT_TRUE(Close(r.LowerThirdMedian, set.lowerThirdMedian));
        EXPECT_TRUE(Close(r.UpperThirdMedian, set.upperThirdMedian));
        EXPECT_EQ(r.ModeCount, set.modeCount);
        EXPECT_TRUE(Close(r.Mode1, set.mode1));
        EXPECT_TRUE(Close(r.Mode2, set.mode2));
    }
}

TEST_F(KZStatColumnStatisticsTest, QuartilesFollowEachConvention)
{
    for (const reference::OneVariable &set : reference::kOneVariable) {
        for (const reference::Quartiles &q : set.quartiles) {
            SCOPED_TRACE(testing::Message() << set.name << " quartiles " << q.quartileConvention
                                            << " percentiles " << q.percentileConvention);
            // The convention has to be chosen before Recalculate, or the quartiles would follow
            // the pair of the previous pass.
            Use(q.quartileConvention, q.percentileConvention);
            KZStatColumn column;
            stattest::Fill(column, set.cells);
            column.Recalculate();
            const KZStatResults &r = column.Results();
            EXPECT_TRUE(Close(r.Median, q.median));
            EXPECT_TRUE(Close(r.Q1, q.q1));
            EXPECT_TRUE(Close(r.Q3, q.q3));
            EXPECT_TRUE(Close(r.IQR, q.q3 - q.q1));
        }
    }
}

TEST_F(KZStatColumnStatisticsTest, PercentilesAndStaninesMatchTheReference)
{
    // The cumulative percentages that divide a distribution into nine stanines, with 0 and 100 as
    // the outer ends: 4% in the first, 7% in the second, and so on up to 20% in the middle.
    const int stanines[] = {0, 4, 11, 23, 40, 60, 77, 89, 96, 100};
    for (const reference::OneVariable &set : reference::kOneVariable) {
        for (int convention : {kzPercentileInterpolated, kzPercentileDiscrete}) {
            SCOPED_TRACE(testing::Message() << set.name << " convention " << convention);
            Use(kzQuartileExcludeMedian, convention);
            // The comparison with 0 relies on kzPercentileInterpolated having that value.
            const auto &expected = convention == 0 ? set.interpolated : set.discrete;
            KZStatColumn column;
            stattest::Fill(column, set.cells);
            // No Recalculate comes first: ComputePercentiles must work from freshly written cells
            // by itself.
            column.ComputePercentiles();
            const KZStatResults &r = column.Results();
            for (int j = 0; j <= 100; ++j)
                EXPECT_TRUE(Close(r.Percentiles[j], expected[j])) << "P" << j;
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ(r.StanineBounds[i], r.Percentiles[stanines[i]]);
        }
    }
}

// Every count from 1 to 500: no percentile index runs past the last value.
TEST_F(KZStatColumnStatisticsTest, PercentilesHoldForEveryCountUpToAFullColumn)
{
    for (int convention : {kzPercentileInterpolated, kzPercentileDiscrete}) {
        Use(kzQuartileExcludeMedian, convention);
        KZStatColumn &column = Column();
        // The column grows by one cell per pass, so it has to be emptied before the second
        // convention begins.
        column.Clear();
        for (int n = 1; n <= kzStatRows; ++n) {
            column.SetCell(n - 1, reference::SweepValue(n - 1), 1);
            column.ComputePercentiles();
            // Two sums stand in for 101 stored percentiles per count. The plain sum misses values
            // in the wrong places, while the one weighted by j does not: swapping P10 = 1 and P20
            // = 2 keeps the sum at 3 but turns 50 into 40.
            double sum = 0, moment = 0;
            for (int j = 0; j <= 100; ++j) {
                sum += column.Results().Percentiles[j];
                moment += j * column.Results().Percentiles[j];
            }
            const reference::Sweep &expected = reference::kSweep[n - 1];
            const double s = convention == 0 ? expected.interpolatedSum : expected.discreteSum;
            const double m =
                convention == 0 ? expected.interpolatedMoment : expected.discreteMoment;
            ASSERT_NEAR(sum, s, 1e-8) << "n " << n << " convention " << convention;
            ASSERT_NEAR(moment, m, 1e-6) << "n " << n << " convention " << convention;
        }
    }
}

TEST_F(KZStatColumnStatisticsTest, AFrequencyWeighsAValueAsRepeatedObservations)
{
    KZStatColumn &c = Column();
    c.SetCell(0, 7, 3);
    c.SetCell(1, 1, 1);
    c.SetCell(2, 2, 1);
    c.Recalculate();
    const KZStatResults &r = c.Results();
    // The cells stand for 1, 2, 7, 7, 7. So SumFX is 21 + 1 + 2 = 24, SumFX2 is 147 + 1 + 4 = 152,
    // and the middle observation is 7.
    EXPECT_EQ(r.TotalFrequency, 5);
    // Counts cells, not observations, which would give 5.
    EXPECT_EQ(r.PositiveCount, 3);
    EXPECT_DOUBLE_EQ(r.SumFX, 24);
    EXPECT_DOUBLE_EQ(r.SumFX2, 152);
    EXPECT_DOUBLE_EQ(r.Median, 7);
    EXPECT_EQ(r.ModeCount, 1);
    EXPECT_DOUBLE_EQ(r.Mode1, 7);
}

// The values of a frequency-0 or negative-frequency cell take part in nothing, not even as
// the minimum; labels count nowhere and end with frequency 0.
TEST_F(KZStatColumnStatisticsTest, UncountedCellsTakePartInNothing)
{
    KZStatColumn &c = Column();
    c.SetCell(0, -50, 0);
    c.SetCell(1, 4, 1);
    c.SetCell(2, -80, -3);
    c.SetCell(3, kEmptyValue, 2, QStringLiteral("label"));
    c.SetCell(4, 9, 1);
    c.Recalculate();
    const KZStatResults &r = c.Results();
    EXPECT_EQ(r.TotalFrequency, 2);
    // Uncounted numbers are still non-empty, so -50, 4, -80 and 9 make four, and the label is left
    // out. LastRow is one past the last used row index, 4.
    EXPECT_EQ(r.NonEmptyCount, 4);
    EXPECT_EQ(r.LastRow, 5);
    EXPECT_DOUBLE_EQ(r.Minimum, 4);
    EXPECT_DOUBLE_EQ(r.Maximum, 9);
    EXPECT_DOUBLE_EQ(r.Mean, 6.5);
    EXPECT_EQ(c.Cell(3).frequency, 0);
    EXPECT_EQ(c.BuildValueTable(0), 2);
}

TEST_F(KZStatColumnStatisticsTest, AnEmptyColumnGivesZerosAfterData)
{
    KZStatColumn &c = Column();
    stattest::FillValues(c, {1, 2, 2, 3, 9});
    c.Recalculate();
    c.ComputePercentiles();
    // Makes sure there were non-zero results to overwrite; otherwise the zeros below could simply
    // be the initial ones.
    ASSERT_NE(c.Results().Mean, 0);
    c.Clear();
    c.Recalculate();
    c.ComputePercentiles();
    const KZStatResults &r = c.Results();
    EXPECT_EQ(r.TotalFrequency, 0);
    for (double v : {r.Mean, r.PopulationSD, r.SampleSD, r.PopulationVariance, r.Median, r.Q1, r.Q3,
                     r.Minimum, r.Maximum, r.GeometricMean, r.MeanAbsoluteDeviation,
                     r.Percentiles[50], r.StanineBounds[9]})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(r.ModeCount, 0);
    EXPECT_EQ(r.Mode1, 0);
}

TEST_F(KZStatColumnStatisticsTest, OneObservationHasNoSampleSpread)
{
    KZStatColumn &c = Column();
    // Sample variance divides by n - 1, which is 0 here, so the result has to be set to 0 instead
    // of computed. The cell sits in row 9 to show that the empty rows before it do not matter.
    c.SetCell(9, -4.5, 1);
    c.Recalculate();
    const KZStatResults &r = c.Results();
    EXPECT_EQ(r.SampleSD, 0);
    EXPECT_EQ(r.PopulationSD, 0);
    for (double v : {r.Median, r.Q1, r.Q3, r.LowerThirdMedian, r.UpperThirdMedian, r.Minimum})
        EXPECT_EQ(v, -4.5);
}

TEST_F(KZStatColumnStatisticsTest, TheGeometricMeanNeedsPositiveValuesAndSurvivesLargeProducts)
{
    KZStatColumn &c = Column();
    stattest::FillValues(c, {4, -1, 16});
    c.Recalculate();
    EXPECT_EQ(c.Results().GeometricMean, 0);

    c.Clear();
    // The plain product would be 1e2000, far beyond the largest double of about 1.8e308.
    for (int row = 0; row < 200; ++row)
        c.SetCell(row, 1e10, 1);
    c.Recalculate();
    EXPECT_TRUE(Close(c.Results().GeometricMean, 1e10));
}

TEST_F(KZStatColumnStatisticsTest, NoStatisticIsNaNForEqualValuesNearABillion)
{
    KZStatColumn &c = Column();
    for (int row = 0; row < kzStatRows; ++row)
        c.SetCell(row, 999999999.7, 1 + row % 4);
    c.Recalculate();
    const KZStatResults &r = c.Results();
    EXPECT_EQ(r.PopulationVariance, 0);
    EXPECT_EQ(r.PopulationSD, 0);
    EXPECT_EQ(r.SampleSD, 0);
    EXPECT_EQ(r.Mean, 999999999.7);
}

TEST_F(KZStatColumnStatisticsTest, ValueAtPositionIsEmptyOutsideTheObservations)
{
    KZStatColumn &c = Column();
    c.SetCell(0, 5, 2);
    c.SetCell(1, 3, 1);
    c.Recalculate();
    // Positions start at 0 and count sorted observations, not cells: 3, 5, 5. Position 2 is the
    // second 5 and position 3 is already outside.
    EXPECT_EQ(c.ValueAtPosition(0), 3);
    EXPECT_EQ(c.ValueAtPosition(2), 5);
    EXPECT_EQ(c.ValueAtPosition(3), kEmptyValue);
    EXPECT_EQ(c.ValueAtPosition(-1), kEmptyValue);
}

TEST_F(KZStatColumnStatisticsTest, HugeFrequenciesAddUpIn64Bits)
{
    KZStatColumn &c = Column();
    const int32_t big = std::numeric_limits<int32_t>::max();
    c.SetCell(0, 1, big);
    c.SetCell(1, 2, big);
    c.SetCell(2, 3, big);
    c.Recalculate();
    c.ComputePercentiles();
    const KZStatResults &r = c.Results();
    // The total is 6442450941, about three times what 32 bits can hold. The cast comes before the
    // multiplication here for the same reason.
    EXPECT_EQ(r.TotalFrequency, 3 * int64_t(big));
    EXPECT_EQ(r.Median, 2);
    EXPECT_EQ(r.Percentiles[100], 3);
    EXPECT_EQ(r.Percentiles[0], 1);
}

// A write to any cell marks the cache stale, so the lazy getters and percentiles follow.
TEST_F(KZStatColumnStatisticsTest, CellWritesMakeTheLazyResultsStale)
{
    KZStatColumn &c = Column();
    stattest::FillValues(c, {2, 4});
    // GetMean recalculates on demand and leaves the cache current, which the next check confirms.
    EXPECT_DOUBLE_EQ(c.GetMean(), 3);
    EXPECT_FALSE(c.IsOutOfDate());
    c.ComputePercentiles();
    EXPECT_TRUE(c.IsValueTableBuilt());

    c.SetCell(1, 10, 1);
    EXPECT_TRUE(c.IsOutOfDate());
    // One write drops both caches, the statistics and the value table. With 2 and 10 the mean
    // becomes 6 and the deviation 4.
    EXPECT_FALSE(c.IsValueTableBuilt());
    EXPECT_DOUBLE_EQ(c.GetMean(), 6);
    EXPECT_DOUBLE_EQ(c.GetPopulationSD(), 4);
    c.ComputePercentiles();
    EXPECT_DOUBLE_EQ(c.Results().Percentiles[100], 10);

    KZStatColumn other;
    stattest::FillValues(other, {1, 1, 1});
    // Copying must also replace what was cached, or the mean would still be 6.
    c.CopyFrom(other);
    EXPECT_DOUBLE_EQ(c.GetMean(), 1);
}

TEST_F(KZStatColumnStatisticsTest, ValueTablesMergeRunsFromTheirFirstValue)
{
    KZStatColumn &c = Column();
    c.SetCell(0, 1.8, 1);
    c.SetCell(1, 1, 2);
    c.SetCell(2, 1.4, 1);
    c.SetCell(3, 3, 0);
    // The tolerance is measured from the first value of a run, not from its neighbour: 1.4 is 0.4
    // above 1 and joins it, while 1.8 is 0.8 above 1 and starts a new run, although it is only 0.4
    // above 1.4. The 3 has frequency 0 and gets no entry.
    EXPECT_EQ(c.BuildValueTable(0.5), 2);
    const KZStatCellTable &t = c.ValueTable();
    EXPECT_EQ(t[0].value, 1);
    EXPECT_EQ(t[0].frequency, 3);
    EXPECT_EQ(t[1].value, 1.8);
    EXPECT_EQ(t[1].frequency, 1);
    EXPECT_EQ(t[2].value, kEmptyValue);

    // Tolerance 0 keeps 1, 1.4 and 1.8 apart, and their frequencies 2, 1 and 1 add up to 2, 3 and
    // 4.
    c.BuildCumulativeValueTable(0);
    EXPECT_EQ(c.ValueTable()[0].frequency, 2);
    EXPECT_EQ(c.ValueTable()[1].frequency, 3);
    EXPECT_EQ(c.ValueTable()[2].frequency, 4);

    KZStatColumn empty;
    // An empty column still reports one entry, so the returned count alone does not prove that
    // there is data.
    EXPECT_EQ(empty.BuildValueTable(0), 1);
}

// Equal values keep their row order, empty cells go last, labels order by their numbers.
TEST_F(KZStatColumnStatisticsTest, SortingKeepsRowOrderAndPutsEmptyCellsLast)
{
    KZStatColumn &c = Column();
    c.SetCell(1, 5, 1);
    c.SetCell(3, 2, 1);
    c.SetCell(4, 5, 2);
    c.Recalculate();
    const KZStatSortedTable &s = c.Sorted();
    // The two 5s are in rows 1 and 4 and must keep that order behind the 2 from row 3.
    EXPECT_EQ(s[0].row, 3);
    EXPECT_EQ(s[1].row, 1);
    EXPECT_EQ(s[2].row, 4);
    EXPECT_EQ(s[3].value, kEmptyValue);

    KZStatColumn labels;
    labels.SetCell(0, 7, 1);
    // A label has no value; its number exists only as text. The larger one is entered first so
    // that row order alone would fail.
    labels.SetCell(1, kEmptyValue, 0, QStringLiteral("30"));
    labels.SetCell(2, kEmptyValue, 0, QStringLiteral("10"));
    labels.SetCell(3, 2, 1);
    labels.Recalculate();
    EXPECT_EQ(labels.Sorted()[0].value, 2);
    EXPECT_EQ(labels.Sorted()[1].value, 7);
    EXPECT_EQ(labels.Sorted()[2].text, QStringLiteral("10"));
    EXPECT_EQ(labels.Sorted()[3].text, QStringLiteral("30"));
}

// The whole sorted order against a stable sort of the rows: many ties, both zeros, cells that
// hold no number (empty, infinite, NaN) and cells that do not count.
TEST_F(KZStatColumnStatisticsTest, SortingIsAStableSortOfTheRowsByValue)
{
    KZStatColumn &c = Column();
    // The fixed seed gives the same cells on each run. Plain remainders are used because the
    // output of mt19937 is set by the standard, whereas that of the library distributions is not.
    std::mt19937 random(5);
    const double specials[] = {0.0, -0.0, kEmptyValue, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    for (int row = 0; row < kzStatRows; ++row) {
        const double value = random() % 4 == 0 ? specials[random() % 5] : double(random() % 30);
        // Frequencies run from -1 to 2, so about half of the cells do not count but still need
        // their place in the order.
        c.SetCell(row, value, int32_t(random() % 4) - 1);
    }
    c.Recalculate();
    std::vector<int> rows(kzStatRows);
    std::iota(rows.begin(), rows.end(), 0);
    // Cells without a number all get the key infinity, which sends them to the end in row order.
    // Comparing NaN itself would break the strict ordering that stable_sort requires.
    const auto key = [&](int row) {
        const double v = c.Cell(row).value;
        return IsStatNumber(v) ? v : std::numeric_limits<double>::infinity();
    };
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return key(a) < key(b); });
    for (int i = 0; i < kzStatRows; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.Sorted()[i].row, rows[size_t(i)]);
        // Zero and negative zero compare equal, so only the sign bit shows that the cell's own
        // value was carried along.
        EXPECT_EQ(std::signbit(c.Sorted()[i].value), std::signbit(c.Cell(rows[size_t(i)]).value));
    }
}

TEST_F(KZStatColumnStatisticsTest, GroupColumnsSummariseThroughTheirClasses)
{
    KZStatColumn &c = Column();
    c.SetColumnType(kzColumnGroup);
    c.SetCell(0, 20, 3, QStringLiteral("30"));
    c.SetCell(1, 0, 5, QStringLiteral("10"));
    c.SetCell(2, 10, 0, QStringLiteral("20"));
    c.Recalculate();
    const KZStatResults &r = c.Results();
    // Midpoints carry the frequencies: (5 * 5 + 25 * 3) / 8 = 12.5. The extremes are the outer
    // boundaries, 0 and 30.
    EXPECT_DOUBLE_EQ(r.Mean, 12.5);
    EXPECT_EQ(r.TotalFrequency, 8);
    EXPECT_DOUBLE_EQ(r.Minimum, 0);
    EXPECT_DOUBLE_EQ(r.Maximum, 30);
    // The class from 10 to 20 has no observations but still joins its neighbours, so no gap is
    // reported.
    EXPECT_FALSE(r.GroupsHaveGap);
    EXPECT_FALSE(r.GroupsOverlap);
    EXPECT_FALSE(r.GroupsUnequalWidth);
    // Spread points: 1, 3, 5, 7, 9 in the first class and 21.67, 25, 28.33 in the last.
    EXPECT_DOUBLE_EQ(r.Percentiles[100], 20 + 10 * 2.5 / 3);
    // The fourth and fifth of the eight points are 7 and 9, and their mean is 8.
    EXPECT_DOUBLE_EQ(r.Median, 8);
    EXPECT_EQ(c.Sorted()[0].value, 0); // back to the classes by lower boundary
}

TEST_F(KZStatColumnStatisticsTest, MissingUpperBoundariesComeFromTheNextClassOrTheFirstWidth)
{
    KZStatColumn &c = Column();
    c.SetColumnType(kzColumnGroup);
    c.SetCell(0, 0, 2, QStringLiteral("4"));
    c.SetCell(1, 5, 2);
    c.SetCell(2, 8, 1);
    // The second class has no upper boundary and ends where the next begins, at 8. The third has
    // no successor and takes the first class's width.
    c.Recalculate();
    const KZStatResults &r = c.Results();
    EXPECT_TRUE(r.GroupsHaveGap);      // 0-4 then 5
    EXPECT_TRUE(r.GroupsUnequalWidth); // 5-8 is 3 wide
    EXPECT_DOUBLE_EQ(r.Maximum, 12);   // 8 + the first width 4
    // The midpoints are 2, 6.5 and 10, weighted by 2, 2 and 1.
    EXPECT_DOUBLE_EQ(r.Mean, (2 * 2 + 6.5 * 2 + 10) / 5.0);

    KZStatColumn lone;
    lone.SetColumnType(kzColumnGroup);
    // With no next class and no first width to borrow, the class has width 0 and everything falls
    // on its lower boundary.
    lone.SetCell(0, 3, 4);
    lone.Recalculate();
    EXPECT_DOUBLE_EQ(lone.Results().Mean, 3);
    EXPECT_DOUBLE_EQ(lone.Results().Maximum, 3);
    EXPECT_DOUBLE_EQ(lone.Results().Median, 3);
}

// Many observations spread into classes with the smallest weight per point that fits.
TEST_F(KZStatColumnStatisticsTest, LargeGroupedCountsSpreadIntoTheColumn)
{
    KZStatColumn &c = Column();
    c.SetColumnType(kzColumnGroup);
    for (int j = 0; j < 300; ++j)
        c.SetCell(j, j, 3 + j % 2, QString::number(j + 1));
    c.Recalculate();
    const KZStatResults &r = c.Results();
    EXPECT_EQ(r.TotalFrequency, 1050);
    // A class left with a single point has it in the middle, 0.5 from either boundary, which is
    // why the ends are allowed to differ by that much.
    EXPECT_NEAR(r.Median, 150, 0.5);
    EXPECT_NEAR(r.Percentiles[100], 300, 0.5);
    EXPECT_NEAR(r.Percentiles[0], 0, 0.5);
}

} // namespace
