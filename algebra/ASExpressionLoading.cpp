/*
 * Builds a structured numerator from a flat program and later evaluates it. LoadFromTokens gathers
 * plain tokens into terms, folding a minus into the sign of the term, and stores operators as
 * tokens where objects or quotients need them. Flatten then walks that numerator, flattens nested
 * expressions by recursion and combines the operands through Apply. It leaves the programs of this
 * expression as they are and records failure in m_flattenFailed.
 */
#include "algebra/ASExpression.h"

#include "algebra/ASExpressionFactory.h"
#include "algebra/ASTokenCodes.h"

namespace {

// Marks "no previous token" and "no pending operator", so it must differ from the real token
// codes.
constexpr int kNoCode = -1;

// Codes that gather into the tokens of one term.
bool IsTermToken(int code)
{
    switch (code) {
    case AS_X:
    case AS_Y:
    case AS_R:
    case AS_T:
    case AS_A:
    case AS_B:
    case AS_C:
    case AS_D:
    case AS_NUMBER:
    case AS_MULTIPLY:
    case AS_POWER:
    case AS_SQRT:
        return true;
    default:
        return false;
    }
}

bool IsOperator(int code)
{
    return code == AS_MULTIPLY || code == AS_DIVIDE || code == AS_ADD || code == AS_SUBTRACT;
}

} // namespace

bool ASExpression::LoadFromTokens(const ASExecArray &program)
{
    m_flattenFailed = false;
    bool ok = true;
    ASExecArray factors;
    bool negate = false;
    int previous = kNoCode;

    // The gathered tokens become one term of the numerator.
    const auto appendTerm = [&] {
        ASTerm2 *term = pool().Create<ASTerm2>();
        // The call stands before ok so that the term is still built after an earlier failure; the
        // other way round, && would skip it.
        ok = term->SetFromTokens(factors) && ok;
        if (negate)
            term->Assign(term->Negated());
        m_program.Append(AS_OBJECT, 0.0, term);
        factors.Clear();
        negate = false;
    };

    for (const ASExec &token : program) {
        const int code = token.opcode;
        if (IsTermToken(code)) {
            factors.Append(code, code == AS_NUMBER ? token.number : 0.0);
        } else if (code == AS_DIVIDE) {
            if (!factors.isEmpty()) {
                // The dividend becomes a nested expression without any pending minus. In -x / 2
                // the minus stays in negate and lands on the divisor, giving x / (-2), the same
                // value.
                ASExpression *dividend = pool().Create<ASExpression>();
                ok = dividend->LoadFromTokens(factors) && ok;
                m_program.Append(AS_OBJECT, 0.0, dividend);
                m_program.Append(AS_DIVIDE);
                factors.Clear();
            }
        } else if (code == AS_ADD) {
            if (!factors.isEmpty())
                appendTerm();
        } else if (code == AS_SUBTRACT) {
            if (!factors.isEmpty())
                appendTerm();
            negate = true;
        } else if (code == AS_OBJECT) {
            if (!factors.isEmpty()) {
                // 2 * object is stored as the term 2, a multiply and the object. In object *
                // object the gathered tokens are just the multiply, so no term is made between the
                // two objects.
                const bool multiply = factors[factors.count() - 1].opcode == AS_MULTIPLY;
                if (multiply) {
                    ASExecArray rest;
                    factors.CopyRange(rest, 0, factors.count() - 2);
                    factors = std::move(rest);
                }
                if (!factors.isEmpty())
                    appendTerm();
                if (multiply)
                    m_program.Append(AS_MULTIPLY);
            } else if (previous != kNoCode && previous != AS_OBJECT) {
                // The operator that stands before the object goes with it.
                m_program.Append(previous);
                // The stored subtract token already carries the sign; leaving negate set would
                // also flip the next term.
                if (previous == AS_SUBTRACT)
                    negate = false;
            }
            m_program.AppendCopy(token);
        }
        previous = code;
    }
    if (!factors.isEmpty())
        appendTerm();
    return ok;
}

ASExpression ASExpression::Flatten()
{
    m_flattenFailed = false;
    ASExpression result(pool());
    // Already in normal form, so a clone is enough; like terms are not collected here.
    if (!m_program.isEmpty() && IsSumOfTerms()) {
        result.CopyFrom(*this);
        return result;
    }
    // Operators apply from left to right as they are met; two operands side by side add up.
    bool started = false;
    bool negateFirst = false;
    int pending = kNoCode;
    for (const ASExec &token : m_program) {
        const int code = token.opcode;
        if (IsOperator(code)) {
            // A later operator overwrites the pending one. This matters for x / object, which
            // LoadFromTokens stores with the divide twice and which must still divide once.
            if (started)
                pending = code;
            else if (code == AS_SUBTRACT)
                negateFirst = !negateFirst;
            continue;
        }
        if (code != AS_OBJECT) {
            m_flattenFailed = true;
            break;
        }
        if (!token.object)
            continue;
        ASExpression operand(pool());
        if (token.object->kind == kKind) {
            auto *nested = static_cast<ASExpression *>(token.object);
            operand.CopyFrom(nested->Flatten());
            // The flag is read from the nested expression because the value Flatten returns does
            // not carry it.
            if (nested->flattenFailed()) {
                m_flattenFailed = true;
                break;
            }
        } else if (token.object->kind == ASTerm2::kKind) {
            operand.m_program.Clear();
            operand.AddTerm(*static_cast<const ASTerm2 *>(token.object));
        } else {
            continue;
        }
        if (!started) {
            result.CopyFrom(operand);
            if (negateFirst) {
                // Only the first operand takes the leading sign, worked out as 0 - operand. Apply
                // resets its source, so result is empty until the difference is copied back.
                ASExpression zero(pool());
                Apply(zero, result, AS_SUBTRACT);
                result.CopyFrom(zero);
            }
            started = true;
        } else {
            // There is no precedence here: a + b * c would come out as (a + b) * c. Products must
            // already be grouped into single objects when the program is loaded.
            Apply(result, operand, pending == kNoCode ? AS_ADD : pending);
            pending = kNoCode;
        }
    }
    if (m_flattenFailed) {
        result.CopyFrom(*this);
        return result;
    }
    // A structured numerator stands over the expression's own denominator.
    if (!HasUnitDenominator()) {
        ASExpression denominator = DenominatorExpression();
        // The denominator is loaded as an expression over 1, so dividing by it just multiplies it
        // into the denominator of the result.
        result.Divide(denominator);
    }
    return result;
}

bool ASExpression::Apply(ASExpression &target, ASExpression &source, int opcode)
{
    switch (opcode) {
    case AS_MULTIPLY:
        target.Multiply(source);
        break;
    case AS_DIVIDE:
        target.Divide(source);
        break;
    case AS_ADD:
        target.Add(source);
        break;
    case AS_SUBTRACT:
        target.Subtract(source);
        break;
    default:
        // For another opcode, the source's terms are appended to the matching programs without
        // cross-multiplying. Flatten does not get here, as it passes only the four operators.
        for (const ASExec &token : source.m_program) {
            if (token.opcode == AS_OBJECT && token.object && token.object->kind == ASTerm2::kKind)
                target.AddTerm(*static_cast<const ASTerm2 *>(token.object));
        }
        for (const ASExec &token : source.m_denominator) {
            if (token.opcode == AS_OBJECT && token.object && token.object->kind == ASTerm2::kKind)
                target.AddTerm(*static_cast<const ASTerm2 *>(token.object), true);
        }
        break;
    }
    // The target and the source must be different objects, or this would wipe the result just
    // computed.
    source.Reset();
    return true;
}
