/*
 * Turns one variable factor into display text or program tokens, and copies it. Clone takes a new
 * object from the same pool and fills it through Assign, which copies every field except the pool
 * pointer.
 */
#include "algebra/ASVariable.h"

#include "algebra/ASExecArray.h"
#include "algebra/ASExpressionFactory.h"
#include "algebra/ASTokenCodes.h"

ASVariable::ASVariable(ASExpressionFactory &pool) : m_pool(&pool)
{
    kind = kKind;
}

QString ASVariable::GetName() const
{
    QString name;
    switch (code) {
    case AS_X:
        name = QStringLiteral("x");
        break;
    case AS_Y:
        name = QStringLiteral("y");
        break;
    case AS_A:
        name = QStringLiteral("a");
        break;
    case AS_B:
        name = QStringLiteral("b");
        break;
    case AS_C:
        name = QStringLiteral("c");
        break;
    case AS_D:
        name = QStringLiteral("d");
        break;
    case AS_M:
        name = QStringLiteral("m");
        break;
    default:
        name = QStringLiteral("othervar");
        break;
    }
    // An exponent of 1 is left out, so the text is "x" and not "x^1"; ToTokens writes the power
    // even then.
    if (exponent.ToDouble() != 1.0)
        name += u'^' + exponent.GetPlainText();
    return name;
}

void ASVariable::ToTokens(ASExecArray &program) const
{
    program.Append(code);
    program.Append(AS_POWER);
    exponent.ToTokens(program);
}

ASVariable *ASVariable::Clone() const
{
    ASVariable *copy = m_pool->Create<ASVariable>();
    copy->Assign(*this);
    return copy;
}

void ASVariable::Assign(const ASVariable &other)
{
    kind = other.kind;
    text = other.text;
    code = other.code;
    exponent.Assign(other.exponent);
}
