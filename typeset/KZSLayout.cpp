// Layout: the box of every token and row, in the device context's logical units.

#include "typeset/KZSLayout.h"

#include "core/KZNumeric.h"
#include "typeset/KZSGlyphs.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSTextMeasure.h"
#include "typeset/KZSToken.h"
#include "typeset/KZSTokenFactory.h"
#include "typeset/KZSTokenStyle.h"
#include "typeset/KZSWingdings.h"

#include <algorithm>
#include <array>

namespace {

// The width of a radical sign as a share of the height it spans.
constexpr double kRadicalSlope = 0.46799365;
constexpr QChar kDash(150);
constexpr QChar kDegreeSign(176);

bool Is(const QString &text, const char *value)
{
    return text == QLatin1String(value);
}

// The rules of one token, with the measures of its own font.
class TokenLayout
{
public:
    // The font measures are copied at this point, so the token's textMetrics must be in place
    // beforehand; Measure creates the object right after SetTokenStyle.
    TokenLayout(KZSToken &token, KZDC &dc, int x, const KZSOptions &options,
                KZSTokenFactory &factory)
        : t(token), dc(dc), x(x), options(options), factory(factory), H(token.textMetrics.height),
          A(token.textMetrics.ascent), D(token.textMetrics.descent),
          W(token.textMetrics.aveCharWidth), R(options.PowerRaise.GetValue()),
          P(SaturateToInt(options.GeneralPen.GetValue().width))
    {
    }

    // Picks the rule for the token's kind. It is more than a query: some rules rewrite the token's
    // text, rebuild its first row or store sizes in auxSize and the matrix arrays.
    KZSMetrics Rule();

private:
    QSize Extent(const QString &text) const
    {
        return KZSTextMeasure::Instance().TextExtent(dc, text);
    }
    // The text's box with its baseline where the font has it.
    KZSMetrics Text(const QString &text) const
    {
        // align is the part of the box below the baseline: a text 20 high with an ascent of 16
        // gets 4.
        const QSize e = Extent(text);
        KZSMetrics m;
        m.width = e.width();
        m.height = e.height();
        m.align = m.height - A;
        return m;
    }
    // An empty text or row counts as one average character of the font.
    KZSMetrics TextOrCharacter(const QString &text) const
    {
        KZSMetrics m = Text(text);
        if (text.isEmpty()) {
            m.width = W;
            m.height = H;
            m.align = H - A;
        }
        return m;
    }
    KZSMetrics First() { return t.firstRow.Layout(dc, options, factory); }
    KZSMetrics Second() { return t.secondRow.Layout(dc, options, factory); }
    KZSMetrics FirstOrCharacter()
    {
        KZSMetrics m = First();
        if (m.width == 0) {
            m.width = W;
            m.height = H;
        }
        return m;
    }
    int GlyphBase() const { return SaturateToInt(H * options.SizeFactor); }

    KZSMetrics Number();
    KZSMetrics Power();
    KZSMetrics InverseTrig();
    KZSMetrics SquareRoot();
    KZSMetrics Root();
    KZSMetrics Operator(const QString &text, bool spaced);
    KZSMetrics Quoted();
    KZSMetrics Fraction(double gapScale, bool column);
    KZSMetrics Tab() const;
    KZSMetrics LongDivision();
    KZSMetrics PermComb();
    KZSMetrics BigOperator();
    KZSMetrics Integral(const KZSMetrics &f, const KZSMetrics &s);
    KZSMetrics Brackets();
    KZSMetrics Matrix();
    void OverMark(KZSMetrics &m, const QString &mark, bool descender) const;

