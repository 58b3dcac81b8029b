/*
 * Moves an image figure's effect settings and pixel rows between records and archives. Serialize
 * handles the common part, the version word and the effects, then leaves the bitmap to WriteImage
 * or ReadImage. Both treat the header as the measure of the rows: the writer refuses rows whose
 * length disagrees with it, and the reader tests it step by step before sizing the buffer. A
 * failed test throws an archive exception, which ends the load or save at that point.
 */
#include "model/KZEditDataBitmap.h"

#include "platform/KZArchive.h"

#include <algorithm>

KZ_IMPLEMENT_SERIAL(KZEditDataBitmap, KZEditData, 1)

namespace {

bool IsBitmapDepth(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void FailImage(const QString &detail)
{
    throw KZArchiveException(KZArchiveException::Generic,
                             QStringLiteral("bitmap record: ") + detail);
}

} // namespace

void KZEditDataBitmap::CopyFrom(const KZEditData &source)
{
    const auto *bitmap = dynamic_cast<const KZEditDataBitmap *>(&source);
    if (!bitmap)
        return;
    grayscale = bitmap->grayscale;
    negative = bitmap->negative;
    hasImage = bitmap->hasImage;
    brightness = bitmap->brightness;
    contrast = bitmap->contrast;
    sharpness = bitmap->sharpness;
    rotation = bitmap->rotation;
    // QByteArray shares its data until one side changes it, so this assignment is cheap even for a
    // large image and the two records still stay independent.
    image = bitmap->image;
}

void KZEditDataBitmap::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const uint16_t version = SerializeVersion(ar, kVersion);
    if (ar.IsStoring()) {
        ar << uint8_t(grayscale ? 1 : 0) << uint8_t(negative ? 1 : 0) << hasImage
           << int32_t(brightness) << int32_t(contrast) << int32_t(sharpness) << int32_t(rotation);
        WriteImage(ar, image);
        return;
    }
    // Version 0 means no fields follow the version word, so the effects and the image keep their
    // earlier values.
    if (version < 1)
        return;
    uint8_t storedGrayscale = 0;
    uint8_t storedNegative = 0;
    int32_t values[4] = {};
    ar >> storedGrayscale >> storedNegative >> hasImage >> values[0] >> values[1] >> values[2] >>
        values[3];
    grayscale = storedGrayscale != 0;
    negative = storedNegative != 0;
    // A damaged record's amounts would overflow the strengths derived from them.
    brightness = std::clamp(values[0], -kEffectLimit, kEffectLimit);
    // A stored 500 becomes 20 and a stored -500 becomes -20.
    contrast = std::clamp(values[1], -kEffectLimit, kEffectLimit);
    sharpness = std::clamp(values[2], -kEffectLimit, kEffectLimit);
    rotation = values[3];
    image = ReadImage(ar);
}

void KZEditDataBitmap::WriteImage(KZArchive &ar, const Bitmap &image)
{
    ar << int32_t(image.type) << int32_t(image.width) << int32_t(image.height)
       << int32_t(image.bytesPerRow) << image.planes << image.bitsPerPixel;
    // Multiplied in 64 bits, because height times row length can exceed an int. A null image has
    // to come with no rows at all.
    const qint64 size = image.IsNull() ? 0 : qint64(image.height) * image.bytesPerRow;
    // A writer never stores a header that does not describe the rows that follow it.
    if (image.bits.size() != size)
        FailImage(QStringLiteral("%1 bytes of rows for %2 in the header")
                      .arg(image.bits.size())
                      .arg(size));
    ar.Write(image.bits.constData(), size);
}

KZEditDataBitmap::Bitmap KZEditDataBitmap::ReadImage(KZArchive &ar)
{
    int32_t header[4] = {};
    Bitmap image;
    ar >> header[0] >> header[1] >> header[2] >> header[3] >> image.planes >> image.bitsPerPixel;
    image.type = header[0];
    image.width = header[1];
    image.height = header[2];
    image.bytesPerRow = header[3];
    // Has to come before the checks below, which would refuse the zero width and depth of a record
    // without an image.
    if (image.IsNull())
        return image;

    if (!IsBitmapDepth(image.bitsPerPixel))
        FailImage(QStringLiteral("%1 bits per pixel").arg(image.bitsPerPixel));
    if (image.planes != 1)
        FailImage(QStringLiteral("%1 planes").arg(image.planes));
    if (image.width <= 0 || image.width > kMaxSide || image.height <= 0 || image.height > kMaxSide)
        FailImage(QStringLiteral("size %1 x %2").arg(image.width).arg(image.height));
    // Rounds the bits of a row up to whole bytes: 3 pixels at 24 bits give (72 + 7) / 8 = 9.
    // Stored rows may be longer, as padding makes them, but not shorter. Since the result is at
    // least 1, the test also rules out a zero or negative row length.
    const qint64 rowBytes = (qint64(image.width) * image.bitsPerPixel + 7) / 8;
    if (image.bytesPerRow < rowBytes)
        FailImage(
            QStringLiteral("rows of %1 bytes for %2 needed").arg(image.bytesPerRow).arg(rowBytes));
    const qint64 size = qint64(image.height) * image.bytesPerRow;
    if (size > ar.BytesRemaining())
        FailImage(QStringLiteral("%1 bytes of rows, %2 left").arg(size).arg(ar.BytesRemaining()));

    image.bits.resize(size);
    ar.Read(image.bits.data(), size);
    return image;
}
