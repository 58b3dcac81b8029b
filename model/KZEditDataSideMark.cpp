#include "model/KZEditDataSideMark.h"

#include "platform/KZArchive.h"

void KZEditDataSideMark::Serialize(KZArchive &ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(kind) << int32_t(size) << uint8_t(reverse ? 1 : 0);
        return;
    }
    int32_t storedKind = 0;
    int32_t storedSize = 0;
    uint8_t storedReverse = 0;
    ar >> storedKind >> storedSize >> storedReverse;
    kind = storedKind;
    size = storedSize;
    reverse = storedReverse != 0;
}
