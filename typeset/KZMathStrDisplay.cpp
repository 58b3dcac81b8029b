/*
 * Classifies maths strings such as 3pi/2, evaluates them and calculates with them. Exact texts are
 * split at the slash into integers and factors, combined in 64 bits, reduced and rebuilt as text.
 * When a result cannot stay exact, because the factors differ or a part leaves the 32-bit range,
 * the sum or product is worked out again as a decimal. Results replace the text in the display
 * object, the only state kept between calls. Evaluation expects lower case and a point, so
 * MathStrToValue and ReadMathStrNumber normalise the text before they call it.
 */
#include "typeset/KZMathStrDisplay.h"

#include "core/KZLocaleSeparators.h"
#include "core/KZNumberFormat.h"
#include "core/KZSubstitutionValues.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// The constants an exact form stands for, to the digits maths strings have always used.
constexpr double kMathStrPi = 3.141592654;
constexpr double kMathStrE = 2.718281828;

constexpr QChar kEnDash(150);
constexpr QChar kMacron(175);
constexpr QChar kMiddleDot(183);

constexpr int kPrimeCount = 168;

// Divides each n by the primes found so far, up to its square root. The i < count test also covers
// n = 2, when the table is still empty and its first slot is 0: without it the remainder would be
// a division by zero.
constexpr std::array<int64_t, kPrimeCount> MakePrimeTable()
{
    std::array<int64_t, kPrimeCount> primes{};
    int count = 0;
    for (int64_t n = 2; count < kPrimeCount; ++n) {
        bool prime = true;
        for (int i = 0; i < count && primes[size_t(i)] * primes[size_t(i)] <= n; ++i) {
            if (n % primes[size_t(i)] == 0) {
                prime = false;
                break;
            }
        }
        if (prime)
            primes[size_t(count++)] = n;
    }
    return primes;
}

// The primes below 1000.
constexpr std::array<int64_t, kPrimeCount> kPrimes = MakePrimeTable();
// Stops the build if kPrimeCount no longer matches the primes below 1000, of which the 168th is
// 997.
static_assert(kPrimes.back() == 997);

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// May be null, so callers test isNull before they compare or replace with it.
QChar LocaleDecimalSeparator()
{
    KZLocaleSeparators separators;
    separators.ReadDecimalSeparator();
    return separators.decimalSeparator;
}

// An exact form's parts as texts: what stands before and after the first "/".
struct MathStrParts
{
    QString numerator;
    QString denominator;
    KZMathStrFactors factors;
};

// Takes the factor letters out of the numerator and keeps the rest in order: "-3pi/2" gives "-3",
// "2" and the pi factor, while "pi" alone leaves an empty numerator, which the readers take as 1.
// Letters after the slash stay in the denominator text. A "p" skips the next character unseen, so
// the text should have passed ClassifyMathStr first.
MathStrParts SplitMathStr(const QString &text)
{
    MathStrParts parts;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    const qsizetype numeratorEnd = slash < 0 ? text.size() : slash;
    for (qsizetype i = 0; i < numeratorEnd; ++i) {
        switch (text[i].unicode()) {
        case 'a':
            parts.factors.a = true;
            break;
        case 'b':
            parts.factors.b = true;
            break;
        case 'c':
            parts.factors.c = true;
            break;
        case 'd':
            parts.factors.d = true;
            break;
        case 'e':
            parts.factors.e = true;
            break;
        case 'm':
            parts.factors.m = true;
            break;
        case 'p':
            parts.factors.pi = true;
            ++i; // the 'i' of "pi"
            break;
        default:
            parts.numerator += text[i];
            break;
        }
    }
    if (slash >= 0)
        parts.denominator = text.mid(slash + 1);
    return parts;
}

// A decimal integer read from the start of the text like atoi: empty gives 1, "-" gives -1,
// text that does not begin with a number 0. Empty when the value does not fit in 32 bits.
std::optional<int64_t> ReadInteger(const QString &text)
{
    if (text.isEmpty())
        return 1;
    if (text == QLatin1String("-"))
        return -1;
    qsizetype i = 0;
    const bool negative = text[0] == QLatin1Char('-');
    if (negative || text[0] == QLatin1Char('+'))
        ++i;
    int64_t value = 0;
    // One more than the largest 32-bit value, because -2147483648 is allowed: 2147483648 passes
    // the loop and is refused below only when it has no minus. Leaving as soon as the limit is
    // passed also keeps value from overflowing 64 bits, however many digits follow.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > kLimit)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return value;
}

