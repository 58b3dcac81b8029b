#pragma once

#include "platform/KZArchive.h"

#include <cstdint>

// Fields that a record holds in a type of another width than the one it stores: an int
// stored as 32 or 16 bits, a flag stored as one byte.
namespace kzarchive {

inline void Exchange(KZArchive &ar, int &value)
{
    if (ar.IsStoring()) {
        ar << int32_t(value);
        return;
    }
    int32_t stored = 0;
    ar >> stored;
    value = stored;
}

inline void Exchange(KZArchive &ar, bool &value)
{
    if (ar.IsStoring()) {
        ar << uint8_t(value ? 1 : 0);
        return;
    }
    uint8_t stored = 0;
    ar >> stored;
    value = stored != 0;
}

inline void ExchangeWord(KZArchive &ar, int &value)
{
    if (ar.IsStoring()) {
        ar << uint16_t(value);
        return;
    }
    uint16_t stored = 0;
    ar >> stored;
    value = stored;
}

} // namespace kzarchive
