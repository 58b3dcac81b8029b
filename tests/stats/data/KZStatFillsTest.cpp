/*
 * Checks the formula functions that fill a column (regression predictions and residuals,
 * seasonalising, random data generators) and a few model and rounding helpers. The formula cases
 * fill input columns where needed, run a formula over every row through the fixture's Pass, and
 * compare the returned values with worked or reference numbers; the empty value marks rows that
 * must have no result. Randomness comes from one global generator that the fixture seeds with a
 * fixed number, so a case that wants the same data twice has to reseed it.
 */
#include "platform/KZClock.h"
#include "platform/KZLocale.h"
#include "stats/data/KZStatData.h"
#include "stats/data/KZStatEvaluate.h"
#include "stats/data/KZStatRandom.h"
#include "stats/data/KZStatTwoColumnData.h"
#include "tests/stats/data/StatTestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kEmpty = kEmptyValue;

class StatFillsTest : public ::testing::Test
{
protected:
    // The clock's seed has to be fixed before SeedFromClock is called; the other way round the
    // generator would not start from 2024 and the generated data would not be repeatable.
    StatFillsTest()
    {
        KZClock::SetRandomSeedForTesting(2024);
        KZStatRandom::Global().SeedFromClock();
    }
    ~StatFillsTest() override
    {
        KZClock::ResetForTesting();
        KZLocale::ResetForTesting();
    }

    KZStatColumn &Column(char letter) { return data->Column(letter - 'A'); }

    // Compiles once, then evaluates row by row and stores each cell in the target column before
    // the next row is evaluated. The returned vector has kzStatRows entries, so a row number
    // indexes it directly. The default target Z keeps results clear of the input columns; pass
    // another letter when the result itself is needed as data. A failed compile is reported but
    // does not stop the loop.
    std::vector<double> Pass(const QString &formula, char into = 'Z')
    {
        KZStatEvaluate evaluate;
        evaluate.SetFormula(formula);
        const KZStatCompileResult compiled = evaluate.Compile();
        EXPECT_TRUE(compiled.ok) << formula.toStdString() << ": " << compiled.message.toStdString();
        std::vector<double> values;
        for (int row = 0; row < kzStatRows; ++row) {
            KZStatCell cell;
            evaluate.EvaluateRow(cell, *data, row, into - 'A');
            Column(into).SetCell(row, cell);
            values.push_back(cell.value);
        }
        return values;
    }
    std::vector<double> Pass(const char *formula, char into = 'Z')
    {
        return Pass(QString::fromLatin1(formula), into);
    }

    std::unique_ptr<KZStatData> data = std::make_unique<KZStatData>();
};

// Compares just as many rows as expected holds, so rows after a short list go unchecked, and
// actual must be at least that long. The empty value is a marker and has to match exactly, while
// numbers go through stattest::Close.
void ExpectValues(const std::vector<double> &actual, const std::vector<double> &expected,
                  const char *what)
{
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == kEmpty)
            EXPECT_EQ(actual[i], kEmpty) << what << " row " << i;
        else
            EXPECT_TRUE(stattest::Close(actual[i], expected[i])) << what << " row " << i;
    }
}

} // namespace

TEST_F(StatFillsTest, LinearPredictionsAndResiduals)
{
    stattest::FillValues(Column('A'), {1, 2, 3});
    stattest::FillValues(Column('B'), {3, 5, 7, 9});
    // The pairs (1,3), (2,5) and (3,7) lie on y = 2x + 1, hence residuals of 0. The fourth row has
    // a y but no x to predict from; in the other direction x = (9 - 1) / 2 = 4.
    ExpectValues(Pass("PREDICTY(A,B,1)"), {3, 5, 7, kEmpty}, "predicted y");
    ExpectValues(Pass("RESIDUALY(A,B,1)"), {0, 0, 0, kEmpty}, "residual y");
    // The unpaired y of row 4 still gets its x.
    ExpectValues(Pass("PREDICTX(A,B,1)"), {1, 2, 3, 4}, "predicted x");
    ExpectValues(Pass("RESIDUALX(A,B,1)"), {0, 0, 0, kEmpty}, "residual x");

    // Implicit arguments are the pane's columns and kind.
    data->Options().PaneCol1 = 0;
    data->Options().PaneCol2 = 1;
    data->Options().PaneRegType = 1;
    ExpectValues(Pass("PREDICTY()"), {3, 5, 7, kEmpty}, "implicit");

    // One pair fits nothing.
    Column('C').SetCell(0, 1, 1);
    Column('D').SetCell(0, 2, 1);
    ExpectValues(Pass("PREDICTY(C,D,1)"), {kEmpty, kEmpty}, "one pair");
}

