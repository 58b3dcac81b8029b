#pragma once

#include "stats/data/KZRegressionResult.h"
#include "stats/data/KZStatColumn.h"

class KZStatData;

// The model of a regression kind at x; the empty value where it is undefined or not finite.
double RegressionModelAt(int kind, double a, double b, double c, double x);
// The factor that rounds generated values for a range: 100, 10 above 1, 1 above 100, 0.1 above
// 1000.
double GeneratedRoundingFactor(double range);
// The standard normal density, 0 beyond |x| = 12.7.
double StandardNormalDensity(double x);

// Pairs two columns of a data set row by row and fits one of the seven regression models to
// the pairs, on work columns of its own. The last result is kept, so that fitted values can
// be asked for afterwards.
class KZStatTwoColumnData
{
public:
    KZStatTwoColumnData() = default;
    KZStatTwoColumnData(const KZStatTwoColumnData &) = delete;
    KZStatTwoColumnData &operator=(const KZStatTwoColumnData &) = delete;

    // The data set stays the caller's and must outlive the pairing.
    void SetData(KZStatData &data) { m_dataSet = &data; }

    // Rows where both cells count become pairs, each counted with the larger of the two
    // frequencies; then the fit of the kind (1 to 7; any other kind fits nothing).
    KZRegressionResult PairAndRegress(int xColumn, int yColumn, int kind);
    // The kept fit at x: empty for an empty x, where the model is undefined, and unless the
    // kept fit of that kind ran.
    KZStatCell FittedValueAt(const KZStatCell &x, int kind) const;

    // Whole-column fills of out from the kept fit of the kind between two columns of the
    // data set: cells without a value are {empty value, frequency 0}.
    void FillPredictedY(int xColumn, int yColumn, int kind, KZStatColumn &out);
    void FillPredictedX(int xColumn, int yColumn, int kind, KZStatColumn &out);
    void FillResidualsY(int xColumn, int yColumn, int kind, KZStatColumn &out);
    void FillResidualsX(int xColumn, int yColumn, int kind, KZStatColumn &out);
    // The column less the mean deviation of its season from the centred moving average over
    // the period; an empty column when the period is outside 2 to 499 or a season has no
    // moving average.
    void FillSeasonalised(int period, int column, KZStatColumn &out);
    // n random pairs (at most 500) whose x lie from xLow to xHigh + 1 and whose y follow the
    // model of the kind with noise tuned until the fit's |r| is within 0.01 of r.
    void GenerateBivariateData(double xLow, double xHigh, double a, double b, double c, int kind,
                               double r, int n, KZStatColumn &xOut, KZStatColumn &yOut);

    // The fits on the work columns.
    void RegressLinear();
    void RegressQuadratic();
    void RegressPower();
    void RegressExponential();
    void RegressLogarithmic();
    void MedianMedianLine();
    void RegressReciprocal();

    const KZRegressionResult &KeptResult() const { return m_keptResult; }
    const KZRegressionResult &Result() const { return m_result; }
    KZStatColumn &WorkX() { return m_workX; }
    KZStatColumn &WorkY() { return m_workY; }
    int XColumnIndex() const { return m_xColumnIndex; }
    int YColumnIndex() const { return m_yColumnIndex; }

private:
    enum Transform { Unchanged, Logarithm, Reciprocal };
    // Fits the pairs with x and y transformed; false, with the status impossible, when a
    // counted value has no logarithm or x is 0 for the reciprocal.
    bool FitTransformed(int kind, Transform x, Transform y);
    void FillOuterThird(bool lowest, int64_t observations);
    bool KeptFitIs(int kind) const;
    // Fits WorkX and WorkY by the kind and gives the |r| achieved (r itself for the quadratic,
    // achieved unchanged for the median line).
    double FitGenerated(int kind, double r, double achieved);

    KZStatData *m_dataSet = nullptr;
    KZRegressionResult m_keptResult;
    KZStatColumn m_workY;
    KZStatColumn m_workX;
    KZStatColumn m_workLnY;
    KZStatColumn m_workAux;
    KZStatColumn *m_fitY = &m_workY;
    KZStatColumn *m_fitX = &m_workX;
    int m_yColumnIndex = 0;
    int m_xColumnIndex = 0;
    KZRegressionResult m_result;
};
