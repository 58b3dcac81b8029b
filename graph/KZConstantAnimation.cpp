/*
 * Moves the animated constant one step per call, keeping the running value as text in the request
 * and writing its number into the substitutions table. From, To and Step are read afresh on each
 * call, and nothing is changed until all three have been read.
 */
#include "graph/KZConstantAnimation.h"

#include "core/KZMathStrArithmetic.h"
#include "core/KZNumberFormat.h"
#include "document/KZVariableSubstitutions.h"

namespace {

bool Read(const QString &text, double &value)
{
    KZNumberFormat format;
    format.emptyOnError = true;
    value = ParseNumber(format, text);
    return value != kEmptyValue;
}

} // namespace

bool AdvanceConstantAnimation(KZVariableSubstitutions &substitutions)
{
    KZVariableSubstitutions::Request &request = substitutions.request;
    if (request.mode != KZVariableSubstitutions::kAnimate || request.index < 0 ||
        request.index >= substitutions.GetCount())
        return false;
    double from = 0, to = 0, step = 0, current = 0;
    if (!Read(request.from, from) || !Read(request.to, to) || !Read(request.step, step) ||
        step == 0)
        return false;
    // An empty or unreadable current text restarts the run at From.
    if (!Read(request.current, current))
        request.current = request.from;
    const KZMathStrArithmetic &arithmetic = KZMathStrArithmetic::Instance();
    // "Past" is measured in the step's direction, so a falling run (To below From) works too.
    const double sign = step > 0 ? 1.0 : -1.0;
    if (request.direction == 0) {
        request.current = arithmetic.AddMathStr(request.current, request.step);
        Read(request.current, current);
        // With From 0, To 1 and Step 0.4 the texts are 0.4, 0.8 and 1.2; 1.2 is past To, so
        // Reverse shows 1 instead and a plain run shows 0. Landing on To exactly is not past it.
        if ((current - to) * sign > 0) {
            if (request.reverse) {
                request.current = request.to;
                request.direction = 1;
            } else {
                request.current = request.from;
            }
        }
    } else {
        request.current =
            arithmetic.AddMathStr(request.current, arithmetic.MultiplyMathStr(request.step, -1));
        Read(request.current, current);
        // Reaching From exactly turns as well, so From shows once.
        if ((from - current) * sign >= 0) {
            request.current = request.from;
            request.direction = 0;
        }
    }
    Read(request.current, current);
    substitutions.SetValue(request.index, current);
    substitutions.SetChanged(true);
    return true;
}
