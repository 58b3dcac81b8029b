#pragma once

#include "algebra/ASExecRoot.h"
#include "algebra/ASRational.h"

#include <array>

class ASExpressionFactory;

// A monomial: a rational coefficient times the variables x, y, r, t, theta, a, b, c, d and m,
// each to a rational power. The exponents are indexed by the variable's token code. Its
// program holds the factors as objects: a clone of the coefficient, then one variable per
// non-zero exponent in code order.
class ASTerm2 : public ASExecRoot
{
public:
    static constexpr int kKind = 0;
    static constexpr int kSlots = 12;

    explicit ASTerm2(ASExpressionFactory &pool);
    // Shares the factor objects of the source.
    ASTerm2(const ASTerm2 &) = default;
    ASTerm2 &operator=(const ASTerm2 &) = delete; // Assign rebuilds the factors

    // Infix tokens: 3x^2y gives 3 * x ^ 2 * y, -x gives -1 * x, the term 1 gives 1.
    void ToTokens(ASExecArray &program) const override;
    ASTerm2 *Clone() const override;
    // No variable and a zero coefficient.
    bool IsZero() const override;

    // Adds a factor object (a rational or a variable); Collect brings the values up to date.
    void AppendFactor(ASRoot *object);
    // The values from a copy of the factor tokens; false when a token carries no object.
    bool SetFromTokens(const ASExecArray &program);
    // The term of an entered text ("x", "y", "1"); false when it is no term. Throws
    // KZUnrecognisedException for an unknown word.
    bool SetFromText(const QString &text);
    void SetConstant(const ASRational &value);
    // The other's coefficient and exponents, with factors of its own.
    void Assign(const ASTerm2 &other);

    ASTerm2 Plus(const ASTerm2 &other) const;
    ASTerm2 Minus(const ASTerm2 &other) const;
    ASTerm2 Negated() const;
    ASTerm2 Times(const ASTerm2 &other) const;
    ASTerm2 Over(const ASTerm2 &other) const;
    // Unlike terms are left as they are; a zero sum becomes the zero term.
    void AddLike(const ASTerm2 &other);
    void SubtractLike(const ASTerm2 &other);
    void MultiplyBy(const ASTerm2 &other);
    // A zero divisor coefficient divides the exponents only.
    void DivideBy(const ASTerm2 &other);
    // The common prime factor of the two coefficients' whole parts times, for every
    // variable, the smaller power.
    ASTerm2 CommonFactor(const ASTerm2 &other) const;

    // Values from the factor objects; false when a factor token carries no object.
    bool Collect();
    // Factors rebuilt from the values.
    void RebuildTokens();
    // Collect, then RebuildTokens; returns what Collect gave.
    bool Normalise();
    // Coefficient and exponents zero.
    void SetZero();
    // The same powers of every variable and constant.
    bool IsLike(const ASTerm2 &other) const;
    bool Equals(const ASTerm2 &other) const;
    bool EqualsText(const QString &text) const;

    const ASRational &coefficient() const { return m_coefficient; }
    const ASRational &exponent(int code) const { return m_exponents[code]; }
    // Each setter brings the factors up to date.
    void SetCoefficient(const ASRational &value);
    void SetExponent(int code, const ASRational &value);
    // Some exponent is not zero.
    bool hasVariables() const;

private:
    using Exponents = std::array<ASRational, kSlots>;

    // The values that the factor objects give.
    bool CollectInto(ASRational &coefficient, Exponents &exponents) const;
    // The values as normalising would leave them: a term not yet normalised reads its factors.
    void NormalisedValues(ASRational &coefficient, Exponents &exponents) const;
    void ZeroValues();

    Exponents m_exponents;
    ASRational m_coefficient;
    // The values agree with the factors: false only for a new term and after AppendFactor.
    bool m_normalised = false;
};
