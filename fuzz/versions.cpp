// Reads any bytes as a downloaded versions list. Every record it gives must hold what a
// record may hold: the tag, ids and versions in range, six or seven non-empty fields.
#include "app/KZVersionRecord.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArray data(reinterpret_cast<const char *>(bytes), static_cast<qsizetype>(size));
    for (const KZVersionRecord &record : KZVersionRecord::ParseList(data)) {
        const bool inRange = record.tag == QLatin1String("VER") && record.productId >= 0 &&
                             record.productId <= 65535 && record.major >= 0 &&
                             record.major <= 65535 && record.minor >= 0 && record.minor <= 65535;
        if (!inRange || record.name.isEmpty() || record.downloadAddress.isEmpty() ||
            record.name.contains(QLatin1Char(';')))
            std::abort();
    }
    return 0;
}
