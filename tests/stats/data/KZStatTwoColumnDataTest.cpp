/*
 * Fits regressions to pairs of columns and checks the coefficients, status and pair count of the
 * result. Tests write x and y into two columns of one data object, which the pairing object reads
 * anew at each fit, and then ask for a kind of regression. The pairing object keeps its latest
 * result, and fitted values are computed from that, so the order of fits matters. Failed fits are
 * checked as closely as good ones, because their status and kept coefficients are part of the
 * contract.
 */
#include "stats/data/KZStatTwoColumnData.h"
#include "stats/data/KZStatData.h"
#include "tests/stats/data/ReferenceValues.h"
#include "tests/stats/data/StatTestSupport.h"

#include <cmath>
#include <memory>

namespace {

using stattest::Close;

// Column indexes in the data object, passed on to PairAndRegress.
constexpr int kX = 0;
constexpr int kY = 1;

class KZStatTwoColumnDataTest : public stattest::ConventionsTest
{
protected:
    KZStatTwoColumnDataTest() { m_pairs->SetData(*m_data); }

    // Clears both columns first, since rows left from a longer earlier set would still count as
    // pairs. The shared row number is what ties an x to its y, and both cells get the same
    // frequency.
    void SetWeighted(const std::vector<reference::Pair> &pairs)
    {
        m_data->Column(kX).Clear();
        m_data->Column(kY).Clear();
        int row = 0;
        for (const reference::Pair &p : pairs) {
            m_data->Column(kX).SetCell(row, p.x, p.frequency);
            m_data->Column(kY).SetCell(row, p.y, p.frequency);
            ++row;
        }
    }
    using Pairs = std::vector<std::pair<double, double>>;
    void SetPairs(const Pairs &pairs)
    {
        std::vector<reference::Pair> weighted;
        for (const auto &[x, y] : pairs)
            weighted.push_back({x, y, 1});
        SetWeighted(weighted);
    }
    KZRegressionResult Fit(int kind) { return m_pairs->PairAndRegress(kX, kY, kind); }

