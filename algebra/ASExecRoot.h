#pragma once

#include "algebra/ASExecArray.h"
#include "algebra/ASRoot.h"

class ASExpressionFactory;

// An algebra object that is itself a token program: a term holds its factors, an expression
// its numerator. A copy made by construction shares the program's objects.
class ASExecRoot : public ASRoot
{
public:
    explicit ASExecRoot(ASExpressionFactory &pool) : m_pool(&pool) {}
    ASExecRoot(const ASExecRoot &) = default;
    ASExecRoot &operator=(const ASExecRoot &) = delete;

    // The program's text.
    QString GetName() const override;
    // The program's tokens, embedded objects as their own tokens.
    void ToTokens(ASExecArray &program) const override;

    ASExpressionFactory &pool() const { return *m_pool; }
    const ASExecArray &program() const { return m_program; }

protected:
    ASExecArray m_program;

private:
    ASExpressionFactory *m_pool;
};
