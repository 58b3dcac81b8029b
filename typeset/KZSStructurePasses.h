#pragma once

class KZSTokenFactory;
class KZSTokenRow;

// The passes that turn the nearly flat token row into a tree: each moves the operands of
// the tokens of one kind into the token's child rows. New tokens come from the equation's
// factory; no token is deleted.

// A mark word typed after what it marks takes the letter, the last digit or the number after
// "_" into its first row; this row and the child rows.
void AttachModifiers(KZSTokenRow &row, KZSTokenFactory &factory);
// Every "^" of the row (not of its child rows) takes the operand after it as its exponent.
void BuildPowers(KZSTokenRow &root, KZSTokenFactory &factory);
void BuildSubscripts(KZSTokenRow &row, KZSTokenFactory &factory);
void BuildSquareRoots(KZSTokenRow &row, KZSTokenFactory &factory);
// The radicand after "root" in the first row, the bracket group before it in the second.
void BuildRoots(KZSTokenRow &row, KZSTokenFactory &factory);
// A keyword of the kind (TK_ARC) takes the operand after it.
void BuildPrefixOperator(KZSTokenRow &row, int kind, KZSTokenFactory &factory);
// A keyword of the kind (TK_LONGDIV, TK_COMBINATION, TK_PERMUTATION): the operand after it
// in the first row, a bracket group before it in the second.
void BuildInfixOperator(KZSTokenRow &row, int kind, KZSTokenFactory &factory);
// A word of the code-draw list followed by a visible bracket takes the bracket's contents as
// its lower and upper parts.
void BuildBigOperators(KZSTokenRow &row, KZSTokenFactory &factory);
// TK_DIVIDE gives fractions and TK_SEPARATOR columns, from the structure BracketOperands
// leaves; an operator without that structure is left as it stands.
void BuildFractions(KZSTokenRow &row, int operatorKind, KZSTokenFactory &factory);
// Every TK_OPEN .. TK_CLOSE pair, innermost first, becomes one TK_BRACKETS token; an opening
// bracket without a match takes the rest of its row.
void BuildBracketGroups(KZSTokenRow &row, KZSTokenFactory &factory);
// A run of at least minimum + 1 columns and spaces becomes one matrix, its cells column
// after column; a run beyond kMaxMatrixSize rows or columns stays columns.
void CollectMatrices(KZSTokenRow &row, int minimum, KZSTokenFactory &factory);

// Rows and columns of a matrix: the slots that layout keeps for them.
inline constexpr int kMaxMatrixSize = 20;
