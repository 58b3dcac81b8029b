// Defines any text as a graphed function on a real plane, recalculates it in the graph's order,
// draws it into a small image and asks every query. The first byte chooses the angle system and
// the size of a family, the next 48 are the four window bounds and the family's start and step
// as raw doubles (so infinities and NaNs come too), the rest, up to 512 characters, is the
// definition. A crash, a hang or a leak is a failure.
#include "algebra/AlgebraRegistration.h"
#include "algebra/KZFunction3.h"
#include "axes/KZOptionAxes2.h"
#include "axes/KZPlane2.h"
#include "core/CoreRegistration.h"
#include "fuzz/FuzzSupport.h"
#include "platform/KZDC.h"

#include <QImage>

#include <cstring>

namespace {

constexpr int kUnitsPerPixel = 75;
constexpr size_t kDoubles = 6;
constexpr qsizetype kMaxText = 512;

double Number(const uint8_t *data, size_t size, size_t index)
{
    double value = 0;
    if (1 + 8 * (index + 1) <= size)
        std::memcpy(&value, data + 1 + 8 * index, sizeof value);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartOffscreenApplication("fuzz_function");
    RegisterCoreClasses();
    RegisterAlgebraStrings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t head = 1 + 8 * kDoubles;
    const QString definition =
        size > head ? QString::fromLatin1(reinterpret_cast<const char *>(data + head),
                                          qsizetype(size - head))
                          .left(kMaxText)
                    : QString();

    QImage image(200, 134, QImage::Format_RGB32);
    image.fill(Qt::white);
    KZDC dc(&image);
    MapImageUpright(dc, image, kUnitsPerPixel);

    KZOptionAxes2 options;
    options.AngleSystem.SetValue(data[0] % 3);
    KZPlane2 plane;
    plane.Layout(0, 10000, 15000, 0, Number(data, size, 0), Number(data, size, 1),
                 Number(data, size, 2), Number(data, size, 3), options, &dc);

    KZFunction3 function(&plane);
    for (size_t i = 0; i < function.data.constants.ranges.size(); ++i)
        function.data.constants.ranges[i].value = Number(data, size, 4) + double(i);
    // A family of up to eight members.
    KZFunctionConstantRange &a = function.data.constants.ranges[KZFunctionConstantRanges::kA];
    a.from = Number(data, size, 4);
    a.step = Number(data, size, 5);
    a.to = a.from + a.step * double((data[0] >> 2) % 8);
    function.data.definitionText = definition;
    function.Define();
    function.ClipDomain();
    function.Resample();
    function.FindAllPointsOfInterest();
    for (int branch = function.hasSecondBranch ? 1 : 0; branch >= 0; --branch) {
        function.SetCurrentArray(branch);
        function.TransformSamples();
    }
    function.data.options.HAsym.SetValue(true);
    function.DrawWithFamily(dc);

    KZPointOfInterestTable hits;
    function.HitTest(7500, 5000);
    function.HitTestPointsOfInterest(7500, 5000, 0, hits);
    function.ValueAt(1.5);
    function.SatisfiesInequality(1.0, -2.0);
    function.FindIntersection(function, 0.5, 0.5);
    return 0;
}
