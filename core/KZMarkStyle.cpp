/*
 * Both functions alter a copy, so the painter's own records stay unchanged.
 */
#include "core/KZMarkStyle.h"

KZLogPen MarkPen(const KZLogPen &pen)
{
    KZLogPen mark;
    mark.Copy(pen);
    mark.style = kSolidPenStyle;
    return mark;
}

KZLogBrush MarkBrush(const KZLogBrush &brush)
{
    KZLogBrush mark;
    mark.Copy(brush);
    // The kind decides which solid constant fits, as BS_SOLID and KZFS_SOLID belong to different
    // code sets.
    if (mark.kind == KZBK_RAW)
        mark.style = BS_SOLID;
    else if (mark.kind == KZBK_CODE && mark.style == KZFS_NONE)
        mark.style = KZFS_SOLID;
    return mark;
}
