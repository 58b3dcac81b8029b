/*
 * Loads pictures within a pixel budget, converts between stored bitmaps and QImage, and applies
 * the picture effects. Decode tests the announced size and the PNG chunk lengths before any pixels
 * are read, then tests the real size again. Adjusted runs the effects one after another on its own
 * image, each step working on the result of the one before. The pixel loops work on 32-bit RGB, so
 * they convert first and then treat rows as QRgb values.
 */
#include "figures/annotation/KZImageAdjuster.h"

#include <QIODevice>
#include <QPainter>
#include <QTransform>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// Four bytes for a 32-bit pixel, twice. The default budget of 64,000,000 pixels gives 512,000,000
// bytes, which Decode turns into a limit of 488 whole megabytes.
constexpr qint64 kDecodeBytesPerPixel = 8;

// The PNG decoder sets aside the memory a chunk states before reading the chunk: one damaged
// length in a small file asks for hundreds of megabytes. A chunk past the end of the file
// is refused here, before the decoder sees it.
bool PngChunkPastTheEnd(QIODevice *device)
{
    // False means only that no overlong chunk was found. A device that cannot seek is not
    // examined, as reading it here would use up the data the decoder needs.
    if (!device || !device->isOpen() || device->isSequential())
        return false;
    // The reader may have read the header already: look from the start and leave it as it was.
    const qint64 position = device->pos();
    if (!device->seek(0))
        return false;
    const QByteArray bytes = device->read(device->size());
    device->seek(position);
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(signature))
        return false;
    // The stated length covers only the chunk's data, so these 12 bytes are added both when
    // testing a chunk and when stepping to the next.
    constexpr qint64 kFraming = 12; // length, type and check sum
    qint64 at = signature.size();
    while (at + 8 <= bytes.size()) {
        const qint64 length = qFromBigEndian<quint32>(bytes.constData() + at);
        // In a 100-byte file the first chunk starts at 8; with length 13 it takes 25 of the 92
        // bytes left, and the next starts at 33. If that one states 60, it needs 72 bytes where 67
        // remain, and the file is refused.
        if (length + kFraming > bytes.size() - at)
            return true;
        // The end chunk stops the walk, so extra bytes after it are not taken for chunks.
        if (bytes.mid(at + 4, 4) == "IEND")
            return false;
        at += length + kFraming;
    }
    // The bytes ran out without an end chunk, but no chunk claimed too much. Such a file is left
    // for the decoder to judge.
    return false;
}

// Rounds before limiting, so 138.75 becomes 139, -3.2 becomes 0 and 300 becomes 255.
int Clamped(double v)
{
    return std::clamp(int(std::lround(v)), 0, 255);
}

// Applies one function to red, green and blue separately. The conversion comes first because the
// row cast is valid only for 32-bit pixels.
template <typename F> void MapChannels(QImage &image, F f)
{
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb(f(qRed(row[x])), f(qGreen(row[x])), f(qBlue(row[x])));
    }
}

