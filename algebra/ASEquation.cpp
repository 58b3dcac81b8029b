/*
 * Splits a token program at its relation, turns each side into a rational expression and
 * rearranges the two until y, or failing that x, stands alone on the left. A loaded equation is
 * three tokens in m_program: left, relation, right. The side tokens point to objects in m_pool,
 * which the solving steps overwrite in place. Solve clears the denominators, moves everything to
 * the left, then completes the square for a conic or isolates a variable. Loading must succeed
 * before the sides are used, and Clear invalidates every object handed out.
 */
#include "algebra/ASEquation.h"

#include "algebra/ASConversionPasses.h"
#include "algebra/ASExpressionHelper.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/KZEntryErrorException.h"

#include <cmath>
#include <utility>

namespace {

// The codes the algebra represents. Anything else (functions, pi, e, a second relation, a word
// the compiler did not know) would be dropped silently on the way and give a wrong solution.
bool IsAlgebraCode(int code)
{
    return (code >= AS_X && code <= AS_POWER) || code == AS_OPEN || code == AS_CLOSE ||
           code == AS_OPEN_MARK || code == AS_CLOSE_MARK;
}

// An empty program passes, so a side with no tokens is left for ConvertSide to judge.
bool HoldsOnlyAlgebra(const ASExecArray &program)
{
    for (const ASExec &token : program) {
        if (!IsAlgebraCode(token.opcode))
            return false;
    }
    return true;
}

// Casts each token to a term unchecked, so the expression must already have passed IsSumOfTerms,
// as Isolate makes sure. The denominator counts too: v there would also mean that v is not
// isolated.
bool ContainsVariable(const ASExpression &expression, int code)
{
    for (const ASExecArray *program : {&expression.numerator(), &expression.denominator()}) {
        for (const ASExec &token : *program) {
            const auto *term = static_cast<const ASTerm2 *>(token.object);
            if (!term->exponent(code).IsZero())
                return true;
        }
    }
    return false;
}

// Appends to whatever the numerator holds, so callers reset the solution first. Degree 3 gives (
// radicand ) ^ ( 1 / 3 ); degree 4 ends in 1 / 4 and has a plus-or-minus in front, since only even
// roots come with both signs. The token keeps the pointer itself, so the radicand must be a pool
// object and not a local.
void AppendRoot(ASExpression &solution, ASExpression *radicand, int degree)
{
    ASExecArray &numerator = solution.numerator();
    if (degree == 2) {
        numerator.Append(AS_PLUS_MINUS);
        numerator.Append(AS_SQRT);
        numerator.Append(AS_OPEN);
        numerator.Append(AS_OBJECT, 0.0, radicand);
        numerator.Append(AS_CLOSE);
        return;
    }
    if (degree % 2 == 0)
        numerator.Append(AS_PLUS_MINUS);
    numerator.Append(AS_OPEN);
    numerator.Append(AS_OBJECT, 0.0, radicand);
    numerator.Append(AS_CLOSE);
    numerator.Append(AS_POWER);
    numerator.Append(AS_OPEN);
    numerator.Append(AS_NUMBER, 1.0);
    numerator.Append(AS_DIVIDE);
    numerator.Append(AS_NUMBER, degree);
    numerator.Append(AS_CLOSE);
}

} // namespace

QString ASEquation::GetName() const
{
    return m_program.GetText();
}

void ASEquation::ToTokens(ASExecArray &program) const
{
    m_program.AppendTo(program);
}

// Drops the previous relation but not its objects, which stay in the pool until Clear. m_loaded is
// set again only at the very end, so an early return or an exception leaves the equation unloaded.
bool ASEquation::LoadFromTokens(const ASExecArray &program)
{
    m_program.Clear();
    m_loaded = false;
    if (program.count() < 3)
        return false;
    int relation = -1;
    for (int i = 0; i < program.count() && relation < 0; ++i) {
        if (IsRelationCode(program[i].opcode))
            relation = i;
    }
    if (relation < 0)
        throw ASNoRelationException();

    try {
        ASExecArray tokens;
        // With the relation at index 0 the range ends at -1 and CopyRange yields an empty program.
        // A relation in last place does the same to the right side.
        program.CopyRange(tokens, 0, relation - 1);
        ASExpression *left = nullptr;
        if (!HoldsOnlyAlgebra(tokens) || !ConvertSide(tokens, left))
            return false;
        m_program.Append(AS_OBJECT, 0.0, left);
        m_program.Append(program[relation].opcode);

        program.CopyRange(tokens, relation + 1, program.count() - 1);
        ASExpression *right = nullptr;
        const bool converted = HoldsOnlyAlgebra(tokens) && ConvertSide(tokens, right);
        // Appended even when the right side is refused, so that m_program has its three tokens and
        // MirrorRelation still works although m_loaded is false. The empty expression fills in
        // when HoldsOnlyAlgebra failed and ConvertSide never ran.
        m_program.Append(AS_OBJECT, 0.0, right ? right : m_pool.Create<ASExpression>());
        m_loaded = converted;
        return converted;
    } catch (const ASRequireFailureException &) {
        m_program.Clear();
        return false;
    }
}

