#pragma once

#include "algebra/ASExecArray.h"

#include <QString>

#include <array>

namespace astest {

// The infix program of an entered text.
ASExecArray Tokens(const QString &text);

// "12(2) 13 1": the codes of a program, numbers in brackets; object tokens expanded into the
// tokens their objects write.
QString Codes(const ASExecArray &program);

// Values of the variables and constants by token code (x and y are set per evaluation).
struct Values
{
    std::array<double, 12> byCode{0.0, 0.0, 0.0, 0.0, 1.5, 0.5, 0.7, 2.0, 3.0, 5.0, 7.0, 11.0};
};

// The value of an infix program (objects expanded) at x and y; a plus-or-minus token counts
// as +1 or -1 by branchSign. NaN for a program that does not read as a formula.
double Evaluate(const ASExecArray &program, double x, double y, int branchSign = 1,
                const Values &values = Values());

} // namespace astest
