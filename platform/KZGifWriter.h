#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// GIF files from images: the image is reduced to 8 bits per pixel with a palette and no error
// diffusion; when a transparent colour is asked, the palette entry nearest to it is the
// transparent one.
class KZGifWriter
{
public:
    // The GIF data, or an empty array and a reason.
    static QByteArray Encode(const QImage &image, std::optional<QRgb> transparentNear,
                             QString *error);
    // False with a reason naming the file when it cannot be encoded or written whole.
    static bool Write(const QImage &image, const QString &path, std::optional<QRgb> transparentNear,
                      QString *error);
};
