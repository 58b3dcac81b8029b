#pragma once

#include "algebra/ASExecRoot.h"
#include "algebra/ASTerm2.h"

class ASExpressionFactory;

// A quotient of two sums of monomial terms over exact rationals, (2x^2 + 3y) / (x - 1): the
// value the algebra rearranges relations with. In normal form every token of the numerator
// (the inherited program) and of the denominator is a term object; an empty numerator is 0.
// While an expression is built from a program its numerator may also hold nested expressions
// and the operators * / + -, which Flatten resolves. Terms belong to the pool; every term an
// operation places here is a fresh clone, and a copy made by construction shares them.
class ASExpression : public ASExecRoot
{
public:
    static constexpr int kKind = 1;
    // No product or sum of sums may hold more terms: a relation that needs more is refused
    // instead of exhausting memory.
    static constexpr int kMaxTerms = 10000;

    explicit ASExpression(ASExpressionFactory &pool);
    ASExpression(const ASExpression &) = default;
    ASExpression &operator=(const ASExpression &) = delete; // CopyFrom clones the terms

    // "(numerator)" over a unit denominator, else "(numerator)/(denominator)".
    QString GetName() const override;
    // Infix tokens: a numerator of several terms bracketed, then / (denominator) unless the
    // denominator is 1.
    void ToTokens(ASExecArray &program) const override;
    ASExpression *Clone() const override;

    // The zero expression: no numerator terms over the term 1.
    void Reset();
    // Appends a clone of the term to the numerator or the denominator and returns the clone.
    ASTerm2 *AddTerm(const ASTerm2 &term, bool toDenominator = false);
    // Both programs become clones of the other's.
    void CopyFrom(const ASExpression &other);

    // In place. Addition, subtraction and division collect like terms; multiplication
    // cancels the common monomial factor instead. Common polynomial factors stay.
    void Add(const ASExpression &other);
    void Subtract(const ASExpression &other);
    void Multiply(const ASExpression &other);
    void Divide(const ASExpression &other);
    ASExpression Sum(const ASExpression &other) const;
    ASExpression Difference(const ASExpression &other) const;
    ASExpression Product(const ASExpression &other) const;
    ASExpression Quotient(const ASExpression &other) const;

    // Merges like terms within each run of adjacent terms and drops zero terms; a numerator
    // that is only the term 0 keeps it.
    void CollectLikeTerms();
    // The common monomial factor of the numerator over a unit denominator, else zero.
    ASTerm2 CommonFactor() const;
    // The highest power of each variable, at least 0; zero when a token holds no term.
    ASTerm2 HighestPowers() const;
    // Divides numerator and denominator by their common monomial factor.
    void CancelCommonFactor();
    // Divides every numerator term by the term. Throws ASRequireFailureException unless the
    // expression is a sum of terms.
    void DivideByTerm(const ASTerm2 &term);

    // The numerator, or the denominator, as an expression over 1.
    ASExpression NumeratorExpression() const;
    ASExpression DenominatorExpression() const;
    void SetNumerator(const ASExecArray &program);
    void SetDenominator(const ASExecArray &program);
    bool HasUnitDenominator() const;
    // Every token of both programs is a term.
    bool IsSumOfTerms() const;
    bool HasNoNestedExpressions() const;

    // Ordering and factoring. SortByPowers collects like terms and orders them by falling
    // powers of x, then rising powers of y, the terms in neither after them, and last the
    // terms whose power of x or y is negative or fractional.
    void SortByPowers();
    // The numerators hold equal terms in the same order after both are sorted; this one
    // keeps its new order. Denominators are not compared.
    bool SameNumerator(const ASExpression &other);
    // The numerator becomes (common factor) * (rest), nested, e.g. (2x) * (2x + 3).
    void FactorNumerator();
    void FactorDenominator();
    // Writes a y^2 + b y as a (y - h)^2 - k; false, writing nothing, for another shape.
    // Throws ASRequireFailureException unless the expression is a sum of terms.
    bool CompleteSquareInY(ASTerm2 &a, ASTerm2 &h, ASTerm2 &k) const;
    double HighestPowerOfY() const;
    // No polar or parameter variable.
    bool IsCartesian() const;
    // Only terms, with an x^2 term and a y^2 term, no term in both x and y, and 2 as the
    // highest power of each.
    bool IsConicForm() const;

    // Building from a program. LoadFromTokens appends the program to the numerator, split
    // into terms, nested expressions and operators; false when a term does not build.
    bool LoadFromTokens(const ASExecArray &program);
    // The structured numerator resolved, left to right, into a quotient of sums of terms; a
    // token it cannot use sets flattenFailed and gives the expression unchanged.
    ASExpression Flatten();
    // target op= source for op * / + -, then the source is reset.
    static bool Apply(ASExpression &target, ASExpression &source, int opcode);

    ASExecArray &numerator() { return m_program; }
    const ASExecArray &numerator() const { return m_program; }
    ASExecArray &denominator() { return m_denominator; }
    const ASExecArray &denominator() const { return m_denominator; }
    bool flattenFailed() const { return m_flattenFailed; }

private:
    bool m_flattenFailed = false;
    ASExecArray m_denominator;
};
