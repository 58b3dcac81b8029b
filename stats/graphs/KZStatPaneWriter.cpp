/*
 * Writes a marked-up text of statistics for one column, or for a regression between two, and loads
 * such a text into a text widget. WriteStatPane checks the selected indices and branches to
 * OneVariableText or TwoVariableText. Both recalculate a column before reading its results, and
 * put warnings ahead of the numbers. For two columns, TwoVariableWriter turns the fit into text
 * according to its status, and the blocks for the single columns follow. ShowStatPane takes the
 * finished text separately, so writing needs no widget.
 */
#include "stats/graphs/KZStatPaneWriter.h"

#include "stats/data/KZRichEditFormat.h"
#include "stats/data/KZStatData.h"
#include "stats/data/KZStatTwoColumnData.h"

#include <QTextEdit>

namespace {

using F = KZRichEditFormat;

const QString kNewLine = QStringLiteral("\r\n");
const QString kParagraph = QStringLiteral("\r\n\r\n");

// A kind outside 0 to 8, such as the -1 of an empty selection, leaves text as it came: a grouped
// column then shows its cautions alone.
void WriteSummary(KZStatColumn &column, int kind, QString &text)
{
    switch (kind) {
    case 0:
        return column.WriteMeanSummary(text);
    case 1:
        return column.WriteAllSummary(text);
    case 2:
        return column.WriteMedianSummary(text);
    case 3:
        return column.WriteDeciles(text);
    case 4:
        return column.WritePercentiles(text);
    case 5:
        return column.WriteStanines(text);
    case 6:
        return column.WriteCentralTendency(text);
    case 7:
        return column.WriteDispersion(text);
    case 8:
        return column.WriteCentralAndDispersion(text);
    default:
        return;
    }
}

QString OneVariableText(KZStatColumn &column, int summary)
{
    const int type = column.ColumnType();
    // The range test counts on the label and group types having values between data and frequency;
    // otherwise their cases below could not be reached.
    if (type < kzColumnData || type > kzColumnFrequency)
        return {};
    column.Recalculate();
    const KZStatResults &r = column.Results();
    // Tested ahead of the type, so a label column with a zero total reads "No Data" rather than
    // the label message.
    if (r.TotalFrequency == 0)
        return QStringLiteral("No Data") + kNewLine;
    QString text;
    switch (type) {
    case kzColumnLabel:
        return QStringLiteral("Label column.  No statistics available.") + kNewLine;
    case kzColumnGroup:
        text = QStringLiteral("Caution! Summary statistics for grouped data are approximations.") +
               kParagraph;
        // The cautions are independent, so a column with both a gap and unequal widths gets both,
        // in this order.
        if (r.GroupsHaveGap)
            text += QStringLiteral("Caution! There is a gap in the groups.") + kParagraph;
        if (r.GroupsOverlap)
            text += QStringLiteral("Error! Some of groups overlap.  The following statistics "
                                   "will be incorrect.") +
                    kParagraph;
        if (r.GroupsUnequalWidth)
            text += QStringLiteral("Caution! The groups are not a consistent width.") + kParagraph;
        break;
    case kzColumnFrequency:
        text = QStringLiteral("PLEASE NOTE:\r\nFrequency column statistics usually have no "
                              "mathematical meaning.") +
               kParagraph;
        break;
    default:
        break;
    }
    WriteSummary(column, summary, text);
    return text;
}

// The two-variable text of one fit, with the columns' headings and symbols.
class TwoVariableWriter
{
public:
    TwoVariableWriter(const KZStatColumn &x, const KZStatColumn &y)
        : m_xHeading(Heading(x)), m_yHeading(Heading(y)),
          m_pairSymbol(F::Literal(x.ShortTitle() + y.ShortTitle()))
    {
    }