// A real number read from the start of the text like atof, without exponents: empty gives 1,
// "-" gives -1, text that does not begin with a number 0.
double ReadReal(const QString &text)
{
    if (text.isEmpty())
        return 1.0;
    if (text == QLatin1String("-"))
        return -1.0;
    std::string number;
    qsizetype i = 0;
    // The plus is dropped rather than copied because from_chars accepts a leading minus but no
    // plus.
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        if (text[0] == QLatin1Char('-'))
            number += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) {
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        number += char(c.unicode());
    }
    if (!digits)
        return 0.0;
    // Scanned above as [-]digits[.digits]: the C-locale reading cannot see anything else.
    double value = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    return value;
}

// A part that is not written counts as 1, so "pi" is 1/1 with the pi factor.
struct ExactForm
{
    int64_t numerator = 1;
    int64_t denominator = 1;
    KZMathStrFactors factors;
};

// Empty when a part does not fit in 32 bits.
std::optional<ExactForm> ParseExact(const QString &text)
{
    const MathStrParts parts = SplitMathStr(text);
    const auto numerator = ReadInteger(parts.numerator);
    const auto denominator = ReadInteger(parts.denominator);
    if (!numerator || !denominator)
        return std::nullopt;
    return ExactForm{*numerator, *denominator, parts.factors};
}

bool FitsInt32(int64_t value)
{
    return value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
}

// The reduced text of numerator/denominator, or empty when the result does not fit the
// 32-bit parts of a maths string.
std::optional<QString> ExactText(int64_t numerator, int64_t denominator,
                                 const KZMathStrFactors &factors)
{
    // The range is tested after reducing, so a large intermediate can still give an exact text:
    // 4000000000/2 becomes 2000000000, which fits.
    ReduceFraction(numerator, denominator);
    if (!FitsInt32(numerator) || !FitsInt32(denominator))
        return std::nullopt;
    return BuildMathStr(numerator, denominator, factors);
}

// Cross-multiplies: 1/2 + 1/3 gives left 3 and right 2, so 5/6. An overflow returns empty and the
// caller falls back to decimals. The smallest 64-bit value is refused too, because ReduceFraction
// works on the magnitude and that value has no positive counterpart.
std::optional<QString> AddExact(const ExactForm &x, const ExactForm &y)
{
    // Terms are alike when they carry the same factors; a zero takes the other's factors.
    KZMathStrFactors factors = x.factors;
    if (x.numerator == 0)
        factors = y.factors;
    else if (y.numerator != 0 && x.factors != y.factors)
        return std::nullopt;
    int64_t left = 0;
    int64_t right = 0;
    int64_t numerator = 0;
    int64_t denominator = 0;
    if (__builtin_mul_overflow(x.numerator, y.denominator, &left) ||
        __builtin_mul_overflow(y.numerator, x.denominator, &right) ||
        __builtin_add_overflow(left, right, &numerator) ||
        __builtin_mul_overflow(x.denominator, y.denominator, &denominator) ||
        numerator == std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return ExactText(numerator, denominator, factors);
}

QString DecimalText(double value)
{
    return FormatNumber(KZNumberFormat(), value, -1);
}

// Pads by value, not by length, so it expects a whole number that is not negative: 5 gives "05".
QString TwoDigits(double value)
{
    const QString text = DecimalText(value);
    return value < 10.0 ? QLatin1Char('0') + text : text;
}

} // namespace

// Judges the characters but not their order, so "-" and "a3" count as exact too. Case matters:
// "PI" is no maths string until it is lowered. Empty text passes as exact and is later read as 1.
int ClassifyMathStr(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("0"))
        return KZMS_EXACT;
    const QChar decimalSeparator = LocaleDecimalSeparator();
    const QLatin1String letters("eabcdm-");
    int kind = KZMS_EXACT;
    int slashes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        const bool pi =
            c == QLatin1Char('p') && i + 1 < text.size() && text[i + 1] == QLatin1Char('i');
        const bool acceptable = IsDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('/') ||
                                pi || letters.contains(c) || c == kEnDash || c == kMacron ||
                                (!decimalSeparator.isNull() && c == decimalSeparator);
        if (!acceptable)
            kind = KZMS_NONE;
        // Steps over the "i", which would be refused if it were tested alone.
        if (pi)
            c = text[++i];
        if (c == QLatin1Char('/'))
            ++slashes;
        // Without the kind test, a point after an unacceptable character would turn KZMS_NONE back
        // into an accepted kind. A comma arrives here as exact only when it is the locale's
        // separator.
        if ((c == QLatin1Char(',') || c == QLatin1Char('.') || c == kMiddleDot) &&
            kind == KZMS_EXACT)
            kind = KZMS_DECIMAL;
    }
    return slashes > 1 ? KZMS_NONE : kind;
}

