/*
 * Rewrites an infix program in place, pass by pass, until its monomials are single ASTerm2
 * objects. The passes mark used-up tokens as placeholders, so that indices hold while a pass runs,
 * and call Compact at their end. Later passes search for the objects that earlier ones made, so
 * the order of calls in MakeAlgebraObjects is part of the algorithm. Compact swaps the kept
 * objects for clones, so a pointer obtained in one pass no longer reaches the program in the next.
 */
#include "algebra/ASConversionPasses.h"

#include "algebra/ASExecArray.h"
#include "algebra/ASExpressionFactory.h"
#include "algebra/ASRational.h"
#include "algebra/ASTerm2.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/ASVariable.h"
#include "algebra/KZEntryErrorException.h"

#include <array>
#include <cmath>

namespace {

void MakePlaceholder(ASExec &token)
{
    token = ASExec(AS_PLACEHOLDER, 0.0, nullptr);
}

bool HoldsKind(const ASExec &token, int kind)
{
    return token.opcode == AS_OBJECT && token.object && token.object->kind == kind;
}

int TruncateToInt(double value)
{
    // The bound excludes both ends, so the result lies in -2147483647..2147483647 and
    // FractionLiterals can negate it without overflow. 2147483647.9 still passes and becomes
    // 2147483647; beyond that range the cast below would be undefined.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0)
        throw ASRequireFailureException();
    return static_cast<int>(value);
}

template <size_t N> bool Matches(const ASExecArray &program, int start, const std::array<int, N> &codes)
{
    // A pattern that would run past the end does not match, so a caller may try every start up to
    // the last token.
    if (start < 0 || start + int(N) > program.count())
        return false;
    for (size_t k = 0; k < N; ++k) {
        if (program[start + int(k)].opcode != codes[k])
            return false;
    }
    return true;
}

// A fraction of two literals: ( n / ( m ) ), and ( ( n ) / ( m ) ) as maths text writes a
// typed fraction. A unary minus just inside an opening bracket before it, ( -1 * ..., joins
// the fraction, so that a typed -1/2 is one literal too.
void FractionLiterals(ASExecArray &program, ASExpressionFactory &pool)
{
    static constexpr std::array<int, 7> compiled = {AS_OPEN,   AS_NUMBER, AS_DIVIDE, AS_OPEN,
                                                    AS_NUMBER, AS_CLOSE,  AS_CLOSE};
    static constexpr std::array<int, 9> typeset = {AS_OPEN,   AS_OPEN,   AS_NUMBER,
                                                   AS_CLOSE,  AS_DIVIDE, AS_OPEN,
                                                   AS_NUMBER, AS_CLOSE,  AS_CLOSE};
    for (int start = 0; start < program.count(); ++start) {
        int numerator = 0, denominator = 0, length = 0;
        if (Matches(program, start, compiled)) {
            numerator = start + 1;
            denominator = start + 4;
            length = int(compiled.size());
        } else if (Matches(program, start, typeset)) {
            numerator = start + 2;
            denominator = start + 6;
            length = int(typeset.size());
        } else {
            continue;
        }
        // ( -1 * ( 1 / ( 2 ) ) becomes ( followed by the literal -1/2. The bracket at start - 3 is
        // required because in x ^ -1 * ( 1 / ( 2 ) ) the -1 is an exponent, and joining it to the
        // fraction would give x to the power -1/2.
        const bool negated = start >= 3 && program[start - 3].opcode == AS_OPEN &&
                             program[start - 2].opcode == AS_NUMBER &&
                             program[start - 2].number == -1.0 &&
                             program[start - 1].opcode == AS_MULTIPLY;
        const int n = TruncateToInt(program[numerator].number);
        ASRational *fraction = pool.Create<ASRational>();
        fraction->Set(negated ? -n : n, TruncateToInt(program[denominator].number));
        // Both literals have been read by now. The bracket at start - 3 is kept, since its partner
        // comes later, and the fraction is written only after this loop, which would otherwise
        // wipe it.
        for (int k = negated ? start - 2 : start; k < start + length; ++k)
            MakePlaceholder(program[k]);
        program[start] = ASExec(AS_OBJECT, 0.0, fraction);
        // With the loop's own increment, the search goes on at the first token after the fraction.
        start += length - 1;
    }
    program.Compact();
}

// Must run after FractionLiterals, whose patterns look for AS_NUMBER: a literal already turned
// into a rational would no longer match.
void Numbers(ASExecArray &program, ASExpressionFactory &pool)
{
    for (int i = 0; i < program.count(); ++i) {
        if (program[i].opcode != AS_NUMBER)
            continue;
        ASRational *value = pool.Create<ASRational>();
        value->FromDouble(program[i].number);
        program[i] = ASExec(AS_OBJECT, 0.0, value);
    }
    program.Compact();
}

// The number of tokens of a literal power after a "^" at index: 1 for a literal, 3 for a
// bracketed one, as maths text writes exponents ("^(2)"); 0 for none.
int LiteralPowerLength(const ASExecArray &program, int index)
{
    const int n = program.count();
    if (index + 1 >= n || program[index].opcode != AS_POWER)
        return 0;
    if (HoldsKind(program[index + 1], ASRational::kKind))
        return 1;
    if (index + 3 < n && program[index + 1].opcode == AS_OPEN &&
        HoldsKind(program[index + 2], ASRational::kKind) && program[index + 3].opcode == AS_CLOSE)
        return 3;
    return 0;
}

// A variable takes a literal power that follows it.
void Variables(ASExecArray &program, ASExpressionFactory &pool)
{
    for (int i = 0; i < program.count(); ++i) {
        const int code = program[i].opcode;
        // Relies on the variable codes being consecutive from AS_X to AS_M.
        if (code < AS_X || code > AS_M)
            continue;
        ASVariable *variable = pool.Create<ASVariable>();
        variable->code = code;
        if (const int length = LiteralPowerLength(program, i + 1); length > 0) {
            const int power = length == 1 ? i + 2 : i + 3;
            // Copied by value before the loop below drops the object from its token. For x ^ ( 2 )
            // with x at 0, length is 3, the power sits at 3 and tokens 1 to 4 are cleared.
            variable->exponent = *static_cast<const ASRational *>(program[power].object);
            for (int k = 1; k <= length + 1; ++k)
                MakePlaceholder(program[i + k]);
        } else {
            variable->exponent.FromDouble(1.0);
        }
        program[i] = ASExec(AS_OBJECT, 0.0, variable);
    }
    program.Compact();
}

bool IsFactor(const ASExec &token)
{
    return HoldsKind(token, ASRational::kKind) || HoldsKind(token, ASVariable::kKind);
}

// A run of factors and multiply tokens collapses into one term at the place of its last
// factor; a multiply before an opening bracket stays and ends the run.
void Products(ASExecArray &program, ASExpressionFactory &pool)
{
    for (int start = 0; start < program.count(); ++start) {
        if (!IsFactor(program[start]))
            continue;
        ASTerm2 *term = pool.Create<ASTerm2>();
        int last = start;
        for (int i = start; i < program.count(); ++i) {
            ASExec &token = program[i];
            if (IsFactor(token)) {
                term->AppendFactor(token.object);
                MakePlaceholder(token);
                last = i;
            } else if (token.opcode == AS_MULTIPLY) {
                // In 2 * ( x + 1 ) the multiply must survive as an operator between the term 2 and
                // the bracket. In 2 * x it can go, because the term itself is the product; factors
                // that stand side by side without a multiply join in the same way.
                if (i + 1 < program.count() && program[i + 1].opcode == AS_OPEN)
                    break;
                MakePlaceholder(token);
            } else {
                break;
            }
        }
        // The factors are placeholders by now, so the term can take the last one's slot. The outer
        // loop then steps over it, since IsFactor does not accept a term.
        program[last] = ASExec(AS_OBJECT, 0.0, term);
        term->Normalise();
    }
    program.Compact();
}

void Signs(ASExecArray &program)
{
    for (int i = 0; i + 1 < program.count(); ++i) {
        const int code = program[i].opcode;
        // A sign before an opening bracket stays a token, because it applies to the whole bracket
        // and not to one term.
        if ((code != AS_ADD && code != AS_SUBTRACT) || !HoldsKind(program[i + 1], ASTerm2::kKind))
            continue;
        MakePlaceholder(program[i]);
        if (code == AS_SUBTRACT) {
            auto *term = static_cast<ASTerm2 *>(program[i + 1].object);
            term->SetCoefficient(term->coefficient().Times(ASRational(-1, 1)));
        }
    }
    program.Compact();
}

// A round peels one layer: ((2x)) becomes (2x), then 2x, and a last round that finds nothing ends
// the loop. Signs has already run, so the minus of -(x) is still a token of its own after the
// bracket has gone.
void Brackets(ASExecArray &program)
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (int i = 1; i + 1 < program.count(); ++i) {
            if (HoldsKind(program[i], ASTerm2::kKind) && program[i - 1].opcode == AS_OPEN &&
                program[i + 1].opcode == AS_CLOSE) {
                MakePlaceholder(program[i - 1]);
                MakePlaceholder(program[i + 1]);
                changed = true;
            }
        }
        program.Compact();
    }
}

} // namespace

bool MakeAlgebraObjects(ASExecArray &program, ASExpressionFactory &pool)
{
    if (program.ContainsFunction())
        return true;
    // Fractions need raw number tokens, variables need their powers as rationals, products need
    // both kinds of factor, and signs and brackets need finished terms.
    FractionLiterals(program, pool);
    Numbers(program, pool);
    Variables(program, pool);
    Products(program, pool);
    Signs(program);
    Brackets(program);
    return false;
}
