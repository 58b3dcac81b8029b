#include "typeset/KZSMathStrArithmetic.h"

#include "typeset/KZMathStrDisplay.h"

QString KZSMathStrArithmetic::AddMathStr(const QString &first, const QString &second) const
{
    KZMathStrDisplay display;
    display.SetText(first);
    ::AddMathStr(display, second);
    return display.text;
}
