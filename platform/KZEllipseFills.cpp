#include "platform/KZEllipseFills.h"

#include "platform/KZMemDC.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

namespace {

// Whole pixels left round a fill on the scratch image, more than antialiasing reaches.
constexpr int kMargin = 2;
constexpr int kScratchSize = 64;
// What a kept entry costs besides its pixels.
constexpr qint64 kEntryBytes = 96;

// The sub-pixel phase and size of a device box, to the bit.
using Phase = std::array<quint64, 4>;

struct PhaseHash
{
    size_t operator()(const Phase &phase) const
    {
        size_t h = 0;
        for (const quint64 v : phase)
            h = h * 0x9E3779B97F4A7C15ULL + std::hash<quint64>{}(v);
        return h;
    }
};

Phase PhaseOf(const QRectF &local)
{
    return {std::bit_cast<quint64>(local.x()), std::bit_cast<quint64>(local.y()),
            std::bit_cast<quint64>(local.width()), std::bit_cast<quint64>(local.height())};
}

// The painter's blend of an opaque colour over a pixel at a coverage, byte by byte.
inline quint32 ByteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

bool IsInsideFrame(const KZGdiPen &pen)
{
    return (pen.style & PS_TYPE_MASK) == PS_GEOMETRIC &&
           (pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME;
}

} // namespace

struct KZEllipseFills::Coverage
{
    QSize size;
    std::vector<uchar> values; // row by row
};

namespace {

struct KeptCoverage
{
    std::unordered_map<Phase, KZEllipseFills::Coverage, PhaseHash> entries;
    qint64 bytes = 0;
};

KeptCoverage &Kept()
{
    thread_local KeptCoverage kept;
    return kept;
}

} // namespace

KZEllipseFills::KZEllipseFills(KZDC &dc) : m_dc(dc), m_brush(dc.GetCurrentBrush())
{
    // An inside-frame pen wider than a pixel moves the box in or fills it whole.
    const bool framed = IsInsideFrame(dc.GetCurrentPen()) && dc.DevicePenWidth() > 1.0;
    if (m_brush.style != BS_SOLID || framed || !dc.GetAntialiasing())
        return;
    m_target = KZMemDC::PixelImage(dc, m_reach);
    if (!m_target)
        return;
    m_colour = ToQColor(m_brush.colour).rgba();
    dc.SelectObject(StockBrush(NULL_BRUSH));
}

KZEllipseFills::~KZEllipseFills()
{
    if (m_target)
        m_dc.SelectObject(m_brush);
}

void KZEllipseFills::Ellipse(int left, int top, int right, int bottom)
{
    if (!m_target) {
        m_dc.Ellipse(left, top, right, bottom);
        return;
    }
    // The device box KZDC::Ellipse fills, worked out the same way.
    const QPoint windowOrg = m_dc.GetWindowOrg();
    const QPoint viewportOrg = m_dc.GetViewportOrg();
    const double sx = double(m_dc.GetViewportExt().width()) / m_dc.GetWindowExt().width();
    const double sy = double(m_dc.GetViewportExt().height()) / m_dc.GetWindowExt().height();
    const auto toDevice = [&](int x, int y) {
        return QPointF((double(x) - windowOrg.x()) * sx + viewportOrg.x(),
                       (double(y) - windowOrg.y()) * sy + viewportOrg.y());
    };
    const QPointF a = toDevice(left, top);
    const QPointF b = toDevice(right, bottom);
    const QRectF box(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QPointF(std::max(a.x(), b.x()) - 1.0, std::max(a.y(), b.y()) - 1.0));
    const Coverage *coverage = nullptr;
    QPoint origin;
    if (box.width() > 0.0 && box.height() > 0.0 && box.right() < 1.0e6 && box.bottom() < 1.0e6 &&
        box.left() >= kMargin && box.top() >= kMargin) {
        origin = QPoint(int(std::floor(box.left())) - kMargin, int(std::floor(box.top())) - kMargin);
        coverage = CoverageOf(box.translated(-origin.x(), -origin.y()));
    }
    if (!coverage || !m_reach.contains(QRect(origin, coverage->size))) {
        m_dc.SelectObject(m_brush);
        m_dc.Ellipse(left, top, right, bottom);
        m_dc.SelectObject(StockBrush(NULL_BRUSH));
        return;
    }
    Stamp(*coverage, origin);
    m_dc.Ellipse(left, top, right, bottom);
}

const KZEllipseFills::Coverage *KZEllipseFills::CoverageOf(const QRectF &local)
{
    const QSize size(int(std::ceil(local.right())) + kMargin, int(std::ceil(local.bottom())) + kMargin);
    if (size.width() > kScratchSize || size.height() > kScratchSize)
        return nullptr;
    KeptCoverage &kept = Kept();
    const Phase phase = PhaseOf(local);
    if (const auto found = kept.entries.find(phase); found != kept.entries.end())
        return &found->second;
    if (!m_painter) {
        m_scratch = std::make_unique<QImage>(kScratchSize, kScratchSize,
                                             QImage::Format_ARGB32_Premultiplied);
        m_scratch->fill(Qt::black);
        m_painter = std::make_unique<QPainter>(m_scratch.get());
        m_painter->setRenderHint(QPainter::Antialiasing);
        m_painter->setPen(Qt::NoPen);
        m_painter->setBrush(Qt::white);
    }
    // White on black: what is read back is the coverage.
    m_painter->drawEllipse(local);
    Coverage coverage{size, std::vector<uchar>(size_t(size.width()) * size.height())};
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(m_scratch->scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            coverage.values[size_t(y) * size.width() + x] = uchar(qRed(row[x]));
            row[x] = 0xFF000000;
        }
    }
    const qint64 bytes = qint64(coverage.values.size()) + kEntryBytes;
    if (kept.bytes + bytes > kMaxKeptBytes) {
        kept.entries.clear();
        kept.bytes = 0;
    }
    kept.bytes += bytes;
    return &kept.entries.emplace(phase, std::move(coverage)).first->second;
}

void KZEllipseFills::Stamp(const Coverage &coverage, QPoint origin)
{
    const uchar *value = coverage.values.data();
    for (int y = 0; y < coverage.size.height(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(m_target->scanLine(origin.y() + y)) + origin.x();
        for (int x = 0; x < coverage.size.width(); ++x, ++value) {
            const quint32 c = *value;
            if (c == 255)
                row[x] = m_colour;
            else if (c != 0)
                row[x] = ByteMul(m_colour, c) + ByteMul(row[x], 255 - c);
        }
    }
}
