#include "platform/KZKeptStrokes.h"

#include <QHashFunctions>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace {

constexpr int kMaxPoints = 16;
// A stroke is kept when its points span at most this many device pixels each way.
constexpr double kMaxSpan = 64.0;
constexpr int kScratchSide = 160;
// Kept pixels of a thread before it forgets them all; the signs of a thousand typeset boxes
// take about a million.
constexpr qint64 kMaxKeptPixels = 4'000'000;

bool &Enabled()
{
    static bool enabled = true;
    return enabled;
}

// A stroke by its pen and its points less whole device pixels.
struct Key
{
    QRgb colour = 0;
    double width = 0.0;
    double miterLimit = 0.0;
    int cap = 0;
    int join = 0;
    bool closed = false;
    int count = 0;
    std::array<QPointF, kMaxPoints> points{};

    bool operator==(const Key &other) const
    {
        if (colour != other.colour || width != other.width || miterLimit != other.miterLimit ||
            cap != other.cap || join != other.join || closed != other.closed ||
            count != other.count)
            return false;
        for (int i = 0; i < count; ++i)
            if (points[size_t(i)] != other.points[size_t(i)])
                return false;
        return true;
    }
};

struct KeyHash
{
    size_t operator()(const Key &key) const
    {
        size_t seed = qHashMulti(0, key.colour, key.width, key.miterLimit, key.cap, key.join,
                                 key.closed, key.count);
        for (int i = 0; i < key.count; ++i)
            seed = qHashMulti(seed, key.points[size_t(i)].x(), key.points[size_t(i)].y());
        return seed;
    }
};

// The pixels a stroke puts down on a transparent image, and where the image's corner lies
// from the stroke's whole-pixel origin.
struct Kept
{
    QImage pixels;
    QPoint corner;
    // The stroke laid after this one last time: a repaint lays the same strokes in the same
    // order, and comparing with it costs less than finding a key in the table.
    std::pair<const Key, Kept> *next = nullptr;
};

// An image the strokes to keep are drawn on, with a painter open on it for the thread's life.
struct Scratch
{
    Scratch() : image(kScratchSide, kScratchSide, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(Qt::transparent);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::NoBrush);
    }
    ~Scratch() { painter.end(); }
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    QImage image;
    QPainter painter;
};

struct ThreadStrokes
{
    int depth = 0;
    std::unordered_map<Key, Kept, KeyHash> kept;
    std::pair<const Key, Kept> *last = nullptr; // laid last
    qint64 pixels = 0;
    std::unique_ptr<Scratch> scratch;
};

ThreadStrokes &Strokes()
{
    thread_local ThreadStrokes strokes;
    return strokes;
}

bool IsWholeTranslation(const QTransform &transform)
{
    return transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

// Whether the painter would draw the stroke by its own stroker and fill onto an image whose
// pixels blend as a kept image's do.
bool Keepable(const QPainter &painter, const QImage &device, const QPen &pen)
{
    const QImage::Format format = device.format();
    return (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied) &&
           device.devicePixelRatio() == 1.0 && painter.paintEngine() &&
           painter.paintEngine()->type() == QPaintEngine::Raster &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter.opacity() == 1.0 && painter.testRenderHint(QPainter::Antialiasing) &&
           IsWholeTranslation(painter.transform()) && pen.style() == Qt::SolidLine &&
           !pen.isCosmetic() && pen.widthF() > 1.0 && pen.brush().style() == Qt::SolidPattern;
}

} // namespace

KZKeptStrokes::KZKeptStrokes()
{
    ++Strokes().depth;
}

KZKeptStrokes::~KZKeptStrokes()
{
    --Strokes().depth;
}

bool KZKeptStrokes::Active()
{
    return Strokes().depth > 0 && Enabled();
}

bool KZKeptStrokes::InScope()
{
    return Strokes().depth > 0;
}

void KZKeptStrokes::SetEnabled(bool on)
{
    Enabled() = on;
}

void KZKeptStrokes::Clear()
{
    ThreadStrokes &strokes = Strokes();
    strokes.kept.clear();
    strokes.last = nullptr;
    strokes.pixels = 0;
}

int KZKeptStrokes::KeptCount()
{
    return int(Strokes().kept.size());
}

bool KZKeptStrokes::Draw(QPainter &painter, const QImage &device, const QPen &pen,
                         const QPolygonF &points, bool closed)
{
    ThreadStrokes &strokes = Strokes();
    if (!Active() || points.size() < 2 || points.size() > kMaxPoints ||
        !Keepable(painter, device, pen))
        return false;
    const QRectF box = points.boundingRect();
    if (!std::isfinite(box.left()) || !std::isfinite(box.top()) || !std::isfinite(box.right()) ||
        !std::isfinite(box.bottom()) || box.width() > kMaxSpan || box.height() > kMaxSpan)
        return false;
    const QPointF origin(std::floor(box.left()), std::floor(box.top()));

    Key key;
    key.colour = pen.color().rgba();
    key.width = pen.widthF();
    key.miterLimit = pen.miterLimit();
    key.cap = int(pen.capStyle());
    key.join = int(pen.joinStyle());
    key.closed = closed;
    key.count = int(points.size());
    for (int i = 0; i < key.count; ++i)
        key.points[size_t(i)] = points[i] - origin;

    std::pair<const Key, Kept> *const last = strokes.last;
    if (last && last->second.next && last->second.next->first == key) {
        strokes.last = last->second.next;
        const Kept &kept = strokes.last->second;
        painter.drawImage(origin.toPoint() + kept.corner, kept.pixels);
        return true;
    }
    auto found = strokes.kept.find(key);
    if (found == strokes.kept.end()) {
        // Room for the pen's reach beyond the points (a miter's limit at most) and the
        // antialiased pixel beyond that.
        const int margin = int(std::ceil(pen.widthF() * std::max(1.0, pen.miterLimit()))) + 2;
        const QRect area(0, 0, int(std::ceil(box.width())) + 2 * margin + 2,
                         int(std::ceil(box.height())) + 2 * margin + 2);
        if (area.width() > kScratchSide || area.height() > kScratchSide)
            return false;
        if (!strokes.scratch)
            strokes.scratch = std::make_unique<Scratch>();
        QPainter &scratch = strokes.scratch->painter;
        scratch.setCompositionMode(QPainter::CompositionMode_Source);
        scratch.resetTransform();
        scratch.fillRect(area, Qt::transparent);
        scratch.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Device coordinate k names the pixel whose centre is k + 0.5, as the context's
        // strokes do.
        scratch.setTransform(QTransform::fromTranslate(margin + 0.5, margin + 0.5));
        scratch.setPen(pen);
        const QPolygonF shifted(QList<QPointF>(key.points.begin(), key.points.begin() + key.count));
        if (closed)
            scratch.drawPolygon(shifted);
        else
            scratch.drawPolyline(shifted);
        if (strokes.pixels + qint64(area.width()) * area.height() > kMaxKeptPixels)
            Clear();
        strokes.pixels += qint64(area.width()) * area.height();
        found = strokes.kept
                    .emplace(key, Kept{strokes.scratch->image.copy(area), QPoint(-margin, -margin),
                                       nullptr})
                    .first;
    }
    if (strokes.last)
        strokes.last->second.next = &*found;
    strokes.last = &*found;
    const Kept &kept = found->second;
    painter.drawImage(origin.toPoint() + kept.corner, kept.pixels);
    return true;
}
