#pragma once

#include "core/KZNumberFormat.h"
#include "platform/KZObject.h"
#include "stats/data/KZStatCell.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class KZArchive;

// What the last calculation of a column found. A cache of the cells: every cell write marks it
// stale, and consumers recalculate before they read it (the lazy getters excepted).
struct KZStatResults
{
    int64_t TotalFrequency = 0; // n, the sum of the counted frequencies
    int PositiveCount = 0;      // cells that count
    int NonEmptyCount = 0;      // cells holding a number
    int LastRow = 0;            // 1-based row of the last cell holding a number, 0 when none
    double SumFX = 0;
    double SumFX2 = 0;
    double Mean = 0;
    double PopulationVariance = 0;
    double PopulationSD = 0;
    double SampleSD = 0;
    double GeometricMean = 0;
    double MeanAbsoluteDeviation = 0;
    double Minimum = 0;
    double Maximum = 0;
    double Range = 0;
    double Median = 0;
    double Q1 = 0;
    double Q3 = 0;
    double IQR = 0;
    double LowerThirdMedian = 0; // medians of the lowest and highest third of the values
    double UpperThirdMedian = 0;
    std::array<double, 101> Percentiles{};  // P0 to P100
    std::array<double, 10> StanineBounds{}; // P0, P4, P11, P23, P40, P60, P77, P89, P96, P100
    int ModeCount = 0;                      // 0 no mode, 1 or 2
    double Mode1 = 0;                       // the smaller of two modes
    double Mode2 = 0;
    // Findings of the grouped pass.
    bool NoPositiveFrequency = false;
    bool GroupsHaveGap = false;
    bool GroupsOverlap = false;
    bool GroupsUnequalWidth = false;
};

using KZStatCellTable = std::array<KZStatCell, kzStatRows>;
using KZStatSortedTable = std::array<KZStatSortedEntry, kzStatRows>;

// One column of a statistics data set: 500 cells with their titles, formula and kind, and
// everything its statistics need: a sorted work table, a table of distinct values or classes
// and the results of the last calculation. A frequency is a weight throughout: a value with
// frequency f counts as f equal observations.
class KZStatColumn : public KZObject
{
    KZ_DECLARE_SERIAL(KZStatColumn)

public:
    KZStatColumn();
    KZStatColumn(const KZStatColumn &) = delete;
    KZStatColumn &operator=(const KZStatColumn &) = delete;

    // Every cell empty, the kind data, the results zero; titles, formula, number and the
    // value table stay.
    void Clear();
    // The lazy getters recalculate on their next call. Recalculate itself follows every write
    // of a cell or the kind and needs no telling.
    void SetChanged();
    // Titles, formula, kind, number and cells; the caller recalculates.
    void CopyFrom(const KZStatColumn &other);
    // Titles, formula, kind, number, then a record per cell that holds a frequency or a text,
    // ended by -1. Reading refuses a row outside the column; a value that is not finite
    // reads as empty.
    void Serialize(KZArchive &ar) override;

    const KZStatCell &Cell(int row) const { return m_cells[row]; }
    const KZStatCellTable &Cells() const { return m_cells; }
    // Every cell write marks the results stale.
    void SetCell(int row, KZStatCell cell);
    void SetCell(int row, double value, int32_t frequency, const QString &text = QString());
    // Moves on whenever a cell's value or text or the column's kind may have changed, and no
    // two states of any columns share one: a reader that noted it knows nothing it showed of
    // the column has changed while it stays.
    uint64_t Revision() const { return m_revision; }

