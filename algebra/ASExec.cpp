/*
 * Implements the single token in its three uses: copying, flattening and display. An object token
 * hands the work to its algebra object, through Clone, ToTokens or GetName, while other tokens are
 * handled by their code and number alone. Because an object may stand for a whole expression,
 * appending one token can add many to the target program or none.
 */
#include "algebra/ASExec.h"

#include "algebra/ASExecArray.h"
#include "algebra/ASRoot.h"
#include "algebra/ASTokenCodes.h"

#include <charconv>

namespace {

// "%.8g" in the C locale, with "+" before a positive value.
QString NumberText(double value)
{
    char buffer[32];
    // to_chars writes no terminating zero, so the length comes from result.ptr. Eight significant
    // digits fit easily in the buffer: 0.5 gives +0.5, a third gives +0.33333333, and zero has no
    // sign in front.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 8);
    const QString digits = QString::fromLatin1(buffer, result.ptr - buffer);
    return value > 0.0 ? QLatin1Char('+') + digits : digits;
}

} // namespace

// The clone keeps later changes to the copy's object from reaching the source. A pointer held by a
// token that is not an object token is dropped, and an object token without an object stays one.
void ASExec::CopyFrom(const ASExec &source)
{
    opcode = source.opcode;
    number = source.number;
    object = source.opcode == AS_OBJECT && source.object ? source.object->Clone() : nullptr;
}

// Turns nested algebra back into plain tokens: the object writes its own, which replace the object
// token in the target. The rest go through AppendCopy, which also clears the target's evaluation
// stamp.
void ASExec::AppendTo(ASExecArray &program) const
{
    if (opcode == AS_OBJECT) {
        if (object)
            object->ToTokens(program);
        return;
    }
    program.AppendCopy(*this);
}

// Meant for reading, not for parsing back: the inverse sine gives sin-1, and so do a sine token
// and the number -1 in a row. A positive number brings its own plus, so the adjacent tokens x and
// 3 read x+3.
QString ASExec::GetText() const
{
    switch (opcode) {
    case AS_X:
        return QStringLiteral("x");
    case AS_Y:
        return QStringLiteral("y");
    case AS_R:
        return QStringLiteral("r");
    case AS_T:
        return QStringLiteral("t");
    case AS_THETA:
        return QStringLiteral("th");
    case AS_A:
        return QStringLiteral("a");
    case AS_B:
        return QStringLiteral("b");
    case AS_C:
        return QStringLiteral("c");
    case AS_D:
        return QStringLiteral("d");
    case AS_NUMBER:
        return NumberText(number);
    case AS_MULTIPLY:
        return QStringLiteral("*");
    case AS_DIVIDE:
        return QStringLiteral("\\");
    case AS_ADD:
        return QStringLiteral("+");
    case AS_SUBTRACT:
        return QStringLiteral("-");
    case AS_POWER:
        return QStringLiteral("^");
    case AS_SIN:
        return QStringLiteral("sin");
    case AS_COS:
        return QStringLiteral("cos");
    case AS_TAN:
        return QStringLiteral("tan");
    case AS_ASIN:
        return QStringLiteral("sin-1");
    case AS_ACOS:
        return QStringLiteral("cos-1");
    case AS_ATAN:
        return QStringLiteral("tan-1");
    case AS_ABS:
        return QStringLiteral("abs");
    case AS_GINT:
        return QStringLiteral("gint");
    case AS_OPEN:
        return QStringLiteral("(");
    case AS_CLOSE:
        return QStringLiteral(")");
    case AS_EXP:
        return QStringLiteral("exp");
    case AS_LN:
        return QStringLiteral("ln");
    case AS_LOG:
        return QStringLiteral("log");
    case AS_SQRT:
        return QStringLiteral("sqrt");
    case AS_COSH:
        return QStringLiteral("cosh");
    case AS_SINH:
        return QStringLiteral("sinh");
    case AS_TANH:
        return QStringLiteral("tanh");
    case AS_SEC:
        return QStringLiteral("sec");
    case AS_COSEC:
        return QStringLiteral("cosec");
    case AS_COT:
        return QStringLiteral("cot");
    case AS_EQUAL:
        return QStringLiteral("=");
    case AS_PI:
        return QStringLiteral("pi");
    case AS_E:
        return QStringLiteral("e");
    case AS_F:
        return QStringLiteral("f");
    case AS_NORMAL:
        return QStringLiteral("normal");
    case AS_GREATER:
        return QStringLiteral(">");
    case AS_GREATER_EQUAL:
        return QStringLiteral(">=");
    case AS_LESS:
        return QStringLiteral("<");
    case AS_LESS_EQUAL:
        return QStringLiteral("<=");
    case AS_SEPARATOR:
        return QStringLiteral(";");
    case AS_OBJECT:
        // An object token without an object adds nothing to the text.
        return object ? object->GetName() : QString();
    case AS_PLACEHOLDER:
        return QStringLiteral("&");
    case AS_OPEN_MARK:
        return QString(kCharOpenMark);
    case AS_CLOSE_MARK:
        return QString(kCharCloseMark);
    case AS_PLUS_MINUS:
        return QString(kCharPlusMinus);
    case AS_SGN:
        return QStringLiteral("sgn");
    default:
        // A code with no case above vanishes from the text without an error.
        return QString();
    }
}
