/*
 * Typesets a maths text into an equation, then reads that equation back as linear function text.
 * The option set is shared by the whole process and built on demand, while each thread keeps an
 * equation of its own. A generation number links the two: a reset raises it, and a thread that
 * finds its equation built under another number replaces it at its next call.
 */
#include "algebra/KZFunctionText.h"

#include "typeset/KZSEquation.h"
#include "typeset/KZSFunctionText.h"
#include "typeset/KZSOptions.h"

#include <memory>

namespace {

constexpr int kFunctionTextPreset = 3;

struct OptionsSlot
{
    std::unique_ptr<KZSOptions> options;
    int generation = 0;
};

OptionsSlot &Options()
{
    static OptionsSlot slot;
    return slot;
}

// One equation per thread parses every function text, so its keyword tables are built once
// per option set rather than once per text.
struct ParserSlot
{
    std::unique_ptr<KZSEquation> equation;
    int generation = -1;
};

KZSEquation &Parser()
{
    thread_local ParserSlot slot;
    const int generation = FunctionTextOptionsGeneration();
    if (!slot.equation || slot.generation != generation) {
        slot.equation = std::make_unique<KZSEquation>();
        slot.generation = generation;
    }
    return *slot.equation;
}

} // namespace

const KZSOptions &FunctionTextOptions()
{
    OptionsSlot &slot = Options();
    if (!slot.options)
        slot.options = std::make_unique<KZSOptions>(kFunctionTextPreset);
    return *slot.options;
}

int FunctionTextOptionsGeneration()
{
    return Options().generation;
}

void ResetFunctionTextOptionsForTesting()
{
    // Destroys the option set, so a reference obtained earlier from FunctionTextOptions() dangles
    // and must be fetched again.
    OptionsSlot &slot = Options();
    slot.options.reset();
    ++slot.generation;
}

QString FunctionTextOf(const QString &mathsText, bool expandMinus)
{
    const KZSOptions &options = FunctionTextOptions();
    KZSEquation &equation = Parser();
    equation.SetText(mathsText, options);
    return EquationFunctionText(equation.Root(), expandMinus);
}
