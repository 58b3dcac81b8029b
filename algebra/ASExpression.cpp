/*
 * Does exact arithmetic on quotients of sums of monomials by cross-multiplying lists of term
 * tokens. The four in-place operations multiply terms into local arrays, move those into the
 * numerator and denominator, then tidy up, by collecting like terms or, after a multiplication, by
 * cancelling a common monomial. Tokens are read as terms through TermOf, so operators,
 * placeholders and nested expressions drop out of products; a structured numerator must therefore
 * go through Flatten before it enters arithmetic. Terms live in the pool, even those of
 * expressions on the stack, and stay there until the pool is emptied.
 */
#include "algebra/ASExpression.h"

#include "algebra/ASExpressionFactory.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/KZEntryErrorException.h"

#include <array>

namespace {

// The term of an object token, or null.
ASTerm2 *TermOf(const ASExec &token)
{
    // The kind is compared before the cast because the object may also be a nested expression, and
    // static_cast checks nothing at run time.
    return token.opcode == AS_OBJECT && token.object && token.object->kind == ASTerm2::kKind
               ? static_cast<ASTerm2 *>(token.object)
               : nullptr;
}

// Appends a clone of every product of a term of a with a term of b, a the outer loop.
void AppendProducts(ASExecArray &list, const ASExecArray &a, const ASExecArray &b, bool negate)
{
    for (const ASExec &outer : a) {
        const ASTerm2 *left = TermOf(outer);
        if (!left)
            continue;
        for (const ASExec &inner : b) {
            const ASTerm2 *right = TermOf(inner);
            if (!right)
                continue;
            // Checked before the append, so a list can reach exactly 10000 terms, as 100 by 100
            // terms give, and one more throws. Callers fill local arrays, so their own programs
            // are still whole when that happens.
            if (list.count() >= ASExpression::kMaxTerms)
                throw ASRequireFailureException();
            const ASTerm2 product = negate ? left->Times(*right).Negated() : left->Times(*right);
            // The product is a local, so the token gets a clone that outlives this loop.
            list.Append(AS_OBJECT, 0.0, product.Clone());
        }
    }
}

// Merges like terms within each run of adjacent object tokens; merged tokens become
// placeholders.
void MergeLikeTerms(ASExecArray &program, ASExpressionFactory &pool)
{
    int start = 0;
    while (start < program.count()) {
        if (program[start].opcode != AS_OBJECT) {
            ++start;
            continue;
        }
        int end = start;
        while (end < program.count() && program[end].opcode == AS_OBJECT)
            ++end;
        for (int a = start; a + 1 < end; ++a) {
            for (int b = a + 1; b < end; ++b) {
                // Read anew in each round, because a merge replaces program[a]: x + x + x becomes
                // 2x at the first merge and 3x at the second.
                const ASTerm2 *first = TermOf(program[a]);
                const ASTerm2 *second = TermOf(program[b]);
                if (!first || !second || !first->IsLike(*second))
                    continue;
                // A fresh term: the old one may be shared with a copy of this expression.
                ASTerm2 *sum = pool.Create<ASTerm2>();
                sum->Assign(first->Plus(*second));
                program[a].object = sum;
                // Blanked rather than removed, so that b and end stay right; the caller compacts
                // the array afterwards.
                program[b] = ASExec(AS_PLACEHOLDER, 0.0, nullptr);
            }
        }
        start = end;
    }
}

void AppendSumTokens(ASExecArray &program, const ASExecArray &sum)
{
    for (int i = 0; i < sum.count(); ++i) {
        sum[i].AppendTo(program);
        // A plus goes in only ahead of a term; a nested expression or a stored operator gets none.
        if (i + 1 < sum.count() && TermOf(sum[i + 1]))
            program.Append(AS_ADD);
    }
}

QString WithoutBlanks(QString text)
{
    return text.remove(u' ');
}

} // namespace

ASExpression::ASExpression(ASExpressionFactory &pool) : ASExecRoot(pool)
{
    Reset();
}

QString ASExpression::GetName() const
{
    // The unit denominator is recognised by its text, which relies on GetText writing the sign of
    // a leading positive term.
    const QString denominator = WithoutBlanks(m_denominator.GetText());
    if (denominator == QLatin1String("+1"))
        return u'(' + m_program.GetText() + u')';
    return u'(' + WithoutBlanks(m_program.GetText()) + QStringLiteral(")/(") + denominator + u')';
}

void ASExpression::ToTokens(ASExecArray &program) const
{
    const bool bracketed = m_program.count() > 1;
    if (bracketed)
        program.Append(AS_OPEN);
    AppendSumTokens(program, m_program);
    if (bracketed)
        program.Append(AS_CLOSE);
    if (HasUnitDenominator())
        return;
    program.Append(AS_DIVIDE);
    // Bracketed even for a single term: without brackets, x / (2y) could be read as x / 2 times y.
    program.Append(AS_OPEN);
    AppendSumTokens(program, m_denominator);
    program.Append(AS_CLOSE);
}

