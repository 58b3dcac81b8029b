#pragma once

// Two drawings of one picture, the way the program drew it before a speed-up and the way it
// draws it now: they may differ only in antialiased pixels, at most 0.5 % of the pixels and
// none by more than a quarter of full scale in any channel.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace kztest {

struct PictureChange
{
    qint64 pixels = 0;  // of the picture
    qint64 changed = 0; // pixels that differ in any channel
    int largest = 0;    // the largest difference in one channel, 0-255
    qint64 inked = 0;   // pixels of the new picture that differ from the background
};

inline PictureChange PictureChangeBetween(const QImage &before, const QImage &after,
                                          QRgb background)
{
    PictureChange d;
    const QImage x = before.convertToFormat(QImage::Format_RGB32);
    const QImage y = after.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) {
        d.pixels = d.changed = 1;
        d.largest = 255;
        return d;
    }
    d.pixels = qint64(x.width()) * x.height();
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int diff = std::max({std::abs(qRed(p[col]) - qRed(q[col])),
                                       std::abs(qGreen(p[col]) - qGreen(q[col])),
                                       std::abs(qBlue(p[col]) - qBlue(q[col]))});
            d.changed += diff > 0;
            d.largest = std::max(d.largest, diff);
            d.inked += (q[col] & 0xFFFFFF) != (background & 0xFFFFFF);
        }
    }
    return d;
}

// The new picture must put ink down, so that two empty drawings cannot pass.
inline void ExpectPictureWithinTolerance(const QImage &before, const QImage &after)
{
    const PictureChange d = PictureChangeBetween(before, after, before.pixel(0, 0));
    EXPECT_GT(d.inked, 0) << "nothing was drawn";
    EXPECT_LE(double(d.changed), 0.005 * double(d.pixels))
        << d.changed << " of " << d.pixels << " pixels changed";
    EXPECT_LE(d.largest, 63) << "a channel moved by " << d.largest;
}

} // namespace kztest
