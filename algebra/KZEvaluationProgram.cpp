// The stack evaluator's operations, and the program form that applies them at many points.

#include "algebra/KZEvaluationProgram.h"

#include "algebra/ASExecArray.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/IntPower.h"
#include "algebra/KZFunction3.h"
#include "algebra/KZFunctionConstantRange.h"
#include "algebra/KZFunctionPlane.h"
#include "core/KZNumeric.h"

#include <algorithm>
#include <atomic>
#include <cmath>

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
// Whole exponents written as numbers, up to this, are multiplied out in extended precision,
// which rounds once and so is exact where e^(A ln B) is not. Exponents that vary keep
// e^(A ln B) throughout, so that a curve such as 2^x has no steps at the whole x.
constexpr int kLargestMultipliedPower = 1024;
// From this size on every double is whole, and from twice it every double is even.
constexpr double kAllWhole = 4503599627370496.0; // 2^52

bool IsWhole(double value)
{
    const double size = std::fabs(value);
    if (size >= kAllWhole)
        return std::isfinite(value);
    return static_cast<double>(static_cast<long long>(value)) == value;
}

// A whole number is odd; no size overflows.
bool IsOdd(double whole)
{
    return std::fabs(whole) < 2.0 * kAllWhole && (static_cast<long long>(whole) & 1) != 0;
}

double Reciprocal(double r)
{
    return std::fabs(r) > kSmallestReciprocated ? 1.0 / r : kOutsideDomain;
}

// b to the power a. Negative bases take whole exponents, and fractions m/k with an odd k,
// as real roots: (-8)^(1/3) is -2.
[[gnu::noinline]] double Power(double b, double a)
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

// b to a written whole power n, 1 <= n <= kLargestMultipliedPower.
inline double WholePower(double b, int n)
{
    const long double B = std::fabs(b);
    double r;
    // The common cubes and fourth powers as IntPower multiplies them, without its loop.
    if (B == 0.0)
        r = 0.0;
    else if (n == 3)
        r = static_cast<double>(B * B * B);
    else if (n == 4)
        r = static_cast<double>((B * B) * (B * B));
    else
        r = IntPower(static_cast<double>(B), n);
    return b < 0.0 && (n & 1) ? -r : r;
}

// The two-operand codes: b op a into result; false when undefined (a zero divisor).
bool ApplyBinary(int code, double b, double a, double &result)
{
    switch (code) {
    case AS_MULTIPLY:
        result = b * a;
        return true;
    case AS_DIVIDE:
        if (a == 0.0)
            return false;
        result = b / a;
        return true;
    case AS_ADD:
        result = b + a;
        return true;
    case AS_SUBTRACT:
        result = b - a;
        return true;
    default: // AS_POWER
        result = Power(b, a);
        return true;
    }
}

bool ReadsAngles(int code)
{
    switch (code) {
    case AS_SIN:
    case AS_COS:
    case AS_TAN:
    case AS_ASIN:
    case AS_ACOS:
    case AS_ATAN:
    case AS_SEC:
    case AS_COSEC:
    case AS_COT:
        return true;
    default:
        return false;
    }
}

bool IsUnaryCode(int code)
{
    return (code >= AS_SIN && code <= AS_GINT) || (code >= AS_EXP && code <= AS_COT) ||
           code == AS_NORMAL || code == AS_SGN;
}

// The one-operand codes: the function of v into result; false when undefined.
inline bool ApplyUnary(int code, double v, double factor, double &result)
{
    switch (code) {
    case AS_SIN:
        result = v == kOutsideDomain ? v : std::sin(v * factor);
        return true;
    case AS_COS:
        result = v == kOutsideDomain ? v : std::cos(v * factor);
        return true;
    case AS_TAN:
        result = v == kOutsideDomain ? v : std::sin(v * factor) / std::cos(v * factor);
        return true;
    case AS_ASIN:
        result =
            std::fabs(v) >= 1.0 ? kOutsideDomain : std::atan(v / std::sqrt(1.0 - v * v)) / factor;
        return true;
    case AS_ACOS:
        result = std::fabs(v) >= 1.0 ? kOutsideDomain : std::acos(v) / factor;
        return true;
    case AS_ATAN:
        result = std::atan(v) / factor;
        return true;
    case AS_ABS:
        result = std::fabs(v);
        return true;
    case AS_GINT:
        // The greatest integer not above v, at any size.
        result = std::floor(v);
        return true;
    case AS_EXP:
        result = std::exp(v);
        return true;
    case AS_LN:
        result = std::log(v);
        return v > 0.0;
    case AS_LOG:
        result = std::log(v) / std::log(10.0);
        return v > 0.0;
    case AS_SQRT:
        result = std::sqrt(v);
        return v >= 0.0;
    case AS_COSH:
        result = (std::exp(-v) + std::exp(v)) * 0.5;
        return std::fabs(v) <= kHyperbolicLimit;
    case AS_SINH:
        result = (std::exp(v) - std::exp(-v)) * 0.5;
        return std::fabs(v) <= kHyperbolicLimit;
    case AS_TANH:
        result = std::fabs(v) <= kHyperbolicLimit
                     ? (std::exp(v) - std::exp(-v)) / (std::exp(v) + std::exp(-v))
                     : kOutsideDomain;
        return true;
    case AS_SEC: {
        const double c = std::cos(v * factor);
        result = 1.0 / c;
        return c != 0.0;
    }
    case AS_COSEC: {
        const double s = std::sin(v * factor);
        result = 1.0 / s;
        return s != 0.0;
    }
    case AS_COT: {
        const double s = std::sin(v * factor);
        result = std::cos(v * factor) / s;
        return s != 0.0;
    }
    case AS_NORMAL:
        result = std::exp(-0.5 * v * v) / std::sqrt(kTwoPi);
        return true;
    default: // AS_SGN
        result = v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0);
        return true;
    }
}

