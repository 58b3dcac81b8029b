/*
 * Writes and reads a position as two doubles and a 32-bit part index, in that order.
 */
#include "model/KZParameter.h"

#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZParameter, KZObject, 1)

void KZParameter::Serialize(KZArchive &ar)
{
    if (ar.IsStoring()) {
        ar << t << second << static_cast<int32_t>(part);
    } else {
        int32_t index = 0;
        ar >> t >> second >> index;
        part = index;
    }
}
