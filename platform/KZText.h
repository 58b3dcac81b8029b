#pragma once

#include <QString>

// Stored text keeps the 8-bit codes of the Windows faces as QChar values (Latin-1 mapping), so
// 0x80-0x9F hold the Windows-1252 characters there (the en dash is 0x96). These convert at
// the edge between stored text and what widgets show and users type.
namespace KZText {

// 0x80-0x9F become their Windows-1252 characters; all else stays.
QString ToDisplay(const QString &stored);
// Characters that Windows-1252 places at 0x80-0x9F become those codes; all else stays.
QString FromTyped(const QString &typed);

QChar ToDisplay(QChar stored);
QChar FromTyped(QChar typed);

} // namespace KZText
