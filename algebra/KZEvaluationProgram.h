#pragma once

#include "algebra/ASExecArray.h"

#include <cstdint>
#include <vector>

class KZFunctionConstantRanges;
class KZFunctionPlane;

// A postfix program made ready to be evaluated at many points: each step reads its operands
// where they are (variables, constants, numbers, earlier results) and writes its result to a
// place of the stack, and operations on numbers alone are done once here with the run's own
// arithmetic, so that every value is the stack evaluator's to the last bit. One run at a
// time: not re-entrant.
class KZEvaluationProgram
{
public:
    KZEvaluationProgram() = default;
    KZEvaluationProgram(const KZEvaluationProgram &) = delete;
    KZEvaluationProgram &operator=(const KZEvaluationProgram &) = delete;

    // The program's value at x and second, or kUndefinedValue after an undefined operation,
    // with angles in the plane's unit (radians without a plane). The program is compiled again
    // when it has changed since the last call. The constants' current values are read at each
    // call, so the ranges must outlive this.
    double ValueAt(const ASExecArray &program, const KZFunctionConstantRanges &constants,
                   const KZFunctionPlane *plane, double x, double second)
    {
        if (m_stamp == 0 || program.EvaluationStamp() != m_stamp) [[unlikely]]
            return RebuildAndRun(program, constants, plane, x, second);
        return m_run(*this, plane, x, second);
    }

private:
    // The slots every step reads and writes: the variables, the constants, the numbers of the
    // program, then the stack.
    static constexpr int kXSlot = 0;
    static constexpr int kSecondSlot = 1;
    static constexpr int kConstantSlot = 2; // a, b, c, d, m
    static constexpr int kFixedSlots = 7;

    struct Step
    {
        int op;
        int destination;
        int left;
        int right; // the exponent of a whole power
        int added; // of a product and sum
    };
    struct ConstantSource
    {
        int slot;
        const double *value;
    };
    class Builder;

    // Reads the program up to its first end token.
    void Build(const ASExecArray &program, const KZFunctionConstantRanges &constants);
    // ValueAt after a change of the program: out of the way of the calls that find it built.
    [[gnu::noinline]] double RebuildAndRun(const ASExecArray &program,
                                           const KZFunctionConstantRanges &constants,
                                           const KZFunctionPlane *plane, double x, double second);
    // How the built program runs: the steps at x and second, angles in the plane's unit.
    using RunFunction = double (*)(KZEvaluationProgram &, const KZFunctionPlane *, double x,
                                   double second);
    // Programs of arithmetic alone run without the function steps, as code that calls nothing.
    template <bool CallsFunctions>
    static double Run(KZEvaluationProgram &self, const KZFunctionPlane *plane, double x,
                      double second);
    // A program of one arithmetic step (x^2, 2x + 1) runs as that step alone.
    template <int Op>
    static double RunOneStep(KZEvaluationProgram &self, const KZFunctionPlane *plane, double x,
                             double second);
    // Fills the slots the steps read that change between calls.
    [[gnu::always_inline]] void Load(double x, double second);
    RunFunction Runner() const;

    uint64_t m_stamp = 0; // the program's stamp when it was built
    RunFunction m_run = nullptr;
    std::vector<Step> m_steps;
    std::vector<ConstantSource> m_constants; // those the program reads
    int m_result = 0;
    bool m_resultIsLast = false; // the last step writes the result
    bool m_usesAngles = false;
    bool m_callsFunctions = false;
    std::vector<double> m_slots;
};