    KZSToken &t;
    KZDC &dc;
    // Where the token begins in its row. Tabs and spaced operators get their width from it.
    const int x;
    const KZSOptions &options;
    KZSTokenFactory &factory;
    const int H, A, D, W; // text height, ascent, descent and average width of the token's font
    const double R;       // raise of powers, as a share of the ascent
    const int P;          // width of the general pen
};

KZSMetrics TokenLayout::Rule()
{
    switch (t.kind) {
    case TK_NUMBER:
        return Number();
    case TK_POWER:
        return Power();
    case TK_ARCSINCOSTAN:
        return InverseTrig();
    case TK_SQRT:
        return SquareRoot();
    case TK_ROOT:
        return Root();
    case TK_CODEDRAW2:
        return BigOperator();
    case TK_SPACEDSYMBOL:
    case TK_ADD:
    case TK_EQUAL:
    case TK_GREATER:
    case TK_LESS:
        return Operator(t.text, options.SpaceOperators);
    case TK_MODIFIER: {
        KZSMetrics m = ModifierRowMetrics(t, dc, options, factory);
        if (m.width == 0) {
            m.width = W;
            m.height = H;
        }
        OverMark(m, t.text, false);
        return m;
    }
    case TK_SUBTRACT: {
        // Only the measured text changes to the dash, not the token's own. The doubled width
        // leaves room around the sign.
        KZSMetrics m = Text(options.ExpandSubtract.GetValue() ? QString(kDash) : t.text);
        m.width *= 2;
        return m;
    }
    case TK_MULTIPLY: {
        // The sign is written into the token, so its text agrees with the box measured here. A
        // style outside 0 to 2 is brought to the nearest end, so 5 gives the asterisk.
        static const QChar kSigns[] = {QChar(180), QChar(215), QLatin1Char('*')};
        t.text = QString(kSigns[std::clamp(options.MultiplyStyle.GetValue(), 0, 2)]);
        KZSMetrics m = Text(t.text);
        m.width *= 2;
        return m;
    }
    case TK_QUOTED:
        return Quoted();
    case TK_SUBSCRIPT: {
        KZSMetrics m = First();
        m.height = SaturateToInt(R * D + m.height);
        return m;
    }
    case TK_ABVECTOR: {
        KZSMetrics m = TextOrCharacter(t.text);
        OverMark(m, QStringLiteral("AB"), false);
        return m;
    }
    case TK_LCVECTOR: {
        KZSMetrics m = TextOrCharacter(t.text);
        const bool descender = HasDescender(t.text);
        if (descender)
            m.align += D;
        OverMark(m, QStringLiteral("LC"), descender);
        return m;
    }
    case TK_BRACKETS:
        return Brackets();
    case TK_FRACTION:
        return Fraction(1.0, false);
    case TK_COLUMN:
        return Fraction(1.0, true);
    case TK_SMALLFRACTION:
        return Fraction(0.3, false);
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
    case TK_ARC: {
        KZSMetrics m = FirstOrCharacter();
        // The index is the distance from TK_IVRIGHT, so the three arrow kinds must be consecutive
        // and in the order of this array. An arc never reaches the array.
        static const char *const kMarks[] = {"IVRIGHT", "IVLEFT", "IVBOTH"};
        OverMark(m, QLatin1String(t.kind == TK_ARC ? "arc" : kMarks[t.kind - TK_IVRIGHT]), false);
        return m;
    }
    case TK_DEGREE: {
        // The box is lifted by the descent: with height 20, ascent 16 and descent 4 align is 0,
        // where plain text would have 4.
        t.text = QString(kDegreeSign);
        KZSMetrics m = Text(t.text);
        m.align = m.height - D - A;
        return m;
    }
    case TK_TAB:
        return Tab();
    case TK_MATRIX:
        return Matrix();
    case TK_LONGDIV:
        return LongDivision();
    case TK_PERMUTATION:
    case TK_COMBINATION:
        return PermComb();
    case TK_DELTA: {
        // The width comes from auxSize, which must have been set before measuring; the digit
        // supplies just the height and the baseline.
        KZSMetrics m = Text(QStringLiteral("1"));
        m.width = t.auxSize;
        return m;
    }
    case TK_WDSYMBOL:
        return Text(KZSWingdings::DisplayText(t.text));
    case TK_FUNCTION:
    case TK_SEPARATOR:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_GREEK:
    case TK_RAW:
    case TK_SPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_VARIABLE:
    case TK_WHOLENUMBER:
    case TK_UNBOLDSYMBOL:
        return Text(t.text);
    default: // no kind, reserved kinds, and what only marks structure
        return {};
    }
}

KZSMetrics TokenLayout::Number()
{
    // The dash replaces the minus in a copy, so the token keeps the text it had.
    QString text = t.text;
    if (text.startsWith(QLatin1Char('-')) && options.NegativeNumberStyle.GetValue() == 1)
        text[0] = kDash;
    return Text(text);
}

KZSMetrics TokenLayout::Power()
{
    KZSMetrics m = First();
    // With R 0.5, an ascent of 20 and an exponent 16 high, raise is 10 and the height 26. The
    // raised flag makes AddToRow treat this box differently from one that stands on the baseline.
    m.raise = SaturateToInt(R * A);
    m.height = SaturateToInt(R * A + m.height);
    m.raised = true;
    return m;
}

KZSMetrics TokenLayout::InverseTrig()
{
    // The name is the first three characters of the text; the rest is replaced by an exponent of
    // -1.
    const QSize name = Extent(t.text.left(3));
    // Measuring can happen more than once, and without the clearing each time would add another -1
    // to the row. The power level must be set before First() lays the row out.
    t.firstRow.Clear();
    KZSToken *minusOne = factory.CreateToken(TK_NUMBER);
    minusOne->text = QStringLiteral("-1");
    minusOne->powerLevel = t.powerLevel + 1.0;
    t.firstRow.Append(minusOne);
    const KZSMetrics m = First();
    KZSMetrics result;
    result.width = name.width() + m.width;
    result.height = name.height() + SaturateToInt(name.height() * 0.3);
    result.align = name.height() - A;
    return result;
}

KZSMetrics TokenLayout::SquareRoot()
{
    KZSMetrics m = First();
    if (m.width == 0) {
        m.width = W;
        m.height = H + 2 * P;
        m.align += P;
    }
    // The sign's width follows from the height of the contents before the gap is added. Contents
    // 50 wide and 100 high with a gap of 4 give a box about 101 wide and 104 high.
    const int gap = options.SqrtGap.GetValue();
    const int height = m.height;
    m.width = SaturateToInt(height * kRadicalSlope + m.width + gap);
    m.height = height + gap;
    return m;
}

KZSMetrics TokenLayout::Root()
{
    KZSMetrics m = First();
    const int gap = options.SqrtGap.GetValue();
    const int w = SaturateToInt(m.height * kRadicalSlope + m.width + gap);
    const int h = m.height + gap;
    const KZSMetrics n = Second();
    m.width = w + n.width;
    // The second row is the index beside the sign and stands a third of the way up. With h 30 and
    // an index 24 high, 24 + 10 = 34 exceeds 30 and sets the height, to which two pen widths are
    // added.
    m.height = std::max(n.height + h / 3, h) + 2 * P;
    return m;
}

KZSMetrics TokenLayout::Operator(const QString &text, bool spaced)
{
    KZSMetrics m = Text(text);
    // At the start of a row nothing stands to the left, so less space is needed: a sign 10 wide
    // takes 15 there and 20 elsewhere.
    if (spaced)
        m.width = x != 0 ? m.width * 2 : SaturateToInt(m.width * 1.5);
    return m;
}

KZSMetrics TokenLayout::Quoted()
{
    // The quotes are removed from the token itself, which does no harm when repeated. The box is
    // at least one average character wide for each character left.
    t.text.remove(QLatin1Char('"'));
    KZSMetrics m = Text(t.text);
    m.width = std::max(int(t.text.size()) * W, m.width);
    return m;
}

KZSMetrics TokenLayout::Fraction(double gapScale, bool column)
{
    const KZSMetrics a = First();
    KZSMetrics b = Second();
    // An empty lower row gets the size of one character; an empty upper row is left without size.
    if (b.width == 0) {
        b.width = W;
        b.height = H;
    }
    const int gap = options.FractionGap.GetValue();
    KZSMetrics m;
    m.width = std::max(a.width, b.width);
    // The comparison is exact because callers pass the literals 1.0 and 0.3. With both rows 20
    // high and a gap of 3, auxSize is 23, the gap line's height above the bottom, and the whole is
    // 46 high. The baseline then lies 16 above the bottom for a fraction, and 10 plus the descent
    // for a column.
    if (gapScale == 1.0) {
        t.auxSize = gap + b.height;
        m.height = b.height + 2 * gap + a.height;
    } else {
        t.auxSize = SaturateToInt(gap * gapScale + b.height);
        m.height = SaturateToInt(2 * gap * gapScale + b.height + a.height);
    }
    m.align = column ? SaturateToInt(b.height * 0.5 + D) : SaturateToInt(b.height * 0.8);
    return m;
}

KZSMetrics TokenLayout::Tab() const
{
    // A width of 0 or less (a stored value out of range comes back as 0) stops nowhere.
    const int tab = options.TabWidth.GetValue();
    KZSMetrics m;
    // Fills up to the next multiple of the tab width. With a width of 50, x 130 gives 20, while x
    // 100, already on a stop, gives a full 50.
    m.width = tab > 0 ? tab - x % tab : 0;
    return m;
}

KZSMetrics TokenLayout::LongDivision()
{
    KZSMetrics m = First();
    // Empty contents count as one line of text in height. The sign takes a tenth of that height in
    // width, and the second row adds its width alone.
    const int h = m.height != 0 ? m.height : H;
    const int gap = options.SqrtGap.GetValue();
    m.width = SaturateToInt(h * 0.1 + m.width + gap);
    m.height = h + gap;
    m.width += Second().width;
    return m;
}

KZSMetrics TokenLayout::PermComb()
{
    const QSize letter = Extent(QStringLiteral("P"));
    const KZSMetrics f = First();
    const KZSMetrics s = Second();
    KZSMetrics m;
    // In style 0 the two rows share one width beside the letter; otherwise they stand side by
    // side. With a letter 12 wide and rows of 6 and 8 the box is 20 or 26 wide.
    m.width = options.PermCombStyle.GetValue() == 0 ? letter.width() + std::max(f.width, s.width)
                                                    : letter.width() + f.width + s.width;
    m.align = letter.height() - A;
    m.height = letter.height() + D;
    return m;
}

KZSMetrics TokenLayout::BigOperator()
{
    // The first row is the lower limit and the second the upper one, which is why align below is
    // built from the first. A name that none of the branches knows gets an empty box.
    const KZSMetrics f = First();
    const KZSMetrics s = Second();
    const QString &name = t.text;
    KZSMetrics m;
    if (Is(name, "int"))
        return Integral(f, s);
    if (Is(name, "sigma") || Is(name, "sum") || Is(name, "product")) {
        const QSize sign = Extent(Is(name, "product") ? QStringLiteral("P") : QStringLiteral("S"));
        m.width = std::max({sign.width(), s.width, f.width});
        // The limits move into the blank margins of the sign: a sign of 40, limits of 15 each and
        // a descent of 4 give 60 instead of 70.
        m.height = SaturateToInt(sign.height() + f.height + s.height - 2.5 * D);
        m.align = f.height + D;
    } else if (Is(name, "lim")) {
        const QSize lim = Extent(QStringLiteral("lim"));
        m.width = std::max(lim.width(), f.width);
        m.align = f.height;
        m.height = lim.height() + f.height - D;
    } else if (Is(name, "box")) {
        const int g = options.BoxGap.GetValue();
        const QSize two = Extent(QStringLiteral("2"));
        m.align = g + f.align;
        m.width = std::max(two.width(), f.width) + 2 * g;
        m.height = 2 * g + std::max(two.height(), f.height);
    } else if (Is(name, "@")) {
        const QSize two = Extent(QStringLiteral("2"));
        m.align = SaturateToInt(two.height() * 0.6);
        m.width = SaturateToInt(two.width() * 0.25 + f.width);
        m.height = SaturateToInt(two.height() * 1.6);
    }
    return m;
}

KZSMetrics TokenLayout::Integral(const KZSMetrics &f, const KZSMetrics &s)
{
    const QString sign(kzIntegralSign);
    KZSMetrics m;
    // In style 1 the limits stand above and below a sign two lines high, so heights add up and the
    // widest part sets the width.
    if (options.IntegralStyle.GetValue() == 1) {
        t.auxSize = 2 * H;
        const QSize g = MeasureStretchedGlyph(dc, sign, t.auxSize, GlyphBase());
        m.width = std::max({g.width(), f.width, s.width});
        m.align = SaturateToInt(g.height() * 0.3333 + f.height);
        m.height = g.height() + s.height + f.height;
    } else {
        // With the limits beside it the sign grows with them but not below two lines. For a text
        // height of 30, limits of 20 each need 48 and give 60, while limits of 30 each give 72.
        // auxSize keeps this height, and ShareIntegralSize compares it later.
        t.auxSize = SaturateToInt(std::max((f.height + s.height) * 1.2, 2.0 * H));
        const QSize g = MeasureStretchedGlyph(dc, sign, t.auxSize, GlyphBase());
        m.align = SaturateToInt(f.height * 0.5 + g.height() * 0.3333);
        m.width = SaturateToInt(g.width() * 1.22) + std::max(s.width, f.width);
        m.height = SaturateToInt(g.height() + f.height * 0.5 + s.height * 0.33333);
    }
    return m;
}

KZSMetrics TokenLayout::Brackets()
{
    KZSMetrics m = First();
    if (t.text.isEmpty())
        return m;
    // The text names the opening and the closing glyph with a comma between them, and "#" stands
    // for a side without one. Text without a comma has an opening glyph alone.
    const qsizetype comma = t.text.indexOf(QLatin1Char(','));
    auto side = [](const QString &glyph) {
        return glyph == QLatin1String("#") ? QString() : glyph;
    };
    const QString open = side(comma < 0 ? t.text : t.text.left(comma));
    const QString close = side(comma < 0 ? QString() : t.text.mid(comma + 1));

    const int contentsHeight = m.height;
    // Limits set by AttachBracketLimits. Contents 30 high with two limits of 20 need 48, so extra
    // is 18: the box grows to 48, and 9 of that goes below the baseline. raise keeps the same
    // half.
    if (t.secondRow.Count() == 2) {
        const KZSMetrics u = t.secondRow.At(0)->Measure(dc, 0, options, factory);
        const KZSMetrics v = t.secondRow.At(1)->Measure(dc, 0, options, factory);
        const int extra = SaturateToInt((u.height + v.height) * 1.2 - contentsHeight);
        m.width = SaturateToInt(std::max(u.width, v.width) * 1.2 + m.width);
        if (extra >= 1) {
            m.height = contentsHeight + extra;
            m.align += extra / 2;
            m.raise = extra / 2;
        }
    }
    const int openWidth = MeasureStretchedGlyph(dc, open, m.height, GlyphBase()).width();
    const QSize closing = MeasureStretchedGlyph(dc, close, m.height, GlyphBase());
    m.width += openWidth + closing.width();
    // The closing measurement sets the height even when that side has no glyph, so the box
    // includes the margin that the stretched measure adds.
    m.height = closing.height();
    return m;
}

KZSMetrics TokenLayout::Matrix()
{
    KZSTokenRow &cells = t.firstRow;
    cells.Layout(dc, options, factory);
    // The arrays below are indexed without a check, since MatrixPlaces hands out cells and gaps
    // only within KZS_MATRIX_MAX.
    const std::vector<KZSMatrixPlace> places = MatrixPlaces(cells);
    std::array<int, KZS_MATRIX_MAX> rowHeight{}, rowDepth{}, columnWidth{}, gaps{};
    for (int i = 0; i < cells.Count(); ++i) {
        const KZSMatrixPlace &place = places[size_t(i)];
        if (place.kind == KZSMatrixPlace::Gap) {
            ++gaps[size_t(place.column)];
        } else if (place.kind == KZSMatrixPlace::Cell) {
            const KZSMetrics cell = cells.At(i)->Measure(dc, x, options, factory);
            const size_t r = size_t(place.row);
            const size_t c = size_t(place.column);
            rowHeight[r] = std::max(rowHeight[r], cell.height);
            rowDepth[r] = std::max(rowDepth[r], cell.align);
            columnWidth[c] = std::max(columnWidth[c], cell.width);
        }
    }
    // Every cell of a row gets its baseline at the row's own depth above the row's bottom.
    const int deepest = *std::max_element(rowDepth.begin(), rowDepth.end());
    // If one row has depth 4 and the deepest 10, the cells of the first get 6 more. Doing this
    // again on stored boxes adds nothing, as the rows with cells then all have the greatest depth.
    for (int i = 0; i < cells.Count(); ++i) {
        const KZSMatrixPlace &place = places[size_t(i)];
        if (place.kind == KZSMatrixPlace::Cell)
            cells.At(i)->metrics.align += deepest - rowDepth[size_t(place.row)];
    }

    const double hc = options.MatrixHorizontalSpacing.GetValue();
    const int vr = options.MatrixVerticalSpacing.GetValue();
    KZSMetrics m;
    // Each extra space typed after a column widens it by half the horizontal spacing. With a
    // spacing of 10, columns of 20 and 30 and one extra space after the second make 20 + 30 + 10 +
    // 5 = 65. Later columns without width are left out.
    m.width = columnWidth[0] + SaturateToInt(0.5 * hc * gaps[0]);
    for (size_t c = 1; c < columnWidth.size(); ++c) {
        if (columnWidth[c] > 0)
            m.width = SaturateToInt(m.width + columnWidth[c] + hc + 0.5 * hc * gaps[c]);
    }
    m.height = rowHeight[0];
    for (size_t r = 1; r < rowHeight.size(); ++r) {
        if (rowHeight[r] > 0)
            m.height += vr + rowHeight[r];
    }
    int below = 0;
    // Row offsets count from the bottom of the matrix, so the loop runs from the last row up. Rows
    // of 20 and 30 with a spacing of 5 get the offsets 35 and 0. The test comes before the
    // decrement, so the unsigned counter ends cleanly after row 0.
    for (size_t k = rowHeight.size(); k-- > 0;) {
        t.matrixRowOffsets[k] = below;
        if (rowHeight[k] > 0)
            below += rowHeight[k] + vr;
    }
    int left = 0;
    for (size_t c = 0; c < columnWidth.size(); ++c) {
        t.matrixColumnOffsets[c] = left;
        t.matrixColumnWidths[c] = columnWidth[c];
        left += SaturateToInt(columnWidth[c] + hc + 0.5 * hc * gaps[c]);
    }
    // Half the matrix hangs below the baseline, which centres it there.
    m.align = SaturateToInt(m.height * 0.5);
    return m;
}

void TokenLayout::OverMark(KZSMetrics &m, const QString &mark, bool descender) const
{
    const int vas = options.VectorArrowSize.GetValue();
    m.width = std::max(m.width, W);
    // The addition goes to the height and leaves align alone, so it makes room above. For ascent
    // 16 and descent 4 the double hat adds 12 and other marks start from 4.
    int extra = Is(mark, "^^") ? D + A / 2 : D;
    if (Is(mark, "AB")) {
        extra = options.DoubleCaps.GetValue() != 0 ? std::max(extra, vas) : 0;
    } else if (Is(mark, "IVRIGHT") || Is(mark, "IVLEFT") || Is(mark, "IVBOTH") || Is(mark, "arc")) {
        extra = std::max(extra, vas);
    } else if (Is(mark, "LC")) {
        // For style 2 and a letter with a descender, the caller has already increased align by the
        // same descent, so that the new room lies below the letter. Style 3 needs room for the
        // arrow above.
        switch (options.DisplayVect.GetValue()) {
        case 2:
            extra = descender ? D : 0;
            break;
        case 3:
            extra = std::max(extra, vas);
            break;
        default:
            extra = 0;
            break;
        }
    }
    m.height += extra;
}

// What a row's box becomes with one more token at its end.
void AddToRow(KZSMetrics &row, const KZSMetrics &token)
{
    row.width += token.width;
    if (token.raised) {
        // A raised box never changes the row's depth. A power 26 high with raise 10 reaches 23
        // above the baseline, so a row 24 high with depth 4 becomes 27 high.
        const int above =
            std::max(row.height - row.align, SaturateToInt(token.height - 0.3 * token.raise));
        row.height = above + row.align;
    } else {
        // Heights above and below the baseline are compared separately: a row of 20 with depth 4
        // and a fraction of 46 with depth 16 give 46 and 16. The old depth is needed here, so
        // align must be updated afterwards.
        row.height = std::max(row.height - row.align, token.height - token.align) +
                     std::max(row.align, token.align);
        row.align = std::max(row.align, token.align);
    }
}

bool IsIntegral(const KZSToken *token)
{
    return token->kind == TK_CODEDRAW2 && Is(token->text, "int");
}

// Integral signs of one row share the size of the largest; gives whether any changed.
bool ShareIntegralSize(const KZSTokenRow &row)
{
    const KZSToken *largest = nullptr;
    for (const KZSToken *token : row) {
        if (IsIntegral(token) && (!largest || token->auxSize > largest->auxSize))
            largest = token;
    }
    bool changed = false;
    for (KZSToken *token : row) {
        if (!IsIntegral(token) || token == largest)
            continue;
        // Tells whether a box really differs, so that the caller adds the row up again only when
        // its sum is out of date.
        changed = changed || !(token->metrics == largest->metrics);
        token->metrics = largest->metrics;
        token->auxSize = largest->auxSize;
    }
    return changed;
}

} // namespace

