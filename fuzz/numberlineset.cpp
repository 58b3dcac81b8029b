// Reads any text as a set of a number line and draws the line with it, in each of the three
// sets and both orientations. The first byte picks the orientation; the rest, up to 512
// characters, is the set. A crash, a hang or a leak is a failure.
#include "algebra/AlgebraRegistration.h"
#include "core/CorePreferences.h"
#include "core/KZPreferenceStore.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/DiagramRegistration.h"
#include "figures/annotation/KZFigNumberLine.h"
#include "fuzz/FuzzSupport.h"

#include <QImage>

namespace {

constexpr qsizetype kMaxText = 512;
constexpr int kUnitsPerPixel = 50;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartOffscreenApplication("fuzz_numberlineset");
    RegisterGeometryAndBelowClasses();
    RegisterAlgebraStrings();
    RegisterAnnotationClasses();
    KZPreferenceStore &store = KZPreferenceStore::Main();
    RegisterCorePreferences(store);
    RegisterDiagramPreferences(store);
    store.CloseRegistration();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1))
            .left(kMaxText);
    QImage image(240, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    KZDC dc(&image);
    MapImageUpright(dc, image, kUnitsPerPixel);

    KZFigNumberLine line;
    KZControlPointArray &points = line.GetControlPoints();
    const bool vertical = data[0] & 1;
    const KZPoint far = vertical ? KZPoint(2000, 5500) : KZPoint(11500, 2000);
    points.GetPointRef(0) = KZPoint(500, 500);
    points.GetPointRef(1) = KZPoint(far.x, 500);
    points.GetPointRef(2) = far;
    points.GetPointRef(3) = KZPoint(500, far.y);
    line.Recalculate();
    for (QString &set : line.GetLineData().sets)
        set = text;
    line.Draw(dc, false, kzOutputScreen);
    GADAttractedPointArray snapped;
    line.AddPointOnFigure(snapped, KZPoint(3000, 1000), 1);
    return 0;
}
