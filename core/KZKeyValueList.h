#pragma once

#include <QString>

// Option lists kept inside text fields: "key1:value1;key2:value2;". Empty entries and empty
// tokens are skipped when reading; keys are case-sensitive.

// The most entries SetKeyValue makes a list grow to.
inline constexpr int kMaxKeyValueEntries = 100;

// The value of the first entry with the key; empty when none. The search stops at an entry
// with an empty key.
QString GetKeyValue(const QString &list, const QString &key);
// ParseNumber of GetKeyValue; a missing key reads as 1.
double GetKeyNumber(const QString &list, const QString &key);

// Sets every entry with the key, or appends one when there is none and the list has room,
// and rewrites the list with each entry followed by ";".
void SetKeyValue(QString &list, const QString &key, const QString &value);
// SetKeyValue with FormatNumber (default record, -1 decimals).
void SetKeyNumber(QString &list, const QString &key, double value);