KZSMetrics KZSToken::Measure(KZDC &dc, int x, const KZSOptions &options, KZSTokenFactory &factory)
{
    // The stored box is returned whatever x is now. A token whose width depends on its place, such
    // as a tab, therefore needs the flag set again when it moves.
    if (!needsMeasuring)
        return metrics;
    SetTokenStyle(*this, dc, options);
    metrics = TokenLayout(*this, dc, x, options, factory).Rule();
    // Rules such as BigOperator ask for extents after laying out child rows, so the device context
    // must have this token's font back once a child has released its own.
    ReleaseTokenStyle(*this, dc);
    metrics.margin = textMetrics.aveCharWidth / 3;
    needsMeasuring = false;
    return metrics;
}

KZSMetrics KZSTokenRow::Layout(KZDC &dc, const KZSOptions &options, KZSTokenFactory &factory)
{
    if (!needsLayout)
        return metrics;
    metrics = KZSMetrics();
    lastMargin = 0;
    for (KZSToken *token : m_tokens) {
        // The width gathered so far is the token's starting point, so tokens must be measured from
        // left to right.
        const KZSMetrics m = token->Measure(dc, metrics.width, options, factory);
        AddToRow(metrics, m);
        lastMargin = m.margin;
    }
    // The row's box must hold the grown integrals too.
    if (ShareIntegralSize(*this)) {
        // The sum starts afresh from the stored boxes; no token is measured again.
        metrics = KZSMetrics();
        for (const KZSToken *token : m_tokens)
            AddToRow(metrics, token->metrics);
    }
    needsLayout = false;
    return metrics;
}

