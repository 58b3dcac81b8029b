/*
 * Turns the text of a definition into the programs a function is evaluated from. Define and
 * DefineWhenChanged both end in DefineFromText, which splits the text, compiles it to infix
 * tokens, renames the variables so that later steps meet just x and y, and converts the result to
 * postfix. An implicit relation goes through DefineRelation, which tries to solve it for an
 * explicit form; other definitions without a plus-minus sign go through DefineExplicit. The
 * outcome lies in bits, data.programs and data.domain, and the domain is read last because it
 * depends on flags set while compiling.
 */
#include "algebra/KZFunction3.h"

#include "algebra/ASTokenCodes.h"
#include "algebra/KZEntryErrorException.h"
#include "algebra/KZFunctionPlane.h"
#include "algebra/KZFunctionText.h"
#include "core/KZLocaleSeparators.h"
#include "platform/KZString.h"

#include <algorithm>
#include <array>

namespace {

// Text without an equal sign comes back whole, and later equal signs stay: "y=x=2" gives "x=2".
QString TextAfterFirstEqual(const QString &text)
{
    const qsizetype equal = text.indexOf(QLatin1Char('='));
    return equal < 0 ? text : text.mid(equal + 1);
}

struct VariableCounts
{
    explicit VariableCounts(const ASExecArray &program)
    {
        for (const ASExec &token : program) {
            x += token.opcode == AS_X;
            y += token.opcode == AS_Y;
            theta += token.opcode == AS_THETA;
            r += token.opcode == AS_R;
            t += token.opcode == AS_T;
        }
    }
    int x = 0;
    int y = 0;
    int theta = 0;
    int r = 0;
    int t = 0;
};

// The largest of the first positions of the relation codes, -1 without one.
int RelationPosition(const ASExecArray &program)
{
    int position = -1;
    // Taking the maximum lets -1 stand for each absent code, and with several relations the one
    // furthest right wins.
    for (int code : {AS_GREATER, AS_GREATER_EQUAL, AS_LESS_EQUAL, AS_LESS, AS_EQUAL})
        position = std::max(position, program.IndexOfOpcode(code));
    return position;
}

} // namespace

// Replaces the five tokens f * ( v ) by the variable the notation stands for, so f(x)=x^2 becomes
// y=x^2, f(y) becomes x and f(theta) becomes r. With another argument, f stays an ordinary factor.
void KZFunction3::RewriteFunctionNotation(ASExecArray &program)
{
    // The bound demands at least one token after the five of the pattern, so a bare f(x) is left
    // alone. The count is read anew each round because Compact shortens the program.
    for (int i = 0; i < program.count() - 5; ++i) {
        if (program[i].opcode != AS_F || program[i + 1].opcode != AS_MULTIPLY ||
            program[i + 2].opcode != AS_OPEN || program[i + 4].opcode != AS_CLOSE)
            continue;
        const int v = program[i + 3].opcode;
        const int replacement = v == AS_X ? AS_Y : v == AS_Y ? AS_X : v == AS_THETA ? AS_R : 0;
        if (replacement == 0)
            continue;
        program[i] = ASExec(replacement, 0.0, nullptr);
        for (int k = 1; k <= 4; ++k)
            program[i + k] = ASExec(AS_PLACEHOLDER, 0.0, nullptr);
        program.Compact();
    }
}

// Gives an expression without a relation a left side, choosing the variable it doesn't use: x^2
// becomes y=x^2, y^2 becomes x=y^2 and 2*theta becomes r=2*theta. An expression in both x and y
// gets none.
void KZFunction3::AddDefaultLeftSide(ASExecArray &program)
{
    if (RelationPosition(program) >= 0)
        return;
    const VariableCounts counts(program);
    int variable = 0;
    if (counts.y == 0 && counts.theta == 0)
        variable = AS_Y;
    else if (counts.x == 0 && counts.theta == 0)
        variable = AS_X;
    else if (counts.x == 0 && counts.y == 0)
        variable = AS_R;
    if (variable == 0)
        return;
    // Both inserts go to position 0, so the equal sign must go in first to end up behind the
    // variable.
    program.InsertAt(ASExec(AS_EQUAL, 0.0, nullptr), 0);
    program.InsertAt(ASExec(variable, 0.0, nullptr), 0);
}

// Maps each accepted set of variables onto x as the argument and y as the value, and keeps the
// original meaning in the flags of bits. Thus r=2*theta turns into y=2*x with isPolar set. Mixed
// sets such as x with theta make the function invalid.
void KZFunction3::AssignVariableRoles(ASExecArray &program)
{
    const VariableCounts c(program);
    if ((c.r || c.theta) && !c.x && !c.y && !c.t) {
        bits.isPolar = true;
        program.ReplaceOpcode(AS_R, AS_Y);
        program.ReplaceOpcode(AS_THETA, AS_X);
    } else if (c.x && c.t && !c.y && !c.r && !c.theta) {
        bits.hasXOfT = true;
        // x has to leave for y before t becomes x. In the other order x=t^2 would end as y=y^2.
        program.ReplaceOpcode(AS_X, AS_Y);
        program.ReplaceOpcode(AS_T, AS_X);
    } else if (c.y && c.t && !c.x && !c.r && !c.theta) {
        bits.hasYOfT = true;
        program.ReplaceOpcode(AS_T, AS_X);
    } else if (!(c.x && c.y && !c.t && !c.r && !c.theta)) {
        bits.kind = KZFK_INVALID;
        bits.errorText = KZString(kzIDS_INVALID_VARIABLES);
    }
    program.RefreshText();
}

