/*
 * Turns the tokens of a domain text into a lower and an upper bound with their end marks.
 * ReadInequality looks for the variable alone beside or between relations, while ReadInterval
 * takes the values from ReadPair and the marks from the typed text. Both get their numbers from
 * BoundValue, which runs each side as a small program of its own. Results go into the caller's
 * KZDomainBounds, where an end the text does not state keeps its earlier value. Other fields may
 * already be changed when valid turns false, so valid has to be tested first.
 */
#include "algebra/KZDomainParser.h"

#include "algebra/ASExecArray.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/KZFunction3.h"
#include "algebra/ProgramQueries.h"

namespace {

// Away from the number line "=" is no relation, so "x = 3" counts none and ReadInequality rejects
// it.
bool IsDomainRelation(int code, bool numberLine)
{
    return IsInequalityCode(code) || (numberLine && (code == AS_EQUAL || code == AS_NOT_EQUAL));
}

int FirstRelation(const ASExecArray &program, int from, bool numberLine)
{
    for (int i = from; i < program.count(); ++i) {
        if (IsDomainRelation(program[i].opcode, numberLine))
            return i;
    }
    return -1;
}

// An empty side gives last = first - 1 and so fails the first test.
bool IsLoneVariable(const ASExecArray &program, int first, int last, int variable)
{
    return first == last && first >= 0 && first < program.count() &&
           program[first].opcode == variable;
}

} // namespace

KZDomainParser::KZDomainParser(KZFunctionPlane *plane, const KZFunctionConstantRanges &constants)
    : m_plane(plane), m_constants(constants)
{
}

// Copies the inclusive token range, converts it to postfix and evaluates it in a temporary
// function. That function gets a copy of the constants, so a bound written with a constant uses
// its present value.
double KZDomainParser::BoundValue(const ASExecArray &program, int first, int last) const
{
    ASExecArray bound;
    program.CopyRange(bound, first, last);
    // An empty side ("x >") states no bound, rather than a bound of 0.
    if (bound.isEmpty())
        return kUndefinedValue;
    KZFunction3 evaluator(m_plane);
    evaluator.data.constants.CopyFrom(m_constants);
    if (!evaluator.ToPostfix(bound, true))
        return kUndefinedValue;
    evaluator.data.CurrentProgram().CopyFrom(bound);
    return evaluator.EvaluateAt(0.0, kOutsideDomain).y;
}

// For (1, 2) the five tokens have the comma at index 2, so the first value is token 1 and the
// second comes from tokens 3 to 4. A false return comes before either output is written.
bool KZDomainParser::ReadPair(const ASExecArray &program, double &first, double &second) const
{
    const int n = program.count();
    const int comma = program.IndexOfOpcode(AS_COMMA);
    if (n == 0 || comma < 0)
        return false;
    const int opening = program[0].opcode;
    const int closing = program[n - 1].opcode;
    if ((opening != AS_OPEN && opening != AS_LESS) ||
        (closing != AS_CLOSE && closing != AS_GREATER))
        return false;
    first = BoundValue(program, 1, comma - 1);
    // The closing token is read with the second value; conversion and evaluation ignore it.
    second = BoundValue(program, comma + 1, n - 1);
    return true;
}

void KZDomainParser::ReadInterval(const ASExecArray &program, const QString &text,
                                  KZDomainBounds &bounds) const
{
    if (!ReadPair(program, bounds.lower, bounds.upper))
        return;
    if (bounds.lower == kUndefinedValue || bounds.upper == kUndefinedValue)
        bounds.valid = false;

    // The program accepts only AS_OPEN or AS_LESS as the opening token, so the kind of bracket has
    // to be read from the text.
    bounds.lowerKind = KZDE_NATURAL;
    bounds.upperKind = KZDE_NATURAL;
    for (QChar c : text) {
        if (c == QLatin1Char('[') || c == QLatin1Char('(') || c == QLatin1Char('<')) {
            bounds.lowerKind = c == QLatin1Char('[')   ? KZDE_CLOSED
                               : c == QLatin1Char('(') ? KZDE_OPEN
                                                       : KZDE_NATURAL;
            break;
        }
    }
    // Searching from the right finds the outermost closing bracket, as the loop above finds the
    // outermost opening one: "[(1+2), 5)" is closed below and open above.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == QLatin1Char(']') || c == QLatin1Char(')') || c == QLatin1Char('>')) {
            bounds.upperKind = c == QLatin1Char(']')   ? KZDE_CLOSED
                               : c == QLatin1Char(')') ? KZDE_OPEN
                                                       : KZDE_NATURAL;
            break;
        }
    }
}

bool KZDomainParser::SideValue(const ASExecArray &program, int first, int last, double &value) const
{
    value = BoundValue(program, first, last);
    return value != kUndefinedValue;
}

