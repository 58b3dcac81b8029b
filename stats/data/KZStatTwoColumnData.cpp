/*
 * Pairs two columns of a data set row by row, fits one of seven regression models to the pairs,
 * and uses the fit for predictions, residuals and generated samples. PairAndRegress copies the
 * paired rows into work columns, runs the fit for the requested kind and keeps a copy of the
 * result, which the prediction methods then read. The logarithmic, power, exponential and
 * reciprocal fits transform the work columns and share the linear fit. Work columns are scratch
 * space overwritten by each operation, so values needed later must be copied out first.
 */
#include "stats/data/KZStatTwoColumnData.h"

#include "core/KZNormalDistribution.h"
#include "stats/data/KZStatData.h"
#include "stats/data/KZStatEvaluate.h"
#include "stats/data/KZStatRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace {

// Decides whether a cell takes part in a fit; pairing and the row checks of the fits all rest on
// this test.
bool Counts(const KZStatCell &cell)
{
    return StatWeight(cell) > 0;
}

// Solves the 3 by 3 system m p = v by elimination with partial pivoting; false when singular.
bool Solve3(std::array<std::array<double, 4>, 3> m, std::array<double, 3> &p)
{
    // The matrix arrives by value, so elimination can overwrite it without touching the caller's;
    // column 3 holds the right-hand side v.
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 3; ++row) {
            // Taking the largest remaining entry as pivot keeps the factors at or below 1 in
            // magnitude, which limits the growth of rounding errors.
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col]))
                pivot = row;
        }
        // Only an exact zero is caught here; a nearly singular system still yields numbers, so
        // RegressQuadratic also counts distinct x values.
        if (m[pivot][col] == 0)
            return false;
        std::swap(m[col], m[pivot]);
        for (int row = col + 1; row < 3; ++row) {
            const double factor = m[row][col] / m[col][col];
            for (int k = col; k < 4; ++k)
                m[row][k] -= factor * m[col][k];
        }
    }
    // Back substitution runs from the last row up, because each unknown needs the ones after it:
    // p[2] first, then p[1], then p[0].
    for (int row = 2; row >= 0; --row) {
        double sum = m[row][3];
        for (int k = row + 1; k < 3; ++k)
            sum -= m[row][k] * p[k];
        p[row] = sum / m[row][row];
    }
    return true;
}

} // namespace

// Pairs the columns, fits the model and returns the result. The fit pointers are reset first
// because a previous transformed fit may have left them on other work columns.
KZRegressionResult KZStatTwoColumnData::PairAndRegress(int xColumn, int yColumn, int kind)
{
    m_xColumnIndex = xColumn;
    m_yColumnIndex = yColumn;
    m_fitX = &m_workX;
    m_fitY = &m_workY;
    m_result.Unmatched = false;
    const bool valid = m_dataSet && xColumn >= 0 && xColumn < kzStatColumnCount && yColumn >= 0 &&
                       yColumn < kzStatColumnCount;
    int64_t sum = 0;
    for (int row = 0; row < kzStatRows; ++row) {
        const KZStatCell none;
        const KZStatCell &x = valid ? m_dataSet->Column(xColumn).Cell(row) : none;
        const KZStatCell &y = valid ? m_dataSet->Column(yColumn).Cell(row) : none;
        if (Counts(x) && Counts(y)) {
            // A pair carries the larger of its two frequencies, so 2 and 5 give a pair counted 5
            // times in both work columns and their totals stay equal.
            const int32_t f = std::max(x.frequency, y.frequency);
            m_workX.SetCell(row, x.value, f, x.text);
            m_workY.SetCell(row, y.value, f, y.text);
            sum += f;
        } else {
            // A row with only one usable side is dropped from the fit but reported through
            // Unmatched; a row with neither side usable is dropped silently.
            if (Counts(x) || Counts(y))
                m_result.Unmatched = true;
            m_workX.SetCell(row, kEmptyValue, 0);
            m_workY.SetCell(row, kEmptyValue, 0);
        }
    }
    m_result.PairCount = sum;

    switch (kind) {
    case kzRegressionLinear:
        // RegressLinear doesn't set the kind itself, since FitTransformed calls it under other
        // kinds.
        m_result.Status = kzRegressionLinear;
        RegressLinear();
        break;
    case kzRegressionQuadratic:
        RegressQuadratic();
        break;
    case kzRegressionPower:
        RegressPower();
        break;
    case kzRegressionExponential:
        RegressExponential();
        break;
    case kzRegressionLogarithmic:
        RegressLogarithmic();
        break;
    case kzRegressionMedianLine:
        MedianMedianLine();
        break;
    case kzRegressionReciprocal:
        RegressReciprocal();
        break;
    default:
        break;
    }
    // Predictions read this copy. GenerateBivariateData overwrites m_result while it searches, but
    // leaves the kept fit alone.
    m_keptResult = m_result;
    return m_result;
}

