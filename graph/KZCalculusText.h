#pragma once

#include <QString>

// The one number format of the calculus texts: fixed decimals (six unless named), trailing
// zeros and a trailing point cut, "-0" as "0", the user's decimal separator.
QString CalculusNumber(double value, int decimals = 6);

// Whether a typed bound or position names one of the graph constants a, b, c, d or m.
bool NamesAnyConstant(const QString &text);
