#include "stats/data/KZStatTwoColumnData.h"

#include "stats/data/KZStatData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace {

bool Counts(const KZStatCell &cell)
{
    return StatWeight(cell) > 0;
}

// Solves the 3 by 3 system m p = v by elimination with partial pivoting; false when singular.
bool Solve3(std::array<std::array<double, 4>, 3> m, std::array<double, 3> &p)
{
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 3; ++row) {
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col]))
                pivot = row;
        }
        if (m[pivot][col] == 0)
            return false;
        std::swap(m[col], m[pivot]);
        for (int row = col + 1; row < 3; ++row) {
            const double factor = m[row][col] / m[col][col];
            for (int k = col; k < 4; ++k)
                m[row][k] -= factor * m[col][k];
        }
    }
    for (int row = 2; row >= 0; --row) {
        double sum = m[row][3];
        for (int k = row + 1; k < 3; ++k)
            sum -= m[row][k] * p[k];
        p[row] = sum / m[row][row];
    }
    return true;
}

} // namespace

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
            const int32_t f = std::max(x.frequency, y.frequency);
            m_workX.SetCell(row, x.value, f, x.text);
            m_workY.SetCell(row, y.value, f, y.text);
            sum += f;
        } else {
            if (Counts(x) || Counts(y))
                m_result.Unmatched = true;
            m_workX.SetCell(row, kEmptyValue, 0);
            m_workY.SetCell(row, kEmptyValue, 0);
        }
    }
    m_result.PairCount = sum;

    switch (kind) {
    case kzRegressionLinear:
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
    m_keptResult = m_result;
    return m_result;
}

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
            m_result.Status = kzRegressionUnpairedRow;
        }
    }
    const double covariance = deviations / double(x.TotalFrequency);
    m_result.Covariance = covariance;
    m_result.SumOfProducts = products;
    m_result.Third = y.PopulationSD == 0
                         ? 0
                         : std::clamp(covariance / (x.PopulationSD * y.PopulationSD), -1.0, 1.0);
    m_result.B = covariance / x.PopulationVariance;
    m_result.A = y.Mean - m_result.B * x.Mean;
}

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
    std::set<double> distinct;
    const double mx = x.Mean, sx = x.PopulationSD;
    for (int row = 0; row < kzStatRows; ++row) {
        const KZStatCell &cx = m_workX.Cell(row), &cy = m_workY.Cell(row);
        if (Counts(cx) != Counts(cy))
            m_result.Status = kzRegressionUnpairedRow;
        if (!Counts(cx) || !Counts(cy))
            continue;
        distinct.insert(cx.value);
        const double z = sx > 0 ? (cx.value - mx) / sx : 0;
        const double powers[3] = {1, z, z * z};
        for (int i = 0; i < 3; ++i) {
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

bool KZStatTwoColumnData::FitTransformed(int kind, Transform tx, Transform ty)
{
    m_result.Status = kind;
    auto defined = [](Transform t, double v) {
        return t == Unchanged || (t == Logarithm && v > 0) || (t == Reciprocal && v != 0);
    };
    auto apply = [](Transform t, double v) { return t == Logarithm ? std::log(v) : 1 / v; };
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

void KZStatTwoColumnData::RegressPower()
{
    if (FitTransformed(kzRegressionPower, Logarithm, Logarithm))
        m_result.A = std::exp(m_result.A);
}

void KZStatTwoColumnData::RegressExponential()
{
    if (FitTransformed(kzRegressionExponential, Unchanged, Logarithm))
        m_result.A = std::exp(m_result.A);
}

void KZStatTwoColumnData::RegressLogarithmic()
{
    FitTransformed(kzRegressionLogarithmic, Logarithm, Unchanged);
}

void KZStatTwoColumnData::RegressReciprocal()
{
    FitTransformed(kzRegressionReciprocal, Reciprocal, Unchanged);
}

// The y values of the given number of observations with the lowest (or highest) x, taken
// observation by observation, so that a weighted pair may be split between the thirds.
void KZStatTwoColumnData::FillOuterThird(bool lowest, int64_t observations)
{
    m_workAux.Clear();
    const KZStatSortedTable &sorted = m_workX.Sorted();
    int64_t remaining = observations;
    int slot = 0;
    for (int i = 0; i < kzStatRows && remaining > 0; ++i) {
        const KZStatSortedEntry &entry = sorted[lowest ? i : kzStatRows - 1 - i];
        if (entry.frequency <= 0)
            continue;
        const int32_t take = int32_t(std::min<int64_t>(entry.frequency, remaining));
        m_workAux.SetCell(slot++, m_workY.Cell(entry.row).value, take);
        remaining -= take;
    }
    m_workAux.Recalculate();
}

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
    if (x.UpperThirdMedian == x.LowerThirdMedian) {
        m_result.Status = kzRegressionImpossible;
        return;
    }
    const int64_t third = n / 3;
    FillOuterThird(true, third);
    const double lowerY = m_workAux.Results().Median;
    FillOuterThird(false, third);
    const double upperY = m_workAux.Results().Median;
    const double b = (upperY - lowerY) / (x.UpperThirdMedian - x.LowerThirdMedian);
    m_result.B = b;

    for (int row = 0; row < kzStatRows; ++row) {
        const KZStatCell &cx = m_workX.Cell(row), &cy = m_workY.Cell(row);
        if (!IsStatNumber(cx.value))
            m_workAux.SetCell(row, kEmptyValue, cy.frequency);
        else
            m_workAux.SetCell(row, cy.value - b * cx.value, cy.frequency);
        if (Counts(cx) != Counts(cy))
            m_result.Status = kzRegressionUnpairedRow;
    }
    m_workAux.Recalculate();
    m_result.A = m_workAux.Results().Median;
}

KZStatCell KZStatTwoColumnData::FittedValueAt(const KZStatCell &x, int kind) const
{
    const KZStatCell empty{kEmptyValue, 0, QString()};
    const KZRegressionResult &fit = m_keptResult;
    if (!IsStatNumber(x.value) || (fit.Status != kind && fit.Status != kzRegressionUnpairedRow))
        return empty;
    const double v = x.value, a = fit.A, b = fit.B, c = fit.Third;
    double y = kEmptyValue;
    switch (kind) {
    case kzRegressionLinear:
    case kzRegressionMedianLine:
        y = a + b * v;
        break;
    case kzRegressionQuadratic:
        y = a + b * v + c * v * v;
        break;
    case kzRegressionPower:
        y = a * std::pow(v, b);
        break;
    case kzRegressionExponential:
        y = a * std::exp(b * v);
        break;
    case kzRegressionLogarithmic:
        y = v > 0 ? a + b * std::log(v) : kEmptyValue;
        break;
    case kzRegressionReciprocal:
        y = std::fabs(v) > 1e-7 ? a + b / v : kEmptyValue;
        break;
    default:
        break;
    }
    if (!IsStatNumber(y))
        return empty;
    return KZStatCell{y, 1, QString()};
}
