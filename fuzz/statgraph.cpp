// Reads any bytes as a statistics graph figure's record and, when it reads, draws it as every
// graph type 0 to 16 into a small image. A refusal is fine; a crash, a hang, a leak or
// undefined behaviour is not.
#include "fuzz/FuzzSupport.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "stats/data/StatDataRegistration.h"
#include "stats/graphs/KZFigStat.h"
#include "stats/graphs/StatGraphRegistration.h"

#include <QBuffer>
#include <QImage>

#include <memory>

namespace {

void DrawEveryType(KZFigStat &figure)
{
    QImage image(160, 120, QImage::Format_RGB32);
    for (int type = 0; type <= 16; ++type) {
        image.fill(Qt::white);
        KZDC dc(&image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(0, 12000);
        dc.SetWindowExt(16000, -12000);
        dc.SetViewportExt(160, 120);
        figure.Data().Options().GraphType = type;
        figure.DrawFigure(dc, kzOutputImage);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartOffscreenApplication("fuzz_statgraph");
    RegisterGeometryAndBelowClasses();
    RegisterStatDataClasses();
    RegisterStatGraphClasses();
    RegisterStatGraphKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer in;
    in.setData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    in.open(QIODevice::ReadOnly);
    KZArchive ar(&in, KZArchive::Load);
    auto figure = std::make_unique<KZFigStat>();
    bool read = true;
    try {
        figure->Serialize(ar);
    } catch (const KZArchiveException &) {
        read = false;
    }
    if (read) {
        figure->Recalculate();
        DrawEveryType(*figure);
    }
    // The pictures the archive made belong to no one else here.
    for (KZObject *object : ar.LoadedObjects())
        delete object;
    return 0;
}
