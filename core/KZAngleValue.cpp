/*
 * Converts angles between text and radians. ParseAngle divides the number read by the unit's count
 * per radian, and FormatAngle multiplies by the same constant on the way out, so the two must stay
 * in step. An unknown unit gives the value 0 or an empty text.
 */
#include "core/KZAngleValue.h"

#include "core/KZMathStrArithmetic.h"
#include "core/KZNumberFormat.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

const QChar kDegreeSign(176);

// printf's "%.<decimals>f", always with a full stop.
QString FixedText(double value, int decimals)
{
    // The largest double has 309 digits before the stop, so 330 leaves room for them and the sign.
    // A negative precision counts as 6 decimals, hence the lower bound.
    std::string buffer(330 + static_cast<std::size_t>(std::max(decimals, 6)), '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

} // namespace

void KZAngleValue::ParseAngle(const QString &text)
{
    unit = defaultUnit;
    const double number = ParseNumber(KZNumberFormat(), text.trimmed());
    // An entry of 180 in degrees is stored as 180 / 57.29577951, about 3.14159.
    switch (unit) {
    case kzAngleDegrees:
        value = number / kDegreesPerRadian;
        break;
    case kzAngleRadians:
        value = number;
        break;
    case kzAngleGrads:
        value = number / kGradsPerRadian;
        break;
    default:
        value = 0.0;
        break;
    }
}

QString KZAngleValue::UnitSuffix() const
{
    switch (unit) {
    case kzAngleDegrees:
        return QString(kDegreeSign);
    case kzAngleRadians:
        return QStringLiteral("r");
    case kzAngleGrads:
        return QStringLiteral("g");
    default:
        return QString();
    }
}

QString KZAngleValue::SampleText() const
{
    switch (unit) {
    case kzAngleDegrees:
        return QStringLiteral("45") + kDegreeSign;
    case kzAngleRadians:
        return QStringLiteral("pi/4");
    case kzAngleGrads:
        return QStringLiteral("50grad");
    default:
        return QString();
    }
}

QString FormatAngle(double radians, int unit, int decimals)
{
    const KZNumberFormat format;
    switch (unit) {
    case kzAngleDegrees: {
        QString text = FixedText(radians * kDegreesPerRadian, decimals);
        // Only a text with a stop loses zeros: "45.50" becomes "45.5" and "90.00" becomes "90",
        // but "90" made with no decimals must not become "9".
        if (text.contains(u'.')) {
            qsizetype end = text.size();
            while (end > 0 && text[end - 1] == u'0')
                --end;
            if (end > 0 && text[end - 1] == u'.')
                --end;
            text.truncate(end);
        }
        return text + kDegreeSign;
    }
    case kzAngleRadians: {
        const double degrees = RoundToPlaces(radians * kDegreesPerRadian, decimals);
        const double quarters = 4.0 * degrees;
        // The tolerance absorbs what rounding leaves: 22.5 degrees gives 90 quarters and passes,
        // 22.6 gives 90.4 and falls through to plain radians.
        if (std::fabs(quarters - std::floor(quarters + 0.5)) <= 0.00001) {
            // Eight times the degrees over 1440 is the degrees over 180, with a whole numerator
            // for any quarter degree: 22.5 gives "180pi/1440". Adding "0" sends it through the
            // arithmetic that reduces it, here to pi/8.
            const QString multiple =
                FormatNumber(format, 8.0 * degrees, 0) + QLatin1String("pi/1440");
            return KZMathStrArithmetic::Instance().AddMathStr(multiple, QStringLiteral("0"));
        }
        return FormatNumber(format, RoundToPlaces(radians, decimals), -1) + QLatin1String("^(rad)");
    }
    case kzAngleGrads:
        // Zeros stay here, unlike in degrees: 50 grads with two decimals is "50.00^g".
        return FixedText(radians * kGradsPerRadian, decimals) + QLatin1String("^g");
    default:
        return QString();
    }
}