// The order matters: f(x) has to be y before the search for a missing left side, and both sides
// have to be there before the variables are counted. The program is still infix afterwards, and
// callers convert it.
void KZFunction3::CompileDefinition(const QString &text, ASExecArray &program)
{
    Compile(text, program);
    RewriteFunctionNotation(program);
    AddDefaultLeftSide(program);
    AssignVariableRoles(program);
}

// Gathers what the outcome of a definition depends on, for comparison with the state at the last
// Define. Constant values are copied only on request, four per range; otherwise they stay at their
// initial state and can't cause a difference.
KZFunction3::DefinitionSources KZFunction3::CurrentSources(bool readsConstants) const
{
    DefinitionSources sources;
    sources.text = data.definitionText;
    KZLocaleSeparators separators;
    separators.ReadDecimalSeparator();
    separators.ReadListSeparator();
    sources.decimalSeparator = separators.decimalSeparator;
    sources.listSeparator = separators.listSeparator;
    sources.optionsGeneration = FunctionTextOptionsGeneration();
    sources.plane = data.plane;
    sources.angleSystem = data.plane ? data.plane->GetAngleSystem() : KZAS_RADIANS;
    if (readsConstants) {
        size_t i = 0;
        for (const KZFunctionConstantRange &range : data.constants.ranges)
            for (double value : {range.from, range.to, range.step, range.value})
                sources.constants[i++] = value;
    }
    return sources;
}

// A definition made of a single KZFB_EXECUTE1 piece need not be compiled again when a constant
// changes. Other pieces may hold domain texts, whose parser is handed the constants.
bool KZFunction3::ReadsConstantValues() const
{
    return !(bits.count() == 1 && bits.at(0).kind == KZFB_EXECUTE1);
}

void KZFunction3::Define()
{
    DefineFromText();
    // Taken after the definition, because ReadsConstantValues looks at the pieces the new text was
    // split into.
    m_definedFrom = CurrentSources(ReadsConstantValues());
}

void KZFunction3::DefineWhenChanged()
{
    if (!m_definedFrom || !(*m_definedFrom == CurrentSources(ReadsConstantValues())))
        Define();
}

void KZFunction3::DefineFromText()
{
    // The recorded values point into the equation's pool: both go together.
    recordedValues.clear();
    equation.Clear();
    SplitDefinition();
    // Compiling only ever sets these flags, so those of the previous definition have to be taken
    // back here.
    bits.isPolar = bits.isInverse = bits.hasXOfT = bits.hasYOfT = false;
    hasRecordedValues = hasSecondBranch = false;
    data.usesConstants = data.usesA = data.usesB = data.usesC = data.usesD = data.usesM = false;
    data.usesAngleFunctions = false;
    // A definition that fails part way must not run on the previous one's programs.
    for (ASExecArray &program : data.programs)
        program.Clear();

    const KZFunctionBit first = bits.GetBitOfKind(KZFB_EXECUTE1, 1);
    const QString working = first.text;
    data.rightText = TextAfterFirstEqual(first.secondText);
    // Returns before the domain is read, so data.domain keeps what it held.
    if (bits.count() == 0) {
        data.valid = false;
        return;
    }

    auto &programs = data.programs;
    const qsizetype plusMinus = working.count(kCharPlusMinus);
    if (plusMinus > 1) {
        bits.kind = KZFK_INVALID;
        bits.errorText = KZString(kzIDS_MORE_THAN_ONE_PLUS_MINUS);
    } else if (plusMinus == 1) {
        hasSecondBranch = true;
        const std::array<QChar, 2> signs = {QLatin1Char('+'), QLatin1Char('-')};
        // One compiled program for each sign: y=±x gives y=+x in program 0 and y=-x in program 1.
        for (int branch = 0; branch < 2; ++branch) {
            QString text = working;
            text.replace(kCharPlusMinus, signs[static_cast<size_t>(branch)]);
            ASExecArray &program = programs[static_cast<size_t>(branch)];
            CompileDefinition(text, program);
            ToPostfix(program, true);
        }
    } else {
        ASExecArray a;
        if (bits.kind != KZFK_POINTS && bits.kind != KZFK_POINTS_MARKED)
            CompileDefinition(working, a);
        // Point lists are not compiled, so for them a is empty and p is -1, which makes both
        // ranges below empty. For y=x^2 p is 1: token 0 is the left side, and the right side
        // starts at token 2.
        const int p = RelationPosition(a);
        a.CopyRange(programs[KZFP_MAIN], 0, p - 1);
        ToPostfix(programs[KZFP_MAIN], false);
        ASExecArray b;
        a.CopyRange(b, p + 1, a.count() - 1);
        // Reduced to the divisors of the right side while b is still infix. The zeros of this
        // program are the candidates for holes and vertical asymptotes.
        programs[KZFP_DISCONTINUITY].CopyFrom(b);
        programs[KZFP_DISCONTINUITY].KeepDivisors();
        ToPostfix(programs[KZFP_DISCONTINUITY], true);
        programs[KZFP_SECOND] = b;
        ToPostfix(programs[KZFP_SECOND], false);
        // The two sides are kept apart here because the steps below may overwrite the main and
        // second programs.
        programs[KZFP_LEFT].CopyFrom(programs[KZFP_MAIN]);
        programs[KZFP_RIGHT].CopyFrom(programs[KZFP_SECOND]);
        // The infix form is saved in b before a is converted in place: the solver reads infix,
        // evaluation needs postfix.
        b.CopyFrom(a);
        ToPostfix(a, true);
        b.RefreshText();

        if (bits.kind == KZFK_IMPLICIT && !b.isEmpty())
            DefineRelation(b, p);
        else
            DefineExplicit(a, b);
    }

    CompileChain();
    // Kind 5 is never drawn from whatever programs the failing step left.
    data.valid = bits.kind != KZFK_INVALID &&
                 (!programs[KZFP_MAIN].isEmpty() || bits.kind == KZFK_POINTS ||
                  bits.kind == KZFK_POINTS_MARKED);

    // Each call overwrites data.domain, so the call for the KZFB_DOMAIN piece has to come after
    // this loop to have the last word.
    for (int n = 1; n <= bits.CountOfKind(KZFB_DOMAIN_OR_POINT); ++n)
        ParseDomainText(bits.GetBitOfKind(KZFB_DOMAIN_OR_POINT, n).text);
    ParseDomainText(bits.CountOfKind(KZFB_DOMAIN) > 0 ? bits.GetBitOfKind(KZFB_DOMAIN, 1).text
                                                       : QString());
}

