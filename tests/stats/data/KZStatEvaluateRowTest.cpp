/*
 * Evaluates compiled formulas row by row against a data set and checks the values, and also the
 * changes some formulas make to other columns. Nearly all tests go through Pass, which compiles a
 * formula, evaluates the rows from 0 upward and stores each result in the target column before the
 * next row. Random formulas draw from one global generator, so their values depend on its seed and
 * on what has drawn before. The fixture sets that seed anew for each test.
 */
#include "platform/KZClock.h"
#include "stats/data/KZStatData.h"
#include "stats/data/KZStatEvaluate.h"
#include "stats/data/KZStatRandom.h"
#include "tests/stats/data/StatTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

const KZStatFormulaSyntax kPoint{QLatin1Char('.'), QLatin1Char(',')};
constexpr double kEmpty = kEmptyValue;
// Marks a result outside the domain of an operation. LN(0) and SQRT(-1) give the same number with
// a minus sign.
constexpr double kDomain = kzStatOutOfDomain;

// A data set on the heap with the random generator fixed for each test.
class StatEvaluateTest : public ::testing::Test
{
protected:
    StatEvaluateTest()
    {
        // The seed has to be fixed before SeedFromClock takes it over. The generator is global, so
        // without these two calls a test would go on from wherever the previous one left it.
        KZClock::SetRandomSeedForTesting(12345);
        KZStatRandom::Global().SeedFromClock();
    }
    ~StatEvaluateTest() override { KZClock::ResetForTesting(); }

    // Letters map to column indexes from 0, so 'A' is 0 and 'Z' is 25.
    KZStatColumn &Column(char letter) { return data->Column(letter - 'A'); }

    // Evaluates the formula for rows 0 to 499 into the given column and gives the values.
    std::vector<double> Pass(const char *formula, char into = 'Z', int rows = kzStatRows)
    {
        KZStatEvaluate evaluate(kPoint);
        evaluate.SetFormula(QString::fromLatin1(formula));
        const KZStatCompileResult compiled = evaluate.Compile();
        EXPECT_TRUE(compiled.ok) << formula << ": " << compiled.message.toStdString();
        std::vector<double> values;
        // One evaluator serves the whole pass and the rows go upward from 0, because sequences
        // such as FIBONACCI build a term on those of the rows before.
        for (int row = 0; row < rows; ++row) {
            KZStatCell cell;
            evaluate.EvaluateRow(cell, *data, row, into - 'A');
            // An out-of-domain result still counts with frequency 1; an empty one gets 0 and so
            // stays out of later statistics.
            EXPECT_EQ(cell.frequency, cell.value == kEmpty ? 0 : 1) << formula << " row " << row;
            // The whole cell is stored, text included, since a grouping formula puts upper bounds
            // and labels there.
            Column(into).SetCell(row, cell);
            values.push_back(cell.value);
        }
        return values;
    }
    double RowValue(const char *formula, int row = 0)
    {
        // The rows before the wanted one are evaluated too, so the value is the one a full pass
        // would give at that row.
        return Pass(formula, 'Z', row + 1)[size_t(row)];
    }
    std::vector<double> First(const std::vector<double> &values, size_t n)
    {
        // The caller must not ask for more values than the pass gave, or the end iterator lies
        // beyond the vector.
        return {values.begin(), values.begin() + ptrdiff_t(n)};
    }

    std::unique_ptr<KZStatData> data = std::make_unique<KZStatData>();
};

// The generator's draws computed here from its recurrence.
std::vector<int> Draws(uint32_t seed, int count)
{
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        // The unsigned product wraps at 32 bits, and the recurrence relies on that. From seed
        // 12345 the new seed is 2644521496; shifted right by 16 it is 40352, and the low 15 bits
        // give a first draw of 7584.
        seed = seed * 214013u + 2531011u;
        draws.push_back(int((seed >> 16) & 0x7fff));
    }
    return draws;
}

} // namespace

