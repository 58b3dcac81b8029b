// Takes any bytes in as a picture and runs the picture effects over it. The first byte chooses
// the way in: even, the rest is a picture file for the image reader; odd, the rest is a stored
// picture record (the effects, then the bitmap header and rows). The second byte chooses the
// effects of a picture file. A refusal is fine; a crash, a hang or a leak is not.
#include "figures/annotation/KZImageAdjuster.h"
#include "fuzz/FuzzSupport.h"
#include "model/KZEditDataBitmap.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"

#include <QBuffer>

#include <exception>

namespace {

// Pictures this large are refused here, so that one input stays well inside the time limit.
constexpr qint64 kFuzzPixels = 1'000'000;

// Two bits per effect: grey and negative, a quarter turn either way, and the three amounts.
void ChooseEffects(KZEditDataBitmap &effects, uint8_t choice)
{
    effects.grayscale = choice & 1;
    effects.negative = choice & 2;
    effects.rotation = (choice >> 2) % 3;
    effects.brightness = ((choice >> 4) & 3) * 7 - 10;
    effects.contrast = ((choice >> 6) & 1) * 15 - 5;
    effects.sharpness = ((choice >> 7) & 1) ? 3 : -4;
}

void ShowAdjusted(const QImage &source, const KZEditDataBitmap &effects)
{
    const QImage shown = KZImageAdjuster::Adjusted(source, effects);
    // What is drawn is as large as the picture, or turned.
    if (!source.isNull() && shown.size() != source.size() &&
        shown.size() != source.size().transposed())
        __builtin_trap();
}

void FromFile(const QByteArray &bytes, uint8_t choice)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QString reason;
    const QImage image = KZImageAdjuster::Decode(reader, reason, kFuzzPixels);
    if (image.isNull())
        return;
    // What the figure keeps of the picture comes back as it went in.
    const KZEditDataBitmap::Bitmap stored = KZImageAdjuster::FromImage(image);
    const QImage source = KZImageAdjuster::ToImage(stored);
    if (source.size() != image.size())
        __builtin_trap();
    KZEditDataBitmap effects;
    ChooseEffects(effects, choice);
    ShowAdjusted(source, effects);
}

void FromRecord(const QByteArray &bytes)
{
    KZEditDataBitmap record;
    try {
        KZArchive ar{QByteArrayView(bytes)};
        record.Serialize(ar);
    } catch (const std::exception &) {
        return;
    }
    if (qint64(record.image.width) * record.image.height > kFuzzPixels)
        return;
    ShowAdjusted(KZImageAdjuster::ToImage(record.image), record);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartOffscreenApplication("fuzz_image");
    RegisterGeometryAndBelowClasses();
    ModelSettings().fileGeneration = kzCurrentFileGeneration;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const auto rest = [&](size_t from) {
        return QByteArray(reinterpret_cast<const char *>(data + from), qsizetype(size - from));
    };
    if (data[0] & 1)
        FromRecord(rest(1));
    else
        FromFile(rest(2), data[1]);
    return 0;
}
