#include "core/KZNumberFormat.h"

#include "core/KZNumeric.h"
#include "platform/KZLocale.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

struct DecimalRead
{
    double value = 0.0;
    qsizetype used = 0; // characters taken; 0 when the text does not start with a number
};

bool IsCSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

bool IsDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// What a strtod in the C locale reads of a decimal number, without its infinities, NaNs and
// hexadecimal forms: blanks, a sign, digits with an optional point, an optional exponent.
// Results past the double range become infinities (and tiny ones zero), as strtod gives.
DecimalRead ReadDecimal(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && IsCSpace(text[i]))
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    std::string digits;               // mantissa and exponent, in from_chars' form
    qsizetype integerSignificant = 0; // integer digits after leading zeros
    qsizetype fractionZeros = 0;      // zeros after the point before the first other digit
    bool anyNonZero = false;
    bool anyDigit = false;
    while (i < n && IsDigit(text[i])) {
        const char d = static_cast<char>(text[i].unicode());
        if (d != '0')
            anyNonZero = true;
        if (anyNonZero)
            ++integerSignificant;
        digits += d;
        anyDigit = true;
        ++i;
    }
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        std::string fraction;
        while (j < n && IsDigit(text[j])) {
            const char d = static_cast<char>(text[j].unicode());
            if (!anyNonZero) {
                if (d == '0')
                    ++fractionZeros;
                else
                    anyNonZero = true;
            }
            fraction += d;
            ++j;
        }
        if (anyDigit || !fraction.empty()) {
            digits += '.';
            digits += fraction;
            anyDigit = true;
            i = j;
        }
    }
    if (!anyDigit)
        return {};

    long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool exponentNegative = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            exponentNegative = text[j] == u'-';
            ++j;
        }
        if (j < n && IsDigit(text[j])) {
            digits += exponentNegative ? "e-" : "e";
            while (j < n && IsDigit(text[j])) {
                const char d = static_cast<char>(text[j].unicode());
                digits += d;
                // Only its sign matters once past the double range.
                exponent = std::min(exponent * 10 + (d - '0'), 1000000L);
                ++j;
            }
            if (exponentNegative)
                exponent = -exponent;
            i = j;
        }
    }

    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        const long order = integerSignificant > 0 ? integerSignificant - 1 + exponent
                                                  : exponent - fractionZeros - 1;
        value = anyNonZero && order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return {negative ? -value : value, i};
}

// A plain decimal as cells hold them: an optional sign, then digits with at most one point or
// comma, nothing else, and few enough digits that the mantissa and its power of ten are exact
// doubles. Their quotient is then the correctly rounded value, the one from_chars gives.
std::optional<double> PlainDecimal(QStringView text)
{
    constexpr int kMostDigits = 15; // mantissas below 2^53
    constexpr std::array<double, kMostDigits + 1> kPowers = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (negative || (!text.isEmpty() && text[0] == u'+'))
        ++i;
    std::int64_t mantissa = 0;
    int digits = 0;
    int decimals = -1; // digits after the point; -1 without one
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++digits > kMostDigits)
                return std::nullopt;
            mantissa = mantissa * 10 + (c - u'0');
            if (decimals >= 0)
                ++decimals;
        } else if ((c == u'.' || c == u',') && decimals < 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    const double value = double(mantissa) / kPowers[size_t(std::max(decimals, 0))];
    return negative ? -value : value;
}

// The digits std::to_chars writes for a whole value in fixed form with no decimals, where an
// integer conversion gives the same text: magnitudes below 2^53, and not minus zero.
bool IsPlainWhole(double value)
{
    return value == std::trunc(value) && std::abs(value) < 9007199254740992.0 &&
           !(value == 0.0 && std::signbit(value));
}

} // namespace

QString FormatNumber(const KZNumberFormat &format, double value, int decimals)
{
    QString text;
    return FormatNumberText(format, text, value, decimals);
}