// Fits a least-squares line to whatever columns m_fitX and m_fitY point at, raw or transformed. On
// success Status keeps the kind set by the caller; an early return replaces it and leaves the
// coefficients as they were.
void KZStatTwoColumnData::RegressLinear()
{
    KZStatColumn &X = *m_fitX, &Y = *m_fitY;
    X.Recalculate();
    Y.Recalculate();
    const KZStatResults &x = X.Results(), &y = Y.Results();
    if (x.TotalFrequency != y.TotalFrequency) {
        m_result.Status = kzRegressionUnequalTotals;
        return;
    }
    if (x.TotalFrequency < 2) {
        m_result.Status = x.TotalFrequency == 1 ? kzRegressionOnePair : kzRegressionNoPairs;
        return;
    }
    // With all x equal the line would be vertical and the slope below would divide by zero.
    if (x.PopulationVariance == 0) {
        m_result.Status = kzRegressionImpossible;
        return;
    }
    // The covariance from deviations, which keeps its digits for values near 1e9.
    double products = 0, deviations = 0;
    for (int row = 0; row < kzStatRows; ++row) {
        const KZStatCell &cx = X.Cell(row), &cy = Y.Cell(row);
        if (Counts(cx) && Counts(cy)) {
            products += cx.value * cy.value * cx.frequency;
            deviations += cx.frequency * (cx.value - x.Mean) * (cy.value - y.Mean);
        } else if (Counts(cx) != Counts(cy)) {
            // An unpaired row changes the status but doesn't stop the fit, so coefficients are
            // still produced; FitTransformed and KeptFitIs therefore accept this status too.
            m_result.Status = kzRegressionUnpairedRow;
        }
    }
    const double covariance = deviations / double(x.TotalFrequency);
    m_result.Covariance = covariance;
    m_result.SumOfProducts = products;
    // Third holds the correlation here. A constant y would give 0 / 0, so it becomes 0, and the
    // clamp removes rounding that strays just past 1 or -1.
    m_result.Third = y.PopulationSD == 0
                         ? 0
                         : std::clamp(covariance / (x.PopulationSD * y.PopulationSD), -1.0, 1.0);
    // For x = 1, 2, 3 and y = 2, 4, 6 the covariance is 4/3 and the variance of x is 2/3, so B = 2
    // and A = 4 - 2 * 2 = 0.
    m_result.B = covariance / x.PopulationVariance;
    m_result.A = y.Mean - m_result.B * x.Mean;
}

// Fits y = A + B x + Third x^2, so Third is a coefficient here and not a correlation. It reads the
// work columns directly instead of the fit pointers.
void KZStatTwoColumnData::RegressQuadratic()
{
    m_result.Status = kzRegressionQuadratic;
    m_workX.Recalculate();
    m_workY.Recalculate();
    const KZStatResults &x = m_workX.Results(), &y = m_workY.Results();
    if (x.TotalFrequency != y.TotalFrequency) {
        m_result.Status = kzRegressionUnequalTotals;
        return;
    }
    if (x.TotalFrequency < 3) {
        m_result.Status = x.TotalFrequency == 0 ? kzRegressionNoPairs : kzRegressionTooFewPairs;
        return;
    }
    // The normal equations in x centred and scaled, solved directly: no sum needs to be
    // non-zero and the powers of large x keep their digits.
    std::array<std::array<double, 4>, 3> normal{};
    // Three observations aren't enough if they share x values: a parabola needs three different x,
    // and rounding could hide the singular matrix from Solve3.
    std::set<double> distinct;
    const double mx = x.Mean, sx = x.PopulationSD;
    for (int row = 0; row < kzStatRows; ++row) {
        const KZStatCell &cx = m_workX.Cell(row), &cy = m_workY.Cell(row);
        if (Counts(cx) != Counts(cy))
            m_result.Status = kzRegressionUnpairedRow;
        if (!Counts(cx) || !Counts(cy))
            continue;
        distinct.insert(cx.value);
        // When sx is 0 every z is 0, the matrix is singular and the method returns before the
        // divisions by sx below.
        const double z = sx > 0 ? (cx.value - mx) / sx : 0;
        const double powers[3] = {1, z, z * z};
        for (int i = 0; i < 3; ++i) {
            // A row with z = 2 and frequency 3 adds 3 * 2 * 4 = 24 to normal[1][2]; its y goes
            // into column 3, the right-hand side.
            for (int j = 0; j < 3; ++j)
                normal[i][j] += cx.frequency * powers[i] * powers[j];
            normal[i][3] += cx.frequency * powers[i] * cy.value;
        }
    }
    std::array<double, 3> p{};
    if (distinct.size() < 3 || !Solve3(normal, p)) {
        m_result.Status = kzRegressionImpossible;
        return;
    }
    // y = p0 + p1 z + p2 z^2 with z = (x - mx) / sx, back in powers of x.
    const double c = p[2] / (sx * sx);
    m_result.Third = c;
    m_result.B = p[1] / sx - 2 * c * mx;
    m_result.A = p[0] - p[1] * mx / sx + c * mx * mx;
}

