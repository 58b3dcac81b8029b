#include "model/KZEditDataSideMark.h"

#include "platform/KZArchive.h"

#include <algorithm>

namespace {

// Twice the edge mark dialog's largest size, as it stores it.
constexpr int32_t kLargestStoredSize = 40;

} // namespace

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
    // Drawn size grows with it, and a mark's box is its size either side of the edge.
    size = std::clamp(storedSize, int32_t(0), kLargestStoredSize);
    reverse = storedReverse != 0;
}
