/*
 * Turns an image into GIF bytes in memory with giflib, and can store those bytes as a file. Encode
 * reduces the pixels to palette indices, builds a colour map from the palette, then emits screen
 * descriptor, optional transparency extension, image descriptor and rows, in the order the format
 * demands. Giflib hands its output to a callback that appends to the byte array being returned.
 * Write relies on an empty result meaning failure, and names the path in front of Encode's reason.
 */
#include "platform/KZGifWriter.h"

#include <QSaveFile>

#include <gif_lib.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

// Image widths and heights are 16-bit fields of the format.
constexpr int kMaxDimension = 65535;
constexpr int kColourResolution = 8;

// Giflib's output callback; UserData is the byte array given to EGifOpen. Giflib takes a return
// value other than the requested length as a write error, so the full length is reported.
int AppendToBytes(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

struct MapFree
{
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

// Callers may pass a null error when they don't want the reason.
void SetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString GifReason(int code)
{
    const char *text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("error %1").arg(code);
}

// The format's colour tables hold a power of two entries, at least two.
int ColourMapSize(qsizetype colours)
{
    // Doubles until the palette fits: 5 colours give 8, 256 give 256, and 0 or 1 give 2.
    // GifMakeMapObject refuses a count that isn't a power of two.
    int size = 2;
    while (size < colours)
        size *= 2;
    return size;
}

// Squared RGB distance, alpha ignored. With black at 0 and white at 1, the grey (200, 200, 200)
// scores 120000 and 9075, so 1 is returned. The strict comparison lets the lowest index win a tie.
int NearestIndex(const QList<QRgb> &palette, QRgb colour)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(colour);
        const int dg = qGreen(palette[i]) - qGreen(colour);
        const int db = qBlue(palette[i]) - qBlue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

QByteArray KZGifWriter::Encode(const QImage &image, std::optional<QRgb> transparentNear,
                               QString *error)
{
    if (image.isNull() || image.width() > kMaxDimension || image.height() > kMaxDimension) {
        SetError(error, QStringLiteral("A GIF image cannot be %1 x %2 pixels (1 to %3 each way).")
                            .arg(image.width())
                            .arg(image.height())
                            .arg(kMaxDimension));
        return {};
    }
    // Opaque first: Qt quantises images with alpha even when they have few colours.
    const QImage indexed =
        image.convertToFormat(QImage::Format_RGB32)
            .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const QList<QRgb> palette = indexed.colorTable();

    // Entries past the palette's end stay black; no pixel refers to them.
    std::vector<GifColorType> colours(ColourMapSize(palette.size()), GifColorType{0, 0, 0});
    for (int i = 0; i < palette.size(); ++i) {
        colours[i] = GifColorType{GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                                  GifByteType(qBlue(palette[i]))};
    }
    const std::unique_ptr<ColorMapObject, MapFree> map(
        GifMakeMapObject(int(colours.size()), colours.data()));
    if (!map) {
        SetError(error, QStringLiteral("Cannot encode the GIF image: out of memory."));
        return {};
    }

    QByteArray bytes;
    int code = 0;
    GifFileType *gif = EGifOpen(&bytes, AppendToBytes, &code);
    if (!gif) {
        SetError(error, QStringLiteral("Cannot encode the GIF image: %1.").arg(GifReason(code)));
        return {};
    }
    // The transparent index needs a graphics control extension, which GIF87a lacks.
    EGifSetGifVersion(gif, transparentNear.has_value());
    bool ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), kColourResolution, 0,
                                map.get()) == GIF_OK;
    // The extension applies to the image that follows it, so it must precede the image descriptor.
    if (ok && transparentNear) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.DelayTime = 0;
        control.TransparentColor = NearestIndex(palette, *transparentNear);
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
    }
    ok = ok &&
         EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    // Each row is copied because EGifPutLine takes a writable buffer and may mask the pixels in
    // place.
    std::vector<GifPixelType> row(indexed.width());
    for (int y = 0; ok && y < indexed.height(); ++y) {
        const uchar *line = indexed.constScanLine(y);
        row.assign(line, line + indexed.width());
        ok = EGifPutLine(gif, row.data(), indexed.width()) == GIF_OK;
    }
    // Read before closing, since EGifCloseFile frees gif.
    const int failure = ok ? 0 : gif->Error;
    // Closing also writes the trailer, so it can fail after every row succeeded; then the reason
    // comes from code.
    const bool closed = EGifCloseFile(gif, &code) == GIF_OK;
    if (!ok || !closed) {
        SetError(
            error,
            QStringLiteral("Cannot encode the GIF image: %1.").arg(GifReason(ok ? code : failure)));
        return {};
    }
    return bytes;
}

bool KZGifWriter::Write(const QImage &image, const QString &path,
                        std::optional<QRgb> transparentNear, QString *error)
{
    QString reason;
    const QByteArray bytes = Encode(image, transparentNear, &reason);
    if (bytes.isEmpty()) {
        SetError(error, QStringLiteral("Cannot write %1: %2").arg(path, reason));
        return false;
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        SetError(error, QStringLiteral("Cannot write %1: %2.").arg(path, file.errorString()));
        return false;
    }
    return true;
}