// Straightens a curve by transforming one or both axes and fits a line to the outcome. Returns
// true when RegressLinear has set the coefficients, so that callers convert A back only when it is
// fresh.
bool KZStatTwoColumnData::FitTransformed(int kind, Transform tx, Transform ty)
{
    m_result.Status = kind;
    auto defined = [](Transform t, double v) {
        return t == Unchanged || (t == Logarithm && v > 0) || (t == Reciprocal && v != 0);
    };
    // There is no case for Unchanged, which would end up as 1 / v; the tests on tx and ty below
    // keep it from getting here.
    auto apply = [](Transform t, double v) { return t == Logarithm ? std::log(v) : 1 / v; };
    // All rows are checked before any is transformed: a single counted value outside the domain,
    // such as x = 0 for a logarithm, makes the whole fit impossible.
    for (int row = 0; row < kzStatRows; ++row) {
        const KZStatCell &cx = m_workX.Cell(row), &cy = m_workY.Cell(row);
        if ((Counts(cx) && !defined(tx, cx.value)) || (Counts(cy) && !defined(ty, cy.value))) {
            m_result.Status = kzRegressionImpossible;
            return false;
        }
    }
    auto transform = [&](const KZStatColumn &from, KZStatColumn &to, Transform t) {
        for (int row = 0; row < kzStatRows; ++row) {
            const KZStatCell &cell = from.Cell(row);
            if (Counts(cell))
                to.SetCell(row, apply(t, cell.value), cell.frequency);
            else
                to.SetCell(row, kEmptyValue, 0);
        }
    };
    // The two axes use separate target columns because the power fit transforms both at once, and
    // an unchanged axis keeps pointing at its original work column.
    if (tx != Unchanged) {
        transform(m_workX, m_workAux, tx);
        m_fitX = &m_workAux;
    }
    if (ty != Unchanged) {
        transform(m_workY, m_workLnY, ty);
        m_fitY = &m_workLnY;
    }
    RegressLinear();
    return m_result.Status == kind || m_result.Status == kzRegressionUnpairedRow;
}

// y = a x^b becomes ln y = ln a + b ln x. The slope is already b, while the intercept is ln a and
// must go through exp.
void KZStatTwoColumnData::RegressPower()
{
    if (FitTransformed(kzRegressionPower, Logarithm, Logarithm))
        m_result.A = std::exp(m_result.A);
}

// y = a e^(b x) becomes ln y = ln a + b x, so only y is transformed and again only the intercept
// needs converting.
void KZStatTwoColumnData::RegressExponential()
{
    if (FitTransformed(kzRegressionExponential, Unchanged, Logarithm))
        m_result.A = std::exp(m_result.A);
}

// Only x is transformed, so A and B already belong to y = A + B ln x and the return value isn't
// needed.
void KZStatTwoColumnData::RegressLogarithmic()
{
    FitTransformed(kzRegressionLogarithmic, Logarithm, Unchanged);
}

// Fits y = A + B / x as a line in 1 / x, which needs no conversion of the coefficients.
void KZStatTwoColumnData::RegressReciprocal()
{
    FitTransformed(kzRegressionReciprocal, Reciprocal, Unchanged);
}

