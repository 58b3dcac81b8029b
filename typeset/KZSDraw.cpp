// Drawing typeset text: every token at its place in its row, by the metrics of the layout.

#include "core/KZBrush.h"
#include "core/KZFont.h"
#include "core/KZNumeric.h"
#include "core/KZPen.h"
#include "platform/KZKeptStrokes.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSGlyphs.h"
#include "typeset/KZSLayout.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSShapes.h"
#include "typeset/KZSTextMeasure.h"
#include "typeset/KZSToken.h"
#include "typeset/KZSTokenStyle.h"
#include "typeset/KZSWingdings.h"

#include <algorithm>

namespace {

// Multiplied by the radicand's height in Root() to find how far the sign may slide under its
// index.
constexpr double kRadicalSlope = 0.46799365;
constexpr QChar kDash(150);
constexpr QChar kMiddleDot(183);
constexpr double kWipePenWidth = 8.819443875; // a quarter point

bool Is(const QString &text, const char *value)
{
    return text == QLatin1String(value);
}

// The drawing of one token, with the measures of its own font; y is its box's bottom.
class TokenDrawing
{
public:
    // The font measures are copied once into const members, so the token must have been measured
    // before this object is made. KZSToken::Draw does that and also selects the token's style
    // first, because Extent() and Text() work with whatever font the device context holds.
    TokenDrawing(KZSToken &token, KZDC &dc, int x, int y, bool first, KZSOptions &options,
                 KZSTokenFactory &factory)
        : t(token), dc(dc), x(x), y(y), first(first), options(options), factory(factory),
          H(token.textMetrics.height), A(token.textMetrics.ascent), D(token.textMetrics.descent),
          W(token.textMetrics.aveCharWidth), R(options.PowerRaise.GetValue())
    {
    }

    void Draw();

private:
    QSize Extent(const QString &text) const
    {
        return KZSTextMeasure::Instance().TextExtent(dc, text);
    }
    void Text(int tx, int ty, const QString &text) { dc.TextOut(tx, ty, text); }
    KZSMetrics Lay(KZSTokenRow &row) { return row.Layout(dc, options, factory); }
    // An empty row has zero width, so a root or mark over it would have nothing to span. It then
    // counts as one average character of the token's own font.
    KZSMetrics LaidOrCharacter(KZSTokenRow &row)
    {
        KZSMetrics m = Lay(row);
        if (m.width == 0) {
            m.width = W;
            m.height = H;
        }
        return m;
    }
    void Row(KZSTokenRow &row, int rx, int ry) { row.Draw(dc, rx, ry, options, factory); }
    // Measuring and drawing a stretched glyph both use this same base, so the width reserved for a
    // sign agrees with the sign that is drawn.
    int GlyphBase() const { return SaturateToInt(H * options.SizeFactor); }
    KZColorRef Colour() const { return t.pen.LogPen().colour; }
    void Line(int x1, int y1, int x2, int y2)
    {
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
    }

    void Number();
    void Root();
    void BigOperator();
    void Integral(const KZSMetrics &f, const KZSMetrics &s);
    void Glyph(int gx, int gy, int plainY, QString glyph, int height);
    void Brackets();
    void Fraction();
    void Matrix();
    void PermComb();

