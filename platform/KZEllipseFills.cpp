/*
 * Speeds up drawing many small ellipses by blending stored antialiasing coverage straight into the
 * target image's pixels, which leaves just the outline to the device context. The constructor
 * decides once whether that is possible and, if so, selects a null brush, so that later calls to
 * the context stroke without filling; the destructor puts the real brush back. Each ellipse is
 * split into a whole-pixel origin and a local box, and the local box is the key to a per-thread
 * table of coverage. On a miss the shape is rendered on a scratch image, read back and added to
 * the table.
 */
#include "platform/KZEllipseFills.h"

#include "platform/KZMemDC.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

namespace {

// Whole pixels left round a fill on the scratch image, more than antialiasing reaches.
constexpr int kMargin = 2;
// This limit, margins included, also lets a table slot hold width and height in one byte each.
constexpr int kScratchSize = 64;

// The sub-pixel phase and size of a device box, to the bit.
using Phase = std::array<quint64, 4>;

Phase PhaseOf(const QRectF &local)
{
    return {std::bit_cast<quint64>(local.x()), std::bit_cast<quint64>(local.y()),
            std::bit_cast<quint64>(local.width()), std::bit_cast<quint64>(local.height())};
}

// Coverage by phase in one open-addressed table, the values in one pool: a grid of dots
// looks up every dot, and a table of nodes costs a cache miss or two more a lookup.
class KeptCoverage
{
public:
    struct Found
    {
        QSize size;
        const uchar *values = nullptr;
    };

    Found Find(const Phase &phase) const
    {
        // With no slots the index mask would wrap round to all ones, so an empty table has to
        // answer before probing.
        if (m_slots.empty())
            return {};
        // Linear probing wraps with a mask, which needs a power-of-two slot count, and it ends
        // because Keep leaves at least half the slots empty.
        for (size_t i = SlotOf(phase);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot &slot = m_slots[i];
            if (slot.width == 0)
                return {};
            if (slot.phase == phase)
                return {QSize(slot.width, slot.height), m_pool.data() + slot.offset};
        }
    }

    // Keeps the values of a phase not kept yet; earlier answers are then void.
    Found Keep(const Phase &phase, QSize size, const uchar *values)
    {
        const size_t bytes = size_t(size.width()) * size.height();
        // The first call grows from nothing to 4096 slots; the next growth comes with entry 2049,
        // as 2 * 2049 exceeds 4096.
        if (2 * (m_count + 1) > m_slots.size())
            Grow();
        // Over the budget everything goes at once: emptying single slots would break the probe
        // chains that run through them.
        if (qint64(m_slots.size() * sizeof(Slot) + m_pool.size() + bytes) >
            KZEllipseFills::kMaxKeptBytes) {
            m_slots.assign(kFirstSlots, Slot{});
            m_pool.clear();
            m_count = 0;
        }
        size_t i = SlotOf(phase);
        while (m_slots[i].width != 0)
            i = (i + 1) & (m_slots.size() - 1);
        // The slot stores an offset, not a pointer, because the insertion below may move the pool.
        m_slots[i] = Slot{phase, quint32(m_pool.size()), quint8(size.width()), quint8(size.height())};
        m_pool.insert(m_pool.end(), values, values + bytes);
        ++m_count;
        return {size, m_pool.data() + m_slots[i].offset};
    }

private:
    struct Slot
    {
        Phase phase{};
        quint32 offset = 0;
        quint8 width = 0; // 0: empty
        quint8 height = 0;
    };
    static constexpr size_t kFirstSlots = 4096;

    size_t SlotOf(const Phase &phase) const
    {
        // Doubles such as 2.25 have zero low bits, and multiplying keeps them zero; the shift
        // brings high bits down to where the mask reads.
        quint64 h = 0;
        for (const quint64 v : phase) {
            h = (h ^ v) * 0x9E3779B97F4A7C15ULL;
            h ^= h >> 29;
        }
        return size_t(h) & (m_slots.size() - 1);
    }