// A soft copy: down by the factor and up again, both smoothed.
QImage Softened(const QImage &image, double factor)
{
    // A factor of 2 takes 100 by 40 down to 50 by 20. Each side keeps at least one pixel, since
    // scaling to an empty size would give a null image. Ignoring the aspect ratio on the way up
    // restores the exact size, which Sharpen needs to compare pixel by pixel.
    const QSize small(std::max(1, int(image.width() / factor)),
                      std::max(1, int(image.height() / factor)));
    return image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The cheap refusals come before the read, and every failure sets the reason and returns a null
// image. The allocation limit is a static setting of QImageReader, so it holds for other readers
// in the program too. It is kept at 1 or more because 0 would switch the limit off.
QImage KZImageAdjuster::Decode(QImageReader &reader, QString &reason, qint64 maxPixels)
{
    // Room for the decoded pixels and a copy of them while they are converted.
    QImageReader::setAllocationLimit(
        int(std::max<qint64>(1, maxPixels * kDecodeBytesPerPixel / (1024 * 1024))));
    // One side is widened to 64 bits before multiplying, so the product cannot overflow an int.
    const auto tooLarge = [maxPixels](const QSize &size) {
        return size.width() > KZEditDataBitmap::kMaxSide ||
               size.height() > KZEditDataBitmap::kMaxSide ||
               qint64(size.width()) * size.height() > maxPixels;
    };
    const QString tooLargeReason = QStringLiteral("the picture is too large");
    const QSize announced = reader.size();
    // An invalid size means the format does not announce one, and the test waits until the picture
    // has been read.
    if (announced.isValid() && tooLarge(announced)) {
        reason = tooLargeReason;
        return QImage();
    }
    if (PngChunkPastTheEnd(reader.device())) {
        reason = QStringLiteral("the picture file is damaged");
        return QImage();
    }
    QImage image = reader.read();
    if (image.isNull()) {
        reason = reader.errorString();
        return image;
    }
    // Some formats give their size only once read.
    if (tooLarge(image.size())) {
        reason = tooLargeReason;
        return QImage();
    }
    // Transparent parts show white, as on paper.
    if (image.hasAlphaChannel()) {
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so it has let go of the image
        // before the assignment below.
        QPainter(&opaque).drawImage(0, 0, image);
        image = opaque;
    }
    return image;
}

bool KZImageAdjuster::IsOverBudget(const KZEditDataBitmap::Bitmap &bitmap)
{
    return qint64(bitmap.width) * bitmap.height > kMaxShownPixels;
}

QImage KZImageAdjuster::ToImage(const KZEditDataBitmap::Bitmap &bitmap)
{
    // QImage trusts the row length and height it is given, so a buffer shorter than their product
    // must be turned away before the image is built on it.
    if (bitmap.IsNull() || IsOverBudget(bitmap) ||
        bitmap.bits.size() < qint64(bitmap.height) * bitmap.bytesPerRow)
        return QImage();
    QImage::Format format = QImage::Format_Invalid;
    switch (bitmap.bitsPerPixel) {
    case 32:
        format = QImage::Format_RGB32;
        break;
    case 24:
        format = QImage::Format_BGR888;
        break;
    case 16:
        // 16-bit pixels are read with five bits per colour, not with six for green.
        format = QImage::Format_RGB555;
        break;
    case 8:
        // Eight-bit values are taken directly as grey levels; no palette is consulted.
        format = QImage::Format_Grayscale8;
        break;
    case 1:
        format = QImage::Format_Mono;
        break;
    default:
        return QImage();
    }
    QImage image(reinterpret_cast<const uchar *>(bitmap.bits.constData()), bitmap.width,
                 bitmap.height, bitmap.bytesPerRow, format);
    // A one-bit pixel is an index into this table: 0 shows black and 1 shows white.
    if (format == QImage::Format_Mono)
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    return image.convertToFormat(QImage::Format_RGB32);
}

KZEditDataBitmap::Bitmap KZImageAdjuster::FromImage(const QImage &image)
{
    KZEditDataBitmap::Bitmap bitmap;
    if (image.isNull())
        return bitmap;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    bitmap.width = rgb.width();
    bitmap.height = rgb.height();
    // Rows are packed with four bytes per pixel and no padding: a picture 3 wide and 2 high has
    // rows of 12 bytes and 24 bytes in all. Rows are appended one at a time so the result does not
    // depend on QImage's own row length.
    bitmap.bytesPerRow = rgb.width() * 4;
    bitmap.planes = 1;
    bitmap.bitsPerPixel = 32;
    bitmap.bits.reserve(qint64(bitmap.bytesPerRow) * bitmap.height);
    for (int y = 0; y < rgb.height(); ++y)
        bitmap.bits.append(reinterpret_cast<const char *>(rgb.constScanLine(y)),
                           bitmap.bytesPerRow);
    return bitmap;
}

// The order affects the result, because brightness and contrast round and cut to 0 to 255, and
// what one step cuts off the next cannot bring back. Zero settings skip their step.
QImage KZImageAdjuster::Adjusted(const QImage &source, const KZEditDataBitmap &effects)
{
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return image;
    if (effects.grayscale)
        Grey(image);
    if (effects.negative)
        Negate(image);
    // 1 and 2 are the only values that turn the picture; any other leaves it as it is.
    if (effects.rotation == 1)
        Rotate(image, 90);
    else if (effects.rotation == 2)
        Rotate(image, -90);
    // The stored steps are scaled to each effect's range: brightness 5 becomes a factor of 0.25,
    // and contrast 4 becomes an amount of 20.
    if (effects.brightness != 0)
        Lighten(image, effects.brightness / 20.0);
    if (effects.contrast != 0)
        Contrast(image, effects.contrast * 5);
    // One signed setting drives two effects: -3 blurs by 30 and 3 sharpens by 30.
    if (effects.sharpness < 0)
        Blur(image, -effects.sharpness * 10);
    else if (effects.sharpness > 0)
        Sharpen(image, effects.sharpness * 10);
    return image;
}

void KZImageAdjuster::Grey(QImage &image)
{
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // qGray weights the channels, green most and blue least, so pure red 255 becomes 87
            // and not a third of 255.
            const int g = qGray(row[x]);
            row[x] = qRgb(g, g, g);
        }
    }
}