ASExpression *ASExpression::Clone() const
{
    ASExpression *copy = pool().Create<ASExpression>();
    copy->CopyFrom(*this);
    return copy;
}

void ASExpression::Reset()
{
    m_program.Clear();
    m_denominator.Clear();
    ASTerm2 one(pool());
    one.SetConstant(ASRational(1, 1));
    // The denominator needs its term 1 because the operations multiply through it; an empty list
    // would turn each product with it into an empty list.
    AddTerm(one, true);
    kind = kKind;
    m_flattenFailed = false;
}

ASTerm2 *ASExpression::AddTerm(const ASTerm2 &term, bool toDenominator)
{
    ASTerm2 *clone = term.Clone();
    (toDenominator ? m_denominator : m_program).Append(AS_OBJECT, 0.0, clone);
    return clone;
}

void ASExpression::CopyFrom(const ASExpression &other)
{
    // Only the programs are copied. The flattenFailed flag keeps the value it has here.
    m_program.CopyFrom(other.m_program);
    m_denominator.CopyFrom(other.m_denominator);
}

void ASExpression::Add(const ASExpression &other)
{
    // a/b + c/d becomes (ad + bc)/(bd). No smaller common denominator is looked for, so 1/x + 1/x
    // ends as 2x/x^2. The products are complete before either member is overwritten, which lets an
    // expression be added to itself.
    ASExecArray numerator;
    AppendProducts(numerator, m_program, other.m_denominator, false);
    AppendProducts(numerator, m_denominator, other.m_program, false);
    ASExecArray denominator;
    AppendProducts(denominator, m_denominator, other.m_denominator, false);
    m_program = std::move(numerator);
    m_denominator = std::move(denominator);
    CollectLikeTerms();
}

void ASExpression::Subtract(const ASExpression &other)
{
    ASExecArray numerator;
    AppendProducts(numerator, m_program, other.m_denominator, false);
    // Negated products turn the subtraction into a sum: 1/x - 1/y gives (y - x)/(xy).
    AppendProducts(numerator, m_denominator, other.m_program, true);
    ASExecArray denominator;
    AppendProducts(denominator, m_denominator, other.m_denominator, false);
    m_program = std::move(numerator);
    m_denominator = std::move(denominator);
    CollectLikeTerms();
}

void ASExpression::Multiply(const ASExpression &other)
{
    ASExecArray numerator;
    AppendProducts(numerator, m_program, other.m_program, false);
    ASExecArray denominator;
    AppendProducts(denominator, m_denominator, other.m_denominator, false);
    m_program = std::move(numerator);
    m_denominator = std::move(denominator);
    // Like terms stay apart here: (x + 1) times (x + 1) is left as x^2 + x + x + 1 until something
    // collects them.
    CancelCommonFactor();
}

void ASExpression::Divide(const ASExpression &other)
{
    ASExecArray numerator;
    AppendProducts(numerator, m_program, other.m_denominator, false);
    ASExecArray denominator;
    // Multiplies by the reciprocal, so (x/2) / (y/3) gives 3x/(2y).
    AppendProducts(denominator, m_denominator, other.m_program, false);
    m_program = std::move(numerator);
    m_denominator = std::move(denominator);
    CollectLikeTerms();
}

ASExpression ASExpression::Sum(const ASExpression &other) const
{
    // Working on a clone leaves this expression unchanged. The returned value may share terms with
    // the local result, which is fine because the pool owns them.
    ASExpression result(pool());
    result.CopyFrom(*this);
    result.Add(other);
    return result;
}

ASExpression ASExpression::Difference(const ASExpression &other) const
{
    ASExpression result(pool());
    result.CopyFrom(*this);
    result.Subtract(other);
    return result;
}

ASExpression ASExpression::Product(const ASExpression &other) const
{
    ASExpression result(pool());
    result.CopyFrom(*this);
    result.Multiply(other);
    return result;
}

ASExpression ASExpression::Quotient(const ASExpression &other) const
{
    ASExpression result(pool());
    result.CopyFrom(*this);
    result.Divide(other);
    return result;
}

void ASExpression::CollectLikeTerms()
{
    // One nested expression in either program stops the collecting for both.
    if (!HasNoNestedExpressions())
        return;
    MergeLikeTerms(m_program, pool());
    // Placeholders must go before the count: x - x leaves a term 0 and a placeholder, which would
    // count as two and let RemoveZeroTerms strip the 0 that is meant to stay.
    m_program.Compact();
    if (m_program.count() > 1)
        m_program.RemoveZeroTerms();
    MergeLikeTerms(m_denominator, pool());
    m_denominator.Compact();
    m_denominator.RemoveZeroTerms();
}