// The variable may occur once only. Without any occurrence the text is rejected later, when no
// side proves to be the variable alone. excludedPoint is set but not cleared here, so the caller
// must start it as false.
void KZDomainParser::ReadInequality(const ASExecArray &program, int variable, bool numberLine,
                                    KZDomainBounds &bounds, bool &excludedPoint) const
{
    const int n = program.count();
    const auto invalid = [&bounds]() { bounds.valid = false; };

    int occurrences = 0;
    int relations = 0;
    for (const ASExec &token : program) {
        occurrences += token.opcode == variable;
        relations += IsDomainRelation(token.opcode, numberLine);
    }
    if (occurrences > 1)
        return invalid();

    if (relations == 1) {
        const int p = FirstRelation(program, 0, numberLine);
        const int relation = program[p].opcode;
        const bool variableLeft = IsLoneVariable(program, 0, p - 1, variable);
        const bool variableRight = !variableLeft && IsLoneVariable(program, p + 1, n - 1, variable);
        double b = 0.0;
        // Only the side opposite the variable is evaluated, and an empty one, as in "x >", makes
        // the domain invalid.
        if ((!variableLeft && !variableRight) ||
            !(variableLeft ? SideValue(program, p + 1, n - 1, b) : SideValue(program, 0, p - 1, b)))
            return invalid();
        // Read "b R x" as "x R' b" with the relation turned round.
        int r = relation;
        // "3 < x" becomes "x > 3": lower is 3 and open, and upper stays as it was. The equality
        // signs are read only with the variable on the left.
        if (variableRight) {
            if (relation == AS_EQUAL || relation == AS_NOT_EQUAL)
                return invalid();
            r = relation == AS_GREATER         ? AS_LESS
                : relation == AS_GREATER_EQUAL ? AS_LESS_EQUAL
                : relation == AS_LESS          ? AS_GREATER
                                               : AS_GREATER_EQUAL;
        }
        switch (r) {
        case AS_GREATER:
        case AS_GREATER_EQUAL:
            bounds.lower = b;
            bounds.lowerKind = r == AS_GREATER ? KZDE_OPEN : KZDE_CLOSED;
            break;
        case AS_LESS:
        case AS_LESS_EQUAL:
            bounds.upper = b;
            bounds.upperKind = r == AS_LESS ? KZDE_OPEN : KZDE_CLOSED;
            break;
        case AS_EQUAL:
            bounds.lower = bounds.upper = b;
            bounds.lowerKind = bounds.upperKind = KZDE_CLOSED;
            break;
        // Both ends hold the excluded value; the flag tells the caller that all other values
        // belong to the domain.
        case AS_NOT_EQUAL:
            bounds.lower = bounds.upper = b;
            bounds.lowerKind = bounds.upperKind = KZDE_OPEN;
            excludedPoint = true;
            break;
        }
        return;
    }

    if (relations != 2)
        return invalid();
    const int p1 = FirstRelation(program, 0, numberLine);
    const int p2 = FirstRelation(program, p1 + 1, numberLine);
    const int r1 = program[p1].opcode;
    const int r2 = program[p2].opcode;
    double a = 0.0;
    double c = 0.0;
    // For "-2 < x <= 5" the relations stand at 1 and 3, the variable at 2, and the sides give a =
    // -2 and c = 5.
    if (!IsLoneVariable(program, p1 + 1, p2 - 1, variable) || !SideValue(program, 0, p1 - 1, a) ||
        !SideValue(program, p2 + 1, n - 1, c))
        return invalid();

    const auto isLess = [](int r) { return r == AS_LESS || r == AS_LESS_EQUAL; };
    const auto isGreater = [](int r) { return r == AS_GREATER || r == AS_GREATER_EQUAL; };
    const auto endKind = [](int r) {
        return r == AS_LESS_EQUAL || r == AS_GREATER_EQUAL ? KZDE_CLOSED : KZDE_OPEN;
    };
    // The first relation belongs to a and the second to c, so "-2 < x <= 5" is open at -2 and
    // closed at 5.
    if (isLess(r1) && isLess(r2)) {
        // a < x < c
        bounds.lower = a;
        bounds.lowerKind = endKind(r1);
        bounds.upper = c;
        bounds.upperKind = endKind(r2);
    } else if (isGreater(r1) && isGreater(r2)) {
        // a > x > c
        bounds.lower = c;
        bounds.lowerKind = endKind(r2);
        bounds.upper = a;
        bounds.upperKind = endKind(r1);
    } else {
        // Relations pointing different ways, as in "1 < x > 0", or an equality sign in a chain
        // enclose no interval.
        return invalid();
    }
    // Equal ends pass, while "5 < x < 2" does not. The negated form also rejects a bound that is
    // not a number.
    if (!(bounds.lower <= bounds.upper))
        invalid();
}
