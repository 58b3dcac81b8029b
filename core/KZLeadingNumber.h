#pragma once

#include <QStringView>

// The leading number of a stored text, read the way the preference and ini texts were always
// read: leading blanks skipped, an optional sign, then as many characters as fit; the rest of
// the text is ignored. Always C-locale, whatever the process locale.

// Digits after an optional sign; no digits give 0, values past the int range saturate.
int LeadingInt(QStringView text);

// A decimal number: digits with an optional "." and fraction, then an optional exponent.
// No number gives 0.0. Infinities, NaN and hexadecimal forms are not numbers here, and a
// number past the double range reads as no number.
double LeadingDouble(QStringView text);