    KZSToken &t;
    KZDC &dc;
    const int x;
    const int y;
    const bool first;
    KZSOptions &options;
    KZSTokenFactory &factory;
    const int H, A, D, W;
    const double R;
};

// Picks the drawing by kind, with x as the left edge and y as the bottom of the token. Heights
// grow upwards here: a power adds to y and a subscript subtracts from it. Child rows go through
// Row(), which draws their tokens by the same route, so nested structures recurse through this
// switch.
void TokenDrawing::Draw()
{
    switch (t.kind) {
    case TK_NUMBER:
        Number();
        break;
    case TK_POWER:
        // The lift is a share of this token's ascent: with A = 20 and R = 0.5 the row starts 7
        // units above y.
        Row(t.firstRow, x, SaturateToInt(R * A * 0.7 + y));
        break;
    case TK_ARCSINCOSTAN: {
        // Only the first three characters are drawn as the name; the raised row starts where they
        // end.
        const QString name = t.text.left(3);
        Text(x, y, name);
        Row(t.firstRow, x + Extent(name).width(), SaturateToInt(R * A * 1.1 + y));
        break;
    }
    case TK_SQRT: {
        const KZSMetrics m = LaidOrCharacter(t.firstRow);
        // The returned width is the room the sign takes before the radicand, so the row starts
        // that far to the right.
        const int sign = DrawRadicalSign(dc, x, y, m.width, m.height, options);
        Row(t.firstRow, x + sign, y);
        break;
    }
    case TK_ROOT:
        Root();
        break;
    case TK_CODEDRAW2:
        BigOperator();
        break;
    case TK_SPACEDSYMBOL:
    case TK_ADD:
    case TK_MULTIPLY:
    case TK_EQUAL:
    case TK_GREATER:
    case TK_LESS:
        // A spaced operator starts a quarter of its width in, so a width of 40 moves it by 10. The
        // first token of a row stays flush with the left edge.
        Text(options.SpaceOperators && !first ? x + t.metrics.width / 4 : x, y, t.text);
        break;
    case TK_SUBTRACT:
        Text(x + t.metrics.width / 4, y,
             options.ExpandSubtract.GetValue() ? QString(kDash) : t.text);
        break;
    case TK_MODIFIER: {
        KZSMetrics m = ModifierRowMetrics(t, dc, options, factory);
        if (m.width == 0) {
            m.width = W;
            m.height = H;
        }
        // The descender matters only when a single token stands under the mark; a longer row is
        // treated as having none.
        const bool descender = t.firstRow.Count() == 1 && HasDescender(t.firstRow.First()->text);
        DrawOverMark(dc, x, y, m.width, m.height, t.text, descender, options);
        Row(t.firstRow, x, y);
        break;
    }
    case TK_QUOTED:
    case TK_WHOLENUMBER:
        Text(x, y, t.text);
        break;
    case TK_SUBSCRIPT:
        Row(t.firstRow, x, SaturateToInt(y - R * D));
        break;
    case TK_ABVECTOR: {
        QSize m = Extent(t.text);
        if (t.text.isEmpty())
            m = QSize(W, H);
        DrawOverMark(dc, x, y, m.width(), m.height(), QStringLiteral("AB"), false, options);
        Text(x, y, t.text);
        break;
    }
    case TK_LCVECTOR: {
        QSize m = Extent(t.text);
        if (t.text.isEmpty())
            m = QSize(W, H);
        // A letter narrower than the average character still gets a full slot, and is centred in
        // it: a letter 4 wide with W = 10 starts at x + 3, while the mark spans all 10.
        const int slot = std::max(m.width(), W);
        const bool descender = HasDescender(t.text);
        // A letter with a descender is lifted by D together with its mark, so the two keep their
        // distance.
        const int ly = descender ? y + D : y;
        DrawOverMark(dc, x, ly, slot, m.height(), QStringLiteral("LC"), descender, options);
        Text(x + (slot - m.width()) / 2, ly, t.text);
        break;
    }
    case TK_BRACKETS:
        Brackets();
        break;
    case TK_FRACTION:
    case TK_COLUMN:
    case TK_SMALLFRACTION:
        Fraction();
        break;
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
    case TK_ARC: {
        // Indexed by the distance from TK_IVRIGHT, so the three IV kinds must stay consecutive and
        // in this order in the enumeration. TK_ARC takes its own name and never reaches the array.
        static const char *const kMarks[] = {"IVRIGHT", "IVLEFT", "IVBOTH"};
        const KZSMetrics m = LaidOrCharacter(t.firstRow);
        DrawOverMark(dc, x, y, m.width, m.height,
                     QLatin1String(t.kind == TK_ARC ? "arc" : kMarks[t.kind - TK_IVRIGHT]), false,
                     options);
        Row(t.firstRow, x, y);
        break;
    }
    case TK_MATRIX:
        Matrix();
        break;
    case TK_LONGDIV: {
        const KZSMetrics m = Lay(t.firstRow);
        const KZSMetrics n = Lay(t.secondRow);
        // The second row stands left of the bracket and the first row inside it, so the drawing
        // runs second row, bracket, first row. The bracket is sized by the first row alone.
        Row(t.secondRow, x, y);
        const int bracket = DrawLongDivisionBracket(dc, x + n.width, y, m.width, m.height);
        Row(t.firstRow, x + n.width + bracket, y);
        break;
    }
    case TK_PERMUTATION:
    case TK_COMBINATION:
        PermComb();
        break;
    case TK_WDSYMBOL:
        if (KZSWingdings::IsCircledZero(t.text))
            KZSWingdings::DrawCircledZero(dc, x, y);
        else
            Text(x, y, KZSWingdings::DisplayText(t.text));
        break;
    // These kinds occupy a place in the row but put no ink on the page.
    case TK_ROOTBASE:
    case TK_DIVIDE:
    case TK_NOSPACE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_PARAMETER:
    case TK_TAB:
    case TK_ABS:
    case TK_DELTA:
        break;
    default:
        // Ordinary kinds without a case of their own draw their text; values outside the
        // enumeration's range draw nothing.
        if (t.kind > TK_ERROR && t.kind < KZS_TOKEN_KIND_COUNT)
            Text(x, y, t.text);
        break;
    }
}

// Works on a copy of the text, so the raised point and the longer dash appear only in the drawing
// and the token keeps what was typed.
void TokenDrawing::Number()
{
    QString text = t.text;
    if (options.RaiseDecimal.GetValue()) {
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        if (point >= 0)
            text[point] = kMiddleDot;
    }
    if (!text.startsWith(QLatin1Char('-'))) {
        Text(x, y, text);
        return;
    }
    // Style 1 swaps the hyphen for a dash in the same string. Style 2 draws the hyphen separately,
    // lifted by D, and the digits after its measured width. Other values draw the text as it is.
    switch (options.NegativeNumberStyle.GetValue()) {
    case 1:
        text[0] = kDash;
        Text(x, y, text);
        break;
    case 2: {
        const QString minus = QStringLiteral("-");
        Text(x, y + D, minus);
        Text(x + Extent(minus).width(), y, text.mid(1));
        break;
    }
    default:
        Text(x, y, text);
        break;
    }
}

// Draws the index (second row) a third of the way up the radicand, then the sign, then the
// radicand (first row).
void TokenDrawing::Root()
{
    const KZSMetrics m = Lay(t.firstRow);
    const KZSMetrics n = Lay(t.secondRow);
    Row(t.secondRow, x, y + m.height / 3);
    // The sign starts before the index ends, so that the index sits over its slanted stroke. With
    // a radicand 100 high the slope gives about 47, three quarters of that is about 35, and an
    // index 50 wide puts the sign about 15 right of x.
    const int e = SaturateToInt(n.width - SaturateToInt(m.height * kRadicalSlope) * 0.75);
    const int sign = DrawRadicalSign(dc, x + e, y, m.width, m.height, options);
    Row(t.firstRow, x + e + sign, y);
}

// The token's text names the operator; the first row is the lower limit or the body, the second
// the upper limit. A name not listed here draws nothing.
void TokenDrawing::BigOperator()
{
    const KZSMetrics f = Lay(t.firstRow);
    const KZSMetrics s = Lay(t.secondRow);
    const QString &name = t.text;
    if (Is(name, "int")) {
        Integral(f, s);
    } else if (Is(name, "sigma") || Is(name, "sum") || Is(name, "product")) {
        const QString sign = Is(name, "product") ? QStringLiteral("P") : QStringLiteral("S");
        const QSize e = Extent(sign);
        // The widest of sign and limits sets the column and the others are centred in it. With
        // widths 30 (sign), 20 (upper) and 50 (lower), the sign starts at x + 10, the upper limit
        // at x + 15 and the lower at x.
        const int total = std::max({e.width(), s.width, f.width});
        Text(x + (total - e.width()) / 2, y + f.height - D, sign);
        Row(t.firstRow, x + (total - f.width) / 2, y);
        // The text cells carry blank space, so the upper limit is pulled down by 2.5 descents:
        // with a sign 40 high, a lower limit 20 high and D = 4 it starts at y + 50.
        Row(t.secondRow, x + (total - s.width) / 2,
            SaturateToInt(e.height() + f.height + y - 2.5 * D));
    } else if (Is(name, "lim")) {
        const QString lim = QStringLiteral("lim");
        const int w = Extent(lim).width();
        const int total = std::max(w, f.width);
        Text(x + (total - w) / 2, y + f.height - D, lim);
        Row(t.firstRow, x + SaturateToInt((total - f.width) * 0.5), y);
    } else if (Is(name, "box")) {
        const int g = options.BoxGap.GetValue();
        // The digit gives the least size of the box, so an empty or tiny body still gets a visible
        // frame. With a gap of 4, a digit of 10 by 20 and a smaller body, the frame runs from x to
        // x + 18 and from y + 2 to y + 26.
        const QSize two = Extent(QStringLiteral("2"));
        const int right = x + std::max(two.width(), f.width) + 2 * g;
        const int bottom = SaturateToInt(y + g * 0.5);
        const int top = SaturateToInt(y + std::max(two.height(), f.height) + g * 1.5);
        Row(t.firstRow, x + g, y + g);
        dc.MoveTo(x, bottom);
        dc.LineTo(right, bottom);
        dc.LineTo(right, top);
        dc.LineTo(x, top);
        dc.LineTo(x, bottom);
    } else if (Is(name, "@")) {
        const QSize two = Extent(QStringLiteral("2"));
        // The bar is at least 1.6 digits high and grows with a taller body.
        Line(x, y, x, y + SaturateToInt(std::max(two.height() * 1.6, double(f.height))));
        Row(t.firstRow, SaturateToInt(x + two.width() * 0.25), y);
    }
}

// Style 1 stacks the limits centred below and above the sign. Otherwise they stand beside it, the
// lower one starting further left than the upper: for a sign 20 wide, at x + 14 and x + 19.
void TokenDrawing::Integral(const KZSMetrics &f, const KZSMetrics &s)
{
    const QString sign(kzIntegralSign);
    const QSize g = MeasureStretchedGlyph(dc, sign, t.auxSize, GlyphBase());
    if (options.IntegralStyle.GetValue() == 1) {
        const int total = std::max({g.width(), s.width, f.width});
        const int signY = y + f.height - D / 2;
        Glyph(x + (total - g.width()) / 2, signY, signY, sign, t.auxSize);
        Row(t.firstRow, x + (total - f.width) / 2, y);
        Row(t.secondRow, x + (total - s.width) / 2, y + f.height + g.height());
    } else {
        const int signY = y + f.height / 2 - D / 2;
        Glyph(x, signY, signY, sign, t.auxSize);
        Row(t.firstRow, SaturateToInt(x + g.width() * 0.7), y);
        Row(t.secondRow, SaturateToInt(x + g.width() * 0.95),
            y + f.height / 2 + g.height() - (2 * s.height) / 3);
    }
}

// A stretched glyph with its bottom at gy, or, at normal height, the character of the Symbol
// face that the small glyph was measured as, at plainY.
void TokenDrawing::Glyph(int gx, int gy, int plainY, QString glyph, int height)
{
    // An empty glyph, such as the missing side of a bracket, ends here. Otherwise the stretched
    // drawing is tried first, and the Symbol font is used only when that returns false.
    if (glyph.isEmpty() || DrawStretchedGlyph(dc, gx, gy, glyph, height, GlyphBase(), Colour()))
        return;
    KZFont font(SymbolPieceFont(GlyphBase(), Colour()));
    font.Select(dc, true);
    Text(gx, plainY, glyph);
    // Pairs with the Select above; the text must be drawn between the two.
    font.Release(dc);
}

// Draws the opening glyph, the contents, the closing glyph and then any scripts, each placed by
// the summed widths of what precedes it. The token's text holds both glyphs as "open,close";
// without a comma it is the opening glyph alone.
void TokenDrawing::Brackets()
{
    const qsizetype comma = t.text.indexOf(QLatin1Char(','));
    auto side = [](const QString &glyph) {
        // "#" stands for a side with no glyph, so "{,#" gives an opening brace and an empty
        // closing string, which Glyph() skips.
        return glyph == QLatin1String("#") ? QString() : glyph;
    };
    const QString open = side(comma < 0 ? t.text : t.text.left(comma));
    const QString close = side(comma < 0 ? QString() : t.text.mid(comma + 1));
    const int height = t.metrics.height;
    // A pen width from a file can be far beyond any height: subtract in a wider type.
    const qint64 penPart = SaturateToInt(1.5 * SaturateToInt(options.GeneralPen.GetValue().width));
    // With a pen of width 4 the deduction is 6, so a bracket 100 high gets a glyph of 94.
    const int glyphHeight = SaturateToInt(double(qint64(height) - penPart));
    const int glyphY = y - D / 2;
    const bool scripts = t.secondRow.Count() == 2;

    Glyph(x, glyphY, y, open, glyphHeight);
    const int openWidth = MeasureStretchedGlyph(dc, open, height, GlyphBase()).width();
    // A brace opening a group that nothing closes holds its matrix's cells to the left.
    const bool leftAlign = Is(t.text, "{,#");
    const int matrixAlign = options.MatrixAlign.GetValue();
    // The options object is shared by the whole drawing, so the alignment is changed only around
    // the contents and put back at once. Left changed, it would move the cells of every matrix
    // drawn later.
    if (leftAlign)
        options.MatrixAlign.SetValue(0);
    Row(t.firstRow, x + openWidth, scripts ? y + t.metrics.raise : y);
    if (leftAlign)
        options.MatrixAlign.SetValue(matrixAlign);
    const int contentsWidth = Lay(t.firstRow).width;
    Glyph(x + openWidth + contentsWidth, glyphY, y, close, glyphHeight);
    const int end =
        openWidth + contentsWidth + MeasureStretchedGlyph(dc, close, height, GlyphBase()).width();

    if (scripts) {
        // The two scripts are drawn one by one instead of as a row, because both start at the same
        // x just after the closing glyph.
        KZSToken &above = *t.secondRow.At(0);
        KZSToken &below = *t.secondRow.At(1);
        const KZSMetrics u = above.Measure(dc, 0, options, factory);
        const KZSMetrics v = below.Measure(dc, 0, options, factory);
        // Seven tenths of the upper script hang below the bracket's top: for a bracket 100 high
        // and a script 20 high its bottom is at y + 86.
        above.Draw(dc, x + end, SaturateToInt(y + height - u.height * 0.7), false, options,
                   factory);
        below.Draw(dc, x + end, y + v.align, false, options, factory);
    }
    if (t.mark == 4)
        Line(x, y + height, x + end, y + height);
}

void TokenDrawing::Fraction()
{
    const KZSMetrics a = Lay(t.firstRow);
    KZSMetrics b = Lay(t.secondRow);
    // A lower row without height borrows the upper row's measures, so its width for centring is
    // the same as the upper row's.
    if (b.height == 0)
        b = a;
    const int gap = options.FractionGap.GetValue();
    // The bar's height above y; the upper row stands on it. With a gap of 10 and auxSize of 30 it
    // lies at y + 40, or at y + 33 in a small fraction, which uses only 0.3 of the gap.
    const int bar =
        t.kind == TK_SMALLFRACTION ? SaturateToInt(y + t.auxSize + gap * 0.3) : y + gap + t.auxSize;
    const int width = t.metrics.width;
    Row(t.firstRow, x + (width - a.width) / 2, bar);
    Row(t.secondRow, x + (width - b.width) / 2, y);
    // A column shares the whole layout of a fraction and differs only in having no bar.
    if (t.kind != TK_COLUMN)
        Line(x, bar, x + width, bar);
}

// Uses the column widths and the offsets already stored in the token, so the layout must have
// filled them. Cells are drawn directly at their places; the other tokens among them are skipped.
void TokenDrawing::Matrix()
{
    KZSTokenRow &cells = t.firstRow;
    const std::vector<KZSMatrixPlace> places = MatrixPlaces(cells);
    const int align = options.MatrixAlign.GetValue();
    for (int i = 0; i < cells.Count(); ++i) {
        const KZSMatrixPlace &place = places[size_t(i)];
        if (place.kind != KZSMatrixPlace::Cell)
            continue;
        KZSToken &cell = *cells.At(i);
        const size_t c = size_t(place.column);
        const int spare = t.matrixColumnWidths[c] - cell.metrics.width;
        // With a column 30 wide and a cell 20 wide, 10 are spare: alignment 1 shifts the cell by
        // 5, alignment 2 by 10, and other values leave it at the left.
        const int shift = align == 1 ? spare / 2 : align == 2 ? spare : 0;
        cell.Draw(dc, x + t.matrixColumnOffsets[c] + shift,
                  y + t.matrixRowOffsets[size_t(place.row)], i == 0, options, factory);
    }
}

// The first row always ends up lowered at x + k, and the style decides what stands before it. In
// style 0 both rows start after the letter, one raised and one lowered. In the others the second
// row comes before the letter, lowered in style 1 and raised otherwise. With a letter 10 wide and
// a second row 8 wide, k is 10 in style 0 and 18 in the rest.
void TokenDrawing::PermComb()
{
    const QString letter = t.kind == TK_COMBINATION ? QStringLiteral("C") : QStringLiteral("P");
    const int c = Extent(letter).width();
    const int s = Lay(t.secondRow).width;
    Lay(t.firstRow);
    int k = s + c;
    switch (options.PermCombStyle.GetValue()) {
    case 0:
        Text(x, y, letter);
        Row(t.secondRow, x + c, SaturateToInt(y + R * A));
        k = c;
        break;
    case 1:
        Row(t.secondRow, x, SaturateToInt(y - R * D));
        Text(x + s, y, letter);
        break;
    default:
        Row(t.secondRow, x, SaturateToInt(R * A * 0.7 + y));
        Text(x + s, y, letter);
        break;
    }
    Row(t.firstRow, x + k, SaturateToInt(y - R * D));
}

} // namespace

