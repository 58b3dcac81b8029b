#pragma once

#include "core/KZLogBrush.h"
#include "core/KZLogFont.h"
#include "core/KZLogPen.h"

#include <QString>

// The texts in which preference values stand in the ini file. Always C-locale, whatever the
// process locale; reading never fails (missing numbers read as 0).
namespace KZPreferenceText {

// Six decimals, as "%f" writes them.
QString FromDouble(double value);

// red,green,blue,style,kind,width
QString FromPen(const KZLogPen &pen);
KZLogPen ToPen(const QString &text);

// red,green,blue,style,kind,hatch
QString FromBrush(const KZLogBrush &brush);
KZLogBrush ToBrush(const QString &text);

// The 13 logical-font numbers, colour, size, then the face name (which may hold commas).
QString FromFont(const KZLogFont &font);
KZLogFont ToFont(const QString &text);

} // namespace KZPreferenceText
