/*
 * Adds and scales numbers kept as text, staying exact where it can. Each input is first read as a
 * whole-number fraction with an optional pi factor; if that reading and the overflow-checked
 * integer arithmetic succeed, the reduced fraction is written back as text. Otherwise the inputs
 * go through ParseNumber and the result is a rounded decimal. Instance picks the installed
 * arithmetic, or the built-in one while the pointer is null.
 */
#include "core/KZMathStrArithmetic.h"

#include "core/KZNumberFormat.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>

namespace {

const KZMathStrArithmetic *g_installed = nullptr;

// numerator/denominator, times pi when piFactor is set; denominator > 0.
struct ExactForm
{
    int64_t numerator = 0;
    int64_t denominator = 1;
    bool piFactor = false;
};

// Takes digits only, so a sign, blank or point makes the form inexact, as does a value past the
// 64-bit range. The result is never negative, which lets ReadExactForm negate it without overflow.
std::optional<int64_t> ReadInteger(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    int64_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, c.unicode() - u'0', &value))
            return std::nullopt;
    }
    return value;
}

// Splits at the slash, then takes a trailing pi off the numerator: "-2pi/3" gives -2, 3 and the pi
// flag. A signed or zero denominator is refused, so the one returned is positive.
std::optional<ExactForm> ReadExactForm(const QString &text)
{
    QStringView rest(text);
    const bool negative = rest.startsWith(u'-');
    if (negative)
        rest = rest.mid(1);

    ExactForm form;
    QStringView denominator;
    const qsizetype slash = rest.indexOf(u'/');
    if (slash >= 0) {
        denominator = rest.mid(slash + 1);
        rest = rest.left(slash);
    }
    if (rest.endsWith(QLatin1String("pi"))) {
        form.piFactor = true;
        rest.chop(2);
    }
    // A bare pi stands for 1pi; an empty numerator without pi is refused by ReadInteger.
    if (rest.isEmpty() && form.piFactor) {
        form.numerator = 1;
    } else {
        const auto numerator = ReadInteger(rest);
        if (!numerator)
            return std::nullopt;
        form.numerator = *numerator;
    }
    if (slash >= 0) {
        const auto value = ReadInteger(denominator);
        if (!value || *value == 0)
            return std::nullopt;
        form.denominator = *value;
    }
    if (negative)
        form.numerator = -form.numerator;
    return form;
}

// Cross-multiplies, then reduces: pi/6 and pi/3 give (1*3 + 1*6) / (6*3) = 9/18, hence pi/2. An
// empty result means that the factors differ or a number does not fit, and the caller turns to
// decimals.
std::optional<ExactForm> AddExact(const ExactForm &a, const ExactForm &b)
{
    if (a.piFactor != b.piFactor && a.numerator != 0 && b.numerator != 0)
        return std::nullopt;
    ExactForm sum;
    sum.piFactor = a.numerator != 0 ? a.piFactor : b.piFactor;
    int64_t left = 0;
    int64_t right = 0;
    // The smallest 64-bit value is refused although it fits, because its magnitude does not and
    // std::gcd needs that magnitude.
    if (__builtin_mul_overflow(a.numerator, b.denominator, &left) ||
        __builtin_mul_overflow(b.numerator, a.denominator, &right) ||
        __builtin_add_overflow(left, right, &sum.numerator) ||
        __builtin_mul_overflow(a.denominator, b.denominator, &sum.denominator) ||
        sum.numerator == std::numeric_limits<int64_t>::min())
        return std::nullopt;
    const int64_t divisor = std::gcd(sum.numerator, sum.denominator);
    sum.numerator /= divisor;
    sum.denominator /= divisor;
    return sum;
}

QString WriteExact(const ExactForm &form)
{
    if (form.numerator == 0)
        return QStringLiteral("0");
    QString text;
    if (form.piFactor) {
        if (form.numerator == -1)
            text = QStringLiteral("-");
        else if (form.numerator != 1)
            text = QString::number(form.numerator);
        text += QLatin1String("pi");
    } else {
        text = QString::number(form.numerator);
    }
    if (form.denominator != 1)
        text += u'/' + QString::number(form.denominator);
    return text;
}

QString WriteDecimal(double value)
{
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    // A capital E: a small e reads back as the constant.
    return QString::fromLatin1(buffer, result.ptr - buffer).replace(u'e', u'E');
}

} // namespace

const KZMathStrArithmetic &KZMathStrArithmetic::Instance()
{
    static const KZDefaultMathStrArithmetic builtIn;
    return g_installed ? *g_installed : builtIn;
}

void KZMathStrArithmetic::SetInstance(const KZMathStrArithmetic *arithmetic)
{
    g_installed = arithmetic;
}

void KZMathStrArithmetic::ResetForTesting()
{
    g_installed = nullptr;
}

// 0.5 and 1/3 take the decimal path, since the point rules out an exact form, and give 0.833333.
QString KZDefaultMathStrArithmetic::AddMathStr(const QString &first, const QString &second) const
{
    const auto a = ReadExactForm(first);
    const auto b = ReadExactForm(second);
    if (a && b) {
        if (const auto sum = AddExact(*a, *b))
            return WriteExact(*sum);
    }
    const KZNumberFormat format;
    return WriteDecimal(ParseNumber(format, first) + ParseNumber(format, second));
}

// The factor may be zero or negative: pi/6 times -2 becomes -2/6, reduced to -pi/3, and times 0
// gives a plain 0.
QString KZDefaultMathStrArithmetic::MultiplyMathStr(const QString &text, int factor) const
{
    if (auto form = ReadExactForm(text)) {
        int64_t product = 0;
        if (!__builtin_mul_overflow(form->numerator, int64_t(factor), &product) &&
            product != std::numeric_limits<int64_t>::min()) {
            form->numerator = product;
            const int64_t divisor = std::gcd(form->numerator, form->denominator);
            if (divisor != 0) {
                form->numerator /= divisor;
                form->denominator /= divisor;
            }
            return WriteExact(*form);
        }
    }
    return WriteDecimal(ParseNumber(KZNumberFormat(), text) * factor);
}