TEST_F(StatEvaluateTest, ValuesOfOneRow)
{
    // The formulas read row 0, where A is 4 and B is 2.5, so 2*A+B is 10.5 and A/B is 1.6.
    stattest::FillValues(Column('A'), {4, -8, 0});
    stattest::FillValues(Column('B'), {2.5});
    // Angles are in degrees. ASIN and ACOS take an argument beyond 1 or -1 as the limit itself, so
    // ACOS(-3) is 180. A negative base with exponent 1/3 gives the real cube root, -2 for -8. GINT
    // rounds down, -2.5 to -3, but ROUND(-2.5,0) is -2, where std::round would give -3. A>3 with A
    // at 4 gives 3, not a truth value of 1. 10^9 and COSH(201) are finite and still count as out
    // of the domain.
    const struct {
        const char *formula;
        double value;
    } cases[] = {
        {"2*A+B", 10.5},        {"A/B", 1.6},           {"SIN(30)", 0.5},
        {"ATAN(1)", 45},        {"COS(60)", 0.5},       {"ASIN(2)", 90},
        {"ACOS(-0.5)", 120},    {"ACOS(-3)", 180},      {"ACOS(0.5)", 60},
        {"GINT(-2.5)", -3},     {"GINT(2.5)", 2},       {"2^3", 8},
        {"(-8)^(1/3)", -2},     {"(-8)^(-1/3)", -0.5},  {"(-2)^3", -8},
        {"(-4)^0.5", kDomain},  {"10^9", kDomain},      {"0^-1", kDomain},
        {"5/0", kDomain},       {"LN(0)", -kDomain},    {"SQRT(-1)", -kDomain},
        {"FISHER(1)", kDomain}, {"COSH(201)", kDomain}, {"ROUND(A/3,2)", 1.33},
        {"ROUND(-2.5,0)", -2},  {"A>3", 3},             {"@", 1},
        {"ROW*2", 2},           {"NORMAL(0)", 0.5},     {"NORMQ(-1.96)", 0.975002104851780},
        {"NORMPDF(0)", 0.398942280385},                 {"ABS(A-10)", 6},
        // Results that are not finite are out of the domain.
        {"EXP(1000)", kDomain}, {"ROUND(A,400)", kDomain}, {"EXP(500)*EXP(500)", kDomain},
    };
    for (const auto &c : cases) {
        const double value = RowValue(c.formula);
        // Values this large are markers and must match exactly. Neighbouring doubles near 1e12 are
        // about 0.0001 apart, so a tolerance of 1e-7 would mean nothing there.
        if (std::fabs(c.value) >= 1e12)
            EXPECT_EQ(value, c.value) << c.formula;
        else
            EXPECT_NEAR(value, c.value, 1e-7) << c.formula;
    }
}

TEST_F(StatEvaluateTest, EmptyOperandsEmptyTheRow)
{
    stattest::FillValues(Column('A'), {1, 2});
    // Row 2 of A is empty. Taken as 0 it would give 1, but an empty operand makes the result
    // empty.
    const std::vector<double> values = Pass("A+1");
    EXPECT_EQ(First(values, 3), (std::vector<double>{2, 3, kEmpty}));
    EXPECT_EQ(Column('Z').Cell(2).frequency, 0);
}

TEST_F(StatEvaluateTest, FormulaThatDoesNotCompileKeepsCells)
{
    KZStatEvaluate evaluate(kPoint);
    evaluate.SetFormula(QStringLiteral("FOO(A)"));
    EXPECT_FALSE(evaluate.Compile().ok);
    KZStatCell cell;
    // A row may be evaluated even after a failed Compile; the special value tells the caller that
    // there is no result to put in the cell.
    EXPECT_EQ(evaluate.EvaluateRow(cell, *data, 0, 3).value, kzStatNoRowValue);
}

