#include "algebra/KZFunctionText.h"

#include "typeset/KZSEquation.h"
#include "typeset/KZSFunctionText.h"
#include "typeset/KZSOptions.h"

#include <memory>

namespace {

constexpr int kFunctionTextPreset = 3;

std::unique_ptr<KZSOptions> &OptionsSlot()
{
    static std::unique_ptr<KZSOptions> options;
    return options;
}

} // namespace

const KZSOptions &FunctionTextOptions()
{
    std::unique_ptr<KZSOptions> &options = OptionsSlot();
    if (!options)
        options = std::make_unique<KZSOptions>(kFunctionTextPreset);
    return *options;
}

void ResetFunctionTextOptionsForTesting()
{
    OptionsSlot().reset();
}

QString FunctionTextOf(const QString &mathsText, bool expandMinus)
{
    KZSEquation equation;
    equation.SetText(mathsText, FunctionTextOptions());
    return EquationFunctionText(equation.Root(), expandMinus);
}
