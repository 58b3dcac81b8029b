// The stack evaluator and the numerical derivatives.

#include "algebra/KZFunction3.h"

#include "algebra/ASTokenCodes.h"
#include "algebra/KZFunctionPlane.h"
#include "core/KZNumeric.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The evaluator's constants, as the stored drawings were computed with them.
constexpr double kPi = 3.141592654;
constexpr double kE = 2.718281828;
constexpr double kTwoPi = 6.283185308;

// Whole powers keep their sign below this; a smaller value has no reciprocal worth keeping.
constexpr double kSmallestReciprocated = 1e-9;
// A negative base takes a fractional exponent m/k with an odd k up to this.
constexpr int kLargestOddDenominator = 31;
// exp(20) is about 4.85e8: odd roots of negative numbers stay below this size.
constexpr double kLargestRootLogarithm = 20.0;
constexpr double kHyperbolicLimit = 200.0;

// Programs of up to this many tokens evaluate on the machine stack; longer ones allocate.
constexpr int kInlineStackSize = 64;

// The numerical derivative's step relative to the size of x: about the square root of the
// double precision, so that round-off and truncation stay balanced at any scale.
constexpr double kDerivativeStep = 1.5e-8;

bool IsWhole(double value)
{
    return std::fmod(value, 1.0) == 0.0;
}

// A whole number is odd; parity is taken in double so that no size overflows an int.
bool IsOdd(double whole)
{
    return std::fabs(std::fmod(whole, 2.0)) == 1.0;
}

double Reciprocal(double r)
{
    return std::fabs(r) > kSmallestReciprocated ? 1.0 / r : kOutsideDomain;
}

// b to the power a. Negative bases take whole exponents, and fractions m/k with an odd k,
// as real roots: (-8)^(1/3) is -2.
double Power(double b, double a)
{
    const double A = std::fabs(a);
    const double B = std::fabs(b);
    double r;
    if (A == 2.0)
        r = B * B;
    else if (B == 0.0)
        r = 0.0;
    else if (A == kOutsideDomain)
        r = kOutsideDomain;
    else
        r = std::exp(A * std::log(B));
    if (a < 0.0)
        r = Reciprocal(r);
    if (!(b < 0.0))
        return r;

    if (IsWhole(A))
        return IsOdd(A) ? -r : r;
    for (int k = 3; k <= kLargestOddDenominator; k += 2) {
        const int m = RoundToInt(k * A);
        if (std::fabs(k * A - m) > 1e-8)
            continue;
        if (A * std::log(B) > kLargestRootLogarithm)
            return kOutsideDomain;
        r = std::exp(A * std::log(B));
        if (std::fabs(2.0 * RoundToInt(m / 2.0) - m) > 1e-8)
            r = -r;
        return a < 0.0 ? Reciprocal(r) : r;
    }
    return kOutsideDomain;
}

} // namespace

