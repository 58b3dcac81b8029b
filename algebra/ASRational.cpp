/*
 * Does exact fraction arithmetic on 32-bit parts with 64-bit intermediate values. Each operation
 * copies the left operand, forms the new numerator and denominator through the checked Multiply
 * and Add, and hands them to SetReduced, which cancels common factors, settles the sign and
 * narrows the result. Whatever does not fit throws ASRequireFailureException, and the operands
 * keep their values because only the copy is written. Operands given as double first pass through
 * FromDouble, so they can throw as well.
 */
#include "algebra/ASRational.h"

#include "algebra/ASExecArray.h"
#include "algebra/ASExpressionFactory.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/KZEntryErrorException.h"
#include "core/KZNumberFormat.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// One tenth of the largest 32-bit integer: decimals are scaled up to this size.
constexpr double kScaleLimit = 214748364.0;

constexpr int kPrimeCount = 1000;

// The first 1000 primes, 2 to 7919.
constexpr std::array<int, kPrimeCount> MakePrimeTable()
{
    std::array<int, kPrimeCount> primes{};
    int found = 0;
    for (int n = 2; found < kPrimeCount; ++n) {
        bool prime = true;
        // Dividing by the primes found so far is enough, and only up to the square root of n.
        for (int i = 0; i < found && primes[i] * primes[i] <= n; ++i) {
            if (n % primes[i] == 0) {
                prime = false;
                break;
            }
        }
        if (prime)
            primes[found++] = n;
    }
    return primes;
}

constexpr std::array<int, kPrimeCount> kPrimes = MakePrimeTable();
// Checks the table while compiling: the last entry has to be the 1000th prime.
static_assert(kPrimes.back() == 7919);

[[noreturn]] void ThrowOverflow()
{
    throw ASRequireFailureException();
}

long long Multiply(long long a, long long b)
{
    long long product;
    // The builtin returns true when the product does not fit, so a wrapped value is never used.
    if (__builtin_mul_overflow(a, b, &product))
        ThrowOverflow();
    return product;
}

long long Add(long long a, long long b)
{
    long long sum;
    if (__builtin_add_overflow(a, b, &sum))
        ThrowOverflow();
    return sum;
}

int ToInt(long long value)
{
    if (!std::in_range<int>(value))
        ThrowOverflow();
    return static_cast<int>(value);
}

// p * p > 2 * value, without forming 2 * value.
bool SquareExceedsTwice(long long square, long long value)
{
    return value <= (square - 1) / 2;
}

// The value truncated towards zero, which must have a 32-bit form.
int TruncateToInt(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0)
        ThrowOverflow();
    return static_cast<int>(value);
}

} // namespace

// Stores the parts as given, without reducing them, and leaves the pool null, so such a value
// cannot be cloned.
ASRational::ASRational(int num, int den) : m_num(num), m_den(den)
{
    kind = kKind;
}

ASRational::ASRational(ASExpressionFactory &pool) : m_pool(&pool)
{
    kind = kKind;
}

QString ASRational::GetName() const
{
    QString name = m_den == 1 ? QString::number(m_num)
                              : QString::number(m_num) + u'/' + QString::number(m_den);
    if (m_num >= 0)
        name.prepend(u'+');
    return name;
}

void ASRational::ToTokens(ASExecArray &program) const
{
    if (m_den == 1) {
        program.Append(AS_NUMBER, m_num);
        return;
    }
    // The brackets keep the fraction a single operand: after a power sign, x ^ 1 / 2 would
    // otherwise read as (x ^ 1) / 2.
    program.Append(AS_OPEN);
    program.Append(AS_NUMBER, m_num);
    program.Append(AS_DIVIDE);
    program.Append(AS_NUMBER, m_den);
    program.Append(AS_CLOSE);
}

ASRational *ASRational::Clone() const
{
    // The copy has to come from a pool, which only a rational made with one, or copied from such a
    // rational, has.
    Q_ASSERT(m_pool);
    ASRational *copy = m_pool->Create<ASRational>();
    copy->Assign(*this);
    return copy;
}

// Builds two candidates from the scaled digits and keeps one. For 0.75 the digits are 750000000
// and the scale 1000000000, which reduces to 3/4. For 1/3 the digits 333333333 over 999999999
// reduce to 1/3, and this replaces the decimal reading.
void ASRational::FromDouble(double x)
{
    const int whole = TruncateToInt(x); // refuses what no 32-bit numerator holds
    double y = x;
    int scale = 1;
    if (std::fabs(x) < kScaleLimit) {
        do {
            // Ends the loop for zero and very small values, which never reach the limit, and keeps
            // scale at 1000000000 or below, within an int.
            if (scale >= kScaleLimit)
                break;
            // y was below the limit, so ten times y still fits a 32-bit integer.
            y *= 10.0;
            scale *= 10;
        } while (std::fabs(y) < kScaleLimit);
    }
    const int num = scale == 1 ? whole : static_cast<int>(y);

    // Dividing by scale - 1 instead of scale reads the digits as a block that repeats for ever. At
    // scale 1 the denominator is 0, which Reduce accepts.
    ASRational repeating(num, scale - 1);
    repeating.Reduce();
    Set(num, scale);
    Reduce();
    // A whole number has m_den = 1, so the right side is 0 and the repeating form cannot replace
    // it, not even one with denominator 0.
    if (repeating.m_den < m_den - 1)
        Set(repeating.m_num, repeating.m_den);
}

