/*
 * Writes a column's results as tabbed rich text, appended to the caller's string. The Write
 * methods are the entry points: each adds a heading and a count, then lines that the helpers put
 * together from the figures in m_results. Moments and quartiles are taken as they stand, so the
 * column has to be recalculated beforehand, while the methods that print deciles, stanines or
 * percentiles call RefreshPercentiles before they read any. The global record decides whether the
 * sample deviation is shown beside the population one.
 */
#include "stats/data/KZStatColumn.h"

#include "stats/data/KZRichEditFormat.h"
#include "stats/data/KZStatCompatibility.h"

namespace {

using F = KZRichEditFormat;

// One to three tabs before the equals sign. A block passes a wide separator for its short labels
// and a narrower one for a long label, so that the signs line up.
constexpr char S1[] = "\t=\t";
constexpr char S2[] = "\t\t=\t";
constexpr char S3[] = "\t\t\t=\t";
const QString kNewLine = QStringLiteral("\r\n");

QString SectionTitle(const char *title)
{
    return kNewLine + QLatin1String(title) + kNewLine;
}

QString StandardDeviationComment()
{
    // The deviation is named as the population one just when the sample one is printed beside it,
    // where the bare name would be ambiguous.
    const QString sd = QStringLiteral("Standard Deviation");
    return KZStatCompatibility::Global().ShowSampleSD ? QStringLiteral("Population ") + sd : sd;
}

} // namespace

// Recalculate finds an ordinary column's percentiles just when the quartile convention draws on
// them, so Percentiles and StanineBounds may be old until this has run. It changes m_results,
// which is why the methods that call it are not const.
void KZStatColumn::RefreshPercentiles()
{
    if (m_columnType == kzColumnGroup)
        ComputeGroupedStatistics();
    else
        ComputePercentiles();
}

QString KZStatColumn::SummaryNumber(double value) const
{
    return FormatNumber(m_displayFormat, value, 8);
}

QString KZStatColumn::SummaryHeading() const
{
    // An untitled column gets neither the heading nor its blank line, so the text begins with the
    // count.
    if (m_title.isEmpty())
        return {};
    return QStringLiteral("Statistics for ") + F::Literal(m_title) + kNewLine + kNewLine;
}

QString KZStatColumn::SummaryLine(const QString &label, const char *separator, double value) const
{
    return label + QLatin1String(separator) + SummaryNumber(value) + kNewLine;
}

QString KZStatColumn::SummaryLine(const QString &label, const char *separator, double value,
                                  const QString &comment) const
{
    // The line end goes inside the small text with the bracketed comment, while the overload
    // without a comment adds it in normal size.
    return label + QLatin1String(separator) + SummaryNumber(value) +
           F::SmallText(QStringLiteral(" (") + comment + QStringLiteral(")") + kNewLine);
}

QString KZStatColumn::ModeLines(const char *separator, const char *colonSeparator) const
{
    // ComputeMode leaves 0 both when no value repeats and when three or more tie, so both cases
    // read as no mode. The bimodal line has its own separator because a colon replaces the equals
    // sign.
    switch (m_results.ModeCount) {
    case 0:
        return QStringLiteral("No mode") + kNewLine;
    case 1:
        return SummaryLine(QStringLiteral("Mode"), separator, m_results.Mode1);
    case 2:
        return QStringLiteral("Bimodal") + QLatin1String(colonSeparator) +
               SummaryNumber(m_results.Mode1) + QStringLiteral(" & ") +
               SummaryNumber(m_results.Mode2) + kNewLine;
    default:
        return {};
    }
}

QString KZStatColumn::MeanLine(const char *separator) const
{
    // ComputeMoments stores 0 when nothing is counted or a counted value is 0 or less. A geometric
    // mean that exists is above 0, so this test does not hide one.
    if (m_results.GeometricMean == 0)
        return QStringLiteral("Geometric Mean Not Able to be Calculated") + kNewLine;
    return SummaryLine(QStringLiteral("Geometric Mean"), separator, m_results.GeometricMean);
}

