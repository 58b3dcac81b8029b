#pragma once

#include "algebra/ASExpression.h"

class ASExecArray;
class ASExpressionFactory;

// Builds one expression from an infix program that the conversion passes have prepared:
// brackets innermost first, whole powers of bracketed parts, and products and quotients that
// involve bracketed parts; what remains is a sum that the expression resolves. Every step
// records failure instead of stopping, and the caller gets the flag.
class ASExpressionHelper
{
public:
    explicit ASExpressionHelper(ASExpressionFactory &pool) : m_pool(pool) {}

    // False when some step failed: a term that does not build, a closing bracket without an
    // opening one; the expression is then of no use.
    bool Convert(const ASExecArray &program);
    // The flattened result of the last conversion; zero after an empty program.
    ASExpression GetExpression() const;

private:
    bool ConvertBrackets(ASExecArray &work, bool &ok);
    void ExpandPowers(ASExecArray &work, bool &ok) const;
    void GroupProducts(ASExecArray &work, bool &ok) const;

    ASExpressionFactory &m_pool;
    ASExpression *m_result = nullptr;
};
