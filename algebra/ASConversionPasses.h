#pragma once

class ASExecArray;
class ASExpressionFactory;

// Rewrites an infix program into algebra objects made in the pool: fraction and number
// literals become rationals, variables with their powers become variables, products become
// monomial terms, and the signs and brackets around single terms are absorbed, so that
// 2x + 3 - y becomes the three adjacent terms 2x, 3 and -y. Returns true, changing nothing,
// when the program holds a function code, which the algebra cannot handle. Throws
// ASRequireFailureException for a number that no 32-bit fraction holds.
bool MakeAlgebraObjects(ASExecArray &program, ASExpressionFactory &pool);