    QString ResultText(const KZRegressionResult &r) const
    {
        // Start shared by the fits' equations; each fit's case appends its own right-hand side.
        // With a = 2, b = 3 and headings X and Y, the linear case reads Y' = 2 +3X, the power case
        // 2X with 3 raised, the exponential case 2e with 3X raised, and the reciprocal case 2 +3 /
        // X. Signed supplies the plus or minus that joins the terms.
        const QString equation = m_yHeading + QStringLiteral("'\t=\t") + N(r.A);
        switch (r.Status) {
        case kzRegressionLinear:
            return PairCount(r) + Correlation(r) + Line("a", r.A, "y intercept", kNewLine) +
                   Line("b", r.B, "slope", kParagraph) + equation + u' ' + Signed(r.B) +
                   m_xHeading + kParagraph + QStringLiteral("s") +
                   F::Subscript(m_pairSymbol) + QStringLiteral("\t=\t") + N(r.Covariance) +
                   Comment("Covariance", kNewLine) + F::SymbolText(QStringLiteral("S")) +
                   F::SmallText(m_pairSymbol) + QStringLiteral("\t=\t") + N(r.SumOfProducts) +
                   Comment("Sum of products", kNewLine);
        // Third holds the coefficient c here, not a correlation, so this case must not call
        // Correlation.
        case kzRegressionQuadratic:
            return PairCount(r) + Plain("a", r.A, kNewLine) + Plain("b", r.B, kNewLine) +
                   Plain("c", r.Third, kParagraph) + equation + u' ' + Signed(r.B) +
                   m_xHeading + u' ' + Signed(r.Third) + m_xHeading +
                   F::Superscript(QStringLiteral("2") + kParagraph);
        case kzRegressionPower:
            return PairCount(r) + Correlation(r) + Plain("a", r.A, kNewLine) +
                   Plain("b", r.B, kParagraph) + equation + m_xHeading +
                   F::Superscript(N(r.B) + kParagraph);
        case kzRegressionExponential:
            return PairCount(r) + Correlation(r) + Plain("a", r.A, kNewLine) +
                   Plain("b", r.B, kParagraph) + equation + u'e' +
                   F::Superscript(N(r.B) + m_xHeading + kParagraph);
        case kzRegressionLogarithmic:
            return PairCount(r) + Correlation(r) + Plain("a", r.A, kNewLine) +
                   Plain("b", r.B, kParagraph) + equation + Signed(r.B) + QStringLiteral("ln(") +
                   m_xHeading + u')' + kParagraph;
        // This fit is shown without a correlation, and TwoVariableText pairs it with median rather
        // than mean statistics.
        case kzRegressionMedianLine:
            return PairCount(r) + Line("a", r.A, "y intercept", kNewLine) +
                   Line("b", r.B, "slope", kParagraph) + equation + u' ' + Signed(r.B) +
                   m_xHeading + kParagraph;
        case kzRegressionReciprocal:
            return PairCount(r) + Correlation(r) + Plain("a", r.A, kNewLine) +
                   Plain("b", r.B, kParagraph) + equation + u' ' + Signed(r.B) +
                   QStringLiteral(" / ") + m_xHeading + kParagraph;
        // These statuses return a message alone, with none of r's numbers; the columns' own blocks
        // still follow it.
        case kzRegressionImpossible:
            return QStringLiteral("Error in Input Values") + kNewLine;
        case kzRegressionNoPairs:
            return QStringLiteral("No Data") + kNewLine;
        case kzRegressionUnequalTotals:
            return QStringLiteral("Different number of scores in each column.") + kNewLine;
        case kzRegressionUnpairedRow:
            return QStringLiteral("Data no paired.") + kNewLine;
        case kzRegressionOnePair:
            return QStringLiteral("Need two or more data points.") + kNewLine;
        case kzRegressionTooFewPairs:
            return QStringLiteral("Need three or more data points.") + kNewLine;
        default:
            return {};
        }
    }