// The steps' own codes, beyond every token code; a function step has the function's code.
enum : int {
    kAdd = 100,
    kSubtract,
    kMultiply,
    kDivide,
    kSquare,
    kCube,
    kFourthPower,
    kMultiplyAdd,      // (left * right) + added: a product and its sum, rounded apart
    kMultiplySubtract, // (left * right) - added
    // Steps that call functions.
    kPower,
    kWholePower, // right holds the exponent
};

// The arithmetic steps' value from their left operand and the slots; false for a zero
// divisor. Every program reaches these the same way, so that values agree to the last bit.
template <int Op>
inline bool Arithmetic(double left, const double *slots, int right, int added, double &value)
{
    if constexpr (Op == kAdd) {
        value = left + slots[right];
    } else if constexpr (Op == kSubtract) {
        value = left - slots[right];
    } else if constexpr (Op == kMultiply) {
        value = left * slots[right];
    } else if constexpr (Op == kDivide) {
        if (slots[right] == 0.0)
            return false;
        value = left / slots[right];
    } else if constexpr (Op == kSquare) {
        value = std::fabs(left) * std::fabs(left);
    } else if constexpr (Op == kCube) {
        value = WholePower(left, 3);
    } else if constexpr (Op == kFourthPower) {
        value = WholePower(left, 4);
    } else if constexpr (Op == kMultiplyAdd) {
        value = left * slots[right];
        value = value + slots[added];
    } else {
        static_assert(Op == kMultiplySubtract);
        value = left * slots[right];
        value = value - slots[added];
    }
    return true;
}

// The steps that call functions: powers, and the functions of a function step; false when
// undefined.
inline bool FunctionStep(int op, double left, const double *slots, int right, double factor,
                         double &value)
{
    switch (op) {
    case kPower:
        value = Power(left, slots[right]);
        return true;
    case kWholePower:
        value = WholePower(left, right);
        return true;
    default:
        return ApplyUnary(op, left, factor, value);
    }
}

// The exponents that have steps of their own.
int WholePowerOp(int n)
{
    return n == 2 ? kSquare : n == 3 ? kCube : n == 4 ? kFourthPower : kWholePower;
}

int BinaryOp(int code)
{
    switch (code) {
    case AS_ADD:
        return kAdd;
    case AS_SUBTRACT:
        return kSubtract;
    case AS_MULTIPLY:
        return kMultiply;
    case AS_DIVIDE:
        return kDivide;
    default:
        return kPower;
    }
}

uint64_t NextStamp()
{
    static std::atomic<uint64_t> last{0};
    return ++last;
}

// Slots as the builder numbers them before the numbers and the stack get their places.
constexpr int kNumberSlots = 1 << 28;
constexpr int kStackSlots = 2 << 28;

} // namespace

// Follows the values the program leaves on the stack. A number, variable or constant stays
// where it is until a step reads it; only results take places on the stack, which the steps
// address directly.
class KZEvaluationProgram::Builder
{
public:
    explicit Builder(KZEvaluationProgram &program) : m_program(program) {}

    void Number(double value) { m_values.push_back({-1, true, value}); }
    void Slot(int slot) { m_values.push_back({slot, false, 0.0}); }

    void Binary(int code)
    {
        const Value a = Pop();
        const Value b = Pop();
        const bool whole = code == AS_POWER && a.literal && a.number >= 1.0 &&
                           a.number <= kLargestMultipliedPower && IsWhole(a.number);
        double folded;
        if (whole && b.literal)
            return Number(WholePower(b.number, static_cast<int>(a.number)));
        if (a.literal && b.literal && ApplyBinary(code, b.number, a.number, folded))
            return Number(folded);
        const int left = SlotOf(b);
        const int right = whole ? static_cast<int>(a.number) : SlotOf(a);
        const int destination = NewStackSlot();
        if (whole && WholePowerOp(right) != kWholePower)
            Emit(WholePowerOp(right), destination, left, left);
        else if (!FuseWithProduct(code, destination, left, right))
            Emit(whole ? kWholePower : BinaryOp(code), destination, left, right);
        Slot(destination);
    }

