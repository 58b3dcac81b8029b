#pragma once

class KZSTokenFactory;
class KZSTokenRow;

// Encloses both operands of every operator of the kind (TK_DIVIDE, or TK_SEPARATOR for column
// vectors) in invisible brackets, and operand, operator and operand in one more pair, so that
// the fraction and column passes find each side as one bracket group. Works on the row and,
// through its tokens other than the operators, on every row inside it. It adds as many opening
// as closing brackets.
void BracketOperands(KZSTokenRow &row, int operatorKind, KZSTokenFactory &factory);
