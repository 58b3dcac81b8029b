/*
 * Writes the structure that linear maths text leaves out into flat token rows, by inserting
 * invisible bracket pairs and missing operators in place. A pair's closing bracket goes in before
 * its opening one, so the smaller index still holds for the second insertion. The script passes
 * must come before BracketFunctionArguments, which accepts a power or subscript after a function
 * only when a bracket follows the mark. The passes for bracketed powers, underscores and limits
 * look for TK_BRACKETS tokens, so they need groups that are already folded. Several scans have no
 * bound of their own and rely on KindAt giving an unlisted kind outside the row.
 */
#include "typeset/KZSImplicitBrackets.h"

#include "typeset/KZSRowEdits.h"
#include "typeset/KZSToken.h"
#include "typeset/KZSTokenFactory.h"
#include "typeset/KZSTokenRow.h"

#include <algorithm>

namespace {

// The ratio sign " :" is a number token for its spacing, but no exponent: "a :b" is a ratio.
const QLatin1String kRatioSign(" :");

bool IsSimpleOperand(int kind)
{
    return KindIn(kind, {TK_NUMBER, TK_VARIABLE, TK_UNIT, TK_GREEK});
}

// The end (exclusive) of the run of simple operand tokens from start.
int SimpleRunEnd(const KZSTokenRow &row, int start)
{
    int end = start;
    while (IsSimpleOperand(row.KindAt(end)))
        ++end;
    return end;
}

int SkipSpaces(const KZSTokenRow &row, int i)
{
    while (KindIn(row.KindAt(i), {TK_SPACE, TK_NOSPACE}))
        ++i;
    return i;
}

void ShrinkFractions(KZSToken *token)
{
    // Measure keeps returning the stored box until needsMeasuring is set, and a small fraction
    // needs a new one because its gaps are 0.3 of the normal ones.
    if (token->kind == TK_FRACTION) {
        token->kind = TK_SMALLFRACTION;
        token->needsMeasuring = true;
    }
    token->firstRow.ReplaceKind(TK_FRACTION, TK_SMALLFRACTION);
    token->secondRow.ReplaceKind(TK_FRACTION, TK_SMALLFRACTION);
}

// Case 1 of the argument rule: numbers, letters, units, Greek letters, powers and bracket
// groups opened inside the run; a closing bracket of an outer group ends it.
int ArgumentRunEnd(const KZSTokenRow &row, int start)
{
    // In "(sin 2x)" the last bracket arrives at depth 0, fits neither of the first two branches
    // and is not in the list, so the run is 2x and the outer group stays whole.
    int depth = 0;
    int end = start;
    for (; end < row.Count(); ++end) {
        const int kind = row.KindAt(end);
        if (kind == TK_OPEN)
            ++depth;
        else if (kind == TK_CLOSE && depth > 0)
            --depth;
        else if (!KindIn(kind, {TK_NUMBER, TK_POWER, TK_UNIT, TK_GREEK, TK_VARIABLE}))
            break;
    }
    return end;
}

// Brackets the argument of the function at c; returns whether an opening bracket went in
// before it.
bool BracketOneFunction(KZSTokenRow &root, int c, KZSTokenFactory &factory)
{
    const int a = SkipSpaces(root, c + 1);
    const int d = root.KindAt(a);
    if (!KindIn(d, {TK_POWER, TK_OPEN, TK_SUBSCRIPT})) {
        const int end = ArgumentRunEnd(root, a);
        // One closing bracket ends the argument and the other the whole application, both at the
        // same place. The openings follow from right to left, so a and c still hold: sin 2x
        // becomes (sin(2x)). An empty run gives an empty argument pair.
        InsertInvisibleClose(root, end, factory);
        InsertInvisibleClose(root, end, factory);
        InsertInvisibleOpen(root, a, factory);
        InsertInvisibleOpen(root, c, factory);
        return true;
    }
    if (d == TK_OPEN) {
        const int close = root.FindMatchingClose(a);
        if (close >= 0)
            InsertInvisibleClose(root, close + 1, factory);
        InsertInvisibleOpen(root, c, factory);
        return true;
    }
    // A power or subscript of the function itself: sin^2 x, log\2 x.
    if (root.KindAt(c) != TK_FUNCTION || root.KindAt(a + 1) != TK_OPEN)
        return false;
    const int scriptClose = root.FindMatchingClose(a + 1);
    if (scriptClose < 0)
        return false;
    int e = SkipSpaces(root, scriptClose + 1);
    if (root.KindAt(e) == TK_OPEN) {
        const int close = root.FindMatchingClose(e);
        e = close >= 0 ? close : root.Count() - 1;
    } else {
        // For sin^(2)x the tokens are sin 0, ^ 1, brackets 2 and 4, x 5, so e is 5 and end is 6.
        // After the pair around x has gone in, its closing bracket stands at end + 1 = 7, and the
        // outer one below goes in at 8.
        int end = e;
        while (KindIn(root.KindAt(end),
                      {TK_NUMBER, TK_POWER, TK_VARIABLE, TK_UNIT, TK_GREEK, TK_OPEN}))
            ++end;
        InsertInvisibleClose(root, end, factory);
        InsertInvisibleOpen(root, e, factory);
        e = end + 1;
    }
    InsertInvisibleClose(root, e + 1, factory);
    InsertInvisibleOpen(root, c, factory);
    return true;
}

} // namespace