// "3pi/2" works out as 3.141592654 * 3 / 2 = 4.712388981. A text without a slash has an empty
// denominator, which reads as 1, so it takes the same path.
double EvaluateMathStr(const QString &text, const KZSubstitutionValues *substitutions)
{
    const MathStrParts parts = SplitMathStr(text);
    const double numerator = ReadReal(parts.numerator);
    const double denominator = ReadReal(parts.denominator);
    if (denominator == 0.0)
        return kEmptyValue;
    double factor = 1.0;
    if (parts.factors.pi)
        factor *= kMathStrPi;
    if (parts.factors.e)
        factor *= kMathStrE;
    if (substitutions) {
        const std::pair<bool, const char *> letters[] = {{parts.factors.a, "a"},
                                                         {parts.factors.b, "b"},
                                                         {parts.factors.c, "c"},
                                                         {parts.factors.d, "d"},
                                                         {parts.factors.m, "m"}};
        for (const auto &[present, name] : letters) {
            if (present)
                factor *= substitutions->GetValue(QLatin1String(name));
        }
    }
    return factor * numerator / denominator;
}

double MathStrToValue(const QString &text, const KZSubstitutionValues *substitutions)
{
    QString lower = text.toLower();
    lower.replace(QLatin1Char(','), QLatin1Char('.'));
    return EvaluateMathStr(lower, substitutions);
}

bool ReadMathStrNumber(const QString &text, const KZSubstitutionValues *substitutions,
                       double &value)
{
    // With commas turned into points before classification, either mark passes whatever the
    // locale's separator is.
    QString lower = text.trimmed().toLower();
    lower.replace(QLatin1Char(','), QLatin1Char('.'));
    if (lower.isEmpty() || ClassifyMathStr(lower) == KZMS_NONE)
        return false;
    // Each letter is looked up on its own because a kEmptyValue multiplied into the product could
    // no longer be recognised by the check on the result.
    if (substitutions) {
        for (const char *name : {"a", "b", "c", "d", "m"})
            if (lower.contains(QLatin1String(name)) &&
                substitutions->GetValue(QLatin1String(name)) == kEmptyValue)
                return false;
    }
    const double read = EvaluateMathStr(lower, substitutions);
    if (!std::isfinite(read) || read == kEmptyValue)
        return false;
    value = read;
    return true;
}

bool AddMathStr(KZMathStrDisplay &display, const QString &operand)
{
    const QChar separator = LocaleDecimalSeparator();
    QString other = operand;
    // Classification accepts a comma only as the locale's separator, so both marks become that
    // separator; otherwise "0,5" would be refused where the separator is a point.
    if (!separator.isNull()) {
        other.replace(QLatin1Char(','), separator);
        other.replace(QLatin1Char('.'), separator);
    }
    const int kind = ClassifyMathStr(display.text);
    const int otherKind = ClassifyMathStr(other);
    if (kind == KZMS_NONE || otherKind == KZMS_NONE) {
        display.text.clear();
        return false;
    }
    if (kind == KZMS_EXACT && otherKind == KZMS_EXACT) {
        const auto x = ParseExact(display.text);
        const auto y = ParseExact(other);
        if (x && y) {
            if (const auto sum = AddExact(*x, *y)) {
                display.text = *sum;
                return true;
            }
        }
    }
    // Two exact texts that could not be joined arrive here too: "pi/2" and "1/2" give 1.570796327
    // + 0.5 = 2.070796327 before formatting. No substitutions are passed, so "a" plus "b" comes to
    // 2.
    display.text = DecimalText(MathStrToValue(display.text) + MathStrToValue(other));
    return true;
}

// Flips the operand's leading minus and adds: "1/3" becomes "-1/3" and "-2" becomes "2". An empty
// operand becomes "-", which reads as -1 and so matches the 1 that an empty text stands for.
bool SubtractMathStr(KZMathStrDisplay &display, const QString &operand)
{
    const QString negated =
        operand.startsWith(QLatin1Char('-')) ? operand.mid(1) : QLatin1Char('-') + operand;
    return AddMathStr(display, negated);
}