ASTerm2 ASExpression::CommonFactor() const
{
    ASTerm2 result(pool());
    result.SetZero();
    if (!HasUnitDenominator() || m_program.isEmpty() || !TermOf(m_program[0]))
        return result;
    result.Assign(*TermOf(m_program[0]));
    bool termMissing = false;
    for (int i = 1; i < m_program.count(); ++i) {
        const ASTerm2 *term = TermOf(m_program[i]);
        // Narrows the factor term by term: x^2 y followed by x y^2 leaves x y.
        if (term)
            result.Assign(result.CommonFactor(*term));
        else
            termMissing = true;
    }
    // A single token without a term voids the factor found from the others.
    if (termMissing)
        result.SetZero();
    return result;
}

ASTerm2 ASExpression::HighestPowers() const
{
    ASTerm2 result(pool());
    result.SetZero();
    // Starting from zero keeps negative powers out. Both programs count, so x^2 / y^3 gives 2 for
    // x and 3 for y.
    std::array<ASRational, ASTerm2::kSlots> highest;
    for (const ASExecArray *program : {&m_program, &m_denominator}) {
        for (const ASExec &token : *program) {
            const ASTerm2 *term = TermOf(token);
            if (!term)
                return result;
            for (int i = 0; i < ASTerm2::kSlots; ++i) {
                // Doubles serve only for the comparison; the exact rational is what is kept.
                if (term->exponent(i).ToDouble() > highest[i].ToDouble())
                    highest[i] = term->exponent(i);
            }
        }
    }
    for (int i = 0; i < ASTerm2::kSlots; ++i) {
        if (!highest[i].IsZero())
            result.SetExponent(i, highest[i]);
    }
    return result;
}

void ASExpression::CancelCommonFactor()
{
    // CommonFactor finds a factor only over a unit denominator, so each side is first wrapped as
    // an expression of its own. (x^2 + x)/(xy) shares x and becomes (x + 1)/y. The members are
    // written last, so a throw from DivideByTerm leaves them as they were.
    ASExpression numerator = NumeratorExpression();
    ASExpression denominator = DenominatorExpression();
    const ASTerm2 factor = numerator.CommonFactor().CommonFactor(denominator.CommonFactor());
    numerator.DivideByTerm(factor);
    denominator.DivideByTerm(factor);
    m_program.CopyFrom(numerator.m_program);
    m_denominator.CopyFrom(denominator.m_program);
}

void ASExpression::DivideByTerm(const ASTerm2 &term)
{
    // Tested up front, so TermOf in the loop cannot give null and a refusal leaves all terms
    // unchanged.
    if (!IsSumOfTerms())
        throw ASRequireFailureException();
    for (int i = 0; i < m_program.count(); ++i) {
        // Fresh quotients: the old terms may be shared with a copy of this expression.
        const ASTerm2 quotient = TermOf(m_program[i])->Over(term);
        m_program[i].object = quotient.Clone();
    }
}

ASExpression ASExpression::NumeratorExpression() const
{
    ASExpression result(pool());
    // For a list of terms, loading just appends them in order; the denominator remains the 1 set
    // at construction.
    result.LoadFromTokens(m_program);
    return result;
}

ASExpression ASExpression::DenominatorExpression() const
{
    ASExpression result(pool());
    result.LoadFromTokens(m_denominator);
    return result;
}

void ASExpression::SetNumerator(const ASExecArray &program)
{
    // Replaces the numerator alone; nothing is collected or cancelled against the denominator.
    m_program.CopyFrom(program);
}

void ASExpression::SetDenominator(const ASExecArray &program)
{
    m_denominator.CopyFrom(program);
}

bool ASExpression::HasUnitDenominator() const
{
    // A test of form, not of value: unmerged terms such as 3 - 2 are not taken for 1.
    if (m_denominator.count() != 1)
        return false;
    const ASTerm2 *term = TermOf(m_denominator[0]);
    ASTerm2 one(pool());
    one.SetConstant(ASRational(1, 1));
    return term && term->Equals(one);
}

bool ASExpression::IsSumOfTerms() const
{
    // An empty program passes, so the zero expression counts as a sum of terms.
    for (const ASExecArray *program : {&m_program, &m_denominator}) {
        for (const ASExec &token : *program) {
            if (!TermOf(token))
                return false;
        }
    }
    return true;
}

bool ASExpression::HasNoNestedExpressions() const
{
    // Weaker than IsSumOfTerms: operator tokens and placeholders pass here.
    for (const ASExecArray *program : {&m_program, &m_denominator}) {
        for (const ASExec &token : *program) {
            if (token.opcode == AS_OBJECT && token.object && token.object->kind == kKind)
                return false;
        }
    }
    return true;
}
