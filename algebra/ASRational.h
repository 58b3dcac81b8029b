#pragma once

#include "algebra/ASRoot.h"

#include <QString>

class ASExpressionFactory;

// An exact fraction of two 32-bit integers, kept in lowest terms by trial division over the
// prime table. Arithmetic is done in 64 bits; a result that no 32-bit fraction holds throws
// ASRequireFailureException, so that a rearrangement fails instead of coming out wrong.
// A rational made by the pool can stand in a token program; a plain value cannot.
class ASRational : public ASRoot
{
public:
    static constexpr int kKind = 2;

    ASRational(int num = 0, int den = 1);
    explicit ASRational(ASExpressionFactory &pool);
    ASRational(const ASRational &) = default;
    // Assigns the value only: the pool, the kind and the text stay.
    ASRational &operator=(const ASRational &other)
    {
        Assign(other);
        return *this;
    }

    // "+3/4", "-2", "+0".
    QString GetName() const override;
    // One number token for a whole number, else ( num / den ).
    void ToTokens(ASExecArray &program) const override;
    ASRational *Clone() const override;
    bool IsZero() const override { return m_num == 0; }

    // The fraction of a decimal value: scaled by powers of ten and truncated, then read as a
    // repeating decimal when that gives a smaller denominator (1/3, not 333333333/1000000000).
    // Throws ASRequireFailureException for a value that is not finite or not below 2^31 in
    // magnitude.
    void FromDouble(double x);
    void Set(int num, int den);
    // num / den, or the undefined value for a zero denominator.
    double ToDouble() const;
    // "-1/2", "3".
    QString GetPlainText() const;
    void Assign(const ASRational &other);

    ASRational Plus(const ASRational &other) const;
    ASRational Plus(double value) const;
    ASRational Minus(const ASRational &other) const;
    ASRational Minus(double value) const;
    ASRational Times(const ASRational &other) const;
    ASRational Times(double value) const;
    // A zero divisor leaves a zero denominator.
    ASRational Over(const ASRational &other) const;
    ASRational Over(double value) const;

    // The same numerator and denominator as stored.
    bool Equals(const ASRational &other) const;
    bool Equals(double value) const;
    // Lowest terms as far as the prime table reaches, the sign in the numerator.
    void Reduce();

    int num() const { return m_num; }
    int den() const { return m_den; }

private:
    // Reduces a 64-bit fraction into this one; throws when the result has no 32-bit form.
    void SetReduced(long long num, long long den);

    ASExpressionFactory *m_pool = nullptr;
    int m_num = 0;
    int m_den = 1;
};

// The product, with multiplicity, of the table primes that divide both |a| and |b|.
int CommonPrimeFactor(int a, int b);
