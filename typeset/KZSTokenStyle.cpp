/*
 * Works out the font, pen and brush for one token and selects them into the drawing context.
 * TokenFont starts from a copy of the main font, shrinks it for the token's depth, alters it by
 * kind and lays the forced overrides on top. SetTokenStyle is the path for measuring and also
 * stores the text metrics, while SelectTokenStyle leaves the stored ones alone. ReleaseTokenStyle
 * ends either path.
 */
#include "typeset/KZSTokenStyle.h"

#include "core/KZLogBrush.h"
#include "core/KZNumeric.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSTextMeasure.h"
#include "typeset/KZSToken.h"

#include <algorithm>

namespace {

constexpr int kBoldWeight = 700;
constexpr int kVectorWeight = 900;
constexpr double kWholeNumberScale = 1.45;
constexpr int kBigOperatorScale = 3;

// Applies a kind's own face (when the option holds one) and colour, unless one font serves all.
void OwnFaceAndColour(KZLogFont &font, const KZOptionString *face, const KZOptionColorRef &colour,
                      const KZSOptions &options)
{
    // Only face and colour are held back here. Bold and italic are applied separately by the
    // callers, so they still differ by kind when one font serves all.
    if (options.UseOneFont.GetValue())
        return;
    if (face) {
        // An empty name keeps the face the font already has; the colour below is set either way.
        const QString name = face->GetValue();
        if (!name.isEmpty())
            font.logFont.faceName = name;
    }
    font.colour = colour.GetValue();
}

// Sets the face (and character set) in place: the kinds that take one start from the main font.
void SetFace(KZLogFont &font, const QString &face, int charSet)
{
    font.logFont.faceName = face;
    font.logFont.charSet = uint8_t(charSet);
}

// Also gives the main font's colour, which pens and brushes take.
KZLogFont TokenFont(const KZSToken &token, const KZSOptions &options, KZColorRef &mainColour)
{
    // Drawing chooses every token's font on every paint: no face name is built for kinds
    // that keep the main font's.
    static const QString symbolFace = QStringLiteral("Symbol");
    static const QString wingdingsFace = QStringLiteral("Wingdings");
    KZLogFont font = options.Font.GetValue();
    mainColour = font.colour;
    // Scaling comes before the switch, so the larger kinds multiply the size already shrunk for
    // depth: at 20, a whole number gets 29 and a big operator 60.
    font.size = ScaledFontSize(font.size, token.fractionLevel, token.powerLevel, options);
    const auto symbol = [&] { SetFace(font, symbolFace, font.logFont.charSet); };

    // Only adds weight or slant: with both flags false, a main font that is already bold or italic
    // stays so.
    auto style = [&](bool bold, bool italic) {
        if (bold)
            font.logFont.weight = kBoldWeight;
        if (italic)
            font.logFont.italic = 1;
    };
    switch (token.kind) {
    case TK_FUNCTION:
        style(options.FunctionsBold.GetValue(), options.FunctionsItalic.GetValue());
        OwnFaceAndColour(font, &options.FunctionFont, options.FunctionColor, options);
        break;
    case TK_UNIT:
        style(options.UnitsBold.GetValue(), options.UnitsItalic.GetValue());
        OwnFaceAndColour(font, &options.UnitsFont, options.UnitColor, options);
        break;
    case TK_QUOTED:
        style(options.QuoteBold.GetValue(), options.QuoteItalic.GetValue());
        OwnFaceAndColour(font, &options.QuoteFont, options.QuoteColor, options);
        break;
    case TK_VARIABLE:
        style(options.VariablesBold.GetValue(), options.VariablesItalic.GetValue());
        OwnFaceAndColour(font, nullptr, options.VariableColor, options);
        break;
    case TK_GREEK:
        // The Symbol face is set outside OwnFaceAndColour, which gets no face here, so Greek
        // letters keep it even when one font serves all.
        symbol();
        style(options.GreekBold.GetValue(), options.GreekItalic.GetValue());
        OwnFaceAndColour(font, nullptr, options.GreekColor, options);
        break;
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
        symbol();
        style(true, false);
        break;
    case TK_UNBOLDSYMBOL:
        symbol();
        break;
    case TK_MODIFIER:
    case TK_SUBSCRIPT:
    case TK_PERMUTATION:
    case TK_COMBINATION:
        style(true, false);
        break;
    case TK_MULTIPLY: {
        // Style 2 keeps the main face, 1 takes bold Symbol, and any other value plain Symbol.
        const int multiplyStyle = options.MultiplyStyle.GetValue();
        if (multiplyStyle != 2)
            symbol();
        style(multiplyStyle == 1, false);
        break;
    }
    case TK_CODEDRAW2: {
        // The text decides within this kind: three words keep the main font, and the rest take
        // Symbol, with the sum and product signs enlarged as well.
        const QString &t = token.text;
        if (t == QLatin1String("lim") || t == QLatin1String("box") || t == QLatin1String("@"))
            break;
        symbol();
        if (t == QLatin1String("sigma") || t == QLatin1String("sum") ||
            t == QLatin1String("product"))
            font.size = SaturateToInt(double(font.size) * kBigOperatorScale);
        break;
    }
    case TK_LCVECTOR:
        font.logFont.weight = kVectorWeight;
        break;
    case TK_WHOLENUMBER:
        font.size = SaturateToInt(kWholeNumberScale * font.size);
        break;
    case TK_WDSYMBOL:
        SetFace(font, wingdingsFace, SYMBOL_CHARSET);
        break;
    default:
        break;
    }

    // The overrides come last so that they win over the kind's choices; forced bold even brings a
    // vector's 900 down to 700.
    if (options.ForceBold)
        font.logFont.weight = kBoldWeight;
    if (options.ForceItalic)
        font.logFont.italic = 1;
    if (options.ForceColour)
        font.colour = options.ForcedColour;
    return font;
}

} // namespace