TEST_F(StatFillsTest, CurvedModelsAgainstReferenceFits)
{
    // Reference fits computed once with numpy (polyfit of ln y on x, and of y on x, x^2).
    stattest::FillValues(Column('A'), {1, 2, 3, 4, 5});
    stattest::FillValues(Column('B'), {2.7, 7.4, 20.1, 54.6, 148.4});
    ExpectValues(Pass("PREDICTY(A,B,4)"),
                 {2.709339181675558, 7.373496820889479, 20.067053890994835, 54.61271112550827,
                  148.62910284088312},
                 "exponential y");
    // A residual is the observed value minus the fitted one: 2.7 - 2.70934 = -0.00934 in the first
    // row.
    ExpectValues(Pass("RESIDUALY(A,B,4)"),
                 {-0.009339181675557917, 0.026503179110521025, 0.03294610900516659,
                  -0.01271112550826814, -0.22910284088311528},
                 "exponential residual");
    ExpectValues(Pass("PREDICTX(A,B,4)"),
                 {0.9965511071235343, 2.0035836847467055, 3.0016385093093434, 3.999767498647083,
                  4.998459200173345},
                 "exponential x");

    stattest::FillValues(Column('C'), {0, 1, 2, 3, 4});
    stattest::FillValues(Column('D'), {1, 2, 5, 10.5, 17});
    ExpectValues(Pass("PREDICTY(C,D,2)"),
                 {0.9285714285714337, 2.0857142857142885, 5.171428571428574, 10.185714285714289,
                  17.128571428571437},
                 "quadratic y");
    // y = 0 lies below the parabola's lowest point: no real x.
    Column('D').SetCell(5, 0, 1);
    // The fit is about 0.964x² + 0.193x + 0.929, with its minimum near 0.919, so no x reaches 0.
    EXPECT_EQ(Pass("PREDICTX(C,D,2)")[5], kEmpty);
}

TEST_F(StatFillsTest, SeasonalisingInBothSettings)
{
    std::vector<double> values;
    for (int i = 0; i < 20; ++i)
        values.push_back(1 + i % 4);
    // Five full cycles of 1, 2, 3, 4: with the seasonal pattern taken out, each row comes to the
    // cycle mean, (1 + 2 + 3 + 4) / 4 = 2.5.
    stattest::FillValues(Column('A'), values);
    data->Options().PaneCol1 = 0;
    for (const QLocale::Language language : {QLocale::English, QLocale::German}) {
        KZLocale::SetForTesting(KZLocale::FromQLocale(QLocale(language)));
        const std::vector<double> seasonal = Pass("SEASONALISE(A)");
        ExpectValues(seasonal, std::vector<double>(20, 2.5), "seasonalised");
        EXPECT_EQ(seasonal[20], kEmpty);
    }
    KZLocale::ResetForTesting();
    // A period that leaves a season without a moving average gives an empty column.
    const std::vector<double> none = Pass("SEASONALISE(A,19)");
    // Twenty values contain just two runs of 19 consecutive rows, too few to give each of 19
    // seasons an average.
    EXPECT_EQ(std::count(none.begin(), none.end(), kEmpty), kzStatRows);
}

TEST_F(StatFillsTest, BivariateGeneratorReachesTheCorrelation)
{
    // The formula returns x and writes y into column B as a side effect. Storing x in A is what
    // lets PairAndRegress(0, 1, 1) below find the pair in columns 0 and 1.
    const std::vector<double> x = Pass("BIDATAGEN(B,0,20,5,2,0,1,0.9,60)", 'A');
    EXPECT_EQ(std::count(x.begin(), x.end(), kEmpty), kzStatRows - 60);
    for (int row = 0; row < 60; ++row) {
        EXPECT_GE(x[size_t(row)], 0);
        EXPECT_LE(x[size_t(row)], 21);
        EXPECT_EQ(Column('B').Cell(row).frequency, 1);
    }
    KZStatTwoColumnData pair;
    pair.SetData(*data);
    // Only the size of the correlation is checked; fabs accepts either sign.
    EXPECT_NEAR(std::fabs(pair.PairAndRegress(0, 1, 1).Third), 0.9, 0.011);

    // The same seed gives the same data.
    std::vector<double> y;
    for (int row = 0; row < 60; ++row)
        y.push_back(Column('B').Cell(row).value);
    // This is the seed the fixture started from, so the generator returns to its state before the
    // first pass. The first y values were copied out above because the second pass overwrites
    // column B.
    KZStatRandom::Global().Seed(2024);
    EXPECT_EQ(Pass("BIDATAGEN(B,0,20,5,2,0,1,0.9,60)", 'A'), x);
    for (int row = 0; row < 60; ++row)
        EXPECT_EQ(Column('B').Cell(row).value, y[size_t(row)]);
}

