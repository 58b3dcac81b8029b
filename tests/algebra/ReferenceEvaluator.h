/*
 * Computes the value of a compiled function program at one point in a plain and slow way, as a
 * yardstick for other evaluators. At walks the tokens in postfix order over a stack of doubles and
 * returns what is left on top. Trouble is reported in two ways: kUndefinedValue, which overrides
 * the final result, and kOutsideDomain, which travels on as an ordinary number. Powers go through
 * Power, which works on magnitudes, restores the sign, and leaves most positive bases to
 * Exponential, where the chosen PowerRule applies.
 */
#pragma once

#include "algebra/ASExecArray.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/KZFunction3.h"
#include "core/KZNumeric.h"

#include <array>
#include <cmath>
#include <vector>

namespace algebratest {

// How the reference takes a power of a positive base.
enum class PowerRule {
    Today, // e^(A ln B) in double: the values drawings had
    Exact, // whole exponents multiplied out in quadruple precision, others e^(A ln B) in long
           // double; rounded once: the exact power as a double
};

// The stack evaluator as it stood before programs were compiled for evaluation: one switch per
// token per point, every power of a positive base through e^(A ln B).
class ReferenceEvaluator
{
    using T = double;

public:
    // The program is held by reference and must outlive the evaluator; the constants are copied.
    // angleFactor must not be zero, as its reciprocal is kept: with 180/pi, angles in degrees are
    // multiplied by pi/180 before a sine.
    ReferenceEvaluator(const ASExecArray &program, const std::array<double, 5> &constants,
                       double angleFactor, PowerRule rule)
        : m_program(program), m_constants(constants), m_factor(1.0 / angleFactor), m_rule(rule)
    {
    }

    // x stands for whichever variable the program uses, x, t or theta; second is the value of y.
    T At(T x, T second) const
    {
        std::vector<T> stack;
        const auto push = [&](T value) { stack.push_back(value); };
        // An empty stack yields 0, so a subtraction with a single operand negates it: x alone
        // gives 0 - x.
        const auto pop = [&]() {
            if (stack.empty())
                return T(0);
            const T v = stack.back();
            stack.pop_back();
            return v;
        };
        bool undefined = false;
        // A value is pushed even on failure, to keep the operands of later tokens in place. The
        // flag then makes the result undefined whatever those tokens compute.
        const auto fail = [&]() {
            undefined = true;
            push(kUndefinedValue);
        };
        const T factor = m_factor;
        for (const ASExec &token : m_program) {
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
                // Relies on the codes from AS_A to AS_M lying within five consecutive numbers, in
                // the order of the constants.
                push(m_constants[static_cast<size_t>(code - AS_A)]);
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
                // Pi and e are given to nine decimals rather than full double precision, so an
                // evaluator compared with this one must use the same digits or allow for the
                // difference.
                push(3.141592654);
                break;
            case AS_E:
                push(2.718281828);
                break;
            case AS_MULTIPLY: {
                const T a = pop();
                push(pop() * a);
                break;
            }
            case AS_DIVIDE: {
                // The right operand is on top and comes off first: for 8 2 / a is 2 and b is 8,
                // giving 4. Subtraction and power depend on the same order.
                const T a = pop();
                const T b = pop();
                if (a == 0)
                    fail();
                else
                    push(b / a);
                break;
            }
            case AS_ADD: {
                const T a = pop();
                push(pop() + a);
                break;
            }
            case AS_SUBTRACT: {
                const T a = pop();
                push(pop() - a);
                break;
            }
            case AS_POWER: {
                const T a = pop();
                push(Power(pop(), a));
                break;
            }
            case AS_SIN:
            case AS_COS:
            case AS_TAN: {
                const T v = pop();
                // The marker is handed on unchanged; taken as an angle it would turn into an
                // ordinary looking sine.
                if (v == T(kOutsideDomain))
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
                const T v = pop();
                // The ends -1 and 1 count as outside too, since the square root would be 0 there.
                // Dividing by the factor turns radians back into the angle unit.
                push(std::fabs(v) >= 1 ? T(kOutsideDomain)
                                       : std::atan(v / std::sqrt(1 - v * v)) / factor);
                break;
            }
            case AS_ACOS: {
                const T v = pop();
                push(std::fabs(v) >= 1 ? T(kOutsideDomain) : std::acos(v) / factor);
                break;
            }
            case AS_ATAN:
                push(std::atan(pop()) / factor);
                break;
            case AS_ABS:
                push(std::fabs(pop()));
                break;
            case AS_GINT:
                push(std::floor(pop()));
                break;
            case AS_EXP:
                push(std::exp(pop()));
                break;
            case AS_LN:
            case AS_LOG: {
                const T v = pop();
                // Zero, negative numbers and NaN all fail this test and make the result undefined.
                if (v > 0)
                    push(code == AS_LN ? std::log(v) : std::log(v) / std::log(T(10)));
                else
                    fail();
                break;
            }
            case AS_SQRT: {
                const T v = pop();
                if (v >= 0)
                    push(std::sqrt(v));
                else
                    fail();
                break;
            }
            case AS_COSH:
            case AS_SINH: {
                const T v = pop();
                // Written as a negation so that NaN fails as well as magnitudes above 200.
                if (!(std::fabs(v) <= 200))
                    fail();
                else if (code == AS_COSH)
                    push((std::exp(-v) + std::exp(v)) * T(0.5));
                else
                    push((std::exp(v) - std::exp(-v)) * T(0.5));
                break;
            }
            case AS_TANH: {
                const T v = pop();
                if (std::fabs(v) <= 200)
                    push((std::exp(v) - std::exp(-v)) / (std::exp(v) + std::exp(-v)));
                else
                    push(kOutsideDomain);
                // Unlike sinh and cosh, this does not set the undefined flag.
                break;
            }
            case AS_SEC: {
                const T c = std::cos(pop() * factor);
                if (c == 0)
                    fail();
                else
                    push(1 / c);
                break;
            }
            case AS_COSEC:
            case AS_COT: {
                const T v = pop() * factor;
                const T s = std::sin(v);
                if (s == 0)
                    fail();
                else
                    push(code == AS_COSEC ? 1 / s : std::cos(v) / s);
                break;
            }
            case AS_NORMAL: {
                const T v = pop();
                push(std::exp(T(-0.5) * v * v) / std::sqrt(T(6.283185308)));
                break;
            }
            case AS_SGN: {
                const T v = pop();
                push(v > 0 ? T(1) : (v < 0 ? T(-1) : T(0)));
                break;
            }
            default:
                // Tokens without a case leave the stack as it is.
                break;
            }
        }
        // An empty program gives 0, by way of the empty pop.
        const T value = pop();
        return undefined ? T(kUndefinedValue) : value;
    }

private:
    // Expects B above 0, because of the logarithm, and A not negative; Power passes absolute
    // values and deals with signs itself.
    T Exponential(T A, T B) const
    {
        if (m_rule == PowerRule::Today)
            return std::exp(A * std::log(B));
        if (A >= 1 && A <= 1024 && std::floor(A) == A) {
            // Each product is kept in quadruple precision and rounded to double once at the end,
            // which avoids a rounding error per factor.
            __float128 r = 1;
            for (int i = 0; i < static_cast<int>(A); ++i)
                r *= B;
            return static_cast<T>(r);
        }
        return static_cast<T>(std::exp(static_cast<long double>(A) * std::log((long double)B)));
    }

