#pragma once

// A picture drawn with the device context's batched primitives against the same picture drawn
// one primitive a call, held to the tolerance of PictureTolerance.h.

#include "platform/KZDC.h"
#include "tests/common/PictureTolerance.h"

#include <QImage>

#include <functional>

namespace kztest {

// Draws the picture on a fresh copy of blank twice, one primitive a call and batched.
inline void ExpectBatchedPictureAlike(const QImage &blank,
                                      const std::function<void(QImage &)> &draw)
{
    QImage unbatched = blank.copy();
    KZDC::SetBatching(false);
    draw(unbatched);
    KZDC::SetBatching(true);
    QImage batched = blank.copy();
    draw(batched);
    ExpectPictureWithinTolerance(unbatched, batched);
}

} // namespace kztest