// Measures the token, selects its style, draws it and releases the style, in that order. The
// vertical place comes from metrics.adjust, so ComputeAdjust must have run on the tree beforehand.
// The returned width is what moves the row on to its next token.
KZSMetrics KZSToken::Draw(KZDC &dc, int x, int y, bool firstInRow, KZSOptions &options,
                          KZSTokenFactory &factory)
{
    Measure(dc, x, options, factory);
    SelectTokenStyle(*this, dc, options);
    TokenDrawing(*this, dc, x, y + metrics.adjust, firstInRow, options, factory).Draw();
    ReleaseTokenStyle(*this, dc);
    return metrics;
}

// Each token starts where the widths returned so far end. An empty row draws nothing.
void KZSTokenRow::Draw(KZDC &dc, int x, int y, KZSOptions &options, KZSTokenFactory &factory)
{
    int left = x;
    for (KZSToken *token : m_tokens)
        left += token->Draw(dc, left, y, token == m_tokens.front(), options, factory).width;
}

// Sets the height of each token above its row's bottom, children before parents. It reads the
// row's and tokens' metrics, so a layout must come first.
void KZSTokenRow::ComputeAdjust()
{
    for (KZSToken *token : m_tokens) {
        if (!token->firstRow.IsEmpty())
            token->firstRow.ComputeAdjust();
        if (!token->secondRow.IsEmpty())
            token->secondRow.ComputeAdjust();
    }
    const KZSToken *previous = nullptr;
    for (KZSToken *token : m_tokens) {
        KZSMetrics &m = token->metrics;
        // Lifting a token by the difference of the two align values brings its line level with the
        // row's: with 30 for the row and 12 for the token, adjust is 18. A raised token keeps the
        // base unreduced.
        int base = metrics.align;
        // A power after a tall bracket sits at the bracket's top.
        if (previous && previous->kind == TK_BRACKETS && token->kind == TK_POWER &&
            m.height < previous->metrics.height)
            base = SaturateToInt(previous->metrics.height - m.height * 0.8 -
                                 previous->metrics.align + metrics.align);
        m.adjust = m.raised ? base : base - m.align;
        previous = token;
    }
}

