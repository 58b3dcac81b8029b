#pragma once

#include "model/KZEditDataBitmap.h"

#include <QImage>
#include <QImageReader>
#include <QString>

// The picture effects of an image figure, each changing the image it is given, and the
// conversions between the record's stored bitmap and an image that can be drawn.
class KZImageAdjuster
{
public:
    // Larger pictures keep their bytes but are not turned into an image.
    static constexpr qint64 kMaxShownPixels = 64'000'000;

    // A picture file as the reader gives it, refused before it is read when its size is
    // known to be over the budget; transparent parts white. Null with the reason when it
    // does not load.
    static QImage Decode(QImageReader &reader, QString &reason, qint64 maxPixels = kMaxShownPixels);

    // More pixels than a picture may have to be shown.
    static bool IsOverBudget(const KZEditDataBitmap::Bitmap &bitmap);
    // The stored bitmap as an image; null for no image, a depth it cannot show or a picture
    // over the pixel budget.
    static QImage ToImage(const KZEditDataBitmap::Bitmap &bitmap);
    // A 32 bits per pixel bitmap of the image, rows top first.
    static KZEditDataBitmap::Bitmap FromImage(const QImage &image);

    // The record's chain, in its order, on a copy of the source: grey, negative, quarter
    // turn, brightness, contrast, then blur or sharpen.
    static QImage Adjusted(const QImage &source, const KZEditDataBitmap &effects);

    static void Grey(QImage &image);
    static void Negate(QImage &image);
    // Quarter turns: 90 clockwise on the page, -90 the other way.
    static void Rotate(QImage &image, int degrees);
    // factor -1 (black) to 1 (white).
    static void Lighten(QImage &image, double factor);
    // amount -100 (flat grey) to 100 (twice the spread about mid grey).
    static void Contrast(QImage &image, int amount);
    static void Blur(QImage &image, int amount);
    static void Sharpen(QImage &image, int amount);
};
