/*
 * Checks the text of the statistics pane, character for character where the layout matters,
 * including its markup for symbols and subscripts. The fixture fills columns and asks for the text
 * of one column or of an x and y pair, while a separate regression supplies the numbers for the
 * longer equations. Warnings come first, then the regression part, then a block for each chosen
 * column. The regression kind travels through the data's options and not through the selection, so
 * it stays set until the next two-column call.
 */
#include "stats/data/KZStatData.h"
#include "stats/data/KZStatTwoColumnData.h"
#include "stats/graphs/KZStatPaneWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int A = 0, B = 1, C = 2, D = 3, Row = 26;

// Formats as the pane does, so expected strings can be built from computed results instead of
// typed digits.
QString N(double value)
{
    return FormatNumber(KZNumberFormat(), value, 8);
}

QString S(double value)
{
    return FormatNumberSigned(KZNumberFormat(), value, 8);
}

class PaneTest : public ::testing::Test
{
protected:
    PaneTest()
    {
        for (int i = 0; i < kzStatDataColumns; ++i)
            data->Column(i).SetShortTitle(QString(QChar(u'A' + i)));
    }

    // Sets the column type and writes from row 0. A shorter list does not clear the rows of an
    // earlier, longer one.
    void Fill(int column, const std::vector<double> &values, int type = kzColumnData)
    {
        KZStatColumn &c = data->Column(column);
        c.SetColumnType(type);
        for (size_t row = 0; row < values.size(); ++row)
            c.SetCell(int(row), values[row], 1);
    }

    QString OneVariable(int column, int summary)
    {
        return WriteStatPane(*data, {true, column, summary, -1, -1});
    }

    QString TwoVariable(int x, int y, int kind)
    {
        data->Options().PaneRegType = kind;
        return WriteStatPane(*data, {false, -1, -1, x, y});
    }

    // Runs the regression on its own object, so the expected coefficients are not read back out of
    // the pane text.
    KZRegressionResult Fit(int x, int y, int kind)
    {
        KZStatTwoColumnData pairs;
        pairs.SetData(*data);
        return pairs.PairAndRegress(x, y, kind);
    }

    std::unique_ptr<KZStatData> data = std::make_unique<KZStatData>();
};

// For 1, 2, 3 the squared deviations add up to 2. The sample deviation divides by n - 1 and gives
// 1, while the variance line divides by n and gives 0.66666667.
const QString kMeanBlockA = "\r\n\r\nStatistics for A\r\n\r\nn\t=\t3\r\nMean\t=\t2\r\n"
                            "s#DA~\t=\t1#L (Sample standard deviation)\r\n~"
                            "#Cs~#U2~#DA~\t=\t0.66666667#L (Variance)\r\n~"
                            "Range\t=\t2\r\n"
                            "#CS~#LA~\t=\t6#L (Sum of scores)\r\n~"
                            "#CS~#LA~#U2~\t=\t14#L (Sum of scores squared)\r\n~";

} // namespace

TEST(FormatNumberSigned, AlwaysShowsASign)
{
    const struct
    {
        double value;
        // Negative zero and values that round to zero at this precision are written as "+0", so no
        // "-0" can appear in an equation.
        const char *text;
    } cases[] = {{2.5, "+2.5"}, {-2.5, "-2.5"}, {0, "+0"}, {-0.0, "+0"}, {-1e-12, "+0"},
                 {1.0 / 3, "+0.33333333"}};
    KZNumberFormat format;
    for (const auto &c : cases)
        EXPECT_EQ(FormatNumberSigned(format, c.value, 8), c.text) << c.value;
    // The sign is forced for this one call only; the caller's format must come back unchanged.
    EXPECT_FALSE(format.forceSign);
}