void KZImageAdjuster::Negate(QImage &image)
{
    image.invertPixels();
}

void KZImageAdjuster::Rotate(QImage &image, int degrees)
{
    // A quarter turn swaps width and height, so callers must read the size again afterwards.
    image = image.transformed(QTransform().rotate(degrees));
}

void KZImageAdjuster::Lighten(QImage &image, double factor)
{
    factor = std::clamp(factor, -1.0, 1.0);
    MapChannels(image, [factor](int c) {
        // Moves each channel by a share of its distance to white or black. At 0.25 a value of 100
        // becomes 139, and at -0.25 it becomes 75.
        return factor > 0 ? Clamped(c + factor * (255 - c)) : Clamped(c * (1 + factor));
    });
}

void KZImageAdjuster::Contrast(QImage &image, int amount)
{
    // The gain runs from 0 to 2 around 128. An amount of 20 gives 1.2, which takes 200 to 214 and
    // 28 to 8; -100 turns every value into 128.
    const double gain = (100 + std::clamp(amount, -100, 100)) / 100.0;
    MapChannels(image, [gain](int c) { return Clamped((c - 128) * gain + 128); });
}

void KZImageAdjuster::Blur(QImage &image, int amount)
{
    // An amount of 30 shrinks by 2.5 before enlarging again; 0 gives a factor of 1 and so no
    // softening.
    image = Softened(image, 1.0 + amount / 20.0);
}

void KZImageAdjuster::Sharpen(QImage &image, int amount)
{
    image = image.convertToFormat(QImage::Format_RGB32);
    // The soft copy is made before the loop, so every pixel is compared with the unsharpened
    // picture and not with rows already changed.
    const QImage soft = Softened(image, 2.0);
    const double k = amount / 100.0;
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        const auto *blurred = reinterpret_cast<const QRgb *>(soft.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Adds a share of the difference from the surroundings. With an amount of 30, a value
            // of 120 over a soft 100 becomes 126, while flat areas stay as they are.
            const auto lift = [k](int c, int b) { return Clamped(c + k * (c - b)); };
            row[x] = qRgb(lift(qRed(row[x]), qRed(blurred[x])),
                          lift(qGreen(row[x]), qGreen(blurred[x])),
                          lift(qBlue(row[x]), qBlue(blurred[x])));
        }
    }
}
