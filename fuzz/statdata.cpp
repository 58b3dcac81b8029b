// Reads any bytes as a statistics data set: the options record with its axes and pictures,
// then the 27 column records. A refusal is fine; a crash, a hang or a leak is not. A data set
// that reads is written again, read back and written once more; the two writes must be the
// same bytes.
#include "fuzz/FuzzSupport.h"
#include "platform/KZArchive.h"
#include "stats/data/KZStatData.h"
#include "stats/data/StatDataRegistration.h"

#include <QBuffer>

#include <cstdlib>
#include <memory>

namespace {

// Reads bytes into a new data set and writes it into rewritten; false when they do not read.
// The pictures the archive made belong to no one else here.
bool ReadAndRewrite(const QByteArray &bytes, QByteArray &rewritten)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    KZArchive ar(&in, KZArchive::Load);
    auto data = std::make_unique<KZStatData>();
    bool ok = true;
    try {
        data->Serialize(ar);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        KZArchive writer(&out, KZArchive::Store);
        data->Serialize(writer);
        rewritten = out.data();
    } catch (const KZArchiveException &) {
        ok = false;
    }
    for (KZObject *object : ar.LoadedObjects())
        delete object;
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartOffscreenApplication("fuzz_statdata");
    RegisterGeometryAndBelowClasses();
    RegisterStatDataClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray first;
    if (!ReadAndRewrite(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), first))
        return 0;
    QByteArray second;
    if (!ReadAndRewrite(first, second) || second != first)
        std::abort();
    return 0;
}