TEST_F(PaneTest, LinearFitShowsEquationSumsAndBothColumns)
{
    Fill(A, {1, 2, 3});
    Fill(B, {3, 5, 7});
    const QString text = TwoVariable(A, B, 1);
    // The data lie exactly on 1 + 2A. The products of the deviations add up to 4, so the
    // covariance over n is 1.33333333, and the plain products 3 + 10 + 21 give 34.
    EXPECT_EQ(text, "n\t=\t3\r\n"
                    "r#DAB~\t=\t1#L (Correlation Coefficient)\r\n~"
                    "a\t=\t1#L (y intercept)\r\n~"
                    "b\t=\t2#L (slope)\r\n\r\n~"
                    "B'\t=\t1 +2A\r\n\r\n"
                    "s#DAB~\t=\t1.33333333#L (Covariance)\r\n~"
                    "#CS~#LAB~\t=\t34#L (Sum of products)\r\n~" +
                        kMeanBlockA +
                        "\r\n\r\nStatistics for B\r\n\r\nn\t=\t3\r\nMean\t=\t5\r\n"
                        "s#DB~\t=\t2#L (Sample standard deviation)\r\n~"
                        "#Cs~#U2~#DB~\t=\t2.66666667#L (Variance)\r\n~"
                        "Range\t=\t4\r\n"
                        "#CS~#LB~\t=\t15#L (Sum of scores)\r\n~"
                        "#CS~#LB~#U2~\t=\t83#L (Sum of scores squared)\r\n~");

    // Titles head the equation and the blocks; a flat line has the slope +0.
    data->Column(A).SetTitle(QStringLiteral("Age"));
    Fill(B, {5, 5, 5});
    const QString flat = TwoVariable(A, B, 1);
    EXPECT_TRUE(flat.contains("B'\t=\t5 +0Age\r\n\r\n")) << flat.toStdString();
    EXPECT_TRUE(flat.contains("Statistics for Age\r\n"));
}

TEST_F(PaneTest, EquationOfEachKind)
{
    // Both columns are positive, so the kinds that take logarithms or divide by x can run too.
    Fill(A, {1, 2, 3, 4});
    Fill(B, {2, 3, 5, 9});
    for (int kind = 2; kind <= 7; ++kind) {
        const KZRegressionResult r = Fit(A, B, kind);
        // A failed fit would leave no usable coefficients to build the expected text from.
        ASSERT_EQ(r.Status, kind);
        const QString e = "B'\t=\t" + N(r.A);
        // Indexed by kind - 2, so the order must follow the kinds from 2 to 7: quadratic, power,
        // exponential, logarithmic, the kind reported with medians, and reciprocal.
        const QString expected[] = {
            e + " " + S(r.B) + "A " + S(r.Third) + "A#U2\r\n\r\n~",
            e + "A#U" + N(r.B) + "\r\n\r\n~",
            e + "e#U" + N(r.B) + "A\r\n\r\n~",
            e + S(r.B) + "ln(A)\r\n\r\n",
            e + " " + S(r.B) + "A\r\n\r\n",
            e + " " + S(r.B) + " / A\r\n\r\n",
        };
        const QString text = TwoVariable(A, B, kind);
        EXPECT_TRUE(text.contains(expected[kind - 2])) << kind << " " << text.toStdString();
        // Kinds 2 and 6 print no correlation coefficient, and only kind 2 has a third coefficient.
        EXPECT_EQ(text.contains("r#DAB~"), kind != 2 && kind != 6) << kind;
        EXPECT_EQ(text.contains("c\t=\t" + N(r.Third) + "\r\n\r\n"), kind == 2) << kind;
    }
}

TEST_F(PaneTest, ColumnBlocksFollowTheChosenColumns)
{
    Fill(A, {1, 2, 3});
    Fill(B, {10, 20, 40});

    // The row-number column has no block and raises no unmatched warning.
    const QString byRow = TwoVariable(Row, A, 1);
    EXPECT_EQ(byRow.count("Statistics for "), 1);
    EXPECT_TRUE(byRow.endsWith(kMeanBlockA));
    EXPECT_FALSE(byRow.contains("unmatched"));

    // Choosing one column as both x and y must not print its block twice.
    EXPECT_EQ(TwoVariable(A, A, 1).count("Statistics for "), 1);

    // Kind 6 switches both blocks from means to medians: for 10, 20, 40 that is a median of 20 and
    // a range of 30.
    const QString median = TwoVariable(A, B, 6);
    EXPECT_TRUE(median.endsWith("\r\n\r\nStatistics for B\r\n\r\nn\t=\t3\r\n"
                                "Median\t\t=\t20\r\nIQR\t\t=\t" +
                                N(data->Column(B).Results().IQR) +
                                "#L (Inter-quartile range)\r\n~Range\t\t=\t30\r\n"
                                "Minimum\t=\t10\r\nMaximum\t=\t40\r\n"))
        << median.toStdString();
    EXPECT_EQ(median.count("Median\t\t=\t"), 2);
}

