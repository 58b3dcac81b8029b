/*
 * Rewrites a token row so that a/b becomes ((a)/(b)) with brackets that are not drawn.
 * BracketOperands looks for operators from right to left, hands the right side to
 * BracketRightOperand and then encloses the left side itself. The right side adds one closing
 * bracket too many, and the left side adds the opening bracket that matches it.
 */
#include "typeset/KZSOperandBrackets.h"

#include "typeset/KZSRowEdits.h"
#include "typeset/KZSToken.h"
#include "typeset/KZSTokenRow.h"

namespace {

bool ContinuesOperand(int kind)
{
    return KindIn(kind, {TK_NUMBER, TK_POWER, TK_VARIABLE, TK_UNIT, TK_GREEK});
}

// A power marker stands before its exponent group (made by BracketScripts): the exponent
// belongs to the operand, or x^2 in a denominator would lose it.
int AfterPower(const KZSTokenRow &row, int power)
{
    if (row.KindAt(power + 1) == TK_OPEN) {
        const int close = row.FindMatchingClose(power + 1);
        if (close >= 0)
            return close + 1;
    }
    return power + 1;
}

void BracketRightOperand(KZSTokenRow &row, int g, int operatorKind, KZSTokenFactory &factory)
{
    const int l = g + 1;
    if (row.KindAt(l) == TK_OPEN) {
        const int close = row.FindMatchingClose(l);
        if (close >= 0 && row.KindAt(close + 1) == TK_POWER) {
            // The exponent applies to the whole group, so the group's own brackets keep their text
            // and the new pair goes around group and exponent.
            const int end = AfterPower(row, close + 1);
            InsertInvisibleClose(row, end, factory);
            InsertInvisibleClose(row, end, factory);
            InsertInvisibleOpen(row, l, factory);
            return;
        }
        // The brackets already there serve as the inner pair once their text is emptied, so only
        // the outer closing bracket is added.
        row.At(l)->SetText(QString());
        if (close >= 0) {
            row.At(close)->SetText(QString());
            InsertInvisibleClose(row, close + 1, factory);
        } else {
            InsertInvisibleClose(row, row.Count(), factory);
            InsertInvisibleClose(row, row.Count(), factory);
        }
        return;
    }
    int end = l;
    for (;;) {
        // A minus counts only as the first token: 1/-2 keeps its sign, while in 1/2-3 the operand
        // ends after the 2.
        const int kind = row.KindAt(end);
        if (kind == TK_POWER)
            end = AfterPower(row, end);
        else if (ContinuesOperand(kind) || (kind == TK_SUBTRACT && end == l) ||
                 (kind == TK_FRACTION && operatorKind == TK_SEPARATOR))
            ++end;
        else
            break;
    }
    // The closing brackets go in first because an insertion at l would shift end.
    InsertInvisibleClose(row, end, factory);
    InsertInvisibleClose(row, end, factory);
    InsertInvisibleOpen(row, l, factory);
}

} // namespace

void BracketOperands(KZSTokenRow &row, int operatorKind, KZSTokenFactory &factory)
{
    for (int g = row.Count() - 1; g >= 0; --g) {
        KZSToken *token = row.At(g);
        if (token->kind != operatorKind) {
            BracketOperands(token->firstRow, operatorKind, factory);
            BracketOperands(token->secondRow, operatorKind, factory);
            continue;
        }
        BracketRightOperand(row, g, operatorKind, factory);

        // An operator at the start of the row has no left operand, so an empty pair stands in for
        // it.
        if (g == 0) {
            InsertInvisibleClose(row, 0, factory);
            InsertInvisibleOpen(row, 0, factory);
            InsertInvisibleOpen(row, 0, factory);
            break;
        }
        if (row.KindAt(g - 1) == TK_CLOSE) {
            row.At(g - 1)->SetText(QString());
            const int open = row.FindMatchingOpen(g - 1);
            if (open >= 0) {
                row.At(open)->SetText(QString());
                InsertInvisibleOpen(row, open, factory);
            }
            // The new opening bracket has moved the closing one to g, so the loop's own step lands
            // on the last token inside the group.
            continue;
        }
        const bool separator = operatorKind == TK_SEPARATOR;
        int start = g;
        while (start > 0) {
            const int kind = row.KindAt(start - 1);
            if (!ContinuesOperand(kind) &&
                !(separator && (kind == TK_SUBTRACT || kind == TK_FRACTION)))
                break;
            --start;
        }
        InsertInvisibleClose(row, g, factory);
        InsertInvisibleOpen(row, start, factory);
        InsertInvisibleOpen(row, start, factory);
        g += 2; // the visit goes on leftwards from the inserted closing bracket
    }
}