TEST_F(StatEvaluateTest, ColumnStatistics)
{
    stattest::FillValues(Column('A'), {5, 3, 3, 9});
    // Equal values share the better rank and the next rank is skipped: in rising order the two 3s
    // are both 1 and the 5 is 3. RANK counts from the largest value.
    EXPECT_EQ(First(Pass("RANKA(A)"), 5), (std::vector<double>{3, 1, 1, 4, kEmpty}));
    EXPECT_EQ(First(Pass("RANK(A)"), 4), (std::vector<double>{2, 3, 3, 1}));
    EXPECT_EQ(First(Pass("DEVIATION(A)"), 4), (std::vector<double>{0, -2, -2, 4}));
    const std::vector<double> z = Pass("ZSCORE(A)");
    // The mean is 5 and the squared deviations add up to 24, so dividing by the count of 4 gives a
    // standard deviation of the square root of 6. The value 9 lies 4 above the mean, a score of
    // about 1.633.
    EXPECT_NEAR(z[3], 4 / std::sqrt(6.0), 1e-12);
    const std::vector<double> s = Pass("STANDARDIZE(A,100,10)");
    EXPECT_NEAR(s[3], 100 + 40 / std::sqrt(6.0), 1e-9);
    EXPECT_EQ(First(Pass("SORTCOL(A)"), 5), (std::vector<double>{3, 3, 5, 9, kEmpty}));
    EXPECT_EQ(First(Pass("SORTCOLD(A)"), 5), (std::vector<double>{9, 5, 3, 3, kEmpty}));

    // Equal values: no standard deviation to divide by.
    stattest::FillValues(Column('B'), {2, 2});
    EXPECT_EQ(First(Pass("ZSCORE(B)"), 2), (std::vector<double>{kEmpty, kEmpty}));
    // A column function of an expression has no column.
    EXPECT_EQ(RowValue("RANKA(A+1)"), kEmpty);
}

TEST_F(StatEvaluateTest, MovingAverages)
{
    for (int row = 0; row < kzStatRows; ++row)
        Column('A').SetCell(row, row * row, 1);
    // The window is centred, so three values need one neighbour on each side, which rows 0 and 499
    // lack. On squares the average differs from the middle value: row 10 gives 302/3, not 100.
    const std::vector<double> three = Pass("MPA(A,3)");
    EXPECT_EQ(three[0], kEmpty);
    EXPECT_EQ(three[499], kEmpty);
    EXPECT_NEAR(three[10], (81 + 100 + 121) / 3.0, 1e-9);
    // An even window has no middle row, so the two outermost values count half: row 10 takes rows
    // 8 to 12, and (104 + 302) / 4 = 101.5. It reaches two rows each way, so rows 1 and 498 are
    // empty.
    const std::vector<double> four = Pass("MPA(A,4)");
    EXPECT_EQ(four[1], kEmpty);
    EXPECT_NEAR(four[10], ((64 + 144) / 2.0 + 81 + 100 + 121) / 4, 1e-9);
    EXPECT_EQ(four[498], kEmpty);
    // A gap in the window empties the row.
    Column('A').SetCell(20, kEmptyValue, 0);
    // Row 21 averages rows 20 to 22 and so meets the empty row 20; the two values left are not
    // averaged in its place.
    EXPECT_EQ(Pass("MPA(A,3)")[21], kEmpty);
}

TEST_F(StatEvaluateTest, Sequences)
{
    // The arguments are start, step and number of terms; rows after the last term are empty.
    EXPECT_EQ(First(Pass("INC(10,5,3)"), 4), (std::vector<double>{10, 15, 20, kEmpty}));
    EXPECT_EQ(First(Pass("FIBONACCI(1,1,10)"), 11),
              (std::vector<double>{1, 1, 2, 3, 5, 8, 13, 21, 34, 55, kEmpty}));
    EXPECT_EQ(First(Pass("TRIBONACCI(0,0,1,6)"), 6), (std::vector<double>{0, 0, 1, 1, 2, 4}));
    EXPECT_EQ(First(Pass("TRIANGULAR(4)"), 5), (std::vector<double>{1, 3, 6, 10, kEmpty}));
    // Past 1e9 the sequence shows nothing but goes on.
    const std::vector<double> big = Pass("FIBONACCI(600000000,600000000,4)");
    EXPECT_EQ(First(big, 4), (std::vector<double>{6e8, 6e8, kEmpty, kEmpty}));
    // Two sequences in one formula keep their own terms.
    EXPECT_EQ(First(Pass("FIBONACCI(1,1,5)+FIBONACCI(0,10,5)"), 5),
              (std::vector<double>{1, 11, 12, 23, 35}));
}

