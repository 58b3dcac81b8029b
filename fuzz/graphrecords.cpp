// Reads any bytes as a function graph's data record, in the current file generation or, when
// the first byte is odd, the previous one. A record that reads must store and read back, and
// its integrals and tangents must calculate and draw on a plane. A refusal to read is fine; a
// crash, a hang, a leak or undefined behaviour is not.
#include "algebra/AlgebraRegistration.h"
#include "axes/KZPlane2.h"
#include "fuzz/FuzzSupport.h"
#include "graph/GraphRegistration.h"
#include "graph/KZGraphData3.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"

#include <QImage>

#include <cstdlib>
#include <memory>

namespace {

// Calculating a thousand integrals of a thousand steps each would only slow the search.
constexpr int kMaxCalculated = 20;

void CalculateAndDraw(KZGraphData3 &graph)
{
    QImage image(150, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    KZDC dc(&image);
    MapImageUpright(dc, image, 100);
    KZPlane2 plane;
    plane.Layout(0, 10000, 15000, 0, 0, 0, 0, 0, graph.Options.Axes, &dc);
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i) {
        graph.Functions[size_t(i)].data.plane = &plane;
        graph.Functions[size_t(i)].Define();
    }
    graph.Integrals.SetPlane(&plane);
    graph.Derivatives.SetPlane(&plane);
    graph.Integrals.CalculateAll(graph, nullptr);
    graph.Derivatives.CalculateAll(graph, nullptr);
    graph.Integrals.DrawAll(dc, 0);
    graph.Derivatives.DrawAll(dc, 0);
    graph.Integrals.HitTest(5000, 5000);
    graph.Derivatives.HitTest(5000, 5000);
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