bool ASEquation::ConvertSide(const ASExecArray &tokens, ASExpression *&side)
{
    // The passes rewrite their program in place, so they get a copy of the caller's tokens.
    ASExecArray prepared = tokens;
    MakeAlgebraObjects(prepared, m_pool);
    ASExpressionHelper builder(m_pool);
    const bool converted = builder.Convert(prepared);
    // The builder ends with this method while m_program keeps a pointer to the side, so the result
    // moves into a pool object. The side is set even when the conversion is then reported as
    // failed.
    side = m_pool.Create<ASExpression>();
    side->CopyFrom(builder.GetExpression());
    return converted && side->IsSumOfTerms() && !side->denominator().isEmpty();
}

bool ASEquation::ClearDenominators(ASPOIList &list)
{
    if (!isLoaded())
        return false;
    ASExpression &leftSide = left();
    ASExpression &rightSide = right();
    // All four parts are copied before either side is written, because each new side needs the
    // other's old denominator: a/b = c/d becomes a d = c b. For 1/x = 2/y the sides become y and
    // 2x, and the list starts with y, then x, since each insertion goes to the head.
    const ASExpression leftNumerator = leftSide.NumeratorExpression();
    const ASExpression leftDenominator = leftSide.DenominatorExpression();
    const ASExpression rightNumerator = rightSide.NumeratorExpression();
    const ASExpression rightDenominator = rightSide.DenominatorExpression();
    for (const auto &[side, denominator] :
         {std::pair{&leftSide, &leftDenominator}, std::pair{&rightSide, &rightDenominator}}) {
        if (side->HasUnitDenominator())
            continue;
        ASPOIEntry entry;
        entry.expression = m_pool.Create<ASExpression>();
        // The entry outlives this call, so it gets its own pool copy of the local denominator.
        entry.expression->CopyFrom(*denominator);
        entry.kind = ASPOIEntry::kDenominator;
        list.insert(list.begin(), entry);
    }
    const ASExpression newLeft = leftNumerator.Product(rightDenominator);
    const ASExpression newRight = rightNumerator.Product(leftDenominator);
    leftSide.CopyFrom(newLeft);
    rightSide.CopyFrom(newRight);
    return true;
}

ASExpression ASEquation::Difference() const
{
    return isLoaded() ? left().Difference(right()) : ASExpression(m_pool);
}

// Works directly on the two sides. When the result is false they may already hold the cleared or
// subtracted form, so a caller that still needs the relation as typed has to load it again.
bool ASEquation::Solve(ASPOIList &list)
{
    if (!isLoaded())
        return false;
    try {
        ClearDenominators(list);
        ASExpression &leftSide = left();
        ASExpression &rightSide = right();
        // Both results are computed before either side is written, because the subtraction reads
        // both. x^2 + y^2 = 9 becomes x^2 + y^2 - 9 on the left and zero on the right.
        const ASExpression difference = leftSide.Difference(rightSide);
        const ASExpression zero = rightSide.Difference(rightSide);
        leftSide.CopyFrom(difference);
        rightSide.CopyFrom(zero);
        // A negative power (x^(-2) + y = 1) becomes a denominator only in the difference;
        // cleared too, its zeros are recorded like those of a typed one.
        if (!leftSide.HasUnitDenominator())
            ClearDenominators(list);
        // A conic whose square cannot be completed ends here with false; Isolate is not tried, as
        // SolveConic has by then moved terms between the sides.
        if (leftSide.IsConicForm())
            return SolveConic(leftSide, rightSide);
        ASExpression isolated(m_pool);
        ASExpression solution(m_pool);
        // Isolate resets both outputs when it starts and leaves leftSide alone, so the attempt for
        // x begins clean after a failed one for y.
        if (Isolate(AS_Y, leftSide, isolated, solution) ||
            Isolate(AS_X, leftSide, isolated, solution)) {
            leftSide.CopyFrom(isolated);
            rightSide.CopyFrom(solution);
            return true;
        }
        return false;
    } catch (const ASRequireFailureException &) {
        return false;
    }
}

