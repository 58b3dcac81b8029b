/*
 * Keeps a pen record, translates between line-style codes and geometric pen styles, and turns the
 * record into a pen for drawing. kind tells ToGdiPen how to read style, so the two must be changed
 * with each other in mind. FromWidthText and SetFromLegacyPenId set kind before they call
 * SetLineStyle, because that call replaces kind for the no-line code.
 */
#include "core/KZLogPen.h"

#include "core/KZLengthValue.h"
#include "core/KZNumeric.h"
#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZLogPen, KZObject, 1)

void KZLogPen::Serialize(KZArchive &ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(kind) << int32_t(style) << uint32_t(colour) << width;
    } else {
        int32_t storedKind = 0;
        int32_t storedStyle = 0;
        uint32_t storedColour = 0;
        double storedWidth = 0.0;
        ar >> storedKind >> storedStyle >> storedColour >> storedWidth;
        kind = storedKind;
        style = storedStyle;
        colour = storedColour;
        width = storedWidth;
    }
}

void KZLogPen::Copy(const KZLogPen &other)
{
    kind = other.kind;
    style = other.style;
    colour = other.colour;
    width = other.width;
}

// Codes other than KZLS_NOLINE leave kind as it was, and a code not listed gives the solid style.
void KZLogPen::SetLineStyle(int code)
{
    switch (code) {
    case KZLS_DOTTED:
        style = PS_GEOMETRIC | PS_DOT;
        break;
    case KZLS_DASHED:
        style = PS_GEOMETRIC | PS_DASH;
        break;
    case KZLS_DASHDOT:
        style = PS_GEOMETRIC | PS_DASHDOT;
        break;
    case KZLS_DASHDOTDOT:
        style = PS_GEOMETRIC | PS_DASHDOTDOT;
        break;
    case KZLS_NOLINE:
        style = PS_GEOMETRIC | PS_NULL;
        kind = KZPK_NOLINE;
        break;
    default:
        style = kSolidPenStyle;
        break;
    }
}

// Compares the whole style value, so one extra bit counts as a different style: a dotted pen that
// also carries PS_ENDCAP_FLAT reads as solid.
int KZLogPen::GetLineStyle() const
{
    switch (style) {
    case PS_GEOMETRIC | PS_DASH:
        return KZLS_DASHED;
    case PS_GEOMETRIC | PS_DOT:
        return KZLS_DOTTED;
    case PS_GEOMETRIC | PS_DASHDOT:
        return KZLS_DASHDOT;
    case PS_GEOMETRIC | PS_DASHDOTDOT:
        return KZLS_DASHDOTDOT;
    case PS_GEOMETRIC | PS_NULL:
        return KZLS_NOLINE;
    default:
        return KZLS_SOLID;
    }
}

void KZLogPen::SetFromLegacyPenId(int id, KZColorRef penColour)
{
    struct LegacyPen
    {
        int id;
        int code;
        double points;
    };
    static constexpr LegacyPen kLegacyPens[] = {
        {32800, KZLS_DOTTED, 0.25},  {32801, KZLS_SOLID, 0.25},      {32802, KZLS_DASHED, 0.25},
        {32803, KZLS_DASHDOT, 0.25}, {32804, KZLS_DASHDOTDOT, 0.25}, {32805, KZLS_SOLID, 0.25},
        {32806, KZLS_SOLID, 0.5},    {32807, KZLS_SOLID, 1.0},       {32808, KZLS_SOLID, 1.5},
        {32809, KZLS_SOLID, 2.0},    {32810, KZLS_SOLID, 3.0},       {32811, KZLS_SOLID, 4.0},
    };
    kind = KZPK_GEOMETRIC;
    // An id missing from the table is taken as a line-style code itself, with width 0: 3 gives
    // dash-dot, while 40000 falls to solid.
    int code = id;
    double points = 0.0;
    for (const LegacyPen &pen : kLegacyPens) {
        if (pen.id == id) {
            code = pen.code;
            points = pen.points;
            break;
        }
    }
    // Id 32808 stands for 1.5 points, so the width becomes 1.5 * 35.2777755 = 52.91666325.
    width = points * kPenUnitsPerPoint;
    SetLineStyle(code);
    colour = penColour;
}

KZLogPen KZLogPen::FromWidthText(int styleCode, KZColorRef colour, const QString &width)
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.SetLineStyle(styleCode);
    pen.colour = colour;
    pen.width = WidthOfText(width);
    return pen;
}

double KZLogPen::WidthOfText(const QString &width)
{
    KZLengthValue length;
    length.defaultUnit = kzLengthPoint;
    length.ParseLength(width);
    // Going through points swaps one constant for the other: lengths use 35.2777777777 per point,
    // pens 35.2777755. "0.5pt" thus matches the default pen width, which the length value itself
    // would miss slightly.
    return length.ValueInPoints() * kPenUnitsPerPoint;
}

KZGdiPen KZLogPen::ToGdiPen() const
{
    // Starts from the record as it stands; the cases below replace only what their kind changes.
    KZGdiPen pen{style, RoundToInt(width), colour};
    // The no-line code stored as a style, or the null style itself.
    if (style == KZLS_NOLINE || style == PS_NULL)
        return {PS_NULL, 1, colour};
    switch (kind) {
    case KZPK_CODE: {
        // Pen styles of the older generation were indices into a fixed table.
        static constexpr int kFixedWidths[] = {25, 50, 75, 100, 150, 250};
        // Style 3 picks index 2, PS_DASHDOT, at width 1; style 8 picks index 2 of the fixed
        // widths, 75. Style 5 is in neither range because it equals PS_NULL and has already
        // returned. Other values, such as the default solid style, keep their style and rounded
        // width.
        if (style >= 1 && style <= 4) {
            static constexpr int kDashes[] = {PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT};
            pen.style = PS_GEOMETRIC | PS_ENDCAP_FLAT | kDashes[style - 1];
            pen.width = 1;
        } else if (style >= 6 && style <= 11) {
            pen.style = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_INSIDEFRAME;
            pen.width = kFixedWidths[style - 6];
        }
        break;
    }
    case KZPK_GEOMETRIC:
    case 2:
        // A bit, not a sum: styles set by SetLineStyle carry it already.
        pen.style = style | PS_GEOMETRIC;
        break;
    // KZPK_NOLINE lands here too; SetLineStyle has already given it PS_GEOMETRIC | PS_NULL.
    case KZPK_RAW:
    default:
        break;
    }
    return pen;
}