    void Unary(int code)
    {
        const Value v = Pop();
        double folded;
        if (ReadsAngles(code))
            m_program.m_usesAngles = true;
        else if (v.literal && ApplyUnary(code, v.number, 1.0, folded))
            return Number(folded);
        const int operand = SlotOf(v);
        const int destination = NewStackSlot();
        Emit(code, destination, operand, operand);
        Slot(destination);
    }

    // The top value is the result; the builder's slot numbers become places in the slots.
    void Finish()
    {
        const Value top = Pop();
        m_program.m_result = Place(SlotOf(top));
        m_program.m_resultIsLast =
            !m_program.m_steps.empty() && top.slot == m_program.m_steps.back().destination;
        for (Step &step : m_program.m_steps) {
            step.destination = Place(step.destination);
            step.left = Place(step.left);
            if (step.op != kWholePower)
                step.right = Place(step.right);
            step.added = Place(step.added);
        }
        const int numbersStart = kFixedSlots;
        const int stackStart = numbersStart + static_cast<int>(m_numbers.size());
        m_program.m_slots.assign(static_cast<size_t>(stackStart + m_most), 0.0);
        for (size_t i = 0; i < m_numbers.size(); ++i)
            m_program.m_slots[static_cast<size_t>(numbersStart) + i] = m_numbers[i];
    }

private:
    struct Value
    {
        int slot; // -1 for a number not yet given a slot
        bool literal;
        double number;
    };

    // Missing operands read as 0.
    Value Pop()
    {
        if (m_values.empty())
            return {-1, true, 0.0};
        const Value v = m_values.back();
        m_values.pop_back();
        if (v.slot >= kStackSlots)
            --m_depth;
        return v;
    }

    int SlotOf(const Value &v)
    {
        if (v.slot >= 0)
            return v.slot;
        m_numbers.push_back(v.number);
        return kNumberSlots + static_cast<int>(m_numbers.size()) - 1;
    }

    // A step's result goes on the stack, in the place of its operands when they were there:
    // they were its top.
    int NewStackSlot()
    {
        m_most = std::max(m_most, m_depth + 1);
        return kStackSlots + m_depth++;
    }

    int Place(int slot) const
    {
        if (slot >= kStackSlots)
            return kFixedSlots + static_cast<int>(m_numbers.size()) + slot - kStackSlots;
        if (slot >= kNumberSlots)
            return kFixedSlots + slot - kNumberSlots;
        return slot;
    }

    void Emit(int op, int destination, int left, int right)
    {
        m_program.m_steps.push_back({op, destination, left, right, 0});
    }

    // A sum or difference taking the product just made (a x + b) becomes one step with it.
    bool FuseWithProduct(int code, int destination, int left, int right)
    {
        std::vector<Step> &steps = m_program.m_steps;
        if (steps.empty() || steps.back().op != kMultiply ||
            steps.back().destination != destination)
            return false;
        Step &product = steps.back();
        if (code == AS_ADD && left == destination) {
            product.op = kMultiplyAdd;
            product.added = right;
        } else if (code == AS_ADD && right == destination) {
            product.op = kMultiplyAdd; // sums are the same either way round
            product.added = left;
        } else if (code == AS_SUBTRACT && left == destination) {
            product.op = kMultiplySubtract;
            product.added = right;
        } else {
            return false;
        }
        return true;
    }

    KZEvaluationProgram &m_program;
    std::vector<Value> m_values;
    std::vector<double> m_numbers;
    int m_depth = 0; // stack places in use
    int m_most = 0;
};

void KZEvaluationProgram::Build(const ASExecArray &program,
                                const KZFunctionConstantRanges &constants)
{
    m_steps.clear();
    m_constants.clear();
    m_usesAngles = false;
    Builder builder(*this);
    bool used[KZFunctionConstantRanges::kCount] = {};
    for (const ASExec &token : program) {
        const int code = token.opcode;
        if (code == AS_END)
            break;
        switch (code) {
        case AS_NUMBER:
            builder.Number(token.number);
            break;
        case AS_PI:
            builder.Number(kPi);
            break;
        case AS_E:
            builder.Number(kE);
            break;
        case AS_A:
        case AS_B:
        case AS_C:
        case AS_D:
        case AS_M: {
            const int index = code - AS_A;
            if (!used[index])
                m_constants.push_back(
                    {kConstantSlot + index, &constants.ranges[static_cast<size_t>(index)].value});
            used[index] = true;
            builder.Slot(kConstantSlot + index);
            break;
        }
        case AS_X:
        case AS_T:
        case AS_THETA:
            builder.Slot(kXSlot);
            break;
        case AS_Y:
            builder.Slot(kSecondSlot);
            break;
        case AS_MULTIPLY:
        case AS_DIVIDE:
        case AS_ADD:
        case AS_SUBTRACT:
        case AS_POWER:
            builder.Binary(code);
            break;
        default:
            // Brackets, relations, separators, marks, r, f: nothing to compute.
            if (IsUnaryCode(code))
                builder.Unary(code);
            break;
        }
    }
    builder.Finish();
    m_callsFunctions = std::any_of(m_steps.begin(), m_steps.end(), [](const Step &step) {
        return step.op < kAdd || step.op >= kPower;
    });
}

