/*
 * Each method loads the first text into a temporary display, lets the global function of the same
 * name change it in place, and returns the display's text.
 */
#include "typeset/KZSMathStrArithmetic.h"

#include "typeset/KZMathStrDisplay.h"

QString KZSMathStrArithmetic::AddMathStr(const QString &first, const QString &second) const
{
    KZMathStrDisplay display;
    display.SetText(first);
    ::AddMathStr(display, second);
    return display.text;
}

QString KZSMathStrArithmetic::MultiplyMathStr(const QString &text, int factor) const
{
    KZMathStrDisplay display;
    display.SetText(text);
    ::MultiplyMathStr(display, factor);
    return display.text;
}
