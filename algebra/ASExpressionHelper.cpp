/*
 * Reduces an infix program to one expression by replacing brackets and products with single object
 * tokens until only a sum is left. Convert works on a copy and runs its passes in a fixed order:
 * brackets first, since the later passes look for the objects they leave, then powers, since these
 * expand into multiply tokens, then products. What remains is loaded into m_result, which
 * GetExpression flattens on request. That result lives in the pool, so the pool must not be
 * emptied between the two calls.
 */
#include "algebra/ASExpressionHelper.h"

#include "algebra/ASExpressionFactory.h"
#include "algebra/ASTokenCodes.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsOpening(int code)
{
    return code == AS_OPEN || code == AS_OPEN_MARK;
}

bool IsClosing(int code)
{
    return code == AS_CLOSE || code == AS_CLOSE_MARK;
}

bool IsObject(const ASExec &token)
{
    return token.opcode == AS_OBJECT;
}

// Tokens that belong to the operand after a multiply or divide.
bool IsFactorAfter(int code)
{
    // Multiply is included so that a chain such as 2 * x is gathered as one operand; divide, add,
    // subtract and objects end it.
    switch (code) {
    case AS_X:
    case AS_Y:
    case AS_UNUSED:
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

// The same before the operator, where a subtract token also belongs to the operand.
bool IsFactorBefore(int code)
{
    return IsFactorAfter(code) || code == AS_SUBTRACT;
}

ASExec Placeholder()
{
    return ASExec(AS_PLACEHOLDER, 0.0, nullptr);
}

} // namespace

bool ASExpressionHelper::Convert(const ASExecArray &program)
{
    // Dropping the old result first makes GetExpression give zero after an empty program or an
    // early return.
    m_result = nullptr;
    bool ok = true;
    ASExecArray work;
    for (const ASExec &token : program)
        work.AppendCopy(token);

    // -( reads as -1 * (.
    for (int i = 0; i + 1 < work.count(); ++i) {
        // "- (" becomes "- 1 * (", and GroupProducts later draws the minus and the 1 into one
        // operand, -1. Adding 2 to i puts it on the new multiply, and the loop's own step moves it
        // on to the bracket.
        if (work[i].opcode == AS_SUBTRACT && IsOpening(work[i + 1].opcode)) {
            work.InsertAt(ASExec(AS_NUMBER, 1.0, nullptr), i + 1);
            work.InsertAt(ASExec(AS_MULTIPLY, 0.0, nullptr), i + 2);
            i += 2;
        }
    }
    if (!ConvertBrackets(work, ok))
        return false;
    ExpandPowers(work, ok);
    GroupProducts(work, ok);

    work.Compact();
    if (!work.isEmpty()) {
        m_result = m_pool.Create<ASExpression>();
        if (ok)
            ok = m_result->LoadFromTokens(work);
    }
    return ok;
}

ASExpression ASExpressionHelper::GetExpression() const
{
    ASExpression expression(m_pool);
    // CopyFrom clones, so the caller can change what it gets without touching m_result.
    if (m_result)
        expression.CopyFrom(m_result->Flatten());
    return expression;
}

// Each innermost bracket becomes one object; false for a closing bracket that nothing opened.
bool ASExpressionHelper::ConvertBrackets(ASExecArray &work, bool &ok)
{
    ASExpressionHelper nested(m_pool);
    // Scanning up to the first closing bracket while remembering the latest opening one finds an
    // innermost pair. Each round removes one pair, so the loop ends. The contents hold no
    // brackets, so the nested helper's own call returns at once and the recursion goes no deeper.
    for (;;) {
        int opening = -1;
        int closing = -1;
        for (int i = 0; i < work.count() && closing < 0; ++i) {
            if (IsOpening(work[i].opcode))
                opening = i;
            else if (IsClosing(work[i].opcode))
                closing = i;
        }
        if (closing < 0)
            return true;
        if (opening < 0)
            return false;
        ASExecArray contents;
        for (int i = opening + 1; i < closing; ++i)
            contents.AppendCopy(work[i]);
        for (int i = opening; i <= closing; ++i)
            work[i] = Placeholder();
        if (ok)
            ok = nested.Convert(contents);
        // Made even after a failure, so that the bracket still becomes one object and the scan can
        // go on to find an unopened closing bracket.
        ASExpression *part = m_pool.Create<ASExpression>();
        if (ok)
            part->CopyFrom(nested.GetExpression());
        work[opening] = ASExec(AS_OBJECT, 0.0, part);
        work.Compact();
    }
}

// An object to a whole literal power n becomes n copies joined by multiply tokens.
void ASExpressionHelper::ExpandPowers(ASExecArray &work, bool &ok) const
{
    ASExecArray expanded;
    for (int i = 0; i < work.count(); ++i) {
        const ASExec &token = work[i];
        if (token.opcode == AS_POWER && i > 0 && IsObject(work[i - 1]) && work[i - 1].object &&
            i + 1 < work.count() && work[i + 1].opcode == AS_NUMBER) {
            const double value = work[i + 1].number;
            // Rounds to the nearest whole number, so 1.999995 counts as 2 despite floating-point
            // error.
            const double whole = std::floor(value + 0.5);
            // Only a power of 1 or more is a product: others stay and fail as terms.
            if (std::fabs(value - whole) < 0.00001 && whole >= 1.0) {
                if (whole > ASExpression::kMaxTerms) {
                    ok = false; // a product that large is refused anyway
                } else {
                    // The base is already in expanded, so the loop adds one copy fewer than the
                    // power: a power of 3 appends "* object" twice, and a power of 1 appends
                    // nothing.
                    for (int n = 1; n < static_cast<int>(whole); ++n) {
                        expanded.Append(AS_MULTIPLY);
                        expanded.Append(AS_OBJECT, 0.0, work[i - 1].object->Clone());
                    }
                }
                // Steps over the exponent, which would otherwise be appended as a separate number.
                ++i;
                continue;
            }
        }
        expanded.Append(token.opcode, token.number, token.object);
    }
    work = std::move(expanded);
}

// Products and quotients that involve objects become one object each, first to last.
void ASExpressionHelper::GroupProducts(ASExecArray &work, bool &ok) const
{
    // Gives back an expression even when loading fails or is skipped, so the tokens can still be
    // replaced and the failure travels in ok alone.
    const auto load = [&](const ASExecArray &tokens) {
        ASExpression *expression = m_pool.Create<ASExpression>();
        if (ok)
            ok = expression->LoadFromTokens(tokens);
        return expression;
    };
    bool grouped = true;
    while (grouped) {
        grouped = false;
        // One group is formed per scan, and the array is compacted before the next, because
        // grouping shifts the positions. Starting again from the left makes a / b * c, all
        // objects, group as (a / b) * c. An operator with no object beside it is passed over and
        // left for the term it belongs to.
        for (int i = 0; i + 1 < work.count() && !grouped; ++i) {
            const int code = work[i].opcode;
            if (code != AS_MULTIPLY && code != AS_DIVIDE)
                continue;
            const bool objectBefore = i > 0 && IsObject(work[i - 1]);
            const bool objectAfter = IsObject(work[i + 1]);
            ASExecArray group;
            if (objectBefore && objectAfter) {
                group.AppendCopy(work[i - 1]);
                group.AppendCopy(work[i]);
                group.AppendCopy(work[i + 1]);
                work[i - 1] = ASExec(AS_OBJECT, 0.0, load(group));
                work[i] = Placeholder();
                work[i + 1] = Placeholder();
                grouped = true;
            } else if (objectBefore) {
                ASExecArray operand;
                // In (x + 1) * 2 y + 3 this takes 2 and y and stops at the plus.
                for (int k = i + 1; k < work.count() && IsFactorAfter(work[k].opcode); ++k) {
                    operand.AppendCopy(work[k]);
                    work[k] = Placeholder();
                }
                group.AppendCopy(work[i - 1]);
                group.AppendCopy(work[i]);
                group.Append(AS_OBJECT, 0.0, load(operand));
                work[i - 1] = ASExec(AS_OBJECT, 0.0, load(group));
                work[i] = Placeholder();
                grouped = true;
            } else if (objectAfter) {
                ASExecArray operand;
                for (int k = i - 1; k >= 0 && IsFactorBefore(work[k].opcode); --k) {
                    // Inserted at the front because the scan runs backwards, which keeps the
                    // operand's tokens in reading order.
                    operand.InsertAt(work[k], 0);
                    if (work[k].opcode == AS_SUBTRACT) {
                        // 5 - 2 * (x + 1) becomes 5 + [-2 * (x + 1)]. The add token keeps the 5
                        // apart, and the break keeps it out of the operand.
                        work[k] = ASExec(AS_ADD, 0.0, nullptr); // the sign goes into the operand
                        break;
                    }
                    work[k] = Placeholder();
                }
                group.Append(AS_OBJECT, 0.0, load(operand));
                group.AppendCopy(work[i]);
                group.AppendCopy(work[i + 1]);
                work[i] = ASExec(AS_OBJECT, 0.0, load(group));
                work[i + 1] = Placeholder();
                grouped = true;
            }
        }
        work.Compact();
    }
}