void ASRational::Set(int num, int den)
{
    m_num = num;
    m_den = den;
}

double ASRational::ToDouble() const
{
    return m_den == 0 ? kEmptyValue : static_cast<double>(m_num) / m_den;
}

QString ASRational::GetPlainText() const
{
    QString text = QString::number(m_num);
    if (m_den != 1)
        text += u'/' + QString::number(m_den);
    return text;
}

void ASRational::Assign(const ASRational &other)
{
    m_num = other.m_num;
    m_den = other.m_den;
}

ASRational ASRational::Plus(const ASRational &other) const
{
    ASRational result(*this);
    // 1/2 + 1/3 gives (1 * 3 + 2 * 1) / (2 * 3) = 5/6. The copy also keeps the left operand's
    // pool.
    result.SetReduced(Add(Multiply(m_num, other.m_den), Multiply(m_den, other.m_num)),
                      Multiply(m_den, other.m_den));
    return result;
}

ASRational ASRational::Plus(double value) const
{
    ASRational other;
    other.FromDouble(value);
    return Plus(other);
}

ASRational ASRational::Minus(const ASRational &other) const
{
    ASRational result(*this);
    // The negation cannot overflow: a product of two 32-bit values is at most 2^62 in magnitude.
    result.SetReduced(Add(Multiply(m_num, other.m_den), -Multiply(m_den, other.m_num)),
                      Multiply(m_den, other.m_den));
    return result;
}

ASRational ASRational::Minus(double value) const
{
    ASRational other;
    other.FromDouble(value);
    return Minus(other);
}

ASRational ASRational::Times(const ASRational &other) const
{
    ASRational result(*this);
    result.SetReduced(Multiply(m_num, other.m_num), Multiply(m_den, other.m_den));
    return result;
}

ASRational ASRational::Times(double value) const
{
    ASRational other;
    other.FromDouble(value);
    return Times(other);
}

ASRational ASRational::Over(const ASRational &other) const
{
    ASRational result(*this);
    result.SetReduced(Multiply(m_num, other.m_den), Multiply(m_den, other.m_num));
    return result;
}

ASRational ASRational::Over(double value) const
{
    ASRational other;
    other.FromDouble(value);
    return Over(other);
}

bool ASRational::Equals(const ASRational &other) const
{
    // Compares the stored parts without reducing them, so 2/4 and 1/2 differ.
    return m_num == other.m_num && m_den == other.m_den;
}

bool ASRational::Equals(double value) const
{
    ASRational other;
    other.FromDouble(value);
    return Equals(other);
}

void ASRational::Reduce()
{
    SetReduced(m_num, m_den);
}

void ASRational::SetReduced(long long num, long long den)
{
    // Magnitudes stay below 2^63 here: the operands are products of 32-bit values.
    if (den == 0) {
        m_num = ToInt(num); // kept as it is: its value reads as undefined
        m_den = 0;
        return;
    }
    // b carries the magnitude only, while den keeps its sign until the end.
    long long b = std::llabs(num);
    for (int p : kPrimes) {
        const long long square = static_cast<long long>(p) * p;
        if ((SquareExceedsTwice(square, b) && SquareExceedsTwice(square, den)) || den == 1)
            break;
        while (b % p == 0 && den % p == 0) {
            b /= p;
            den /= p;
        }
    }
    // A common factor beyond the table: 7/14 becomes 1/2.
    if (b % den == 0) {
        // Zero takes this branch too: 0/5 becomes 0/1, and so the remainder by b below is never
        // taken with b = 0.
        b /= den;
        den = 1;
    } else if (den % b == 0) {
        den /= b;
        b = 1;
    }
    if (num < 0)
        b = -b;
    // A negative denominator passes its sign to the numerator: 3/-4 is stored as -3/4.
    if (den < 0) {
        b = -b;
        den = -den;
    }
    m_num = ToInt(b);
    m_den = ToInt(den);
}

// For 12 and 18 the loop takes out 2 and then 3 and returns 6. The signs of the arguments have no
// effect.
int CommonPrimeFactor(int a, int b)
{
    // Widened before taking the magnitude, since that of the smallest int does not fit an int.
    long long x = std::llabs(static_cast<long long>(a));
    long long y = std::llabs(static_cast<long long>(b));
    long long product = 1;
    for (int p : kPrimes) {
        const long long square = static_cast<long long>(p) * p;
        if ((SquareExceedsTwice(square, x) && SquareExceedsTwice(square, y)) || x == 1)
            break;
        while (x % p == 0 && y % p == 0) {
            x /= p;
            y /= p;
            product *= p;
        }
    }
    return ToInt(product); // 2^31 when a is 0 and b the smallest int
}
