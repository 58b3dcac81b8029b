#include "platform/KZText.h"

namespace KZText {

namespace {

// The Windows-1252 characters of 0x80-0x9F; 0 where the code page leaves the code unassigned,
// so those codes stay as they are.
// clang-format off
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 0x98
};
// clang-format on

} // namespace

QChar ToDisplay(QChar stored)
{
    const char16_t code = stored.unicode();
    if (code >= 0x80 && code <= 0x9F && kWindows1252[code - 0x80] != 0)
        return QChar(kWindows1252[code - 0x80]);
    return stored;
}

QChar FromTyped(QChar typed)
{
    const char16_t code = typed.unicode();
    if (code < 0x100)
        return typed;
    for (int i = 0; i < 32; ++i) {
        if (kWindows1252[i] == code)
            return QChar(char16_t(0x80 + i));
    }
    return typed;
}

QString ToDisplay(const QString &stored)
{
    // Most texts have no character to map: they share the stored text's data.
    QString result = stored;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar shown = ToDisplay(result.at(i));
        if (shown != result.at(i))
            result[i] = shown;
    }
    return result;
}

QString FromTyped(const QString &typed)
{
    QString result = typed;
    for (QChar &c : result)
        c = FromTyped(c);
    return result;
}

} // namespace KZText