TEST_F(StatEvaluateTest, RandomDrawsFollowTheRecurrence)
{
    // RAND takes one draw for a row and divides it by 32767, the largest draw, so the first value
    // is 7584 / 32767, about 0.231.
    const std::vector<int> draws = Draws(12345, 8);
    const std::vector<double> rand = Pass("RAND(8)", 'Z', 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(rand[size_t(i)], draws[size_t(i)] / 32767.0) << i;

    // The RAND pass has moved the generator on, so it is seeded again to meet the same draws. The
    // first one gives 1 + 6 * 0.231 = 2.39, rounded down to 2.
    KZStatRandom::Global().Seed(12345);
    const std::vector<double> between = Pass("RANDBETWEEN(1,6,8)", 'Z', 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(between[size_t(i)], std::floor(1 + 6 * (draws[size_t(i)] / 32767.0))) << i;

    // The same seed repeats a pass exactly.
    KZStatRandom::Global().Seed(99);
    const std::vector<double> first = Pass("RANDBINOMIAL(10,0.3,500)+RANDGEOMETRIC(0.2,500)");
    KZStatRandom::Global().Seed(99);
    EXPECT_EQ(Pass("RANDBINOMIAL(10,0.3,500)+RANDGEOMETRIC(0.2,500)"), first);
}

TEST_F(StatEvaluateTest, DistributionMeansOver500Rows)
{
    // The means are the theoretical ones: 20 * 0.25 = 5 for the binomial and 20 * 10 / 50 = 4 for
    // the hypergeometric. The geometric and negative binomial count trials up to and including the
    // last success, so they give 1 / 0.25 = 4 and 5 / 0.5 = 10.
    const struct {
        const char *formula;
        double mean;
        double tolerance;
    } cases[] = {
        {"RAND(500)", 0.5, 0.05},
        {"RANDBETWEEN(1,6,500)", 3.5, 0.3},
        {"RANDBERNOULLI(0.3,500)", 0.3, 0.06},
        {"RANDBINOMIAL(20,0.25,500)", 5, 0.3},
        {"RANDHYPERGEOMETRIC(10,50,20,500)", 4, 0.3},
        {"RANDGEOMETRIC(0.25,500)", 4, 0.5},
        {"RANDNEGBINOMIAL(5,0.5,500)", 10, 0.6},
    };
    // The cases share one run of the generator, so adding or moving a case changes the draws of
    // those after it. With the fixed seed the outcome is the same on each run.
    for (const auto &c : cases) {
        const std::vector<double> values = Pass(c.formula);
        double sum = 0;
        for (double v : values)
            sum += v;
        EXPECT_NEAR(sum / 500, c.mean, c.tolerance) << c.formula;
    }
}

TEST_F(StatEvaluateTest, NormalDataHasTheExactMeanAndSD)
{
    const std::vector<double> values = Pass("RANDNORMAL(50,10,30)");
    double sum = 0, squares = 0;
    for (size_t i = 0; i < 30; ++i) {
        sum += values[i];
        squares += values[i] * values[i];
    }
    const double mean = sum / 30;
    // Rounding to two decimals moves a value by at most 0.005, and so the mean by no more than
    // that.
    EXPECT_NEAR(mean, 50, 0.005);
    // Each value is rounded to two decimals after the exact sums.
    EXPECT_NEAR(std::sqrt(squares / 30 - mean * mean), 10, 0.01);
    EXPECT_EQ(values[30], kEmpty);
    for (size_t i = 0; i < 30; ++i)
        EXPECT_EQ(std::round(values[i] * 100) / 100, values[i]);
}

TEST_F(StatEvaluateTest, ParametersOutOfRangeGiveEmptyRows)
{
    // A probability of 1.5 is above 1, and the first hypergeometric case wants 10 marked items in
    // a population of 5. These formulas compile, as Pass checks, so the ranges are tested during
    // evaluation.
    const char *formulas[] = {
        "RANDNEGBINOMIAL(3,0.5,10)", "RANDGEOMETRIC(0.0001,10)", "RANDBERNOULLI(1.5,10)",
        "RANDHYPERGEOMETRIC(10,5,2,10)",
        // A billion trials would draw for hours.
        "RANDBINOMIAL(1e9,0.5,10)",   "RANDHYPERGEOMETRIC(1e9,2e9,1e9,10)",
    };
    for (const char *formula : formulas)
        EXPECT_EQ(First(Pass(formula, 'Z', 10), 10), std::vector<double>(10, kEmpty)) << formula;
}

TEST_F(StatEvaluateTest, PercentilesAndStanines)
{
    std::vector<double> values;
    // Row i holds i + 1, so index 49 below is the value 50 and index 99 the largest.
    for (int i = 1; i <= 100; ++i)
        values.push_back(i);
    stattest::FillValues(Column('A'), values);
    const std::vector<double> p = Pass("PERCENTILE(A)");
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[99], 100);
    EXPECT_NEAR(p[49], 50, 1);
    const std::vector<double> d = Pass("DECILE(A)");
    EXPECT_NEAR(d[49], 5, 0.1);
    const std::vector<double> s = Pass("STANINE(A)");
    EXPECT_EQ(s[0], 1);
    EXPECT_EQ(s[49], 5);
    EXPECT_EQ(s[99], 9);
}

TEST_F(StatEvaluateTest, SortReordersEveryColumn)
{
    // B is ten times A and has the number as a word, so the checks below show whether the cells of
    // B, text included, moved together with those of A.
    stattest::FillValues(Column('A'), {5, 3, 9, 1});
    Column('B').SetCell(0, 50, 1, QStringLiteral("five"));
    Column('B').SetCell(1, 30, 1, QStringLiteral("three"));
    Column('B').SetCell(2, 90, 1, QStringLiteral("nine"));
    Column('B').SetCell(3, 10, 1, QStringLiteral("one"));
    // Here the effect on the data set matters, so the values returned by the pass are not used.
    Pass("SORT(A)", 'C');
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(Column('A').Cell(row).value, (std::vector<double>{1, 3, 5, 9})[size_t(row)]);
        EXPECT_EQ(Column('B').Cell(row).value, Column('A').Cell(row).value * 10);
    }
    EXPECT_EQ(Column('B').Cell(0).text, QStringLiteral("one"));

    Pass("SORTD(A)", 'C');
    EXPECT_EQ(Column('A').Cell(0).value, 9);
    EXPECT_EQ(Column('B').Cell(3).text, QStringLiteral("one"));
    // Empty rows stay below the values in falling order too.
    EXPECT_EQ(Column('A').Cell(4).value, kEmpty);
}

