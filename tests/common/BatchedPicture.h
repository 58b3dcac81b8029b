#pragma once

// A picture drawn with the device context's batched primitives against the same picture drawn
// one primitive a call: batching may move antialiased pixels only, at most 0.5 % of the pixels
// and none by more than a quarter of full scale in any channel.

#include "platform/KZDC.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace kztest {

struct PictureDifference
{
    qint64 pixels = 0;   // of the picture
    qint64 changed = 0;  // pixels that differ in any channel
    int largest = 0;     // largest difference in one channel, 0-255
    qint64 inked = 0;    // pixels of the batched picture that are not the background
};

inline PictureDifference ComparePictures(const QImage &a, const QImage &b, QRgb background)
{
    PictureDifference d;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) {
        d.changed = d.pixels = 1;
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
            if (diff > 0)
                ++d.changed;
            d.largest = std::max(d.largest, diff);
            if ((q[col] & 0xFFFFFF) != (background & 0xFFFFFF))
                ++d.inked;
        }
    }
    return d;
}

// Draws the picture on a fresh copy of blank twice, one primitive a call and batched, and
// checks the tolerance; the picture must put ink down, so that an empty drawing cannot pass.
inline void ExpectBatchedPictureAlike(const QImage &blank,
                                      const std::function<void(QImage &)> &draw)
{
    QImage unbatched = blank.copy();
    KZDC::SetBatching(false);
    draw(unbatched);
    KZDC::SetBatching(true);
    QImage batched = blank.copy();
    draw(batched);
    const PictureDifference d = ComparePictures(unbatched, batched, blank.pixel(0, 0));
    EXPECT_GT(d.inked, 0) << "nothing was drawn";
    EXPECT_LE(double(d.changed), 0.005 * double(d.pixels))
        << d.changed << " of " << d.pixels << " pixels changed";
    EXPECT_LE(d.largest, 64) << "a channel moved by " << d.largest;
}

} // namespace kztest
