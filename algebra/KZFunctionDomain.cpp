/*
 * Reads a free-standing domain text by compiling it like a function and handing the program to the
 * domain parser, starting from wide default bounds on each call.
 */
#include "algebra/KZFunctionDomain.h"

#include "algebra/ASExecArray.h"
#include "algebra/KZDomainParser.h"
#include "algebra/KZFunction3.h"
#include "algebra/KZFunctionText.h"
#include "algebra/ProgramQueries.h"

namespace {

constexpr double kDefaultBound = 100000.0;

} // namespace

KZFunctionDomain::KZFunctionDomain()
{
    bounds.lower = -kDefaultBound;
    bounds.upper = kDefaultBound;
}

void KZFunctionDomain::Parse(const QString &newText)
{
    text = newText;
    bounds = KZDomainBounds();
    bounds.lower = -kDefaultBound;
    bounds.upper = kDefaultBound;
    excludedPoint = false;

    KZFunction3 compiler;
    ASExecArray program;
    compiler.Compile(FunctionTextOf(text, true), program);
    // The program decides the reading: with x or y in it the text is an inequality, otherwise an
    // interval such as [0, 3].
    bounds.variable = HasOneOfXY(program) ? AS_X : 0;
    // No plane: bound expressions read angles in radians.
    const KZDomainParser parser(nullptr, constants);
    if (bounds.variable == AS_X)
        parser.ReadInequality(program, AS_X, true, bounds, excludedPoint);
    else
        parser.ReadInterval(program, text, bounds);
}