TEST_F(StatEvaluateTest, TablesWriteRight)
{
    stattest::FillValues(Column('A'), {2, 1, 2, 2, 5});
    // The distinct values 1, 2 and 5 occur 1, 3 and 1 times. They go to the target column and the
    // frequencies to the column on its right; the cumulative form adds 1, 4 and 5 in a third
    // column.
    EXPECT_EQ(First(Pass("FREQTABLE(A)", 'C'), 4), (std::vector<double>{1, 2, 5, kEmpty}));
    EXPECT_EQ(Column('D').ColumnType(), kzColumnFrequency);
    EXPECT_EQ(Column('D').Cell(1).value, 3);
    EXPECT_EQ(Column('D').Cell(3).value, kEmpty);

    Pass("CUMFREQTABLE(A)", 'C');
    EXPECT_EQ(Column('E').Cell(0).value, 1);
    EXPECT_EQ(Column('E').Cell(1).value, 4);
    EXPECT_EQ(Column('E').Cell(2).value, 5);
    EXPECT_EQ(Column('E').Cell(3).value, kEmpty);

    // Y has no two columns to its right: the table alone.
    Column('Z').Clear();
    EXPECT_EQ(First(Pass("CUMFREQTABLE(A)", 'Y'), 2), (std::vector<double>{1, 2}));
    // Z could take the frequencies but stays empty: without room for both extra columns, neither
    // is written.
    EXPECT_EQ(Column('Z').Cell(0).value, kEmpty);
}