// The y values of the given number of observations with the lowest (or highest) x, taken
// observation by observation, so that a weighted pair may be split between the thirds.
void KZStatTwoColumnData::FillOuterThird(bool lowest, int64_t observations)
{
    // The entries fill slots from 0 upwards, so leftovers from an earlier use would otherwise be
    // counted in the median.
    m_workAux.Clear();
    const KZStatSortedTable &sorted = m_workX.Sorted();
    int64_t remaining = observations;
    int slot = 0;
    for (int i = 0; i < kzStatRows && remaining > 0; ++i) {
        const KZStatSortedEntry &entry = sorted[lowest ? i : kzStatRows - 1 - i];
        if (entry.frequency <= 0)
            continue;
        // Asked for 4 observations from entries weighing 2 and 3, this takes 2 of the first and 2
        // of the second.
        const int32_t take = int32_t(std::min<int64_t>(entry.frequency, remaining));
        m_workAux.SetCell(slot++, m_workY.Cell(entry.row).value, take);
        remaining -= take;
    }
    // The caller reads the median from Results, which must reflect the cells just written.
    m_workAux.Recalculate();
}

// Fits a line from medians: the slope joins the medians of the lowest and highest thirds by x, and
// the intercept is the median of what remains of y. Extreme values therefore pull on it less than
// on a least-squares line.
void KZStatTwoColumnData::MedianMedianLine()
{
    m_workX.Recalculate();
    m_workY.Recalculate();
    m_result.Status = kzRegressionMedianLine;
    const KZStatResults &x = m_workX.Results(), &y = m_workY.Results();
    const int64_t n = x.TotalFrequency;
    if (n != y.TotalFrequency) {
        m_result.Status = kzRegressionUnequalTotals;
        return;
    }
    if (n < 3) {
        m_result.Status = n == 0   ? kzRegressionNoPairs
                          : n == 1 ? kzRegressionOnePair
                                   : kzRegressionTooFewPairs;
        return;
    }
    // Equal outer medians of x leave no horizontal distance to divide by, even if the x values
    // themselves differ.
    if (x.UpperThirdMedian == x.LowerThirdMedian) {
        m_result.Status = kzRegressionImpossible;
        return;
    }
    // Integer division sizes both outer groups alike: 10 observations give 3 and 3, with 4 left in
    // the middle.
    const int64_t third = n / 3;
    FillOuterThird(true, third);
    // The median is copied before the next FillOuterThird call, which reuses m_workAux.
    const double lowerY = m_workAux.Results().Median;
    FillOuterThird(false, third);
    const double upperY = m_workAux.Results().Median;
    const double b = (upperY - lowerY) / (x.UpperThirdMedian - x.LowerThirdMedian);
    m_result.B = b;

    for (int row = 0; row < kzStatRows; ++row) {
        const KZStatCell &cx = m_workX.Cell(row), &cy = m_workY.Cell(row);
        // An empty x has no remainder, and the arithmetic must not run on kEmptyValue as if it
        // were data.
        if (!IsStatNumber(cx.value))
            m_workAux.SetCell(row, kEmptyValue, cy.frequency);
        else
            m_workAux.SetCell(row, cy.value - b * cx.value, cy.frequency);
        if (Counts(cx) != Counts(cy))
            m_result.Status = kzRegressionUnpairedRow;
    }
    // The column now holds y - b x with the frequencies of y, so its weighted median is the
    // intercept.
    m_workAux.Recalculate();
    m_result.A = m_workAux.Results().Median;
}

// Evaluates a fitted or requested model at x. An unknown kind, or a result that IsStatNumber
// rejects, comes back as kEmptyValue, so callers need only one test. Only the quadratic uses c.
double RegressionModelAt(int kind, double a, double b, double c, double x)
{
    double y = kEmptyValue;
    switch (kind) {
    case kzRegressionLinear:
    case kzRegressionMedianLine:
        y = a + b * x;
        break;
    case kzRegressionQuadratic:
        y = a + b * x + c * x * x;
        break;
    case kzRegressionPower:
        y = a * std::pow(x, b);
        break;
    case kzRegressionExponential:
        y = a * std::exp(b * x);
        break;
    case kzRegressionLogarithmic:
        y = a + b * std::log(x);
        break;
    case kzRegressionReciprocal:
        // Values of x within 1e-7 of zero have no result, since b / x would be meaninglessly large
        // or undefined.
        y = std::fabs(x) > 1e-7 ? a + b / x : kEmptyValue;
        break;
    default:
        break;
    }
    return IsStatNumber(y) ? y : kEmptyValue;
}