    // A slot's place depends on the table size, so each entry is placed again; pool offsets stay
    // as they are.
    void Grow()
    {
        std::vector<Slot> old(std::max(kFirstSlots, 2 * m_slots.size()));
        old.swap(m_slots);
        for (const Slot &slot : old) {
            if (slot.width == 0)
                continue;
            size_t i = SlotOf(slot.phase);
            while (m_slots[i].width != 0)
                i = (i + 1) & (m_slots.size() - 1);
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::vector<uchar> m_pool;
    size_t m_count = 0;
};

KeptCoverage &Kept()
{
    // One table a thread needs no lock and outlives the drawing objects, so later ones reuse its
    // coverage.
    thread_local KeptCoverage kept;
    return kept;
}

// The painter's blend of an opaque colour over a pixel at a coverage, byte by byte.
inline quint32 ByteMul(quint32 x, quint32 a)
{
    // Two channels are scaled at a time, dividing by 255 with rounding: 255 at 128 gives (32640 +
    // 127 + 128) >> 8 = 128.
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

KZEllipseFills::KZEllipseFills(KZDC &dc) : m_dc(dc), m_brush(dc.GetCurrentBrush())
{
    // An inside-frame pen wider than a pixel moves the box in or fills it whole.
    const bool framed = IsInsideFrame(dc.GetCurrentPen()) && dc.DevicePenWidth() > 1.0;
    // Returning here or below leaves m_target null and the context's brush selected, the state the
    // destructor expects.
    if (m_brush.style != BS_SOLID || framed || !dc.GetAntialiasing())
        return;
    m_target = KZMemDC::PixelImage(dc, m_reach);
    if (!m_target)
        return;
    m_colour = ToQColor(m_brush.colour).rgba();
    m_bits = m_target->bits();
    m_bytesPerLine = m_target->bytesPerLine();
    m_scaleX = double(dc.GetViewportExt().width()) / dc.GetWindowExt().width();
    m_scaleY = double(dc.GetViewportExt().height()) / dc.GetWindowExt().height();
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
    const auto toDevice = [&](int x, int y) {
        return QPointF((double(x) - windowOrg.x()) * m_scaleX + viewportOrg.x(),
                       (double(y) - windowOrg.y()) * m_scaleY + viewportOrg.y());
    };
    const QPointF a = toDevice(left, top);
    const QPointF b = toDevice(right, bottom);
    // The right and bottom edges are exclusive: 10 to 20 at scale 1 gives a box 9 wide.
    const QRectF box(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QPointF(std::max(a.x(), b.x()) - 1.0, std::max(a.y(), b.y()) - 1.0));
    Coverage coverage;
    QPoint origin;
    // These limits keep the origin from going negative and the conversions to int in range.
    if (box.width() > 0.0 && box.height() > 0.0 && box.left() >= kMargin && box.top() >= kMargin &&
        box.right() < m_reach.right() && box.bottom() < m_reach.bottom()) {
        // A left edge of 10.25 gives origin 8 and local 2.25; one of 37.25 gives origin 35 and the
        // same local 2.25, hence the same key.
        origin = QPoint(int(std::floor(box.left())) - kMargin, int(std::floor(box.top())) - kMargin);
        coverage = CoverageOf(box.translated(-origin.x(), -origin.y()));
    }
    // Stamp checks no bounds, so the whole footprint must lie within reach; otherwise the context
    // fills this ellipse with the real brush.
    if (!coverage.values || !m_reach.contains(QRect(origin, coverage.size))) {
        m_dc.SelectObject(m_brush);
        m_dc.Ellipse(left, top, right, bottom);
        m_dc.SelectObject(StockBrush(NULL_BRUSH));
        return;
    }
    // The fill goes first, as the outline blends over it.
    Stamp(coverage, origin);
    m_dc.Ellipse(left, top, right, bottom);
}

KZEllipseFills::Coverage KZEllipseFills::CoverageOf(const QRectF &local)
{
    // A local box from 2.25 to 11.25 needs ceil(11.25) + 2 = 14 pixels.
    const QSize size(int(std::ceil(local.right())) + kMargin,
                     int(std::ceil(local.bottom())) + kMargin);
    if (size.width() > kScratchSize || size.height() > kScratchSize)
        return {};
    KeptCoverage &kept = Kept();
    const Phase phase = PhaseOf(local);
    if (const KeptCoverage::Found found = kept.Find(phase); found.values)
        return {found.size, found.values};
    // Set up at the first miss only, then kept open for later ones.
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
    std::array<uchar, kScratchSize * kScratchSize> values;
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(m_scratch->scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            values[size_t(y) * size.width() + x] = uchar(qRed(row[x]));
            // Back to black for the next shape; clearing the footprint is enough, since nothing
            // was drawn beyond its margin.
            row[x] = 0xFF000000;
        }
    }
    const KeptCoverage::Found added = kept.Keep(phase, size, values.data());
    return {added.size, added.values};
}

void KZEllipseFills::Stamp(const Coverage &coverage, QPoint origin)
{
    const uchar *value = coverage.values;
    for (int y = 0; y < coverage.size.height(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(m_bits + (origin.y() + y) * m_bytesPerLine) +
                    origin.x();
        for (int x = 0; x < coverage.size.width(); ++x, ++value) {
            const quint32 c = *value;
            if (c == 255)
                row[x] = m_colour;
            else if (c != 0)
                row[x] = ByteMul(m_colour, c) + ByteMul(row[x], 255 - c);
        }
    }
}