TEST_F(StatEvaluateTest, Grouping)
{
    std::vector<double> values;
    for (int i = 0; i < 40; ++i)
        values.push_back(i * 2.5);
    stattest::FillValues(Column('A'), values);
    const std::vector<double> implicitGroups = Pass("GROUP(A)", 'C');
    // Leaving out the second argument is the same as giving 10.
    EXPECT_EQ(Pass("GROUP(A,10)", 'C'), implicitGroups);
    const std::vector<double> fiveGroups = Pass("GROUP(A,5)", 'C');
    auto classes = [](const std::vector<double> &v) {
        return std::count_if(v.begin(), v.end(), [](double x) { return x != kEmpty; });
    };
    // A 5 gives fewer classes than 10, so the argument is a wanted number of classes; as a class
    // width it would give more.
    EXPECT_LT(classes(fiveGroups), classes(implicitGroups));
    EXPECT_EQ(Column('C').ColumnType(), kzColumnGroup);
    EXPECT_EQ(Column('D').ColumnType(), kzColumnFrequency);
    double counted = 0;
    for (int row = 0; row < classes(fiveGroups); ++row)
        counted += Column('D').Cell(row).value;
    // The frequencies add up to the number of values, so a value on a class boundary is neither
    // lost nor counted twice.
    EXPECT_EQ(counted, 40);

    // No classes: empty rows and the kind kept.
    Column('E').SetColumnType(kzColumnData);
    EXPECT_EQ(First(Pass("GROUPW(A,0)", 'E'), 3), std::vector<double>(3, kEmpty));
    EXPECT_EQ(Column('E').ColumnType(), kzColumnData);
}

TEST_F(StatEvaluateTest, GroupsTypedAsLabels)
{
    stattest::FillValues(Column('A'), {1, 12, 15, 25, 40});
    Column('C').SetCell(0, kEmptyValue, 1, QStringLiteral("0-10"));
    Column('C').SetCell(1, kEmptyValue, 1, QStringLiteral("10-20"));
    Column('C').SetCell(2, kEmptyValue, 1, QStringLiteral("20-30"));
    // The labels are read from the target column and replaced there: "10-20" becomes the value 10
    // with the text "20". The values 12 and 15 fall in that class, while 40 fits none of the
    // three.
    const std::vector<double> lower = Pass("GROUPE(A)", 'C');
    EXPECT_EQ(First(lower, 3), (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(Column('C').Cell(1).text, QStringLiteral("20"));
    EXPECT_EQ(Column('D').Cell(0).value, 1);
    EXPECT_EQ(Column('D').Cell(1).value, 2);
    EXPECT_EQ(Column('D').Cell(2).value, 1);
    // The value outside every class is counted as "Other".
    EXPECT_EQ(Column('C').Cell(3).text, QStringLiteral("Other"));
    EXPECT_EQ(Column('D').Cell(3).value, 1);
}

TEST(KZStatGroupLabel, SplitsAtTheFirstInnerDash)
{
    // A dash in first place is a sign, so "-5-5" splits at the second dash and "-5" does not
    // split. Blanks at the ends of the label are dropped, but those around the dash stay in the
    // parts. Without an inner dash the whole text is the lower part.
    const struct {
        const char *text;
        const char *lower;
        const char *upper;
    } cases[] = {
        {"10-20", "10", "20"}, {"-5-5", "-5", "5"}, {" 3 - 4 ", "3 ", " 4"},
        {"-5", "-5", ""},      {"7", "7", ""},      {"", "", ""},
    };
    for (const auto &c : cases) {
        const KZGroupLabelParts parts = SplitGroupLabel(QString::fromLatin1(c.text));
        EXPECT_EQ(parts.lower.toStdString(), c.lower) << c.text;
        EXPECT_EQ(parts.upper.toStdString(), c.upper) << c.text;
    }
}
