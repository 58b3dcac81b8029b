#include "figures/geometry/KZEditDataTriangle.h"

#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"

#include <array>

KZ_IMPLEMENT_SERIAL(KZEditDataTriangle, KZEditData, 1)

namespace {

// The previous generation's solver record after its version word: five given values, four
// bytes, sixteen values, the flag byte and three vertices.
constexpr int kPreviousSolverBytes = 5 * 8 + 4 + 16 * 8 + 1 + 3 * 16;

} // namespace

void KZEditDataTriangle::CopyFrom(const KZEditData &source)
{
    CopyCommon(source);
    if (const auto *triangle = dynamic_cast<const KZEditDataTriangle *>(&source))
        solver.CopyValues(triangle->solver);
}

void KZEditDataTriangle::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    if (ar.IsStoring() || ModelSettings().fileGeneration != kzPreviousFileGeneration)
        return;
    uint16_t version = 0;
    ar >> version;
    if (version < 1)
        return;
    std::array<char, kPreviousSolverBytes> dropped;
    ar.Read(dropped.data(), kPreviousSolverBytes);
}