// a y^2 + b y = -c becomes y = -b/(2a) +- sqrt((b^2 - 4ac) / (4a^2)).
bool ASEquation::SolveConic(ASExpression &leftSide, ASExpression &rightSide)
{
    // Expects the right side to be zero on entry, and collects there, negated, the terms without
    // y. Slots become placeholders so that the indices hold until Compact.
    ASExecArray &terms = leftSide.numerator();
    for (int i = 0; i < terms.count(); ++i) {
        const auto *term = static_cast<const ASTerm2 *>(terms[i].object);
        if (term->exponent(AS_Y).IsZero()) {
            rightSide.AddTerm(term->Negated());
            terms[i] = ASExec(AS_PLACEHOLDER, 0.0, nullptr);
        }
    }
    terms.Compact();
    ASTerm2 a(m_pool);
    ASTerm2 h(m_pool);
    ASTerm2 k(m_pool);
    if (!leftSide.CompleteSquareInY(a, h, k))
        return false;
    // The result is y = h +- sqrt((right + k) / a). For y^2 + 4y - x = 0 the right side is x, a =
    // 1, h = -2 and k = 4, which gives y = +- sqrt(x + 4) - 2.
    rightSide.AddTerm(k);
    rightSide.DivideByTerm(a);
    ASExpression *radicand = m_pool.Create<ASExpression>();
    // The radicand is saved before the reset, since the root is then built in the same right side.
    radicand->CopyFrom(rightSide);
    rightSide.Reset();
    AppendRoot(rightSide, radicand, 2);
    rightSide.AddTerm(h);
    leftSide.Reset();
    ASTerm2 y(m_pool);
    y.SetFromText(QStringLiteral("y"));
    leftSide.AddTerm(y);
    return true;
}

bool ASEquation::Isolate(int v, const ASExpression &difference, ASExpression &isolated,
                         ASExpression &solution)
{
    isolated.CopyFrom(difference);
    solution.Reset();
    ASExecArray &terms = isolated.numerator();
    // The loop after this one casts every token to a term, so anything else must be refused first.
    for (const ASExec &token : terms) {
        if (token.opcode != AS_OBJECT || !token.object || token.object->kind != ASTerm2::kKind)
            return false;
    }
    for (int i = 0; i < terms.count(); ++i) {
        const auto *term = static_cast<const ASTerm2 *>(terms[i].object);
        if (term->exponent(v).IsZero()) {
            solution.AddTerm(term->Negated());
            terms[i] = ASExec(AS_PLACEHOLDER, 0.0, nullptr);
        }
    }
    terms.Compact();
    isolated.CollectLikeTerms();

    // Only the power of v is divided out: a constant factor (a y = c) stays with the
    // solution's denominator.
    const ASRational vPower = isolated.CommonFactor().exponent(v);
    ASTerm2 factor(m_pool);
    factor.SetConstant(ASRational(1, 1));
    factor.SetExponent(v, vPower);
    const double power = vPower.ToDouble();
    // A fractional power would be divided out whole while a root of another degree is taken.
    if (!(power > 0.0) || power != std::floor(power))
        return false;
    const int degree = static_cast<int>(power);
    isolated.DivideByTerm(factor);
    // y^3 + y fails here: dividing out y leaves y^2 + 1, which still holds y. IsSumOfTerms must be
    // tested first, because ContainsVariable casts without checking.
    if (!isolated.IsSumOfTerms() || ContainsVariable(isolated, v))
        return false;

    solution.Divide(isolated);
    isolated.Reset();
    ASTerm2 variable(m_pool);
    variable.SetFromText(v == AS_Y ? QStringLiteral("y") : QStringLiteral("x"));
    isolated.AddTerm(variable);
    if (degree >= 2) {
        // Cloned before the reset, which would otherwise empty the radicand too.
        ASExpression *radicand = solution.Clone();
        solution.Reset();
        AppendRoot(solution, radicand, degree);
    }
    return true;
}

int ASEquation::MirrorRelation()
{
    // Checked before relation() reads the middle token, which an empty program does not have.
    if (m_program.count() != 3)
        throw ASUnclassifiedException();
    int mirrored;
    switch (relation()) {
    case AS_GREATER:
        mirrored = AS_LESS;
        break;
    case AS_GREATER_EQUAL:
        mirrored = AS_LESS_EQUAL;
        break;
    case AS_LESS:
        mirrored = AS_GREATER;
        break;
    case AS_LESS_EQUAL:
        mirrored = AS_GREATER_EQUAL;
        break;
    default:
        throw ASUnclassifiedException();
    }
    // Only the middle token changes; the two sides stay where they are.
    m_program[1] = ASExec(mirrored, 0.0, nullptr);
    return mirrored;
}

// The tokens go together with the pool, so that none is left pointing at a deleted object.
void ASEquation::Clear()
{
    m_program.Clear();
    m_loaded = false;
    m_pool.DeleteAll();
}

// Returns the object the token points to, not a copy, so writing to it changes the equation. The
// index must name a side of a loaded relation.
ASExpression &ASEquation::Side(int index) const
{
    return *static_cast<ASExpression *>(m_program[index].object);
}