// Chooses the multiplier for rounding generated values, coarser for wider ranges: a range of 50
// gives 10, so 12.34 becomes 12.3, while a range of 2000 gives 0.1, so values become multiples of
// ten.
double GeneratedRoundingFactor(double range)
{
    if (range > 1000)
        return 0.1;
    if (range > 100)
        return 1;
    if (range > 1)
        return 10;
    return 100;
}

double StandardNormalDensity(double x)
{
    return NormalIntegral(x).density;
}

// Tells whether the kept coefficients may be used for this kind. The unpaired-row status doesn't
// record a kind, so it passes for whichever kind is asked.
bool KZStatTwoColumnData::KeptFitIs(int kind) const
{
    return m_keptResult.Status == kind || m_keptResult.Status == kzRegressionUnpairedRow;
}

// Predicts y for one x cell from the kept fit, so PairAndRegress must have run with the same kind.
// A prediction has frequency 1 whatever the weight of x; otherwise the cell is empty with
// frequency 0.
KZStatCell KZStatTwoColumnData::FittedValueAt(const KZStatCell &x, int kind) const
{
    const KZStatCell empty{kEmptyValue, 0, QString()};
    if (!IsStatNumber(x.value) || !KeptFitIs(kind))
        return empty;
    const KZRegressionResult &fit = m_keptResult;
    const double y = RegressionModelAt(kind, fit.A, fit.B, fit.Third, x.value);
    return IsStatNumber(y) ? KZStatCell{y, 1, QString()} : empty;
}

// Refits first, then predicts for each row whose x is a number, including rows that had no y to
// pair with and so took no part in the fit.
void KZStatTwoColumnData::FillPredictedY(int xColumn, int yColumn, int kind, KZStatColumn &out)
{
    PairAndRegress(xColumn, yColumn, kind);
    for (int row = 0; row < kzStatRows; ++row)
        out.SetCell(row, FittedValueAt(m_dataSet->Column(xColumn).Cell(row), kind));
}

// Solves the fitted model for x at each observed y. A row stays empty where the inverse would
// divide by nearly zero or has no real solution.
void KZStatTwoColumnData::FillPredictedX(int xColumn, int yColumn, int kind, KZStatColumn &out)
{
    PairAndRegress(xColumn, yColumn, kind);
    const double a = m_keptResult.A, b = m_keptResult.B, c = m_keptResult.Third;
    for (int row = 0; row < kzStatRows; ++row) {
        const double y = m_dataSet->Column(yColumn).Cell(row).value;
        double x = kEmptyValue;
        if (IsStatNumber(y) && KeptFitIs(kind)) {
            switch (kind) {
            case kzRegressionLinear:
            case kzRegressionMedianLine:
                if (std::fabs(b) > 1e-7)
                    x = (y - a) / b;
                break;
            case kzRegressionQuadratic: {
                // Moving y into the constant term gives c x^2 + b x + (a - y) = 0; a negative
                // discriminant means that the parabola never reaches this y.
                const double d = b * b - 4 * c * (a - y);
                if (std::fabs(c) > 1e-7 && d >= 0) {
                    const double x1 = (-b - std::sqrt(d)) / (2 * c);
                    const double x2 = (-b + std::sqrt(d)) / (2 * c);
                    x = std::fabs(y - x1) <= std::fabs(y - x2) ? x1 : x2;
                }
                break;
            }
            case kzRegressionPower:
                // Inverts y = a x^b as (y / a)^(1 / b), so both a and b must be clear of zero.
                if (std::fabs(a) > 1e-7 && std::fabs(b) > 1e-7)
                    x = std::pow(y / a, 1 / b);
                break;
            case kzRegressionExponential:
                if (std::fabs(b) > 1e-7)
                    x = (std::log(y) - std::log(a)) / b;
                break;
            case kzRegressionLogarithmic:
                if (std::fabs(b) > 1e-7)
                    x = std::exp((y - a) / b);
                break;
            case kzRegressionReciprocal:
                // Inverts y = a + b / x; as y approaches a, x runs off to infinity.
                if (std::fabs(y - a) > 1e-7)
                    x = b / (y - a);
                break;
            default:
                break;
            }
        }
        if (IsStatNumber(x))
            out.SetCell(row, x, 1);
        else
            out.SetCell(row, kEmptyValue, 0);
    }
}

