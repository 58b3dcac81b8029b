/*
 * Fills a statistics column with small samples, recalculates it and compares the summary texts it
 * writes with exact strings. Labels in those texts carry inline markup such as #Cs~ and #DA~,
 * which stays raw in most comparisons; where the visible result matters, the text goes through the
 * rich edit formatter first. Expected figures are literals where simple arithmetic gives them, and
 * are formatted from the column's own results where they depend on a quartile or stanine
 * convention.
 */
#include "stats/data/KZRichEditFormat.h"
#include "stats/data/KZStatColumn.h"
#include "tests/stats/data/StatTestSupport.h"

#include <gtest/gtest.h>

#include <QTextDocument>

namespace {

using stattest::FillValues;

// The base class puts the process-wide conventions back after each test, so a test may switch one
// on without cleaning up.
class SummaryTest : public stattest::ConventionsTest
{
protected:
    // The short title ends up inside the symbol labels, which is why the expected texts contain
    // #DA~ and #LA~.
    void SetUp() override { column.SetShortTitle(QStringLiteral("A")); }

    // Writes the values from row 0 with frequency 1, then recalculates so that the results belong
    // to them. Rows beyond the new values are not cleared, so a second, shorter fill would mix two
    // samples.
    void Fill(const std::vector<double> &values)
    {
        FillValues(column, values);
        column.Recalculate();
    }

    // Formats an expected figure with the column's own display format. Where it is used, the test
    // checks the layout and the choice of result, not the arithmetic behind it.
    QString N(double value) const { return FormatNumber(column.DisplayFormat(), value, 8); }

    KZStatColumn column;
};

// Gives the text a reader would see once the markup is applied. Line ends come back as a single
// \n, so expectations on it are written without \r.
QString Shown(const QString &marked)
{
    QTextDocument document;
    document.setPlainText(marked);
    KZRichEditFormat::ApplyMarkup(document);
    return document.toPlainText();
}

} // namespace

TEST_F(SummaryTest, MeanSummaryWithTitleAndOptionalSampleDeviation)
{
    column.SetTitle(QStringLiteral("Heights"));
    Fill({1, 2, 3, 4});
    // For 1, 2, 3, 4 the squared deviations from 2.5 add up to 5, so the variance is 5 / 4 = 1.25.
    // The ~ closing an #L run comes after the line break and so leads the next line.
    const QString common = "#Cs~#U2~#DA~\t=\t1.25#L (Variance)\r\n~"
                           "Range\t=\t3\r\n"
                           "#CS~#LA~\t=\t10#L (Sum of scores)\r\n~"
                           "#CS~#LA~#U2~\t=\t30#L (Sum of scores squared)\r\n~"
                           "Minimum\t=\t1\r\n"
                           "Maximum\t=\t4\r\n";
    const QString head = "Statistics for Heights\r\n\r\nn\t=\t4\r\nMean\t=\t2.5\r\n";
    QString text;
    column.WriteMeanSummary(text);
    EXPECT_EQ(text, head + "#Cs~#DA~\t=\t1.11803399#L (Standard Deviation)\r\n~" + common);

    // The flag renames the first deviation to the population one and adds the sample one: sqrt(5 /
    // 4) = 1.118 against sqrt(5 / 3) = 1.291.
    KZStatCompatibility::Global().ShowSampleSD = true;
    text.clear();
    column.WriteMeanSummary(text);
    EXPECT_EQ(text, head +
                        "#Cs~#DA~\t=\t1.11803399#L (Population Standard Deviation)\r\n~"
                        "s#DA~\t=\t1.29099445#L (Sample standard deviation)\r\n~" +
                        common);

    // With no title the heading and its blank line both go, and n becomes the first line.
    column.SetTitle(QString());
    text.clear();
    column.WriteMeanSummary(text);
    EXPECT_TRUE(text.startsWith("n\t=\t4\r\nMean")) << text.toStdString();
}

TEST_F(SummaryTest, MedianSummary)
{
    Fill({1, 2, 3, 4, 10});
    // Median and range are fixed by the data, but the quartiles depend on the convention in force,
    // so they are read back.
    const KZStatResults &r = column.Results();
    QString text;
    column.WriteMedianSummary(text);
    EXPECT_EQ(text, "n\t=\t5\r\nMedian\t=\t3\r\nIQR\t=\t" + N(r.IQR) +
                        "#L (Inter-quartile range)\r\n~Range\t=\t9\r\nMinimum\t=\t1\r\n"
                        "Maximum\t=\t10\r\nUQ\t=\t" +
                        N(r.Q3) + "#L (Upper Quartlile)\r\n~LQ\t=\t" + N(r.Q1) +
                        "#L (Lower Quartile)\r\n~");
}

