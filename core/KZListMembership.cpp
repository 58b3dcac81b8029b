/*
 * Linear scans that stop at the first zero element, so each list must be non-null and end in one.
 */
#include "core/KZListMembership.h"

bool CharInSet(QChar c, const char *list)
{
    for (; *list; ++list) {
        // The cast keeps bytes above 127 positive where char is signed, so 0xE9 matches U+00E9.
        if (c.unicode() == static_cast<unsigned char>(*list))
            return true;
    }
    return false;
}

bool DoubleInList(double value, const double *list)
{
    for (; *list != 0.0; ++list) {
        if (*list == value)
            return true;
    }
    return false;
}

bool IntInList(int value, const int *list)
{
    for (; *list != 0; ++list) {
        if (*list == value)
            return true;
    }
    return false;
}