QString KZStatColumn::DispersionLines() const
{
    const KZStatResults &r = m_results;
    const QString x = F::Literal(m_shortTitle);
    // The population figures carry the letter s through SymbolText and the sample figure a plain
    // s, which keeps them apart when both are shown.
    QString text = SummaryLine(F::SymbolText(QStringLiteral("s")) + F::Subscript(x), S1,
                               r.PopulationSD, StandardDeviationComment());
    if (KZStatCompatibility::Global().ShowSampleSD)
        text += SummaryLine(QStringLiteral("s") + F::Subscript(x), S1, r.SampleSD,
                            QStringLiteral("Sample standard deviation"));
    text += SummaryLine(F::SymbolText(QStringLiteral("s")) + F::Superscript(QStringLiteral("2")) +
                            F::Subscript(x),
                        S3, r.PopulationVariance, QStringLiteral("Variance"));
    text += SummaryLine(QStringLiteral("IQR"), S3, r.IQR, QStringLiteral("Inter-quartile range"));
    text += SummaryLine(QStringLiteral("Range"), S3, r.Range);
    text += SummaryLine(QStringLiteral("Mean Absolute Deviation"), S1, r.MeanAbsoluteDeviation);
    return text;
}

QString KZStatColumn::DecileLines(const char *separator) const
{
    QString text;
    // Decile i is percentile 10 * i: D3 reads Percentiles[30] and D10 reads Percentiles[100].
    for (int i = 1; i <= 10; ++i)
        text += QStringLiteral("D") + F::Subscript(FormatNumber(m_displayFormat, i, 3)) +
                QLatin1String(separator) + SummaryNumber(m_results.Percentiles[size_t(10 * i)]) +
                kNewLine;
    return text;
}

QString KZStatColumn::PercentileLines(const char *separator) const
{
    QString text;
    // Counting starts at 1, so Percentiles[0] is not listed.
    for (int i = 1; i <= 100; ++i)
        text += QStringLiteral("P") + F::Subscript(FormatNumber(m_displayFormat, i, 3)) +
                QLatin1String(separator) + SummaryNumber(m_results.Percentiles[size_t(i)]) +
                kNewLine;
    return text;
}

QString KZStatColumn::StanineLines(const char *separator, const char *bandGap) const
{
    const auto &bounds = m_results.StanineBounds;
    const QString lessOrEqual = F::SymbolChar(163);
    QString text;
    // Nine bands need ten bounds. Band 5 prints bounds 4 and 5, percentiles 40 and 60, and
    // excludes the upper one, so a score on a shared bound belongs to the band above.
    for (int i = 1; i <= 9; ++i) {
        text += QStringLiteral("S") + F::Subscript(FormatNumber(m_displayFormat, i, 3)) +
                QLatin1String(separator) + SummaryNumber(bounds[size_t(i - 1)]) +
                QLatin1String(bandGap) + lessOrEqual + QStringLiteral(" score ");
        // The top band includes its upper bound, or the highest score would fall in no band.
        text += i < 9 ? QStringLiteral("<\t") : lessOrEqual + u'\t';
        text += SummaryNumber(bounds[size_t(i)]) + kNewLine;
    }
    return text;
}

void KZStatColumn::WriteMeanSummary(QString &text) const
{
    const KZStatResults &r = m_results;
    const QString x = F::Literal(m_shortTitle);
    text += SummaryHeading();
    // The count is a whole number and bypasses the display format that the other figures go
    // through.
    text += QStringLiteral("n\t=\t") + QString::number(r.TotalFrequency) + kNewLine;
    text += SummaryLine(QStringLiteral("Mean"), S1, r.Mean);
    text += SummaryLine(F::SymbolText(QStringLiteral("s")) + F::Subscript(x), S1, r.PopulationSD,
                        StandardDeviationComment());
    if (KZStatCompatibility::Global().ShowSampleSD)
        text += SummaryLine(QStringLiteral("s") + F::Subscript(x), S1, r.SampleSD,
                            QStringLiteral("Sample standard deviation"));
    text += SummaryLine(F::SymbolText(QStringLiteral("s")) + F::Superscript(QStringLiteral("2")) +
                            F::Subscript(x),
                        S1, r.PopulationVariance, QStringLiteral("Variance"));
    text += SummaryLine(QStringLiteral("Range"), S1, r.Range);
    // Both sums are weighted by frequency: a score of 3 with frequency 2 adds 6 to this one and 18
    // to the sum of squares.
    text += SummaryLine(F::SymbolText(QStringLiteral("S")) + F::SmallText(x), S1, r.SumFX,
                        QStringLiteral("Sum of scores"));
    text += SummaryLine(F::SymbolText(QStringLiteral("S")) + F::SmallText(x) +
                            F::Superscript(QStringLiteral("2")),
                        S1, r.SumFX2, QStringLiteral("Sum of scores squared"));
    text += SummaryLine(QStringLiteral("Minimum"), S1, r.Minimum);
    text += SummaryLine(QStringLiteral("Maximum"), S1, r.Maximum);
}