    QString Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }
    QString ShortTitle() const { return m_shortTitle; }
    void SetShortTitle(const QString &title) { m_shortTitle = title; }
    QString Formula() const { return m_formula; }
    void SetFormula(const QString &formula) { m_formula = formula; }
    int ColumnType() const { return m_columnType; }
    void SetColumnType(int type)
    {
        m_columnType = type;
        m_calculated = false;
        Revise();
    }
    int ColumnNumber() const { return m_columnNumber; }
    void SetColumnNumber(int number) { m_columnNumber = number; }

    // One-variable statistics. Recalculate: the grouped pass for a group column, else the
    // moments, the quartiles and the mode; percentiles are apart. A column that is not grouped
    // keeps what it found until a cell, its kind, a work table or a convention changes.
    void Recalculate();
    // Recalculate only when the results are stale.
    double GetMean();
    double GetPopulationSD();
    void ComputeMoments();
    // The cells in ascending order, numbers before empty cells, equal values in row order.
    void SortValues();
    // Position k (0-based) of the sorted values repeated by their frequencies; the empty value
    // outside 0 to n - 1.
    double ValueAtPosition(int64_t k) const;
    void ComputeQuartiles();
    void ComputePercentiles();
    void ComputeMode();
    // The distinct counted values with summed frequencies, each run within the tolerance of
    // its first value merged into it; the number of entries (1 for a column without data).
    int BuildValueTable(double tolerance);
    // As above with running totals as frequencies.
    void BuildCumulativeValueTable(double tolerance);
    // A group column's statistics through its classes: moments at the class midpoints,
    // percentiles from points spread across each class.
    void ComputeGroupedStatistics();

    // Class grouping into the value table: lower boundary as value, upper boundary as text,
    // the count as frequency. False, with no classes, when the grouping would need more than
    // 500 classes or the width is not a finite number above 0.
    bool GroupIntoClasses(int groups);
    bool GroupIntoClassesOfWidth(double width);
    // Counts this column's values into the classes of a group column's sorted table, with an
    // "Other" entry for values outside them while the table has room for it.
    void CountIntoClasses(const KZStatSortedTable &classes);

    // Cells 0 to n - 1 (at most 500) of a time series: the model of the regression kind at
    // t = 0, 1, ..., a cycle of period offsets that sum to 0, and noise, all scaled by the range
    // of the trend. Nothing is written for a period outside 1 to 500.
    void GenerateTimeSeries(int period, double a, double b, double c, int kind, double noise,
                            double volatility, int n);

    // Summaries of the results for the statistics pane, appended to text with the pane's
    // markup; the caller recalculates the column first. The decile, percentile, stanine and
    // all-data texts recompute the percentile table themselves.
    void WriteMeanSummary(QString &text) const;
    void WriteMedianSummary(QString &text) const;
    void WriteCentralTendency(QString &text) const;
    void WriteDispersion(QString &text) const;
    void WriteCentralAndDispersion(QString &text) const;
    void WriteAllSummary(QString &text);
    void WriteDeciles(QString &text);
    void WritePercentiles(QString &text);
    void WriteStanines(QString &text);

    const KZStatResults &Results() const { return m_results; }
    const KZStatSortedTable &Sorted() const { return m_sorted; }
    const KZStatCellTable &ValueTable() const { return m_valueTable; }
    bool IsOutOfDate() const { return m_outOfDate; }
    bool IsValueTableBuilt() const { return m_valueTableBuilt; }
    const KZNumberFormat &DisplayFormat() const { return m_displayFormat; }
    const KZNumberFormat &ParseFormat() const { return m_parseFormat; }

private:
    // Whether the results, the sorted table and the exact value table are those of a full
    // calculation of the present cells under the present conventions.
    bool IsCalculated() const;
    // Grouped columns take theirs from the grouped pass.
    void RefreshPercentiles();
    QString SummaryNumber(double value) const;
    QString SummaryHeading() const;
    QString SummaryLine(const QString &label, const char *separator, double value) const;
    QString SummaryLine(const QString &label, const char *separator, double value,
                        const QString &comment) const;
    QString ModeLines(const char *separator, const char *colonSeparator) const;
    QString MeanLine(const char *separator) const;
    QString DispersionLines() const;
    QString DecileLines(const char *separator) const;
    QString PercentileLines(const char *separator) const;
    QString StanineLines(const char *separator, const char *bandGap) const;
    void ClearValueTable();
    void SortByValue();
    void SortByInsertion();
    bool FindClasses(double start, double width, double maximum, bool inclusive);
    void CountIntoFoundClasses();
    double GroupUpperBoundary(int index, int classCount, double firstWidth) const;
    void SpreadClassPoints(KZStatColumn &points, double firstWidth, int classCount) const;
    void Revise();

    bool m_valueTableBuilt = false;
    int m_columnNumber = 0;
    QString m_title;
    QString m_shortTitle;
    QString m_formula;
    int m_columnType = kzColumnData;
    KZStatCellTable m_cells;
    uint64_t m_revision = 0;
    KZStatSortedTable m_sorted;
    std::array<int64_t, kzStatRows> m_cumulative{}; // running frequency of the sorted table
    KZStatCellTable m_valueTable;
    bool m_outOfDate = true;
    // Cleared by every write of a cell, the kind or a work table.
    bool m_calculated = false;
    int32_t m_calculatedQuartile = 0;
    int32_t m_calculatedPercentile = 0;
    int m_valueTableEntries = 1; // what BuildValueTable(0) answered in that calculation
    KZStatResults m_results;
    KZNumberFormat m_displayFormat;
    KZNumberFormat m_parseFormat;
};

// A class label typed as "lower-upper": the parts around the first "-" after the first
// character of the trimmed text, else the whole text and an empty upper part ("-5-5" gives
// "-5" and "5").
struct KZGroupLabelParts
{
    QString lower;
    QString upper;
};
KZGroupLabelParts SplitGroupLabel(const QString &text);

// The class width for covering low to high with count classes: the first width of the
// 1-2-5 table not below (high - low) / count, 0 when that is not above 0.
double ChooseClassWidth(double low, double high, int count);
