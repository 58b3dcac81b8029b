/*
 * Puts the terms of an expression into a fixed order and uses that order to compare and factor
 * expressions; it also recognises certain forms. SortByPowers collects like terms before it sorts,
 * and SameNumerator and FactorNumerator call it first, so both can reorder the expression they are
 * called on. Terms lie side by side in the token program as objects, so code that reads them as
 * terms either asks IsSumOfTerms beforehand or tests each token. The const methods only read the
 * powers and leave the expression alone.
 */
#include "algebra/ASExpression.h"

#include "algebra/ASExpressionFactory.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/KZEntryErrorException.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The kind tag is compared before the downcast; operators, plain numbers and other objects give
// null.
const ASTerm2 *TermOf(const ASExec &token)
{
    return token.opcode == AS_OBJECT && token.object && token.object->kind == ASTerm2::kKind
               ? static_cast<const ASTerm2 *>(token.object)
               : nullptr;
}

bool IsWholePower(double exponent)
{
    return exponent >= 0.0 && exponent == std::floor(exponent);
}

// Falling powers of x, then rising powers of y; then the terms in neither; then, in their
// present order, the terms whose power of x or y is negative or fractional.
void SortTerms(ASExecArray &program)
{
    struct Entry
    {
        int group;
        double x;
        double y;
        ASExec token;
    };
    std::vector<Entry> entries;
    for (const ASExec &token : program) {
        // Used without a null check, so every token of the program has to be a term object.
        const ASTerm2 *term = TermOf(token);
        const double x = term->exponent(AS_X).ToDouble();
        const double y = term->exponent(AS_Y).ToDouble();
        // For y + x^2 + 3 + x + 1/x the groups are 0, 0, 1, 0 and 2, and the sorted order is x^2,
        // x, y, 3, 1/x.
        int group = 2;
        if (IsWholePower(x) && IsWholePower(y))
            group = x == 0.0 && y == 0.0 ? 1 : 0;
        entries.push_back({group, x, y, token});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.group != b.group)
            return a.group < b.group;
        // Terms of groups 1 and 2 compare as equal here; the stable sort then keeps their order.
        if (a.group != 0)
            return false;
        if (a.x != b.x)
            return a.x > b.x;
        return a.y < b.y;
    });
    ASExecArray sorted;
    // Only the tokens change places; they still point to the same term objects.
    for (const Entry &entry : entries)
        sorted.Append(entry.token.opcode, entry.token.number, entry.token.object);
    program = std::move(sorted);
}

} // namespace

void ASExpression::SortByPowers()
{
    CollectLikeTerms();
    // A structured numerator keeps its order: its nested parts have no powers of their own.
    if (!IsSumOfTerms() || !IsCartesian())
        return;
    SortTerms(m_program);
    SortTerms(m_denominator);
}

// Compares term by term once both sides are in the same order, so 1 + x matches x + 1. The other
// expression is sorted in a copy, but this one is itself left collected and sorted.
bool ASExpression::SameNumerator(const ASExpression &other)
{
    ASExpression sorted(pool());
    sorted.CopyFrom(other);
    sorted.CollectLikeTerms();
    sorted.SortByPowers();
    CollectLikeTerms();
    SortByPowers();
    if (m_program.count() != sorted.m_program.count())
        return false;
    for (int i = 0; i < m_program.count(); ++i) {
        const ASTerm2 *mine = TermOf(m_program[i]);
        const ASTerm2 *theirs = TermOf(sorted.m_program[i]);
        // A token that is no term ends the comparison, so numerators with nested parts are never
        // reported as the same.
        if (!mine || !theirs || !mine->Equals(*theirs))
            return false;
    }
    return true;
}

// Turns a sum into the product common * rest. With a common factor of 2x, 4x^2 + 6x becomes 2x
// times 2x + 3, and the rest is then factored in the same way.
void ASExpression::FactorNumerator()
{
    SortByPowers();
    if (!IsSumOfTerms())
        return;
    const ASTerm2 factor = NumeratorExpression().CommonFactor();
    ASTerm2 one(pool());
    one.SetConstant(ASRational(1, 1));
    // A factor of 1 ends the recursion.
    if (factor.IsZero() || factor.Equals(one))
        return;
    // The program holds pointers, so both parts are made by the pool and outlive this call.
    ASExpression *common = pool().Create<ASExpression>();
    common->AddTerm(factor);
    ASExpression *rest = pool().Create<ASExpression>();
    for (const ASExec &token : m_program)
        rest->AddTerm(TermOf(token)->Over(factor));
    rest->FactorNumerator();
    // Cleared only now, because the loop above still reads the old terms.
    m_program.Clear();
    m_program.Append(AS_OBJECT, 0.0, common);
    m_program.Append(AS_MULTIPLY);
    m_program.Append(AS_OBJECT, 0.0, rest);
}

