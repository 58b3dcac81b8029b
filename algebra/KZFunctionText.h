#pragma once

#include <QString>

class KZSOptions;

// The function text of a maths text as the user types it: typeset with the options of
// function and domain texts and written back linear, as the compiler reads it. With
// expandMinus every minus becomes a product with -1.
QString FunctionTextOf(const QString &mathsText, bool expandMinus);

// The process-wide option set of function and domain texts (preset 3), built on first use;
// the reset lets a test that changes the locale build it afresh. The generation counts the
// resets: what was compiled under another generation may read differently.
const KZSOptions &FunctionTextOptions();
int FunctionTextOptionsGeneration();
void ResetFunctionTextOptionsForTesting();