namespace {

// Turns the predicted cells of out into the observed value less the prediction.
void SubtractFrom(const KZStatColumn &observed, KZStatColumn &out)
{
    for (int row = 0; row < kzStatRows; ++row) {
        const KZStatCell &predicted = out.Cell(row);
        // Frequency 0 marks a row without a prediction, which is already empty and stays so.
        if (predicted.frequency == 0)
            continue;
        const double v = observed.Cell(row).value;
        if (IsStatNumber(v))
            out.SetCell(row, v - predicted.value, predicted.frequency);
        else
            out.SetCell(row, kEmptyValue, 0);
    }
}

} // namespace

// The predictions must be in out before the subtraction, which reads them from there and replaces
// them in place: observed 7 and predicted 5 leave 2.
void KZStatTwoColumnData::FillResidualsY(int xColumn, int yColumn, int kind, KZStatColumn &out)
{
    FillPredictedY(xColumn, yColumn, kind, out);
    SubtractFrom(m_dataSet->Column(yColumn), out);
}

// Works as FillResidualsY does, but measures along x: the observed x less the x at which the model
// gives the observed y.
void KZStatTwoColumnData::FillResidualsX(int xColumn, int yColumn, int kind, KZStatColumn &out)
{
    FillPredictedX(xColumn, yColumn, kind, out);
    SubtractFrom(m_dataSet->Column(xColumn), out);
}

// Removes a repeating pattern: averages how far the data lie from the MPA formula's value at each
// position of the cycle, then subtracts that average from every value at the same position.
void KZStatTwoColumnData::FillSeasonalised(int period, int column, KZStatColumn &out)
{
    // The output is emptied before the checks, so a rejected argument or an early return leaves a
    // blank column and not old values.
    for (int row = 0; row < kzStatRows; ++row)
        out.SetCell(row, kEmptyValue, 0);
    if (!m_dataSet || period < 2 || period >= kzStatRows || column < 0 ||
        column >= kzStatDataColumns)
        return;
    KZStatEvaluate average;
    // For column 2 and period 4 the call gets the arguments C and 4; the number and the call text
    // follow the evaluator's own syntax.
    average.SetFormula(KZStatEvaluate::CallText(
        QStringLiteral("MPA"),
        {QString(QLatin1Char(char('A' + column))), KZStatEvaluate::NumberText(period, average.Syntax())},
        average.Syntax()));
    average.Compile();
    std::vector<double> sums(size_t(period), 0.0);
    std::vector<int> counts(size_t(period), 0);
    const KZStatColumn &data = m_dataSet->Column(column);
    for (int row = 0; row < kzStatRows; ++row) {
        KZStatCell cell;
        average.EvaluateRow(cell, *m_dataSet, row, column);
        m_workAux.SetCell(row, cell);
        // Rows without an average or without a number are left out of both the sum and the count,
        // so they don't distort the mean.
        if (cell.value == kEmptyValue || !IsStatNumber(data.Cell(row).value))
            continue;
        // With period 4, rows 0, 4, 8 and so on share entry 0.
        sums[size_t(row % period)] += data.Cell(row).value - cell.value;
        ++counts[size_t(row % period)];
    }
    // A position with no usable row has no mean and would divide by zero below, so the whole
    // result stays blank.
    if (std::find(counts.begin(), counts.end(), 0) != counts.end())
        return;
    for (int row = 0; row < kzStatRows; ++row) {
        const KZStatCell &cell = data.Cell(row);
        if (!IsStatNumber(cell.value))
            continue;
        const size_t season = size_t(row % period);
        // If a position lies on average 3 above the formula's value, a 12 there becomes 9 and
        // keeps its frequency.
        out.SetCell(row, cell.value - sums[season] / counts[season], cell.frequency);
    }
}