// The denominator is factored as the numerator of a temporary expression and then written back.
void ASExpression::FactorDenominator()
{
    ASExpression denominator = DenominatorExpression();
    denominator.FactorNumerator();
    SetDenominator(denominator.m_program);
}

// Rewrites a*y^2 + b*y as a*(y - h)^2 - k, with h = -b / (2a) and k = b^2 / (4a). For 2y^2 + 12y
// this gives a = 2, h = -3 and k = 18. The three results are written only when the method returns
// true.
bool ASExpression::CompleteSquareInY(ASTerm2 &a, ASTerm2 &h, ASTerm2 &k) const
{
    if (!IsSumOfTerms())
        throw ASRequireFailureException();
    ASTerm2 square(pool());
    ASTerm2 linear(pool());
    linear.SetZero();
    if (m_program.count() == 2) {
        const ASTerm2 *first = TermOf(m_program[0]);
        const ASTerm2 *second = TermOf(m_program[1]);
        // The linear term may stand first; the swap puts the square in front.
        if (second->exponent(AS_Y).ToDouble() == 2.0 && first->exponent(AS_Y).ToDouble() == 1.0)
            std::swap(first, second);
        square.Assign(*first);
        linear.Assign(*second);
    } else if (m_program.count() == 1) {
        square.Assign(*TermOf(m_program[0]));
    } else {
        return false;
    }
    const double linearPower = linear.exponent(AS_Y).ToDouble();
    if (square.exponent(AS_Y).ToDouble() != 2.0 || (linearPower != 1.0 && linearPower != 0.0))
        return false;

    // Without their power of y, p is the leading coefficient and q, after the division, is b / a.
    // Other letters in the coefficients stay.
    ASTerm2 p(square);
    p.SetExponent(AS_Y, ASRational(0, 1));
    ASTerm2 q(linear);
    q.SetExponent(AS_Y, ASRational(0, 1));
    q.Assign(q.Over(p));
    // p is a work value from here on, so a and k take the leading coefficient before it changes.
    // In the example p runs through 2, 6, 3 and 9.
    a.Assign(p);
    k.Assign(p);
    p.Assign(q);
    p.SetCoefficient(p.coefficient().Over(2.0)); // b / (2a)
    h.Assign(p);
    h.SetCoefficient(h.coefficient().Times(-1.0));
    p.Assign(p.Times(p));
    k.Assign(k.Times(p)); // b^2 / (4a)
    return true;
}

double ASExpression::HighestPowerOfY() const
{
    return HighestPowers().exponent(AS_Y).ToDouble();
}

bool ASExpression::IsCartesian() const
{
    const ASTerm2 highest = HighestPowers();
    return highest.exponent(AS_UNUSED).IsZero() && highest.exponent(AS_R).IsZero() &&
           highest.exponent(AS_T).IsZero() && highest.exponent(AS_THETA).IsZero();
}

// Needs a pure x^2 term and a pure y^2 term, and no term with positive powers of both: x^2 + 4y^2
// - 6x passes, x^2 + y and x^2 + xy + y^2 do not.
bool ASExpression::IsConicForm() const
{
    if (!IsSumOfTerms() || !IsCartesian())
        return false;
    bool squareInX = false;
    bool squareInY = false;
    for (const ASExec &token : m_program) {
        const ASTerm2 *term = TermOf(token);
        const double x = term->exponent(AS_X).ToDouble();
        const double y = term->exponent(AS_Y).ToDouble();
        if (x > 0.0 && y > 0.0)
            return false;
        squareInX = squareInX || (x == 2.0 && y == 0.0);
        squareInY = squareInY || (y == 2.0 && x == 0.0);
    }
    // The two flags alone would let x^3 + x^2 + y^2 through; the highest powers rule it out.
    const ASTerm2 highest = HighestPowers();
    return highest.exponent(AS_X).ToDouble() == 2.0 && highest.exponent(AS_Y).ToDouble() == 2.0 &&
           squareInX && squareInY;
}