void ExpandENotation(KZSTokenRow &row, KZSTokenFactory &factory)
{
    if (row.Count() < 3)
        return;
    // From right to left, since the insertions lie after b and leave the places still to be
    // visited unchanged.
    for (int b = row.Count() - 2; b >= 1; --b) {
        KZSToken *token = row.At(b);
        if (token->kind == TK_VARIABLE && token->text == QLatin1String("E") &&
            row.KindAt(b - 1) == TK_NUMBER) {
            int exponent = -1;
            if (row.KindAt(b + 1) == TK_NUMBER)
                exponent = b + 1;
            else if (row.KindAt(b + 1) == TK_SUBTRACT && row.KindAt(b + 2) == TK_NUMBER)
                exponent = b + 2;
            if (exponent >= 0) {
                // 6.67E-11 has E at b and the exponent at b + 3 - 1. The pair encloses "-11", then
                // "^" and "10" are both inserted at b + 1, the later one landing in front, and E
                // itself turns into the multiplication sign: 6.67*10^(-11).
                InsertInvisibleClose(row, exponent + 1, factory);
                InsertInvisibleOpen(row, b + 1, factory);
                row.InsertNewToken(b + 1, TK_POWER, factory)->text = QStringLiteral("^");
                row.InsertNewToken(b + 1, TK_NUMBER, factory)->text = QStringLiteral("10");
                token->Set(TK_MULTIPLY, QStringLiteral("*"), QString(), token->mark);
            }
        }
        ExpandENotation(token->firstRow, factory);
        ExpandENotation(token->secondRow, factory);
    }
}

void BracketScripts(KZSTokenRow &root, KZSTokenFactory &factory)
{
    for (int i = 0; i < root.Count() - 1; ++i) {
        if (!KindIn(root.KindAt(i), {TK_POWER, TK_SUBSCRIPT}))
            continue;
        if (root.KindAt(i + 1) == TK_OPEN) {
            const int close = root.FindMatchingClose(i + 1);
            // Emptying the text hides the typed brackets but leaves their tokens, which later
            // passes still need to find the ends of the script.
            root.At(i + 1)->SetText(QString());
            if (close >= 0)
                root.At(close)->SetText(QString());
            continue;
        }
        // A power sign may continue the run but not begin it. 2^3^2 first becomes 2^(3^2), and as
        // the loop then reaches the second sign inside the new pair, 2^(3^(2)), which groups from
        // the right.
        int end = i + 1;
        while (IsSimpleOperand(root.KindAt(end)) || (root.KindAt(end) == TK_POWER && end > i + 1))
            ++end;
        InsertInvisibleClose(root, end, factory);
        InsertInvisibleOpen(root, i + 1, factory);
    }
}

void InsertImplicitPowers(KZSTokenRow &root, KZSTokenFactory &factory)
{
    for (int i = 1; i < root.Count(); ++i) {
        if (root.KindAt(i) != TK_NUMBER || root.TextAt(i) == kRatioSign)
            continue;
        // The token directly before decides, so a space prevents the script: sin2 gets an
        // exponent, while "sin 2" keeps its number as an argument.
        const int before = root.KindAt(i - 1);
        bool subscript = false;
        if (before == TK_FUNCTION)
            subscript = root.TextAt(i - 1) == QLatin1String("log");
        else if (!KindIn(before, {TK_VARIABLE, TK_CLOSE, TK_GREEK, TK_UNIT}))
            continue;
        // The sign goes in last, at i, and pushes the pair one place on: x2 becomes x^(2). When
        // the loop comes to the number again it follows an opening bracket, which is not in the
        // list, so it is not raised twice.
        InsertInvisibleClose(root, i + 1, factory);
        InsertInvisibleOpen(root, i, factory);
        if (subscript)
            root.InsertNewToken(i, TK_SUBSCRIPT, factory);
        else
            root.InsertNewToken(i, TK_POWER, factory)->text = QStringLiteral("^");
    }
}

void BracketFunctionArguments(KZSTokenRow &root, KZSTokenFactory &factory)
{
    // After an insertion the function stands at c + 1. Without the extra step in the body the loop
    // would meet it again, bracket it again and never end.
    for (int c = 0; c < root.Count(); ++c) {
        if (KindIn(root.KindAt(c), {TK_FUNCTION, TK_ARCSINCOSTAN, TK_SQRT, TK_ARC}) &&
            BracketOneFunction(root, c, factory))
            ++c; // the function moved one place on
    }
}