    // Reads Results() as they stand, so the column must have been recalculated before. The two
    // spread lines use different divisors: for scores 1 and 3, s is the sample value 1.41421356,
    // while the squared symbol shows the population variance 1.
    static QString MeanBlock(const KZStatColumn &column)
    {
        const KZStatResults &r = column.Results();
        const QString s = F::Literal(column.ShortTitle());
        return BlockHeading(column) + QStringLiteral("Mean\t=\t") + N(r.Mean) + kNewLine +
               QStringLiteral("s") + F::Subscript(s) + QStringLiteral("\t=\t") + N(r.SampleSD) +
               Comment("Sample standard deviation", kNewLine) +
               F::SymbolText(QStringLiteral("s")) + F::Superscript(QStringLiteral("2")) +
               F::Subscript(s) + QStringLiteral("\t=\t") + N(r.PopulationVariance) +
               Comment("Variance", kNewLine) + QStringLiteral("Range\t=\t") + N(r.Range) +
               kNewLine + F::SymbolText(QStringLiteral("S")) + F::SmallText(s) +
               QStringLiteral("\t=\t") + N(r.SumFX) + Comment("Sum of scores", kNewLine) +
               F::SymbolText(QStringLiteral("S")) + F::SmallText(s) +
               F::Superscript(QStringLiteral("2")) + QStringLiteral("\t=\t") + N(r.SumFX2) +
               Comment("Sum of scores squared", kNewLine);
    }

    static QString MedianBlock(const KZStatColumn &column)
    {
        const KZStatResults &r = column.Results();
        return BlockHeading(column) + QStringLiteral("Median\t\t=\t") + N(r.Median) + kNewLine +
               QStringLiteral("IQR\t\t=\t") + N(r.IQR) + Comment("Inter-quartile range", kNewLine) +
               QStringLiteral("Range\t\t=\t") + N(r.Range) + kNewLine +
               QStringLiteral("Minimum\t=\t") + N(r.Minimum) + kNewLine +
               QStringLiteral("Maximum\t=\t") + N(r.Maximum) + kNewLine;
    }

private:
    static QString Heading(const KZStatColumn &column)
    {
        return F::Literal(column.Title().isEmpty() ? column.ShortTitle() : column.Title());
    }

    static QString N(double value) { return FormatNumber(KZNumberFormat(), value, 8); }
    static QString Signed(double value) { return FormatNumberSigned(KZNumberFormat(), value, 8); }

    static QString Comment(const char *comment, const QString &end)
    {
        return F::SmallText(QStringLiteral(" (") + QLatin1String(comment) + u')' + end);
    }
    static QString Plain(const char *name, double value, const QString &end)
    {
        return QLatin1String(name) + QStringLiteral("\t=\t") + N(value) + end;
    }
    static QString Line(const char *name, double value, const char *comment, const QString &end)
    {
        return QLatin1String(name) + QStringLiteral("\t=\t") + N(value) + Comment(comment, end);
    }
    static QString PairCount(const KZRegressionResult &r)
    {
        return QStringLiteral("n\t=\t") + QString::number(r.PairCount) + kNewLine;
    }
    QString Correlation(const KZRegressionResult &r) const
    {
        return QStringLiteral("r") + F::Subscript(m_pairSymbol) + QStringLiteral("\t=\t") +
               N(r.Third) + Comment("Correlation Coefficient", kNewLine);
    }
    // Starts with a paragraph break, so blocks can be appended straight after the fit or one
    // another.
    static QString BlockHeading(const KZStatColumn &column)
    {
        return kParagraph + QStringLiteral("Statistics for ") + Heading(column) + kParagraph +
               QStringLiteral("n\t=\t") + QString::number(column.Results().TotalFrequency) +
               kNewLine;
    }

