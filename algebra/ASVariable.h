#pragma once

#include "algebra/ASRational.h"
#include "algebra/ASRoot.h"

class ASExpressionFactory;

// One variable or constant (x, y, r, t, theta, a to d, m by its token code) to a rational
// power: a factor of a monomial term.
class ASVariable : public ASRoot
{
public:
    static constexpr int kKind = 4;

    explicit ASVariable(ASExpressionFactory &pool);
    ASVariable(const ASVariable &) = default;
    ASVariable &operator=(const ASVariable &) = delete;

    // "x", "y^-1/2"; a variable without a name of its own is "othervar".
    QString GetName() const override;
    // The variable's code, a power token and the exponent's tokens.
    void ToTokens(ASExecArray &program) const override;
    ASVariable *Clone() const override;

    void Assign(const ASVariable &other);

    int code = 1;
    ASRational exponent;

private:
    ASExpressionFactory *m_pool;
};
