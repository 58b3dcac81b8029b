/*
 * Finds operands in a token row and moves, replaces or inserts tokens there. The structure passes
 * use OperandEnd to learn how far an operand reaches, then MoveTokens and ReplaceToken to fold it
 * into a new token. Rows hold pointers, so a move hands over the same token and not a copy.
 */
#include "typeset/KZSRowEdits.h"

#include "typeset/KZSToken.h"
#include "typeset/KZSTokenFactory.h"
#include "typeset/KZSTokenRow.h"

#include <algorithm>

bool KindIn(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

int OperandEnd(const KZSTokenRow &row, int i)
{
    // Callers take a result equal to i as "no operand".
    if (i + 1 >= row.Count())
        return i;
    // In "sqrt ( x )" with the keyword at 0 the result is 3; in "sqrt x" it is 1.
    if (row.KindAt(i + 1) != TK_OPEN)
        return i + 1;
    const int close = row.FindMatchingClose(i + 1);
    return close >= 0 ? close : row.Count() - 1;
}

void MoveTokens(KZSTokenRow &row, int from, int to, KZSTokenRow &destination)
{
    // Nothing is removed until all tokens are appended, so the positions from..to stay valid
    // during the loop. The destination must be a different row.
    for (int p = from; p <= to; ++p)
        destination.Append(row.At(p));
    row.RemoveRange(from, to);
}

void ReplaceToken(KZSTokenRow &row, int i, KZSToken *token)
{
    // Removing first and inserting at the same position leaves the positions of all other tokens
    // unchanged.
    row.RemoveAt(i);
    row.Insert(i, token);
}

KZSToken *NewSpaceToken(KZSTokenFactory &factory)
{
    KZSToken *space = factory.CreateToken(TK_SPACE);
    space->text = QStringLiteral(" ");
    return space;
}

void InsertInvisibleOpen(KZSTokenRow &row, int i, KZSTokenFactory &factory)
{
    row.InsertNewToken(i, TK_OPEN, factory);
}

void InsertInvisibleClose(KZSTokenRow &row, int i, KZSTokenFactory &factory)
{
    row.InsertNewToken(i, TK_CLOSE, factory);
}
