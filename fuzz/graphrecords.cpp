// Reads any bytes as a function graph's data record, in the current file generation or, when
// the first byte is odd, the previous one. A record that reads must store and read back, and
// a graph engine holding it must lay out, recalculate, draw and build tips. A refusal to read is fine; a
// crash, a hang, a leak or undefined behaviour is not.
#include "algebra/AlgebraRegistration.h"
#include "axes/KZPlane2.h"
#include "fuzz/FuzzSupport.h"
#include "graph/GraphRegistration.h"
#include "graph/KZGraph3.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"

#include <QImage>

#include <cstdlib>
#include <memory>

namespace {

// Calculating a thousand integrals of a thousand steps each would only slow the search.
constexpr int kMaxCalculated = 20;

// The figure's calling order on an engine holding the record, then its drawing, a tip at
// a few points and the anchors of stored tips.
void CalculateAndDraw(const KZGraphData3 &graph)
{
    QImage image(150, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    KZDC dc(&image);
    MapImageUpright(dc, image, 100);
    auto engine = std::make_unique<KZGraph3>();
    engine->Data.CopyFrom(graph);
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i)
        engine->Data.Functions[size_t(i)].data.plane = &engine->Plane;
    engine->Data.RecalcPending = 2;
    engine->RecompileFunctions();
    engine->SetPixelRect(0, 10000, 15000, 0);
    engine->LayoutPlane(&dc);
    engine->Recalculate(nullptr);
    engine->Draw(dc, 0);
    KZGraphTip tip;
    for (const QPoint p : {QPoint(7500, 5000), QPoint(2000, 8000), QPoint(14000, 1000)})
        engine->BuildTip(tip, p.x(), p.y());
    for (int item : {-1, 0, 9, 100, -200, -300})
        engine->GetTipAnchor(item, 3.5);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartOffscreenApplication("fuzz_graphrecords");
    RegisterCoreClasses();
    RegisterAlgebraClasses();
    RegisterAlgebraStrings();
    RegisterGraphClasses();
    RegisterGraphStrings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    auto graph = std::make_unique<KZGraphData3>();
    graph->ReadOldFormat = (data[0] & 1) != 0;
    try {
        KZArchive ar(QByteArrayView{bytes});
        graph->Serialize(ar);
    } catch (const KZArchiveException &) {
        return 0;
    }
    KZArchive out;
    graph->Serialize(out);
    const QByteArray stored = out.TakeBytes();
    try {
        KZGraphData3 again;
        KZArchive in(QByteArrayView{stored});
        again.Serialize(in);
        if (in.BytesRemaining() != 0)
            std::abort();
    } catch (const KZArchiveException &) {
        std::abort(); // what was written must read back
    }
    if (graph->Integrals.GetCount() + graph->Derivatives.GetCount() <= kMaxCalculated)
        CalculateAndDraw(*graph);
    return 0;
}
