// Reads any bytes as an axes option record and draws a coordinate plane and triangular axes
// with it. The first byte chooses the drawing scale, the next 32 are the four data bounds as
// raw doubles (so infinities and NaNs come too), the rest is the record. A refusal to read is
// fine; a crash, a hang, a leak or a bound outside the range is not.
#include "axes/KZOptionAxes2.h"
#include "axes/KZPlane2.h"
#include "axes/KZTriangularAxes.h"
#include "core/CoreRegistration.h"
#include "fuzz/FuzzSupport.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"

#include <QBuffer>
#include <QImage>

#include <cstdlib>
#include <cstring>

namespace {

constexpr double kScales[] = {0.25, 1.0, 4.0};
constexpr int kUnitsPerPixel = 75; // a 150 x 100 mm plane at 100 % fills the image

double Bound(const uint8_t *data, size_t size, size_t index)
{
    double value = 0;
    if (1 + 8 * (index + 1) <= size)
        std::memcpy(&value, data + 1 + 8 * index, sizeof value);
    return value;
}

void ReadRecord(KZOptionAxes2 &options, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    try {
        options.Serialize(ar);
    } catch (const KZArchiveException &) {
        // What was read before the end stays, as a reader that stops there would leave it.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartOffscreenApplication("fuzz_axes");
    RegisterCoreClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    KZOptionAxes2 options;
    const size_t head = 1 + 4 * sizeof(double);
    if (size > head)
        ReadRecord(options,
                   QByteArray(reinterpret_cast<const char *>(data + head), qsizetype(size - head)));
    options.SizeFactor = kScales[data[0] % 3];

    QImage image(200, 134, QImage::Format_RGB32);
    image.fill(Qt::white);
    KZDC dc(&image);
    MapImageUpright(dc, image, kUnitsPerPixel);

    KZPlane2 plane;
    plane.Layout(0, 10000, 15000, 0, Bound(data, size, 0), Bound(data, size, 1),
                 Bound(data, size, 2), Bound(data, size, 3), options, &dc);
    plane.Draw(dc);
    std::vector<double> positions;
    plane.SampleXPositions(positions, -1e300, 1e300);
    if (positions.size() > size_t(KZAxis2::kMaxSamplePositions))
        std::abort();
    plane.SampleYPositions(positions, -1e300, 1e300);
    if (positions.size() > size_t(KZAxis2::kMaxSamplePositions))
        std::abort();
    std::vector<KZCoarseSample> coarse;
    plane.BuildCoarseXSamples(coarse);
    plane.SnapToGrid(KZPoint(Bound(data, size, 0), Bound(data, size, 1)), data[0] & 8);

    KZTriangularAxes triangle;
    KZTriangularAxesTitles titles;
    titles.GridStyle = data[0] >> 4;
    titles.TitleA = options.xNotate.GetValue();
    triangle.Layout(0, 10000, 15000, 0, options, titles, &dc);
    triangle.Draw(dc);
    return 0;
}