TEST_F(SummaryTest, CentralTendencyModesAndMeanLine)
{
    // No mode is reported when the values are equally frequent, even if they repeat, as in 1, 1,
    // 2, 2, 3, 3. Two values tied above the rest make it bimodal. A zero in the data rules out the
    // geometric mean; otherwise 1, 2, 4 gives the cube root of 8, which is 2.
    const struct
    {
        std::vector<double> values;
        const char *expected;
    } cases[] = {
        {{1, 2, 4}, "n\t\t=\t3\r\nMean\t\t=\t2.33333333\r\nNo mode\r\nMedian\t\t=\t2\r\n"
                    "Geometric Mean\t=\t2\r\n"},
        {{1, 1, 4}, "n\t\t=\t3\r\nMean\t\t=\t2\r\nMode\t\t=\t1\r\nMedian\t\t=\t1\r\n"
                    "Geometric Mean\t=\t1.58740105\r\n"},
        {{0, 0, 3, 3, 9}, "n\t\t=\t5\r\nMean\t\t=\t3\r\nBimodal:\t\t0 & 3\r\nMedian\t\t=\t3\r\n"
                          "Geometric Mean Not Able to be Calculated\r\n"},
        {{1, 1, 2, 2, 3, 3}, "n\t\t=\t6\r\nMean\t\t=\t2\r\nNo mode\r\nMedian\t\t=\t2\r\n"
                             "Geometric Mean\t=\t1.81712059\r\n"},
    };
    for (const auto &c : cases) {
        // A new column per case keeps rows of a longer case out of the next one.
        KZStatColumn fresh;
        FillValues(fresh, c.values);
        fresh.Recalculate();
        QString text;
        fresh.WriteCentralTendency(text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST_F(SummaryTest, DispersionAndCombinedTexts)
{
    Fill({1, 2, 3, 4});
    const KZStatResults &r = column.Results();
    // Both writers must produce this same block. The mean absolute deviation is (1.5 + 0.5 + 0.5 +
    // 1.5) / 4 = 1.
    const QString dispersion = "#Cs~#DA~\t=\t1.11803399#L (Standard Deviation)\r\n~"
                               "#Cs~#U2~#DA~\t\t\t=\t1.25#L (Variance)\r\n~"
                               "IQR\t\t\t=\t" +
                               N(r.IQR) +
                               "#L (Inter-quartile range)\r\n~"
                               "Range\t\t\t=\t3\r\n"
                               "Mean Absolute Deviation\t=\t1\r\n";
    QString text;
    column.WriteDispersion(text);
    EXPECT_EQ(text, "n\t\t\t=\t4\r\n" + dispersion);

    text.clear();
    column.WriteCentralAndDispersion(text);
    EXPECT_EQ(text, "n\t\t\t=\t4\r\n\r\nMeasures of Central Tendency\r\n"
                    "Mean\t\t\t=\t2.5\r\nNo mode\r\nMedian\t\t\t=\t2.5\r\n"
                    "Geometric Mean\t\t=\t" +
                        N(r.GeometricMean) + "\r\n\r\nMeasures of Dispersion\r\n" + dispersion);
}

TEST_F(SummaryTest, TablesOfDecilesStaninesAndPercentiles)
{
    // With 1 to 20 the top decile and the top percentile must both equal the maximum, 20.
    std::vector<double> values;
    for (int i = 1; i <= 20; ++i)
        values.push_back(i);
    Fill(values);

    QString deciles;
    column.WriteDeciles(deciles);
    EXPECT_TRUE(deciles.startsWith("n\t=\t20\r\n\r\nDeciles\r\nD#D1~\t=\t"));
    // The pattern needs the markup sign, so it counts table rows and not the heading.
    EXPECT_EQ(deciles.count("D#D"), 10);
    EXPECT_TRUE(deciles.endsWith("D#D10~\t=\t20\r\n"));

    QString percentiles;
    column.WritePercentiles(percentiles);
    EXPECT_EQ(percentiles.count("P#D"), 100);
    EXPECT_TRUE(percentiles.contains("\r\nPercentiles\r\nP#D1~\t=\t"));
    EXPECT_TRUE(percentiles.endsWith("P#D100~\t=\t20\r\n"));

    QString stanines;
    column.WriteStanines(stanines);
    const auto &b = column.Results().StanineBounds;
    EXPECT_EQ(stanines.count("S#D"), 9);
    // Row k runs from bound k - 1 up to but not including bound k in this zero-based array. The
    // last row instead ends at the maximum and includes it, hence the second #C run below.
    EXPECT_TRUE(stanines.contains("S#D3~\t=\t" + N(b[2]) + QString::fromUtf16(u"\t #C\u00a3~ score <\t") +
                                  N(b[3]) + "\r\n"));
    EXPECT_TRUE(stanines.endsWith("S#D9~\t=\t" + N(b[8]) +
                                  QString::fromUtf16(u"\t #C\u00a3~ score #C\u00a3~\t") + "20\r\n"));
    EXPECT_TRUE(Shown(stanines).endsWith(QString::fromUtf16(u"≤ score ≤\t20\n")));

    QString all;
    column.WriteAllSummary(all);
    EXPECT_EQ(all.count("D#D"), 10);
    EXPECT_EQ(all.count("S#D"), 9);
    EXPECT_EQ(all.count("P#D"), 100);
    EXPECT_TRUE(all.contains("Maximum\t\t\t=\t20\r\nUQ\t\t\t=\t"));
    EXPECT_TRUE(all.contains("\r\nDeciles\r\nD#D1~\t\t\t=\t"));
    EXPECT_TRUE(all.contains(QString::fromUtf16(u"\t#C\u00a3~ score <\t")));
    EXPECT_LT(all.indexOf("Stanine Cutoff Scores"), all.indexOf("\r\nPercentiles\r\n"));
}

TEST_F(SummaryTest, TitlesShowAsTyped)
{
    // Both titles hold the markup characters # and ~, which must reach the reader unchanged, in
    // the heading and in the label alike.
    column.SetTitle(QStringLiteral("Test #2 ~ok"));
    column.SetShortTitle(QStringLiteral("#D~"));
    Fill({1, 2});
    QString text;
    column.WriteMeanSummary(text);
    const QString shown = Shown(text);
    EXPECT_TRUE(shown.startsWith("Statistics for Test #2 ~ok\n\nn\t=\t2\n")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf16(u"σ#D~\t=\t0.5 (Standard Deviation)\n")));
}