    QString m_xHeading;
    QString m_yHeading;
    // Both short titles joined, AB for columns A and B, as the subscript of r and of the
    // covariance's s.
    QString m_pairSymbol;
};

bool IsIndex(int index, int count)
{
    return index >= 0 && index < count;
}

QString TwoVariableText(KZStatData &data, int x, int y)
{
    KZStatColumn &xColumn = data.Column(x);
    KZStatColumn &yColumn = data.Column(y);
    QString text;
    // The frequency column belonging to a column is its right-hand neighbour. The bounds keep x +
    // 1 and y + 1 inside the data columns: with 26 of them, column 25 has no neighbour to test and
    // the warning is skipped.
    if (x < kzStatDataColumns - 1 && y < kzStatDataColumns - 1 &&
        data.Column(x + 1).ColumnType() == kzColumnFrequency &&
        data.Column(y + 1).ColumnType() == kzColumnFrequency)
        text += QStringLiteral("WARNING! - Both of your columns \r\nhas a freqency column.  The "
                               "maximum\r\nof the two frequencies will be used.") +
                kParagraph;
    if (xColumn.ColumnType() != kzColumnData || yColumn.ColumnType() != kzColumnData)
        text += QStringLiteral("WARNING! - One or both of your columns \r\nis not a data column.  "
                               "Statistics on other\r\ntypes of columns often have no\r\n"
                               "mathematical meaning") +
                kParagraph;

    const int kind = data.Options().PaneRegType;
    KZRegressionResult result;
    {
        // The inner scope destroys the pairing object as soon as its result is copied out, before
        // the columns are recalculated.
        KZStatTwoColumnData pairs;
        pairs.SetData(data);
        result = pairs.PairAndRegress(x, y, kind);
    }
    if (result.Unmatched && x != kzRowNumberColumn && y != kzRowNumberColumn)
        text += QStringLiteral("WARNING! - Your columns include some unmatched\r\ndata points. "
                               "This may be an error.") +
                kParagraph;
    text += TwoVariableWriter(xColumn, yColumn).ResultText(result);

    // The blocks below read each column's stored results, so both must be brought up to date
    // first. ResultText needed only the titles and the fit.
    xColumn.Recalculate();
    yColumn.Recalculate();
    // Chosen by status, not by the requested kind, so a median-line fit that failed falls back to
    // the mean block.
    const auto block = result.Status == kzRegressionMedianLine ? &TwoVariableWriter::MedianBlock
                                                               : &TwoVariableWriter::MeanBlock;
    if (x != kzRowNumberColumn)
        text += block(xColumn);
    // Comparing with x keeps a column paired with itself from being listed twice: x = y = 3 gives
    // one block, and x = 0 with y = 26 gives one for column 0.
    if (y != x && y != kzRowNumberColumn)
        text += block(yColumn);
    return text;
}

} // namespace

QString FormatNumberSigned(const KZNumberFormat &format, double value, int decimals)
{
    // Works on a copy, since the caller's format is const and must keep its own sign setting.
    KZNumberFormat signedFormat = format;
    signedFormat.forceSign = true;
    const QString text = FormatNumber(signedFormat, value, decimals);
    // A negative zero loses its minus and gets no plus.
    return text == QLatin1String("0") ? QStringLiteral("+0") : text;
}

QString WriteStatPane(KZStatData &data, const KZStatPaneSelection &selection)
{
    if (selection.oneVariable) {
        // One-variable text covers the data columns alone, so the row-number index 26 is refused
        // here although the two-variable check below accepts it. The summary is not checked,
        // because WriteSummary ignores an unknown kind.
        if (!IsIndex(selection.column, kzStatDataColumns))
            return {};
        return OneVariableText(data.Column(selection.column), selection.summary);
    }
    if (!IsIndex(selection.xColumn, kzStatColumnCount) ||
        !IsIndex(selection.yColumn, kzStatColumnCount))
        return {};
    return TwoVariableText(data, selection.xColumn, selection.yColumn);
}

void ShowStatPane(QTextEdit &pane, const QString &marked)
{
    QTextDocument *document = pane.document();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    document->setDefaultFont(font);
    // Nothing between here and the re-enabling may return early, or the pane would stay frozen.
    pane.setUpdatesEnabled(false);
    // Replaces in a copy, leaving the caller's text as it is, and makes each line end a single
    // character.
    document->setPlainText(QString(marked).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // Must follow setPlainText, which replaces the whole content and with it any formatting
    // applied before.
    KZRichEditFormat::ApplyMarkup(*document);
    pane.setUpdatesEnabled(true);
    pane.viewport()->update();
}
