#pragma once

#include "platform/KZDC.h"
#include "platform/KZObject.h"

class KZArchive;

// Hundredths of a millimetre per point in pen widths (so 0.5 pt is 17.63888775).
inline constexpr double kPenUnitsPerPoint = 35.2777755;

// Line-style codes of the style pickers and edit data. Stored in files: never renumber.
inline constexpr int KZLS_DOTTED = 1;
inline constexpr int KZLS_DASHED = 2;
inline constexpr int KZLS_DASHDOT = 3;
inline constexpr int KZLS_DASHDOTDOT = 4;
inline constexpr int KZLS_NOLINE = 12;
inline constexpr int KZLS_SOLID = 13;

// Pen record kinds (how style is read). Stored in files: never renumber.
inline constexpr int KZPK_CODE = 0;      // a line-style index or a raw pen style
inline constexpr int KZPK_GEOMETRIC = 1; // 1 and 2: PS_GEOMETRIC is added
inline constexpr int KZPK_RAW = 3;       // the style as it stands
inline constexpr int KZPK_NOLINE = 12;

// Style a pen takes by SetLineStyle: geometric inside-frame solid.
inline constexpr int kSolidPenStyle = PS_GEOMETRIC | PS_INSIDEFRAME;

// A pen in device-independent terms: style code, colour and a width in hundredths of a
// millimetre.
class KZLogPen : public KZObject
{
    KZ_DECLARE_SERIAL(KZLogPen)

public:
    KZLogPen() = default;

    void Serialize(KZArchive &ar) override; // kind, style, colour, width: 20 bytes
    virtual void Copy(const KZLogPen &other);

    // Sets style (and for 12 also kind) from a line-style code.
    void SetLineStyle(int code);
    // The line-style code that draws as this style (solid for any other).
    int GetLineStyle() const;
    // A pen id of the previous file generation (32800-32811) and a colour.
    void SetFromLegacyPenId(int id, KZColorRef colour);
    // A geometric pen of the line-style code and the colour whose width is a length text, in
    // points unless it names its unit.
    static KZLogPen FromWidthText(int styleCode, KZColorRef colour, const QString &width);
    // A width text (a length, in points unless it names its unit) in pen units.
    static double WidthOfText(const QString &width);
    // The pen to create: style, width rounded to whole units, colour.
    KZGdiPen ToGdiPen() const;

    int kind = KZPK_CODE;
    int style = kSolidPenStyle;
    KZColorRef colour = 0;
    double width = 0.5 * kPenUnitsPerPoint;
};