// Refits the generated work columns and returns the strength of the correlation that steers the
// noise. The fit pointers are reset on each call because a transformed fit moves them.
double KZStatTwoColumnData::FitGenerated(int kind, double r, double achieved)
{
    m_fitX = &m_workX;
    m_fitY = &m_workY;
    switch (kind) {
    case kzRegressionQuadratic:
        // A quadratic fit has no correlation in Third, so the target itself is returned and the
        // search ends after one round of noise.
        return r;
    case kzRegressionMedianLine:
        MedianMedianLine();
        return achieved;
    case kzRegressionLinear:
        m_result.Status = kzRegressionLinear;
        RegressLinear();
        break;
    case kzRegressionPower:
        RegressPower();
        break;
    case kzRegressionExponential:
        RegressExponential();
        break;
    case kzRegressionLogarithmic:
        RegressLogarithmic();
        break;
    default:
        RegressReciprocal();
        break;
    }
    // The sign only shows whether the curve rises or falls, and the target was made positive as
    // well.
    return std::fabs(m_result.Third);
}

// Draws n random x values, places y on the requested model and then adds noise, adjusting its
// width until the correlation comes within 0.01 of r or 100 rounds have passed.
void KZStatTwoColumnData::GenerateBivariateData(double xLow, double xHigh, double a, double b,
                                                double c, int kind, double r, int n,
                                                KZStatColumn &xOut, KZStatColumn &yOut)
{
    n = std::clamp(n, 0, kzStatRows);
    KZStatRandom &random = KZStatRandom::Global();
    const double range = xHigh - xLow;
    const double m = GeneratedRoundingFactor(range);
    auto rounded = [m](double v) { return std::floor(v * m + 0.5) / m; };
    m_workX.Clear();
    m_workY.Clear();
    for (int i = 0; i < n; ++i) {
        const double x = rounded(random.Uniform() * (range + 1) + xLow);
        xOut.SetCell(i, x, 1);
        m_workX.SetCell(i, x, 1);
    }
    r = std::fabs(r);
    std::vector<double> model(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        model[size_t(i)] = RegressionModelAt(kind, a, b, c, m_workX.Cell(i).value);
        const bool defined = model[size_t(i)] != kEmptyValue;
        // The model values stand until noise replaces them, so r = 1 gives them exactly.
        yOut.SetCell(i, model[size_t(i)], defined ? 1 : 0);
        m_workY.SetCell(i, model[size_t(i)], defined ? 1 : 0);
        // A point where the model has no value is removed from x too, so the two work columns stay
        // paired.
        if (!defined)
            m_workX.SetCell(i, kEmptyValue, 0);
    }
    double spread = 1;
    if (kind == kzRegressionQuadratic) {
        yOut.Recalculate();
        // The quadratic gets no second round, so its noise width is set from the data: a y range
        // of 30 with r = 0.5 gives 20, which is up to 10 either way.
        spread = (yOut.Results().Maximum - yOut.Results().Minimum) / 3 / r;
    }
    // Points lying exactly on the model start at a correlation of 1, so a target within 0.01 of
    // that skips the loop.
    double achieved = 1;
    int count = n;
    for (int iteration = 0; std::fabs(r - achieved) > 0.01 && iteration < 100; ++iteration) {
        for (int i = 0; i < count; ++i) {
            // Noise is added to the stored model value and not to the previous y, so it doesn't
            // build up over the rounds.
            if (model[size_t(i)] != kEmptyValue)
                m_workY.SetCell(i, rounded((random.Uniform() - 0.5) * spread + model[size_t(i)]), 1);
        }
        achieved = FitGenerated(kind, r, achieved);
        const double over = achieved - r;
        // Too strong a correlation calls for wider noise, and the steps multiply: 0.2 too high
        // gives 1.01 * 1.1 * 1.8, about double.
        if (over > 0.01) {
            spread *= 1.01;
            // Close to the target only the first third of the points is redrawn next time, 10 of
            // 30, which makes smaller changes; larger misses set count back to n.
            count = n / 3;
        }
        if (over > 0.05) {
            spread *= 1.1;
            count = n;
        }
        if (over > 0.1)
            spread *= 1.8;
        const double under = r - achieved;
        // The mirror case narrows the noise: 0.2 too low multiplies spread by 0.99 * 0.9 * 0.6,
        // about 0.53.
        if (under > 0.01) {
            spread *= 0.99;
            count = n / 3;
        }
        if (under > 0.05) {
            spread *= 0.9;
            count = n;
        }
        if (under > 0.1)
            spread *= 0.6;
    }
    // Until here the noisy values exist only in the work column; the first n cells are copied out,
    // and later rows of yOut aren't touched.
    for (int i = 0; i < n; ++i)
        yOut.SetCell(i, m_workY.Cell(i));
}