KZPoint KZFunction3::EvaluateAt(double x, double second) const
{
    const ASExecArray &program = data.CurrentProgram();
    // Each token pushes at most one value, so the program's length bounds the stack.
    double inlineStack[kInlineStackSize];
    std::vector<double> longStack;
    double *stack = inlineStack;
    if (program.count() >= kInlineStackSize) {
        longStack.resize(static_cast<size_t>(program.count()) + 1);
        stack = longStack.data();
    }
    int depth = 0;
    const auto push = [&](double value) { stack[depth++] = value; };
    const auto pop = [&]() { return depth > 0 ? stack[--depth] : 0.0; };

    bool undefined = false;
    const auto fail = [&]() {
        undefined = true;
        push(kUndefinedValue);
    };
    const double factor = data.plane ? 1.0 / data.plane->GetAngleFactor() : 1.0;

    for (const ASExec &token : program) {
        const int code = token.opcode;
        if (code == AS_END)
            break;
        switch (code) {
        case AS_NUMBER:
            push(token.number);
            break;
        case AS_A:
        case AS_B:
        case AS_C:
        case AS_D:
        case AS_M:
            push(data.constants.ranges[static_cast<size_t>(code - AS_A)].value);
            break;
        case AS_X:
        case AS_T:
        case AS_THETA:
            push(x);
            break;
        case AS_Y:
            push(second);
            break;
        case AS_PI:
            push(kPi);
            break;
        case AS_E:
            push(kE);
            break;
        case AS_MULTIPLY: {
            const double a = pop();
            push(pop() * a);
            break;
        }
        case AS_DIVIDE: {
            const double a = pop();
            const double b = pop();
            if (a == 0.0)
                fail();
            else
                push(b / a);
            break;
        }
        case AS_ADD: {
            const double a = pop();
            push(pop() + a);
            break;
        }
        case AS_SUBTRACT: {
            const double a = pop();
            push(pop() - a);
            break;
        }
        case AS_POWER: {
            const double a = pop();
            push(Power(pop(), a));
            break;
        }
        case AS_SIN:
        case AS_COS:
        case AS_TAN: {
            const double v = pop();
            if (v == kOutsideDomain)
                push(v);
            else if (code == AS_SIN)
                push(std::sin(v * factor));
            else if (code == AS_COS)
                push(std::cos(v * factor));
            else
                push(std::sin(v * factor) / std::cos(v * factor));
            break;
        }
        case AS_ASIN: {
            const double v = pop();
            push(std::fabs(v) >= 1.0 ? kOutsideDomain
                                     : std::atan(v / std::sqrt(1.0 - v * v)) / factor);
            break;
        }
        case AS_ACOS: {
            const double v = pop();
            push(std::fabs(v) >= 1.0 ? kOutsideDomain : std::acos(v) / factor);
            break;
        }
        case AS_ATAN:
            push(std::atan(pop()) / factor);
            break;
        case AS_ABS:
            push(std::fabs(pop()));
            break;
        case AS_GINT:
            // The greatest integer not above v, at any size.
            push(std::floor(pop()));
            break;
        case AS_EXP:
            push(std::exp(pop()));
            break;
        case AS_LN:
        case AS_LOG: {
            const double v = pop();
            if (v > 0.0)
                push(code == AS_LN ? std::log(v) : std::log(v) / std::log(10.0));
            else
                fail();
            break;
        }
        case AS_SQRT: {
            const double v = pop();
            if (v >= 0.0)
                push(std::sqrt(v));
            else
                fail();
            break;
        }
        case AS_COSH:
        case AS_SINH: {
            const double v = pop();
            if (!(std::fabs(v) <= kHyperbolicLimit))
                fail();
            else if (code == AS_COSH)
                push((std::exp(-v) + std::exp(v)) * 0.5);
            else
                push((std::exp(v) - std::exp(-v)) * 0.5);
            break;
        }
        case AS_TANH: {
            const double v = pop();
            if (std::fabs(v) <= kHyperbolicLimit)
                push((std::exp(v) - std::exp(-v)) / (std::exp(v) + std::exp(-v)));
            else
                push(kOutsideDomain);
            break;
        }
        case AS_SEC: {
            const double c = std::cos(pop() * factor);
            if (c == 0.0)
                fail();
            else
                push(1.0 / c);
            break;
        }
        case AS_COSEC:
        case AS_COT: {
            const double v = pop() * factor;
            const double s = std::sin(v);
            if (s == 0.0)
                fail();
            else
                push(code == AS_COSEC ? 1.0 / s : std::cos(v) / s);
            break;
        }
        case AS_NORMAL: {
            const double v = pop();
            push(std::exp(-0.5 * v * v) / std::sqrt(kTwoPi));
            break;
        }
        case AS_SGN: {
            const double v = pop();
            push(v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0));
            break;
        }
        default:
            // Brackets, relations, separators, marks, r, f: nothing to compute.
            break;
        }
    }
    const double value = pop();
    return KZPoint(x, undefined ? kUndefinedValue : value);
}

double KZFunction3::Derivative(double x) const
{
    const double before = x - kDerivativeStep * std::max(1.0, std::fabs(x));
    // The step as the doubles hold it, so that x and x - step differ by exactly it.
    const double step = x - before;
    return (EvaluateAt(x, kOutsideDomain).y - EvaluateAt(before, kOutsideDomain).y) / step;
}

double KZFunction3::SecondDerivative(double x) const
{
    const double h = sampleStep != 0.0 ? sampleStep / 1000.0 : 1e-6;
    const double f0 = EvaluateAt(x, kOutsideDomain).y;
    const double f1 = EvaluateAt(x + h, kOutsideDomain).y;
    const double f2 = EvaluateAt(x + 2.0 * h, kOutsideDomain).y;
    return (f2 - 2.0 * f1 + f0) / (h * h);
}
