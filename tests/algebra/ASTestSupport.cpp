/*
 * Turns entered text into tokens, writes token programs as readable codes and works out their
 * values with a small evaluator of its own. Codes and Evaluate first expand object tokens through
 * AppendTo into a private array, so the caller's program stays as it was and the later steps meet
 * plain tokens. The evaluator moves one shared position through that array, each grammar level
 * calling the next tighter one. A token that fits nowhere gives NaN or stops the reading early.
 */
#include "ASTestSupport.h"

#include "algebra/ASTokenCodes.h"
#include "algebra/KZEntered.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace astest {

ASExecArray Tokens(const QString &text)
{
    ASExecArray program;
    KZEntered(text).Tokenize(program);
    return program;
}

QString Codes(const ASExecArray &program)
{
    ASExecArray plain;
    program.AppendTo(plain);
    QStringList parts;
    for (const ASExec &token : plain) {
        QString part = QString::number(token.opcode);
        if (token.opcode == AS_NUMBER)
            part += u'(' + QString::number(token.number) + u')';
        parts << part;
    }
    return parts.join(u' ');
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Recursive descent over + - * / ^, brackets, sqrt and signed numbers.
class InfixEvaluator
{
public:
    InfixEvaluator(const ASExecArray &program, double x, double y, int branchSign,
                   const Values &values)
        : m_values(values), m_branchSign(branchSign)
    {
        program.AppendTo(m_tokens);
        m_values.byCode[AS_X] = x;
        m_values.byCode[AS_Y] = y;
    }

    double Run()
    {
        const double value = Sum();
        // Leftover tokens make the result NaN: for "1 27" Sum stops at the closing bracket, at
        // position 1 of 2.
        return m_position == m_tokens.count() ? value : kNaN;
    }

private:
    // The -1 at the end matches no operator code, so the loops above Primary need no bounds check
    // of their own.
    int Peek() const { return m_position < m_tokens.count() ? m_tokens[m_position].opcode : -1; }

    double Sum()
    {
        double value = Product();
        while (Peek() == AS_ADD || Peek() == AS_SUBTRACT) {
            const bool add = m_tokens[m_position++].opcode == AS_ADD;
            const double next = Product();
            value = add ? value + next : value - next;
        }
        return value;
    }

    double Product()
    {
        double value = Power();
        while (Peek() == AS_MULTIPLY || Peek() == AS_DIVIDE) {
            const bool multiply = m_tokens[m_position++].opcode == AS_MULTIPLY;
            const double next = Power();
            value = multiply ? value * next : value / next;
        }
        return value;
    }

    double Power()
    {
        if (Peek() == AS_PLUS_MINUS) {
            ++m_position;
            return m_branchSign * Power();
        }
        const double base = Primary();
        if (Peek() != AS_POWER)
            return base;
        ++m_position;
        // Recursing for the exponent groups to the right: 2^3^2 is 2^9 = 512, not 8^2 = 64.
        return std::pow(base, Power());
    }

    double Primary()
    {
        const int code = Peek();
        if (code < 0)
            return kNaN;
        const ASExec &token = m_tokens[m_position++];
        if (code == AS_NUMBER)
            return token.number;
        // The index is not checked further, so the codes AS_X to AS_M must stay within the 12
        // entries of byCode.
        if (code >= AS_X && code <= AS_M)
            return m_values.byCode[code];
        // The sign covers a following power: a minus token before x^2 gives -9 at x = 3.
        if (code == AS_SUBTRACT)
            return -Power();
        if (code == AS_SQRT)
            return std::sqrt(Primary());
        if (code == AS_OPEN) {
            const double value = Sum();
            if (Peek() != AS_CLOSE)
                return kNaN;
            ++m_position;
            return value;
        }
        return kNaN;
    }

    ASExecArray m_tokens;
    Values m_values;
    int m_branchSign;
    int m_position = 0;
};

} // namespace

double Evaluate(const ASExecArray &program, double x, double y, int branchSign,
                const Values &values)
{
    return InfixEvaluator(program, x, y, branchSign, values).Run();
}

} // namespace astest