inline void KZEvaluationProgram::Load(double x, double second)
{
    double *const slots = m_slots.data();
    slots[kXSlot] = x;
    slots[kSecondSlot] = second;
    for (const ConstantSource &constant : m_constants)
        slots[constant.slot] = *constant.value;
}

double KZEvaluationProgram::RebuildAndRun(const ASExecArray &program,
                                          const KZFunctionConstantRanges &constants,
                                          const KZFunctionPlane *plane, double x, double second)
{
    Build(program, constants);
    m_run = Runner();
    m_stamp = NextStamp();
    program.SetEvaluationStamp(m_stamp);
    return m_run(*this, plane, x, second);
}

KZEvaluationProgram::RunFunction KZEvaluationProgram::Runner() const
{
    if (m_callsFunctions)
        return &Run<true>;
    if (m_steps.size() != 1 || !m_resultIsLast)
        return &Run<false>;
    switch (m_steps.front().op) {
    case kAdd:
        return &RunOneStep<kAdd>;
    case kSubtract:
        return &RunOneStep<kSubtract>;
    case kMultiply:
        return &RunOneStep<kMultiply>;
    case kDivide:
        return &RunOneStep<kDivide>;
    case kSquare:
        return &RunOneStep<kSquare>;
    case kCube:
        return &RunOneStep<kCube>;
    case kFourthPower:
        return &RunOneStep<kFourthPower>;
    case kMultiplyAdd:
        return &RunOneStep<kMultiplyAdd>;
    case kMultiplySubtract:
        return &RunOneStep<kMultiplySubtract>;
    default:
        return &Run<false>;
    }
}

template <int Op>
double KZEvaluationProgram::RunOneStep(KZEvaluationProgram &self, const KZFunctionPlane *, double x,
                                       double second)
{
    self.Load(x, second);
    const Step &step = self.m_steps.front();
    const double *const slots = self.m_slots.data();
    double value;
    if (!Arithmetic<Op>(slots[step.left], slots, step.right, step.added, value))
        return kUndefinedValue;
    return value;
}

template <bool CallsFunctions>
double KZEvaluationProgram::Run(KZEvaluationProgram &self, const KZFunctionPlane *plane, double x,
                                double second)
{
    double factor = 1.0;
    if constexpr (CallsFunctions) {
        if (self.m_usesAngles && plane)
            factor = 1.0 / plane->GetAngleFactor();
    }
    self.Load(x, second);
    double *const slots = self.m_slots.data();
    // The last result stays at hand: it is mostly the value.
    double value = 0.0;
    for (const Step &step : self.m_steps) {
        const double left = slots[step.left];
        bool defined = true;
        switch (step.op) {
        case kAdd:
            Arithmetic<kAdd>(left, slots, step.right, step.added, value);
            break;
        case kSubtract:
            Arithmetic<kSubtract>(left, slots, step.right, step.added, value);
            break;
        case kMultiply:
            Arithmetic<kMultiply>(left, slots, step.right, step.added, value);
            break;
        case kDivide:
            defined = Arithmetic<kDivide>(left, slots, step.right, step.added, value);
            break;
        case kSquare:
            Arithmetic<kSquare>(left, slots, step.right, step.added, value);
            break;
        case kCube:
            Arithmetic<kCube>(left, slots, step.right, step.added, value);
            break;
        case kFourthPower:
            Arithmetic<kFourthPower>(left, slots, step.right, step.added, value);
            break;
        case kMultiplyAdd:
            Arithmetic<kMultiplyAdd>(left, slots, step.right, step.added, value);
            break;
        case kMultiplySubtract:
            Arithmetic<kMultiplySubtract>(left, slots, step.right, step.added, value);
            break;
        default:
            if constexpr (CallsFunctions)
                defined = FunctionStep(step.op, left, slots, step.right, factor, value);
            break;
        }
        if (!defined)
            return kUndefinedValue;
        slots[step.destination] = value;
    }
    return self.m_resultIsLast ? value : slots[self.m_result];
}
