#pragma once

#include "platform/KZDC.h"

#include <QImage>
#include <QRect>

#include <memory>

// Ellipses in the context's pen and brush, each drawn as KZDC::Ellipse draws it. Where the
// context paints straight onto an image pixel for pixel, a solid fill is laid down from the
// coverage the painter's antialiased fill gives at the ellipse's sub-pixel phase and size,
// rendered once and kept, then the outline is stroked by the context: filling is half the
// cost of many small ellipses, and a fill moved by whole pixels covers the same. Outlines
// are not kept: a hairline outline blends some pixels twice, which no one coverage repeats.
// Fills that would reach past the image or a rectangular clip, other clips, printers,
// metafiles and raster operations get KZDC::Ellipse.
class KZEllipseFills
{
public:
    // The context's mapping, pen and brush stay while the object lives.
    explicit KZEllipseFills(KZDC &dc);
    ~KZEllipseFills();
    KZEllipseFills(const KZEllipseFills &) = delete;
    KZEllipseFills &operator=(const KZEllipseFills &) = delete;

    void Ellipse(int left, int top, int right, int bottom);

    // Coverage kept per thread beyond this many bytes is dropped.
    static constexpr qint64 kMaxKeptBytes = 32LL << 20;

private:
    // One fill's coverage round its box, row by row; no values for a box too large to keep.
    struct Coverage
    {
        QSize size;
        const uchar *values = nullptr;
    };
    // The kept (or newly rendered) coverage of a fill of the box, placed a margin in from the
    // top left of its footprint; valid until the next call.
    Coverage CoverageOf(const QRectF &local);
    void Stamp(const Coverage &coverage, QPoint origin);

    KZDC &m_dc;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    QImage *m_target = nullptr; // null: every ellipse goes to the context
    uchar *m_bits = nullptr;    // the target's pixels, taken once: scanLine checks sharing
    qsizetype m_bytesPerLine = 0;
    QRect m_reach;              // device pixels the fills may write
    KZGdiBrush m_brush;
    quint32 m_colour = 0; // the brush as the image holds it
    // Rendered into while the object lives.
    std::unique_ptr<QImage> m_scratch;
    std::unique_ptr<QPainter> m_painter;
};
