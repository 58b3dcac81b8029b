#pragma once

#include "core/KZLogPen.h"
#include "core/KZPen.h"
#include "platform/KZDC.h"

#include <QImage>

#include <cmath>
#include <cstdint>
#include <memory>

// Small pieces the axes' drawing and layout share.

// A pen selected for the lifetime of the object.
class KZSelectedPen
{
public:
    KZSelectedPen(KZDC &dc, const KZLogPen &pen, double scale) : m_dc(dc), m_pen(pen, scale)
    {
        m_pen.Select(dc);
    }
    ~KZSelectedPen() { m_pen.Release(m_dc); }
    KZSelectedPen(const KZSelectedPen &) = delete;
    KZSelectedPen &operator=(const KZSelectedPen &) = delete;

private:
    KZDC &m_dc;
    KZPen m_pen;
};

// The whole multiples n x step from lo to hi: n = first + k for k from 0 to count - 1. None when
// there are more than limit of them, so that a tiny step on a wide range is left out instead of
// drawn for ever; the count, not n, bounds the loops, since n beyond 2^53 cannot be counted.
struct KZMultiples
{
    KZMultiples(double lo, double hi, double step, double limit) : first(std::ceil(lo / step))
    {
        const double n = std::floor(hi / step) - first + 1;
        count = n > 0 && n <= limit ? int64_t(n) : 0;
    }
    double first;
    int64_t count;
};

// A one-pixel memory context at the screen's resolution in 0.01 mm, for measuring when the
// caller has no device context.
class KZScreenMeasureContext
{
public:
    KZScreenMeasureContext();
    KZDC &dc() { return *m_dc; }

private:
    QImage m_image;
    std::unique_ptr<KZDC> m_dc;
};

// The caller's context, or a screen measuring context when there is none.
class KZLayoutContext
{
public:
    explicit KZLayoutContext(KZDC *dc);
    KZDC &dc() { return m_dc ? *m_dc : m_screen->dc(); }

private:
    KZDC *m_dc;
    std::unique_ptr<KZScreenMeasureContext> m_screen;
};