    // A magnitude of 1e-9 or less counts as zero, so 0 to the power -1 is outside the domain
    // rather than infinite.
    static T Reciprocal(T r) { return std::fabs(r) > T(1e-9) ? 1 / r : T(kOutsideDomain); }

    T Power(T b, T a) const
    {
        const T A = std::fabs(a);
        const T B = std::fabs(b);
        T r;
        // Squares are tested first and multiplied directly under both rules. A zero base gives 0
        // for other exponents, the exponent 0 included, before a negative exponent is inverted.
        if (A == 2)
            r = B * B;
        else if (B == 0)
            r = 0;
        else if (A == T(kOutsideDomain))
            r = kOutsideDomain;
        else
            r = Exponential(A, B);
        if (a < 0)
            r = Reciprocal(r);
        if (!(b < 0))
            return r;
        // A whole exponent needs only its parity: for (-2)^3 r is 8 and the odd 3 makes it -8.
        if (std::fmod(A, T(1)) == 0)
            return std::fabs(std::fmod(A, T(2))) == 1 ? -r : r;
        // For a negative base the exponent must be a fraction with an odd denominator k up to 31.
        // (-8)^(1/3) is found at k = 3 with m = 1, odd, giving -2; (-8)^(2/3) has m = 2, even,
        // giving 4.
        for (int k = 3; k <= 31; k += 2) {
            const int m = RoundToInt(static_cast<double>(k * A));
            if (std::fabs(k * A - m) > T(1e-8))
                continue;
            // Results above e^20, about 4.85e8, are treated as outside the domain on this path.
            if (A * std::log(B) > 20)
                return kOutsideDomain;
            // Starts again from the magnitude, since r may already have been inverted above; the
            // return below inverts the new value once.
            r = std::exp(A * std::log(B));
            if (std::fabs(2.0 * RoundToInt(m / 2.0) - m) > 1e-8)
                r = -r;
            return a < 0 ? Reciprocal(r) : r;
        }
        // No odd denominator fits, as with (-2)^0.5, where k times 0.5 is always half way between
        // whole numbers.
        return kOutsideDomain;
    }

    const ASExecArray &m_program;
    std::array<double, 5> m_constants;
    double m_factor;
    PowerRule m_rule;
};

} // namespace algebratest
