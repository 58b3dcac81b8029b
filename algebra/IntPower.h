#pragma once

// x to the whole power n by repeated squaring in extended precision; a negative n gives the
// reciprocal and n = 0 gives 1.
double IntPower(double x, int n);
