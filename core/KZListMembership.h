#pragma once

#include <QChar>

// Membership tests on the zero-terminated lists of the option and style tables; the
// terminator itself is never found.
bool CharInSet(QChar c, const char *list);
bool DoubleInList(double value, const double *list);
bool IntInList(int value, const int *list);
