#pragma once

#include <QString>

// The string-table entry; empty when there is none.
QString LoadResString(int id);

// Whether the text holds no upper-case letter.
bool IsLowerCase(const QString &text);
