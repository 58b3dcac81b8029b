#include "AlgebraTestSupport.h"

#include "algebra/KZFunctionText.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSFunctionText.h"
#include "typeset/KZSOptions.h"

#include <gtest/gtest.h>

using algebratest::ScopedLocale;

namespace {

QString FreshFunctionText(const QString &text, bool expandMinus)
{
    KZSEquation equation;
    equation.SetText(text, FunctionTextOptions());
    return EquationFunctionText(equation.Root(), expandMinus);
}

// Function texts share one parser: each must read as it does alone, whatever came before it,
// the same text again included.
TEST(KZFunctionText, EachTextReadsAsItDoesAlone)
{
    const ScopedLocale locale;
    const char *const texts[] = {
        "y=x^2",         "y=x^2",        "y=-x^2",      "y=sqrt(x)/(x-1)", "",
        "y=|x|+pi",      "r=2theta",     "y=+-x",       "[0, 5)",          "y=\"a\"x",
        "y=sin(x)^-2",   "y<x/2+a",      "y=2x+1",      "x>1.5",           "y=x^2",
        "y=e^(-x^2/2)",  "y=ln(x),x>0",  "  ",          "y=arcsin(x)",     "y=(x)(x)",
    };
    for (bool expandMinus : {false, true}) {
        for (const char *text : texts) {
            const QString t = QString::fromUtf8(text);
            EXPECT_EQ(FunctionTextOf(t, expandMinus), FreshFunctionText(t, expandMinus))
                << text << (expandMinus ? " (minus expanded)" : "");
        }
    }
}

// A new option set, as after a change of locale, is read by a parser of its own, the text
// last read included.
TEST(KZFunctionText, NewOptionsReadTheLastTextAgain)
{
    const QString text = QStringLiteral("(1,5; 2)");
    {
        const ScopedLocale point(QLatin1Char('.'));
        EXPECT_EQ(FunctionTextOf(text, true), FreshFunctionText(text, true));
    }
    const ScopedLocale comma(QLatin1Char(','));
    EXPECT_EQ(FunctionTextOf(text, true), FreshFunctionText(text, true));
}

} // namespace