// Shrinks in two steps, fraction level first, then power level, each level capped by its maximum
// so that deeper nesting shrinks no further.
int ScaledFontSize(int size, int fractionLevel, double powerLevel, const KZSOptions &options)
{
    const int d = std::min(fractionLevel, options.FracLevelMax.GetValue());
    const double l = std::min(powerLevel, double(options.PowerLevelMax.GetValue()));
    // With ratios of 0.25 and 0.5, size 40 at fraction level 2 becomes 20, and power level 1 then
    // makes it 10.
    int scaled = SaturateToInt((1.0 - d * options.FracLevelRatio.GetValue()) * size);
    scaled = SaturateToInt((1.0 - l * options.PowerLevelRatio.GetValue()) * scaled);
    // Deep levels would shrink the font to nothing, or turn it over.
    return std::max(1, scaled);
}

void SetTokenStyle(KZSToken &token, KZDC &dc, const KZSOptions &options)
{
    // The font must be selected first, because the metrics are read from whatever the context
    // holds.
    SelectTokenStyle(token, dc, options);
    token.textMetrics = KZSTextMeasure::Instance().TextMetrics(dc);
}

void SelectTokenStyle(KZSToken &token, KZDC &dc, const KZSOptions &options)
{
    KZColorRef mainColour = 0;
    // This call also fills mainColour, so it has to run before the pen is made.
    token.font.SetLogFont(TokenFont(token, options, mainColour));
    token.font.SetHeightScale(options.SizeFactor);
    token.font.Select(dc, true);

    KZLogPen pen = options.GeneralPen.GetValue();
    // The pen keeps the general pen's other settings but not its colour. A token whose kind has
    // its own text colour still gets lines in the main one, unless a colour is forced.
    pen.colour = options.ForceColour ? options.ForcedColour : mainColour;
    token.pen.SetLogPen(pen);
    token.pen.SetWidthScale(options.SizeFactor);
    token.pen.Select(dc);

    KZLogBrush brush;
    brush.kind = KZBK_CODE;
    brush.style = KZFS_SOLID;
    brush.colour = pen.colour;
    token.brush.SetLogBrush(brush);
    token.brush.Select(dc);
}

void ReleaseTokenStyle(KZSToken &token, KZDC &dc)
{
    // Undoes the selections in reverse order, on the context they were made in.
    token.brush.Release(dc);
    token.pen.Release(dc);
    token.font.Release(dc);
}