void BracketKeywordOperands(KZSTokenRow &root, KZSTokenFactory &factory)
{
    for (int j = root.Count() - 1; j >= 0; --j) {
        if (!KindIn(root.KindAt(j), {TK_ROOT, TK_LONGDIV, TK_COMBINATION, TK_PERMUTATION}))
            continue;
        // op follows the keyword as insertions move it, and start is where the opening bracket of
        // the whole construction will go.
        int op = j;
        int start = j;
        const int left = root.KindAt(j - 1);
        if (j == 0) {
            // With nothing before the keyword an empty pair stands in for the left operand, which
            // puts the keyword at index 2.
            InsertInvisibleClose(root, 0, factory);
            InsertInvisibleOpen(root, 0, factory);
            start = 0;
            op = 2;
        } else if (IsSimpleOperand(left)) {
            // On the left a single token is the operand, whereas on the right a whole run of
            // simple tokens is taken.
            InsertInvisibleClose(root, j, factory);
            InsertInvisibleOpen(root, j - 1, factory);
            start = j - 1;
            op = j + 2;
        } else if (left == TK_DIVIDE) {
            InsertInvisibleClose(root, j, factory);
            InsertInvisibleOpen(root, j, factory);
            start = j;
            op = j + 2;
        } else if (left == TK_CLOSE) {
            start = std::max(root.FindMatchingOpen(j - 1), 0);
        }

        const int right = op + 1;
        const int rightKind = root.KindAt(right);
        if (rightKind == TK_OPEN) {
            const int close = root.FindMatchingClose(right);
            if (close >= 0)
                InsertInvisibleClose(root, close + 1, factory);
            InsertInvisibleOpen(root, start, factory);
        } else if (rightKind != TK_POWER) {
            const int end = SimpleRunEnd(root, right);
            // For 3root8 the left step has given (3)root8 with op 3, right 4 and end 5. The pair
            // around 8 moves the end of the construction to end + 2 = 7, and the last opening
            // bracket goes in at 0: ((3)root(8)).
            InsertInvisibleClose(root, end, factory);
            InsertInvisibleOpen(root, right, factory);
            InsertInvisibleClose(root, end + 2, factory);
            InsertInvisibleOpen(root, start, factory);
        }
    }
}

void WrapBracketedPowers(KZSTokenRow &root, KZSTokenFactory &factory)
{
    for (int j = root.Count() - 1; j >= 0; --j) {
        if (root.KindAt(j) == TK_BRACKETS && root.KindAt(j + 1) == TK_POWER) {
            InsertInvisibleClose(root, j + 2, factory);
            InsertInvisibleOpen(root, j, factory);
        }
    }
}

void MarkUnderscoredGroups(KZSTokenRow &root)
{
    for (int i = root.Count() - 1; i >= 1; --i) {
        if (root.KindAt(i) == TK_MODIFIER && root.TextAt(i) == QLatin1String("_") &&
            root.KindAt(i - 1) == TK_BRACKETS) {
            KZSToken *group = root.At(i - 1);
            // With an empty text the layout gives the group the plain box of its contents, without
            // room for brackets.
            group->Set(TK_BRACKETS, QString(), group->altText, 4);
            root.RemoveAt(i);
        }
    }
}

void AttachBracketLimits(KZSTokenRow &row)
{
    for (int b = 0; b < row.Count(); ++b) {
        KZSToken *group = row.At(b);
        AttachBracketLimits(group->firstRow);
        if (group->kind != TK_BRACKETS || row.KindAt(b + 1) != TK_COLUMN)
            continue;
        KZSToken *column = row.At(b + 1);
        if (KZSTokenRow::ColumnDepth(column) != 2)
            continue;
        KZSToken *upper = KZSTokenRow::ColumnEntry(column, 0);
        KZSToken *lower = KZSTokenRow::ColumnEntry(column, 1);
        if (!upper || !lower || !KindIn(upper->kind, {TK_BRACKETS, TK_FRACTION}))
            continue;

        // An upper limit that was typed as a power is unwrapped to its first inner token, looking
        // through one bracket group if there is one, so that it is not raised a second time.
        if (upper->firstRow.KindAt(0) == TK_POWER) {
            KZSToken *inner = upper->firstRow.At(0)->firstRow.First();
            if (inner && inner->kind == TK_BRACKETS)
                inner = inner->firstRow.First();
            if (inner)
                ReplaceToken(upper->firstRow, 0, inner);
        }
        ShrinkFractions(upper);
        ShrinkFractions(lower);
        // The lower limit comes first and the upper second. The layout of a bracket group takes
        // its limits into account when this row holds exactly two tokens.
        group->secondRow.Append(lower);
        group->secondRow.Append(upper);
        row.RemoveAt(b + 1);
    }
}