bool MultiplyMathStr(KZMathStrDisplay &display, int factor)
{
    switch (ClassifyMathStr(display.text)) {
    // "3pi/2" times 4 gives 12/2, which reduces to 6, so the text becomes "6pi". If the text or
    // the result does not fit, the case falls through to the decimal product instead of failing.
    case KZMS_EXACT:
        if (const auto form = ParseExact(display.text)) {
            int64_t numerator = 0;
            if (!__builtin_mul_overflow(form->numerator, int64_t(factor), &numerator)) {
                if (const auto text = ExactText(numerator, form->denominator, form->factors)) {
                    display.text = *text;
                    return true;
                }
            }
        }
        [[fallthrough]];
    case KZMS_DECIMAL:
        display.text = DecimalText(MathStrToValue(display.text) * factor);
        return true;
    default:
        display.text.clear();
        return false;
    }
}

void ReduceFraction(int64_t &numerator, int64_t &denominator)
{
    // Every prime divides 0, so 0/0 would never end.
    if (denominator == 0 || numerator == std::numeric_limits<int64_t>::min())
        return;
    const bool negative = numerator < 0;
    int64_t magnitude = negative ? -numerator : numerator;
    for (const int64_t p : kPrimes) {
        // 2, 3, 5 and 7 are tried whatever the size: 3/3 becomes 1/1 although 2 * 2 already
        // exceeds both parts. From 11 on, the loop ends once p * p exceeds both. A zero magnitude
        // is divisible by every prime, so 0/6 goes to 0/3 and then 0/1, where the denominator of 1
        // ends the loop.
        if (denominator == 1 || (p >= 10 && p * p > magnitude && p * p > denominator))
            break;
        while (magnitude % p == 0 && denominator % p == 0) {
            magnitude /= p;
            denominator /= p;
        }
    }
    numerator = negative ? -magnitude : magnitude;
}

QString BuildMathStr(int64_t numerator, int64_t denominator, const KZMathStrFactors &factors)
{
    QString text;
    if (numerator == 0) {
        // Factors of nothing are dropped: 'pi' + '-pi' is '0', not '0pi'.
        text = QStringLiteral("0");
    } else {
        // Only pi and e can stand without a number: 1 with pi gives "pi" and -1 gives "-pi", but 1
        // with just the factor a keeps its digit and gives "1a".
        const bool constant = factors.pi || factors.e;
        if (numerator != 1 && numerator != -1)
            text = QString::number(numerator);
        else if (numerator == -1 && constant)
            text = QStringLiteral("-");
        else if (!constant)
            text = QString::number(numerator);
        const std::pair<bool, const char *> letters[] = {
            {factors.pi, "pi"}, {factors.e, "e"}, {factors.a, "a"}, {factors.b, "b"},
            {factors.c, "c"},   {factors.d, "d"}, {factors.m, "m"}};
        for (const auto &[present, name] : letters) {
            if (present)
                text += QLatin1String(name);
        }
    }
    if (denominator != 1)
        text += QLatin1Char('/') + QString::number(denominator);
    return text;
}

QString KZMathStrDisplay::GetText() const
{
    if (!showAsTime)
        return text;
    // 13.25 gives 13 hours and 0.25 * 60 = 15 minutes. Each step drops its remainder, so 59.9
    // seconds show as 59 rather than 60.
    const double value = MathStrToValue(text);
    double hours = std::floor(value);
    const double fraction = (value - hours) * 60.0;
    const double minutes = std::floor(fraction);
    const double seconds = std::floor((fraction - minutes) * 60.0);
    // Wrapped only after the minutes are taken, since they need the full hours: 25.5 gives 30
    // minutes and then hour 1.
    hours = std::fmod(hours, 24.0);

    QString hourText;
    QString suffix;
    if (twentyFourHour) {
        hourText = DecimalText(hours);
        if (hourText.size() == 1)
            hourText.prepend(QLatin1Char('0'));
    } else {
        // The hour after noon is 12 pm, not 0 am.
        const double twelveHour = std::fmod(hours, 12.0);
        hourText = DecimalText(hours == 12.0 ? 12.0 : twelveHour);
        suffix = hours >= 12.0 ? QStringLiteral(" pm") : QStringLiteral(" am");
    }
    QString result = hourText + QLatin1Char(':') + TwoDigits(minutes);
    if (withSeconds)
        result += QLatin1Char(':') + TwoDigits(seconds);
    return result + suffix;
}
