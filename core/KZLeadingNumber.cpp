/*
 * Reads the number at the start of a text and ignores what follows it, much as C's atoi and atof
 * do. Both functions skip blanks and take one optional sign; a text without a number gives 0.
 * LeadingInt() builds its value while scanning, whereas LeadingDouble() only finds where the
 * number ends and leaves the conversion to std::from_chars, which does not depend on the locale.
 */
#include "core/KZLeadingNumber.h"

#include <charconv>
#include <limits>
#include <string>

namespace {

bool IsBlank(QChar c)
{
    // The C library's isspace set, which the stored texts were read with.
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

bool IsDigit(QChar c)
{
    // Only ASCII digits count; QChar::isDigit() would also accept digits of other scripts, for
    // which subtracting '0' gives no digit value.
    return c.unicode() >= '0' && c.unicode() <= '9';
}

qsizetype SkipBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

qsizetype SkipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

} // namespace

int LeadingInt(QStringView text)
{
    qsizetype i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulated as a negative number so that the int minimum fits.
    constexpr long long lowest = std::numeric_limits<int>::min();
    long long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Cannot overflow: value is never below lowest - 1 here, so the result stays near -2.1e10,
        // well inside long long.
        value = value * 10 - (text[i].unicode() - '0');
        if (value < lowest)
            value = lowest - 1; // saturated; stays below the int range
    }
    if (negative)
        return value < lowest ? std::numeric_limits<int>::min() : static_cast<int>(value);
    // "2147483648" is held as -2147483648; negated it is one above the int maximum, so the maximum
    // is returned.
    return -value > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                    : static_cast<int>(-value);
}

double LeadingDouble(QStringView text)
{
    const qsizetype start = SkipBlanks(text);
    qsizetype i = start;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Starts after the sign, because from_chars does not accept a leading "+"; a minus is applied
    // at the end.
    const qsizetype mantissa = i;
    i = SkipDigits(text, i);
    bool anyDigit = i > mantissa;
    if (i < text.size() && text[i] == u'.') {
        const qsizetype fraction = i + 1;
        const qsizetype end = SkipDigits(text, fraction);
        // The point needs a digit on at least one side: "5." and ".5" are numbers, "." alone gives
        // 0.
        if (anyDigit || end > fraction) {
            anyDigit = true;
            i = end;
        }
    }
    if (!anyDigit)
        return 0.0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype e = i + 1;
        if (e < text.size() && (text[e] == u'+' || text[e] == u'-'))
            ++e;
        const qsizetype end = SkipDigits(text, e);
        // An exponent counts only when it has digits, so "2e+" reads as 2 and the rest is ignored.
        if (end > e)
            i = end;
    }

    // The grammar is checked above, so from_chars only sees digits, ".", "e" and a sign.
    const std::string number = text.sliced(mantissa, i - mantissa).toLatin1().toStdString();
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    // A number outside the range of double, such as "1e999", is reported as an error and gives 0,
    // not infinity.
    if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}