TEST_F(StatFillsTest, GeneratorsStayInsideTheColumn)
{
    // A count above 500 fills the 500 cells and no more.
    const std::vector<double> x = Pass("BIDATAGEN(B,0,10,1,1,0,1,0.5,100000)", 'A');
    EXPECT_EQ(std::count(x.begin(), x.end(), kEmpty), 0);
    const std::vector<double> series = Pass("TSDGEN(4,10,1,0,1,0.1,0.2,0,1000)");
    EXPECT_EQ(std::count(series.begin(), series.end(), kEmpty), 0);

    // A kind outside 1 to 7, all coefficients 0 or a cycle outside 1 to 500: empty rows.
    const char *refused[] = {
        "TSDGEN(4,10,1,0,8,0.1,0.2,0,50)", "TSDGEN(4,0,0,0,1,0.1,0.2,0,50)",
        "TSDGEN(0,10,1,0,1,0.1,0.2,0,50)", "BIDATAGEN(B,0,10,1,1,0,9,0.5,50)",
        "BIDATAGEN(B,10,0,1,1,0,1,0.5,50)",
    };
    for (const char *formula : refused) {
        // Column B still holds generated values from the 500-row fill above, which would hide
        // whether a refused BIDATAGEN left it alone.
        Column('B').Clear();
        const std::vector<double> values = Pass(formula, 'A');
        EXPECT_EQ(std::count(values.begin(), values.end(), kEmpty), kzStatRows) << formula;
        EXPECT_EQ(Column('B').Cell(0).value, kEmpty) << formula;
    }
}

TEST_F(StatFillsTest, TimeSeriesWithoutNoiseIsTheTrend)
{
    KZStatColumn column;
    // One season: its single offset is 0.
    column.GenerateTimeSeries(1, 5, 2, 0, 1, 0, 0.5, 10);
    // Noise is 0, so the rows are 5, 7, 9 up to 23; the count of 10 ends at row 9 and row 10 stays
    // empty.
    for (int t = 0; t < 10; ++t)
        EXPECT_DOUBLE_EQ(column.Cell(t).value, 5 + 2 * t) << t;
    EXPECT_EQ(column.Cell(10).value, kEmpty);

    // The reciprocal model has no value at t = 0.
    column.GenerateTimeSeries(1, 1, 1, 0, 7, 0, 0.5, 3);
    // Kind 7 works out as 1 + 1/t here: t = 0 divides by zero and is stored empty with frequency
    // 0, while t = 2 gives 1.5.
    EXPECT_EQ(column.Cell(0).value, kEmpty);
    EXPECT_EQ(column.Cell(0).frequency, 0);
    EXPECT_DOUBLE_EQ(column.Cell(2).value, 1.5);
}

TEST(KZStatModels, DensityAndRounding)
{
    // The expected constant is rounded to twelve decimals. The exact 1/√(2π) differs from it by
    // about 1.6e-11, far more than EXPECT_DOUBLE_EQ allows, so replacing the constant with a
    // computed one would fail here.
    EXPECT_DOUBLE_EQ(StandardNormalDensity(0), 0.398942280385);
    // The true density at 13 is tiny but still representable as a double, so an exact 0 means the
    // function cuts the tail off.
    EXPECT_EQ(StandardNormalDensity(13), 0);
    const struct {
        double range;
        double factor;
    } factors[] = {{0.5, 100}, {1, 100}, {1.5, 10}, {100, 10}, {101, 1}, {1000, 1}, {1001, 0.1}};
    // The ranges sit on and just past the limits 1, 100 and 1000; a limit itself still gets the
    // larger factor.
    for (const auto &f : factors)
        EXPECT_EQ(GeneratedRoundingFactor(f.range), f.factor) << f.range;
    // Undefined model points, also where the logarithm or power is not finite.
    EXPECT_EQ(RegressionModelAt(7, 1, 1, 0, 0), kEmpty);
    EXPECT_EQ(RegressionModelAt(5, 1, 1, 0, 0), kEmpty);
    EXPECT_EQ(RegressionModelAt(3, 1, -1, 0, 0), kEmpty);
    // The arguments are the kind, three coefficients from the constant upwards, then x: 1 + 2·2 +
    // 3·2² = 17.
    EXPECT_DOUBLE_EQ(RegressionModelAt(2, 1, 2, 3, 2), 17);
}