// Tries to solve the relation. Success makes the function explicit, with one or two branches;
// failure leaves it a KZFK_RELATION that is drawn by tracing its two sides, except in polar form,
// which becomes invalid with a message.
void KZFunction3::DefineRelation(const ASExecArray &infix, int relationPosition)
{
    auto &programs = data.programs;
    bool solved = false;
    try {
        solved = equation.LoadFromTokens(infix) && equation.Solve(recordedValues);
    } catch (const ASNoRelationException &) {
        RecordMessage(kzIDS_NO_RELATION);
        return;
    } catch (const KZEntryErrorException &) {
        solved = false;
    }

    if (!solved) {
        // Kept for CurvePen, which dashes the border of a strict inequality.
        data.relation = relationPosition >= 0 && relationPosition < infix.count()
                            ? infix[relationPosition].opcode
                            : 0;
        bits.kind = KZFK_RELATION;
        if (bits.isPolar) {
            RecordMessage(kzIDS_REARRANGE_POLAR);
            bits.kind = KZFK_INVALID;
        }
        return;
    }

    hasRecordedValues = !recordedValues.empty();
    bits.kind = KZFK_EXPLICIT;
    data.rightText = TextAfterFirstEqual(equation.GetName());
    ASExecArray solvedForm;
    equation.ToTokens(solvedForm);
    const int sign = solvedForm.IndexOfOpcode(AS_PLUS_MINUS);
    if (sign < 0) {
        programs[KZFP_MAIN] = solvedForm;
        ToPostfix(programs[KZFP_MAIN], true);
        return;
    }
    hasSecondBranch = true;
    ASExecArray &plus = programs[KZFP_MAIN];
    plus.CopyFrom(solvedForm);
    // A solved form such as ±√(4-x^2) gives √(4-x^2) here, the sign being dropped, and -1*√(4-x^2)
    // below, where a multiplication takes the place of the sign and -1 goes in before it.
    plus[sign] = ASExec(AS_PLACEHOLDER, 0.0, nullptr);
    plus.Compact();
    ToPostfix(plus, true);
    ASExecArray &minus = programs[KZFP_SECOND];
    minus.CopyFrom(solvedForm);
    minus[sign] = ASExec(AS_MULTIPLY, 0.0, nullptr);
    minus.InsertAt(ASExec(AS_NUMBER, -1.0, nullptr), sign);
    ToPostfix(minus, true);
}

void KZFunction3::DefineExplicit(const ASExecArray &converted, const ASExecArray &infix)
{
    data.programs[KZFP_MAIN].CopyFrom(converted);
    try {
        equation.LoadFromTokens(infix);
    } catch (const KZEntryErrorException &) {
        // Only the solving road needs the loaded relation.
    }
    if (!bits.hasXOfT)
        return;
    // For a parametric function the main program yields x of t and this one y of t, compiled from
    // the second piece. It replaces the right side stored here before.
    ASExecArray &second = data.programs[KZFP_SECOND];
    CompileDefinition(bits.GetBitOfKind(KZFB_EXECUTE2, 1).text, second);
    ToPostfix(second, true);
}