QString &FormatNumberText(const KZNumberFormat &format, QString &result, double value, int decimals)
{
    const int places = decimals < 0 ? format.decimals : decimals;
    // Room for the 309 integer digits of the largest double, sign, point and the decimals; on
    // the stack for the usual numbers of places, since grids format thousands of cells at once.
    constexpr std::size_t kStackRoom = 400;
    const std::size_t room = 330 + static_cast<std::size_t>(std::max(places, 6));
    std::array<char, kStackRoom> stack;
    std::string heap;
    char *buffer = stack.data();
    if (room > kStackRoom) {
        heap.resize(room);
        buffer = heap.data();
    }
    char *first = buffer;
    if (format.forceSign && !std::signbit(value))
        *first++ = '+';
    // Trailing zeros of a whole number all go when they are stripped.
    const bool whole = (format.stripZeros || places == 0) && IsPlainWhole(value);
    const auto written =
        whole ? std::to_chars(first, buffer + room, static_cast<std::int64_t>(value))
              : std::to_chars(first, buffer + room, value, std::chars_format::fixed, places);
    const char *end = written.ptr;
    if (!whole && format.stripZeros &&
        std::find(static_cast<const char *>(buffer), end, '.') != end) {
        while (end > buffer && end[-1] == '0')
            --end;
        if (end > buffer && end[-1] == '.')
            --end;
    }
    // Written into the caller's text, whose room a grid reuses from cell to cell.
    result.resize(end - buffer);
    QChar *out = result.data();
    for (const char *c = buffer; c != end; ++c)
        *out++ = QLatin1Char(*c);
    if (format.replaceMinus && result.startsWith(u'-'))
        result[0] = format.minusChar;
    if (result == QLatin1String("-0"))
        result = QStringLiteral("0");

    const QChar separator = KZLocale::Current().DecimalSeparator();
    if (!separator.isNull() && separator != u'.')
        result.replace(u'.', separator);
    return result;
}

double ParseNumber(const KZNumberFormat &format, const QString &text)
{
    if (const std::optional<double> plain = PlainDecimal(text))
        return *plain;
    bool unreadable = text.isEmpty();

    const qsizetype slash = text.indexOf(u'/');
    const QStringView numeratorPart = slash < 0 ? QStringView(text) : QStringView(text).left(slash);
    const QChar localeSeparator = KZLocale::Current().DecimalSeparator();
    const bool localeSeparatorIsPoint = !localeSeparator.isNull() &&
                                        !localeSeparator.isLetterOrNumber() &&
                                        localeSeparator != u'+' && localeSeparator != u'-';

    QString numerator;
    numerator.reserve(numeratorPart.size());
    bool piFactor = false;
    bool eFactor = false;
    for (qsizetype i = 0; i < numeratorPart.size(); ++i) {
        const QChar c = numeratorPart[i];
        if (c == u',' || (localeSeparatorIsPoint && c == localeSeparator)) {
            numerator += u'.';
        } else if (c == u'e') {
            eFactor = true;
        } else if (c == u'p') {
            piFactor = true;
            ++i; // "pi", or "p" and whatever follows it
        } else {
            numerator += c;
        }
    }

    double value = 1.0;
    if (numerator == QLatin1String("-")) {
        value = -1.0;
    } else if (!numerator.isEmpty()) {
        const DecimalRead read = ReadDecimal(numerator);
        value = read.value;
        if (read.used < numerator.size())
            unreadable = true;
    }

    double denominator = 1.0;
    if (slash >= 0 && slash + 1 < text.size())
        denominator = ReadDecimal(QStringView(text).mid(slash + 1)).value;

    double result = value * (piFactor ? kParsePi : 1.0) * (eFactor ? kParseE : 1.0) / denominator;
    if (!std::isfinite(result)) {
        unreadable = true;
        result = 0.0;
    }
    if (unreadable && format.emptyOnError)
        return kEmptyValue;
    return result;
}

double RoundToPlaces(double x, int n)
{
    const double power = std::pow(10.0, std::abs(n));
    const double scale = n >= 0 ? power : 1.0 / power;
    return std::floor(x * scale + 0.5) / scale;
}

QChar DigitAt(double x, int p)
{
    double r = std::fmod(x / std::pow(10.0, p), 10.0);
    r += x >= 0.0 ? 1e-9 : -1e-9;
    // The nudge can carry -9.9999999999 past -10 as well as 9.9999999999 past 10.
    if (std::fabs(r) >= 10.0)
        return u'0';
    return QChar(u'0' + SaturateToInt(std::fabs(r)));
}