KZSMetrics ModifierRowMetrics(KZSToken &modifier, KZDC &dc, const KZSOptions &options,
                              KZSTokenFactory &factory)
{
    KZSTokenRow &row = modifier.firstRow;
    // Only a lone variable is treated specially. It is measured directly, without laying out its
    // row.
    if (row.Count() != 1 || row.First()->kind != TK_VARIABLE)
        return row.Layout(dc, options, factory);
    KZSToken &letter = *row.First();
    KZSMetrics m = letter.Measure(dc, 0, options, factory);
    static const QString kNoAscender = QStringLiteral("acegijmnoqrsuvwxyz");
    // Brings the mark down to a low letter: a box 20 high counts as 14. The change is made to a
    // copy, so the letter keeps its own metrics.
    if (!letter.text.isEmpty() && kNoAscender.contains(letter.text[0]))
        m.height = SaturateToInt(m.height * 0.7);
    return m;
}

bool HasDescender(const QString &text)
{
    return text.size() == 1 && QStringLiteral("gjpqy").contains(text[0]);
}

std::vector<KZSMatrixPlace> MatrixPlaces(const KZSTokenRow &cells)
{
    std::vector<KZSMatrixPlace> places(size_t(cells.Count()));
    int column = 0;
    int row = 0;
    bool afterCell = false;
    bool anyCell = false;
    for (int i = 0; i < cells.Count(); ++i) {
        KZSMatrixPlace &place = places[size_t(i)];
        const int kind = cells.KindAt(i);
        // Cells run down a column until a space ends it. For a, b, space, space, c the places are
        // column 0 rows 0 and 1, then a gap, then column 1 row 0. Spaces before the first cell
        // have no effect.
        if (kind == TK_SPACE || kind == TK_NOSPACE) {
            if (afterCell) {
                ++column;
                row = 0;
            } else if (anyCell && column - 1 < KZS_MATRIX_MAX) {
                // The column was already advanced by the first space, so a further one belongs to
                // the column before. That index cannot be negative, since a cell and a space have
                // gone by.
                place = {KZSMatrixPlace::Gap, column - 1, 0};
            }
            afterCell = false;
            continue;
        }
        afterCell = true;
        anyCell = true;
        // The counters run on beyond the limit, so surplus cells get no place and those within it
        // keep theirs.
        if (column < KZS_MATRIX_MAX && row < KZS_MATRIX_MAX)
            place = {KZSMatrixPlace::Cell, column, row};
        ++row;
    }
    return places;
}