// Turns the caller's reference point into the box's bottom left corner, wipes the background if
// asked, and draws the tree. Layout comes first, because the offsets need the box and
// ComputeAdjust needs the metrics.
void KZSEquation::Draw(KZDC &dc, int x, int y, KZSOptions &options)
{
    // Repaints draw the same signs and bars at the same places.
    const KZKeptStrokes keptStrokes;
    dc.SetBkMode(options.WipeBackground.GetValue() ? OPAQUE : TRANSPARENT);
    const unsigned callerAlign = dc.GetTextAlign();
    const KZSMetrics box = m_root.Layout(dc, options, m_factory);

    int dy = -box.height; // top
    // TA_BASELINE contains the bit of TA_BOTTOM, and TA_CENTER that of TA_RIGHT. The wider value
    // is therefore tested first and compared in full; testing in the other order would take
    // baseline for bottom and centre for right.
    if ((callerAlign & TA_BASELINE) == TA_BASELINE)
        dy = -box.align;
    else if ((callerAlign & TA_BOTTOM) == TA_BOTTOM)
        dy = 0;
    int dx = 0;
    if ((callerAlign & TA_CENTER) == TA_CENTER)
        dx = SaturateToInt(-box.width * 0.5);
    else if ((callerAlign & TA_RIGHT) == TA_RIGHT)
        dx = -box.width;

    // The token drawing gives the left bottom corner of each text, so the caller's alignment must
    // not apply while it runs.
    dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
    m_opaqueBackground = dc.GetBkMode() == OPAQUE;
    // With opaque text each character cell would blot out strokes already drawn beside it. The
    // background is wiped once as a rectangle instead.
    dc.SetBkMode(TRANSPARENT);
    const KZColorRef background = dc.GetBkColor();
    m_root.ComputeAdjust();

    KZLogPen wipeLogPen;
    wipeLogPen.style = kSolidPenStyle;
    // The outline has the background's colour too, so the wiped rectangle shows no frame.
    wipeLogPen.colour = background;
    wipeLogPen.width = kWipePenWidth;
    KZPen wipePen(wipeLogPen);
    KZLogBrush wipeLogBrush;
    wipeLogBrush.colour = background;
    KZBrush wipeBrush(wipeLogBrush);
    const int left = x + dx;
    const int bottom = y + dy;
    if (m_opaqueBackground) {
        wipeBrush.Select(dc);
        wipePen.Select(dc);
        dc.Rectangle(left, bottom, left + box.width, bottom + box.height);
    }
    m_root.Draw(dc, left, bottom, options, m_factory);
    if (m_opaqueBackground) {
        // Released in the reverse order of selection, after the tokens are drawn.
        wipePen.Release(dc);
        wipeBrush.Release(dc);
    }
    dc.SetTextAlign(callerAlign);
    if (m_opaqueBackground)
        dc.SetBkMode(OPAQUE);
}
