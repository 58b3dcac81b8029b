#pragma once

#include <initializer_list>

struct KZSToken;
class KZSTokenFactory;
class KZSTokenRow;

// Small edits of a token row that the structure and bracketing passes share. Positions are
// those of KZSTokenRow; none of these deletes a token.

bool KindIn(int kind, std::initializer_list<int> kinds);

// The last position of the operand after i: the token at i + 1, or the whole bracket group it
// opens (to the end of the row when the group is not closed); i itself when nothing follows.
int OperandEnd(const KZSTokenRow &row, int i);

// Appends the tokens from..to (inclusive) of row to destination and removes them from row.
void MoveTokens(KZSTokenRow &row, int from, int to, KZSTokenRow &destination);

// Puts token in place of the token at i.
void ReplaceToken(KZSTokenRow &row, int i, KZSToken *token);

// A new space token, " ", for rows that would otherwise be empty.
KZSToken *NewSpaceToken(KZSTokenFactory &factory);

// Inserts an invisible opening or closing bracket at i (i may be the row's count).
void InsertInvisibleOpen(KZSTokenRow &row, int i, KZSTokenFactory &factory);
void InsertInvisibleClose(KZSTokenRow &row, int i, KZSTokenFactory &factory);
