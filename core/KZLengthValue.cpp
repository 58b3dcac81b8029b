/*
 * Converts between length texts and hundredths of a millimetre through one table of units.
 * ParseLength stores both the value and the unit it found in the text, and formatting then divides
 * by the factor of that stored unit, so the last parse decides how the next output looks. A unit
 * code outside the table gives factor 0, value 0 and no suffix.
 */
#include "core/KZLengthValue.h"

#include "core/KZNumberFormat.h"

namespace {

struct LengthUnitInfo
{
    double factor;
    const char *suffix;
    const char *sample;
    int decimals; // when -1 is asked
};

// Indexed by unit code minus kzLengthMillimetre, so the rows must stay in the order of the
// KZLengthUnit values.
const LengthUnitInfo kUnits[] = {
    {100.0, "mm", "25mm", 1},
    {1000.0, "cm", "2.5cm", 2},
    {kHundredthsPerPoint, "pt", "50pt", 1},
    {2540.0, "\"", "1\"", 3},
};

const LengthUnitInfo *UnitInfo(int unit)
{
    if (unit < kzLengthMillimetre || unit > kzLengthInch)
        return nullptr;
    return &kUnits[unit - kzLengthMillimetre];
}

bool IsLengthNumberChar(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-';
}

template <typename Predicate> QString StripBothEnds(const QString &text, Predicate strip)
{
    qsizetype end = text.size();
    while (end > 0 && strip(text[end - 1]))
        --end;
    qsizetype begin = 0;
    while (begin < end && strip(text[begin]))
        ++begin;
    return text.mid(begin, end - begin);
}

// Treats characters as a set, not as a word: "cm" takes off any run of c and m at either end.
QString StripCharacters(const QString &text, QLatin1String characters)
{
    return StripBothEnds(text, [characters](QChar c) { return characters.contains(c); });
}

} // namespace

double LengthUnitFactor(int unit)
{
    const LengthUnitInfo *info = UnitInfo(unit);
    return info ? info->factor : 0.0;
}

double KZLengthValue::ValueInUnit() const
{
    const LengthUnitInfo *info = UnitInfo(unit);
    return info ? value / info->factor : 0.0;
}

void KZLengthValue::ParseLength(const QString &text)
{
    const QString stripped = text.trimmed();
    // Taking figures, separators and minus signs off both ends leaves the suffix: "2.5cm" gives
    // "cm", and a bare "2.5" gives an empty text that falls through to defaultUnit.
    const QString unitText = StripBothEnds(stripped, IsLengthNumberChar).toLower();

    QString numberText = stripped;
    if (unitText == QLatin1String("mm")) {
        unit = kzLengthMillimetre;
        numberText = StripCharacters(stripped, QLatin1String("m"));
    } else if (unitText == QLatin1String("cm")) {
        unit = kzLengthCentimetre;
        numberText = StripCharacters(stripped, QLatin1String("cm"));
    } else if (unitText == QLatin1String("pt")) {
        unit = kzLengthPoint;
        numberText = StripCharacters(stripped, QLatin1String("pt"));
    } else if (unitText == QLatin1String("'") || unitText == QLatin1String("\"") ||
               unitText == QLatin1String("inch") || unitText == QLatin1String("in")) {
        unit = kzLengthInch;
        numberText = StripCharacters(stripped, QLatin1String("'inch\""));
    } else {
        unit = defaultUnit;
    }

    // A 2.5 read with the centimetre unit becomes 2.5 * 1000 = 2500. If defaultUnit is not a known
    // code and the text names no unit, the factor 0 makes the value 0.
    value = ParseNumber(KZNumberFormat(), numberText) * LengthUnitFactor(unit);
}

double KZLengthValue::LengthFromText(const QString &text)
{
    ParseLength(text);
    // The value no longer depends on the unit, so resetting it only affects later output: after
    // "1cm" with millimetres as default, FormatLength writes 10 mm.
    unit = defaultUnit;
    return value;
}

QString KZLengthValue::FormatLength(bool appendSuffix, int decimals) const
{
    const LengthUnitInfo *info = UnitInfo(unit);
    if (decimals == -1 && info)
        decimals = info->decimals;
    QString text = FormatNumber(KZNumberFormat(), ValueInUnit(), decimals);
    if (appendSuffix)
        text += UnitSuffix();
    return text;
}

QString KZLengthValue::FormatValue(double newValue, bool appendSuffix, int decimals)
{
    value = newValue;
    return FormatLength(appendSuffix, decimals);
}

QString KZLengthValue::UnitSuffix() const
{
    const LengthUnitInfo *info = UnitInfo(unit);
    return info ? QString::fromLatin1(info->suffix) : QString();
}

QString KZLengthValue::SampleText() const
{
    const LengthUnitInfo *info = UnitInfo(unit);
    return info ? QString::fromLatin1(info->sample) : QString();
}

// Reads "1" in the default unit and inverts the result: centimetres give 1000, so the scale is
// 0.001. The work is done on a copy, which leaves the caller's value and unit alone, and the
// fallback to millimetres keeps the divisor from being 0.
double LengthUnitScale(const KZLengthValue &length)
{
    KZLengthValue probe = length;
    if (!UnitInfo(probe.defaultUnit))
        probe.defaultUnit = kzLengthMillimetre;
    return 1.0 / probe.LengthFromText(QStringLiteral("1"));
}