TEST_F(PaneTest, WarningsAndFailedFits)
{
    // A and C are each followed by a frequency column, which brings up the note about the larger
    // of two frequencies. Choosing frequency column B itself gives a different warning.
    Fill(A, {1, 2, 3});
    Fill(B, {1, 1, 1}, kzColumnFrequency);
    Fill(C, {2, 4, 6});
    Fill(D, {1, 1, 1}, kzColumnFrequency);
    const QString bothFrequencies = TwoVariable(A, C, 1);
    EXPECT_TRUE(bothFrequencies.startsWith("WARNING! - Both of your columns \r\nhas a freqency "
                                           "column.  The maximum\r\nof the two frequencies will "
                                           "be used.\r\n\r\nn\t=\t3\r\n"));
    EXPECT_FALSE(bothFrequencies.contains("not a data column"));
    EXPECT_TRUE(TwoVariable(A, B, 1).startsWith(
        "WARNING! - One or both of your columns \r\nis not a data column.  Statistics on "
        "other\r\ntypes of columns often have no\r\nmathematical meaning\r\n\r\n"));

    // The fourth value in C has no partner in A. The text is searched rather than matched from its
    // start, because the frequency columns are still there and can put their own warning first.
    Fill(C, {2, 4, 6, 8});
    EXPECT_TRUE(TwoVariable(A, C, 1).contains(
        "WARNING! - Your columns include some unmatched\r\ndata points. This may be an "
        "error.\r\n\r\n"));

    const struct
    {
        std::vector<double> x, y;
        int kind;
        const char *start;
    } failures[] = {
        {{}, {}, 1, "No Data\r\n\r\n\r\nStatistics for E"},
        {{1}, {2}, 1, "Need two or more data points.\r\n"},
        {{1, 2}, {2, 3}, 2, "Need three or more data points.\r\n"},
        {{1, 1, 1}, {2, 3, 4}, 1, "Error in Input Values\r\n"},
    };
    for (const auto &f : failures) {
        // New data removes the cells of the previous case, which Fill would not clear. It also
        // drops the fixture's short titles, so E is set again.
        data = std::make_unique<KZStatData>();
        data->Column(4).SetShortTitle(QStringLiteral("E"));
        Fill(4, f.x);
        Fill(5, f.y);
        const QString text = TwoVariable(4, 5, f.kind);
        EXPECT_TRUE(text.startsWith(f.start)) << text.toStdString();
        // A failed fit replaces only the regression part; both column blocks still follow.
        EXPECT_EQ(text.count("Statistics for "), 2) << f.start;
    }
}

TEST_F(PaneTest, OneVariableNotesByColumnType)
{
    Fill(A, {1, 2, 3});
    QString summary;
    // The summary is written directly here, so the column has to be brought up to date first.
    data->Column(A).Recalculate();
    data->Column(A).WriteMedianSummary(summary);
    EXPECT_EQ(OneVariable(A, 2), summary);
    // A summary number that is not known writes nothing, which the last check uses to see the
    // cautions alone.
    EXPECT_EQ(OneVariable(A, 9), "");
    EXPECT_EQ(OneVariable(B, 0), "No Data\r\n");
    EXPECT_EQ(OneVariable(-1, 0), "");

    Fill(B, {1, 2}, kzColumnFrequency);
    EXPECT_TRUE(OneVariable(B, 0).startsWith(
        "PLEASE NOTE:\r\nFrequency column statistics usually have no mathematical meaning."
        "\r\n\r\nn\t=\t2\r\nMean\t=\t1.5\r\n"));

    data->Column(C).SetColumnType(kzColumnLabel);
    data->Column(C).SetCell(0, 1, 1, QStringLiteral("x"));
    EXPECT_EQ(OneVariable(C, 0), "Label column.  No statistics available.\r\n");

    data->Column(D).SetColumnType(0);
    data->Column(D).SetCell(0, 1, 1);
    EXPECT_EQ(OneVariable(D, 0), "");

    KZStatColumn &groups = data->Column(4);
    groups.SetColumnType(kzColumnGroup);
    // The groups run from 0 to 10 and from 20 to 25. The space between 10 and 20 causes the gap
    // caution, and the widths 10 and 5 the one about consistency.
    groups.SetCell(0, 0, 2, QStringLiteral("10"));
    groups.SetCell(1, 20, 3, QStringLiteral("25"));
    EXPECT_TRUE(OneVariable(4, 9) ==
                "Caution! Summary statistics for grouped data are approximations.\r\n\r\n"
                "Caution! There is a gap in the groups.\r\n\r\n"
                "Caution! The groups are not a consistent width.\r\n\r\n")
        << OneVariable(4, 9).toStdString();
}