void KZStatColumn::WriteMedianSummary(QString &text) const
{
    const KZStatResults &r = m_results;
    text += SummaryHeading();
    text += QStringLiteral("n\t=\t") + QString::number(r.TotalFrequency) + kNewLine;
    text += SummaryLine(QStringLiteral("Median"), S1, r.Median);
    text += SummaryLine(QStringLiteral("IQR"), S1, r.IQR, QStringLiteral("Inter-quartile range"));
    text += SummaryLine(QStringLiteral("Range"), S1, r.Range);
    text += SummaryLine(QStringLiteral("Minimum"), S1, r.Minimum);
    text += SummaryLine(QStringLiteral("Maximum"), S1, r.Maximum);
    // Q3 and Q1 follow the quartile convention in force when they were calculated; a convention
    // changed since then shows after the next Recalculate.
    text += SummaryLine(QStringLiteral("UQ"), S1, r.Q3, QStringLiteral("Upper Quartlile"));
    text += SummaryLine(QStringLiteral("LQ"), S1, r.Q1, QStringLiteral("Lower Quartile"));
}

void KZStatColumn::WriteCentralTendency(QString &text) const
{
    const KZStatResults &r = m_results;
    text += SummaryHeading();
    text += QStringLiteral("n\t\t=\t") + QString::number(r.TotalFrequency) + kNewLine;
    text += SummaryLine(QStringLiteral("Mean"), S2, r.Mean);
    text += ModeLines(S2, ":\t\t");
    text += SummaryLine(QStringLiteral("Median"), S2, r.Median);
    // One tab fewer than the lines above, because this label is longer.
    text += MeanLine(S1);
}

void KZStatColumn::WriteDispersion(QString &text) const
{
    text += SummaryHeading();
    text += QStringLiteral("n\t\t\t=\t") + QString::number(m_results.TotalFrequency) + kNewLine;
    text += DispersionLines();
}

void KZStatColumn::WriteCentralAndDispersion(QString &text) const
{
    const KZStatResults &r = m_results;
    text += SummaryHeading();
    text += QStringLiteral("n\t\t\t=\t") + QString::number(r.TotalFrequency) + kNewLine;
    text += SectionTitle("Measures of Central Tendency");
    text += SummaryLine(QStringLiteral("Mean"), S3, r.Mean);
    text += ModeLines(S3, ":\t\t\t");
    text += SummaryLine(QStringLiteral("Median"), S3, r.Median);
    text += MeanLine(S2);
    text += SectionTitle("Measures of Dispersion");
    text += DispersionLines();
}

void KZStatColumn::WriteAllSummary(QString &text)
{
    // Brings the heading, the count and both sections of measures, so none of them is added here.
    WriteCentralAndDispersion(text);
    const KZStatResults &r = m_results;
    text += SummaryLine(QStringLiteral("Minimum"), S3, r.Minimum);
    text += SummaryLine(QStringLiteral("Maximum"), S3, r.Maximum);
    text += SummaryLine(QStringLiteral("UQ"), S3, r.Q3, QStringLiteral("Upper Quartlile"));
    text += SummaryLine(QStringLiteral("LQ"), S3, r.Q1, QStringLiteral("Lower Quartile"));
    // The sections below read Percentiles and StanineBounds; the lines above need neither, so the
    // refresh can wait until here.
    RefreshPercentiles();
    text += SectionTitle("Deciles") + DecileLines(S3);
    text += SectionTitle("Stanine Cutoff Scores") + StanineLines(S3, "\t");
    text += SectionTitle("Percentiles") + PercentileLines(S3);
}

void KZStatColumn::WriteDeciles(QString &text)
{
    // Comes before the count is written, since a rebuild of the value table works out
    // TotalFrequency again.
    RefreshPercentiles();
    text += SummaryHeading();
    text += QStringLiteral("n\t=\t") + QString::number(m_results.TotalFrequency) + kNewLine;
    text += SectionTitle("Deciles") + DecileLines(S1);
}

void KZStatColumn::WritePercentiles(QString &text)
{
    RefreshPercentiles();
    text += SummaryHeading();
    text += QStringLiteral("n\t=\t") + QString::number(m_results.TotalFrequency) + kNewLine;
    text += SectionTitle("Percentiles") + PercentileLines(S1);
}

void KZStatColumn::WriteStanines(QString &text)
{
    // StanineBounds are picked out of the percentiles by the same refresh, so the cutoffs need no
    // step of their own.
    RefreshPercentiles();
    text += SummaryHeading();
    text += QStringLiteral("n\t=\t") + QString::number(m_results.TotalFrequency) + kNewLine;
    text += SectionTitle("Stanine Cutoff Scores") + StanineLines(S1, "\t ");
}