    // The pairing object works on this data for the whole test, so the data is declared first and
    // destroyed last.
    std::unique_ptr<KZStatData> m_data = std::make_unique<KZStatData>();
    std::unique_ptr<KZStatTwoColumnData> m_pairs = std::make_unique<KZStatTwoColumnData>();
};

TEST_F(KZStatTwoColumnDataTest, EachFitMatchesThePolynomialFitOfItsTransformedPairs)
{
    for (const reference::Fit &fit : reference::kFits) {
        SCOPED_TRACE(fit.name);
        SetWeighted(fit.pairs);
        const KZRegressionResult r = Fit(fit.kind);
        // A successful fit returns its own kind as the status; other values tell why it failed.
        EXPECT_EQ(r.Status, fit.kind);
        // The quadratic gets ten times the tolerance of the other kinds. The bounds are relative
        // for references above 1 in size and absolute below that.
        const double scale = fit.kind == kzRegressionQuadratic ? 1e-8 : 1e-9;
        EXPECT_NEAR(r.A, fit.a, scale * std::max(1.0, std::fabs(fit.a)));
        EXPECT_NEAR(r.B, fit.b, scale * std::max(1.0, std::fabs(fit.b)));
        EXPECT_NEAR(r.Third, fit.third, scale * std::max(1.0, std::fabs(fit.third)));
        if (fit.kind != kzRegressionQuadratic) {
            EXPECT_TRUE(Close(r.Covariance, fit.covariance));
            EXPECT_NEAR(r.SumOfProducts, fit.sumOfProducts,
                        1e-12 * std::max(1.0, std::fabs(fit.sumOfProducts)));
        }
        EXPECT_FALSE(r.Unmatched);
        // The pair count is a count of observations, so a row of frequency 3 adds 3.
        int64_t n = 0;
        for (const reference::Pair &p : fit.pairs)
            n += p.frequency;
        EXPECT_EQ(r.PairCount, n);
        EXPECT_EQ(m_pairs->KeptResult().A, r.A);
    }
}

TEST_F(KZStatTwoColumnDataTest, TheMedianLineTakesItsThirdsObservationByObservation)
{
    SetWeighted(reference::kMedianLine.pairs);
    const KZRegressionResult r = Fit(kzRegressionMedianLine);
    EXPECT_EQ(r.Status, kzRegressionMedianLine);
    EXPECT_TRUE(Close(r.B, reference::kMedianLine.b));
    EXPECT_TRUE(Close(r.A, reference::kMedianLine.a));

    // A full column of heavy pairs stays inside the tables.
    m_data->Column(kX).Clear();
    m_data->Column(kY).Clear();
    // Fills every row with frequency 1000. The points lie on y = 3x + 1, so the slope is 3 and the
    // intercept 1 however the observations fall into thirds.
    for (int row = 0; row < kzStatRows; ++row) {
        m_data->Column(kX).SetCell(row, row, 1000);
        m_data->Column(kY).SetCell(row, 3 * row + 1, 1000);
    }
    const KZRegressionResult heavy = Fit(kzRegressionMedianLine);
    EXPECT_EQ(heavy.Status, kzRegressionMedianLine);
    EXPECT_NEAR(heavy.B, 3, 1e-12);
    EXPECT_NEAR(heavy.A, 1, 1e-9);
}

TEST_F(KZStatTwoColumnDataTest, PairsAreRowsWhereBothCellsCount)
{
    SetPairs({{1, 2}, {2, 4}, {3, 6}});
    m_data->Column(kX).SetCell(3, 10, 1); // x without y
    m_data->Column(kX).SetCell(4, 5, 2);  // weights 2 and 3 count 3 times
    m_data->Column(kY).SetCell(4, 10, 3);
    // Rows 0 to 2 give three observations and row 4 gives three more, making 6. Row 3 has no y, so
    // it is left out of the count and sets Unmatched.
    const KZRegressionResult r = Fit(kzRegressionLinear);
    EXPECT_EQ(r.Status, kzRegressionLinear);
    EXPECT_TRUE(r.Unmatched);
    EXPECT_EQ(r.PairCount, 6);
    EXPECT_TRUE(Close(r.A, 0));
    EXPECT_TRUE(Close(r.B, 2));
    EXPECT_TRUE(Close(r.Third, 1));
    // The working copy holds the larger of the two weights, not the 2 stored with x.
    EXPECT_EQ(m_pairs->WorkX().Cell(4).frequency, 3);
}

TEST_F(KZStatTwoColumnDataTest, FitsThatCannotRunReportWhyAndKeepTheirCoefficients)
{
    struct Case
    {
        const char *what;
        Pairs pairs;
        int kind;
        int status;
    };
    // Too little data is reported differently by kind: a single pair is kzRegressionOnePair for a
    // line but kzRegressionTooFewPairs for a quadratic. Enough pairs can still be impossible to
    // fit: a quadratic needs three distinct x values, a line two. Power fits take logarithms of x
    // and y, exponential fits of y and logarithmic fits of x, so those values must be positive,
    // and a reciprocal fit cannot use x = 0.
    const Case cases[] = {
        {"no pairs", {}, kzRegressionLinear, kzRegressionNoPairs},
        {"one pair", {{1, 2}}, kzRegressionLinear, kzRegressionOnePair},
        {"one pair, power", {{1, 2}}, kzRegressionPower, kzRegressionOnePair},
        {"one pair, quadratic", {{1, 2}}, kzRegressionQuadratic, kzRegressionTooFewPairs},
        {"two pairs, quadratic", {{1, 2}, {2, 5}}, kzRegressionQuadratic, kzRegressionTooFewPairs},
        {"no pairs, quadratic", {}, kzRegressionQuadratic, kzRegressionNoPairs},
        {"two x, quadratic",
         {{1, 2}, {1, 3}, {2, 5}},
         kzRegressionQuadratic,
         kzRegressionImpossible},
        {"equal x", {{4, 1}, {4, 2}, {4, 3}}, kzRegressionLinear, kzRegressionImpossible},
        {"x of 0, reciprocal",
         {{0, 1}, {1, 2}, {2, 3}},
         kzRegressionReciprocal,
         kzRegressionImpossible},
        {"negative x, power", {{-1, 1}, {1, 2}, {2, 3}}, kzRegressionPower, kzRegressionImpossible},
        {"zero y, power", {{1, 0}, {2, 2}, {3, 3}}, kzRegressionPower, kzRegressionImpossible},
        {"negative y, exponential",
         {{1, -1}, {2, 2}, {3, 3}},
         kzRegressionExponential,
         kzRegressionImpossible},
        {"zero x, logarithmic",
         {{0, 1}, {2, 2}, {3, 3}},
         kzRegressionLogarithmic,
         kzRegressionImpossible},
        {"two pairs, median line",
         {{1, 2}, {2, 5}},
         kzRegressionMedianLine,
         kzRegressionTooFewPairs},
        {"one pair, median line", {{1, 2}}, kzRegressionMedianLine, kzRegressionOnePair},
        {"equal x, median line",
         {{5, 1}, {5, 2}, {5, 3}, {5, 4}},
         kzRegressionMedianLine,
         kzRegressionImpossible},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A good quadratic fit comes first, so that there are known coefficients for the failing
        // fit to keep.
        SetPairs({{1, 3}, {2, 5}, {4, 9}, {5, 11.5}});
        const KZRegressionResult before = Fit(kzRegressionQuadratic);
        ASSERT_EQ(before.Status, kzRegressionQuadratic);
        SetPairs(c.pairs);
        const KZRegressionResult r = Fit(c.kind);
        EXPECT_EQ(r.Status, c.status);
        EXPECT_EQ(r.A, before.A);
        EXPECT_EQ(r.B, before.B);
        EXPECT_FALSE(std::isnan(r.A) || std::isnan(r.B) || std::isnan(r.Third));
        // The kept coefficients must not be used for fitted values. This holds for the quadratic
        // cases too, although a quadratic fit succeeded just before.
        EXPECT_EQ(m_pairs->FittedValueAt(KZStatCell{2, 1, QString()}, c.kind).value, kEmptyValue);
    }
}

TEST_F(KZStatTwoColumnDataTest, AllYEqualGivesNoCorrelation)
{
    SetPairs({{1, 5}, {2, 5}, {3, 5}});
    const KZRegressionResult r = Fit(kzRegressionLinear);
    EXPECT_EQ(r.Status, kzRegressionLinear);
    // With no spread in y the correlation would be 0 / 0; it has to come out as 0 and not as NaN.
    EXPECT_EQ(r.Third, 0);
    EXPECT_EQ(r.B, 0);
    EXPECT_EQ(r.A, 5);
}

TEST_F(KZStatTwoColumnDataTest, TheExponentialFitRecoversItsModel)
{
    // The points follow y = e^x. The logarithms of y are 0, 1, 2, a line with intercept 0, so A =
    // 1 shows that the intercept is turned back with exp.
    SetPairs({{0, 1}, {1, std::exp(1.0)}, {2, std::exp(2.0)}});
    const KZRegressionResult r = Fit(kzRegressionExponential);
    EXPECT_EQ(r.Status, kzRegressionExponential);
    EXPECT_TRUE(Close(r.A, 1));
    EXPECT_TRUE(Close(r.B, 1));
}

TEST_F(KZStatTwoColumnDataTest, FittedValuesComeFromTheKeptFitOfThatKind)
{
    struct Case
    {
        int kind;
        double x;
        double expected;
    };
    // These points lie on y = 2x + 1, so x = 4 gives 9. Asking for kind 2 while a linear fit is
    // kept gives an empty cell, as does an empty x.
    SetPairs({{1, 3}, {2, 5}, {3, 7}});
    ASSERT_EQ(Fit(kzRegressionLinear).Status, kzRegressionLinear);
    EXPECT_TRUE(Close(m_pairs->FittedValueAt(KZStatCell{4, 1, QString()}, 1).value, 9));
    EXPECT_EQ(m_pairs->FittedValueAt(KZStatCell{4, 1, QString()}, 2).value, kEmptyValue);
    EXPECT_EQ(m_pairs->FittedValueAt(KZStatCell{kEmptyValue, 1, QString()}, 1).frequency, 0);

    SetPairs({{1, 3}, {2, 2}, {4, 1.5}});
    ASSERT_EQ(Fit(kzRegressionReciprocal).Status, kzRegressionReciprocal);
    // Zero has no reciprocal, so the cell comes back empty with frequency 0 instead of holding an
    // infinity.
    const KZStatCell atZero = m_pairs->FittedValueAt(KZStatCell{0, 1, QString()}, 7);
    EXPECT_EQ(atZero.value, kEmptyValue);
    EXPECT_EQ(atZero.frequency, 0);
    const KZStatCell atTwo = m_pairs->FittedValueAt(KZStatCell{2, 1, QString()}, 7);
    EXPECT_EQ(atTwo.frequency, 1);
    EXPECT_TRUE(Close(atTwo.value, m_pairs->KeptResult().A + m_pairs->KeptResult().B / 2));

    // The points follow the square root of x, so 16 gives 4, while a negative x has no fitted
    // value.
    SetPairs({{1, 1}, {4, 2}, {9, 3}});
    ASSERT_EQ(Fit(kzRegressionPower).Status, kzRegressionPower);
    EXPECT_EQ(m_pairs->FittedValueAt(KZStatCell{-2, 1, QString()}, 3).value, kEmptyValue);
    EXPECT_TRUE(Close(m_pairs->FittedValueAt(KZStatCell{16, 1, QString()}, 3).value, 4));
}

TEST_F(KZStatTwoColumnDataTest, AKindOutsideTheSevenFitsNothing)
{
    SetPairs({{1, 3}, {2, 5}, {3, 7}});
    // Pairing happens even for an unknown kind: the status is 0, yet the three pairs are counted.
    const KZRegressionResult r = Fit(9);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.PairCount, 3);
    // Nothing was written to column 30, so there are no pairs, and the count from the fit before
    // must not linger.
    const KZRegressionResult none = m_pairs->PairAndRegress(30, kY, kzRegressionLinear);
    EXPECT_EQ(none.Status, kzRegressionNoPairs);
}

} // namespace
