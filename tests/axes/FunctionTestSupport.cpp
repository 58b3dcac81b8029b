/*
 * Prepares a coordinate plane with fixed settings for function tests and takes a definition from
 * its text to transformed samples. The locale and the function text options are shared by the
 * whole process: the constructor sets them and the destructor resets them, so the lifetimes of two
 * planes should not overlap.
 */
#include "tests/axes/FunctionTestSupport.h"

#include "algebra/AlgebraRegistration.h"
#include "algebra/KZFunctionText.h"
#include "platform/KZLocale.h"

namespace axestest {

FunctionPlane::FunctionPlane()
{
    RegisterAlgebraStrings();
    KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
    ResetFunctionTextOptionsForTesting();
    Layout("-10", "10", "-10", "10");
}

FunctionPlane::~FunctionPlane()
{
    KZLocale::ResetForTesting();
    ResetFunctionTextOptionsForTesting();
}

void FunctionPlane::Layout(const char *x0, const char *x1, const char *y0, const char *y1,
                           int angleSystem)
{
    options.xMinShowS.SetValue(QLatin1String(x0));
    options.xMaxShowS.SetValue(QLatin1String(x1));
    options.yMinShowS.SetValue(QLatin1String(y0));
    options.yMaxShowS.SetValue(QLatin1String(y1));
    options.AngleSystem.SetValue(angleSystem);
    plane.Layout(0, 10000, 15000, 0, 0, 0, 0, 0, options, &canvas.dc);
}

KZFunction3 &FunctionPlane::Function(const QString &definition)
{
    // Each function has its own allocation, so references handed out earlier stay valid when more
    // are added.
    m_functions.push_back(std::make_unique<KZFunction3>(&plane));
    KZFunction3 &function = *m_functions.back();
    function.data.definitionText = definition;
    function.Define();
    function.ClipDomain();
    function.Resample();
    function.FindAllPointsOfInterest();
    // Counts down so that branch 0 is the current array at the end, with or without a second
    // branch.
    for (int branch = function.hasSecondBranch ? 1 : 0; branch >= 0; --branch) {
        function.SetCurrentArray(branch);
        function.TransformSamples();
    }
    return function;
}

} // namespace axestest
