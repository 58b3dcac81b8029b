/*
 * Caches the pixels of drawn cells in shared page images and copies them back for cells that look
 * the same. After BeginPass, each cell goes to Draw; when that returns false the caller paints the
 * cell and hands it to Keep, which copies the fresh pixels from the device into room found by
 * Place. Both calls go through Target first, since it checks the painter and sets the offset that
 * PaintedPart uses. Once a cell may have spilled ink, neither copies anything until the next pass.
 */
#include "stats/data/KZEditGridCellPictures.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Four pages of kept cells, some 16 MB, a few screens of cells.
constexpr int kPageSide = 1024;
constexpr int kMostPages = 4;
// Characters past Latin-1 may come from fallback faces or combine: always drawn.
constexpr int kCheckedCharacters = 256;

bool keeping = true;

} // namespace

size_t qHash(const KZEditGridCellPictures::Look &look, size_t seed)
{
    return qHashMulti(seed, look.text, look.size.width(), look.size.height(), look.background,
                      look.foreground);
}

size_t qHash(const KZEditGridCellPictures::Shown &shown, size_t seed)
{
    return qHashMulti(seed, shown.look, shown.part.x(), shown.part.y(), shown.part.width(),
                      shown.part.height());
}

// Target reads this when it meets a new painter, so a change in the middle of a pass takes effect
// with the next one.
void KZEditGridCellPictures::SetKeeping(bool keep)
{
    keeping = keep;
}

bool KZEditGridCellPictures::IsKeeping()
{
    return keeping;
}

// The painter must be forgotten here: the next pass may build its painter at the same address, and
// Target would then take it for the old one and use a stale image and clip.
void KZEditGridCellPictures::BeginPass()
{
    m_passPainter = nullptr;
    m_passTarget = nullptr;
    m_spilled = false;
}

// The page images stay allocated and are written over from the first one. The pictures must go
// together with the positions, or they would point at pixels of other cells.
void KZEditGridCellPictures::Clear()
{
    m_pictures.clear();
    m_page = 0;
    m_shelf = QPoint();
    m_shelfHeight = 0;
}

// With cells of 80 by 20, twelve fill 960 of a shelf's 1024 pixels; the thirteenth would end at
// 1040, so it opens a shelf at y 20. The 51st shelf starts at 1000 and ends at 1020, and the next
// cell after it goes to a new page.
std::optional<KZEditGridCellPictures::Kept> KZEditGridCellPictures::Place(QSize size)
{
    if (size.width() > kPageSide || size.height() > kPageSide)
        return std::nullopt;
    if (m_shelf.x() + size.width() > kPageSide) {
        m_shelf = QPoint(0, m_shelf.y() + m_shelfHeight);
        m_shelfHeight = 0;
    }
    if (m_shelf.y() + size.height() > kPageSide) {
        ++m_page;
        m_shelf = QPoint();
        m_shelfHeight = 0;
    }
    // This has to come before a page is added or used, as it turns an index past the last page
    // back into 0.
    if (m_page == kMostPages)
        Clear();
    if (m_page == int(m_pages.size()))
        m_pages.emplace_back(kPageSide, kPageSide, m_device.format);
    const Kept kept{m_page, QRect(m_shelf, size)};
    m_shelf.rx() += size.width();
    m_shelfHeight = std::max(m_shelfHeight, size.height());
    return kept;
}

const QImage *KZEditGridCellPictures::PlainRasterImage(const QPainter &painter, QPoint &offset)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    if (!engine || engine->type() != QPaintEngine::Raster || !device ||
        device->devType() != QInternal::Image ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    const auto *image = static_cast<const QImage *>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied &&
        image->format() != QImage::Format_RGB32)
        return nullptr;
    // Also one device pixel a unit: a device pixel ratio scales the device transform.
    const QTransform transform = painter.deviceTransform();
    // Scaling and rotation fail the type test, and a shift of 10.5 fails the rounding test because
    // it falls between pixels.
    if (transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::round(transform.dx()) ||
        transform.dy() != std::round(transform.dy()))
        return nullptr;
    offset = QPoint(int(transform.dx()), int(transform.dy()));
    return image;
}

const QImage *KZEditGridCellPictures::Target(QPainter &painter)
{
    if (&painter != m_passPainter) {
        // Noted before the checks, so when one of them fails the remaining cells of the pass find
        // a null target without repeating them.
        m_passPainter = &painter;
        m_passTarget = nullptr;
        const QPaintEngine *engine = painter.paintEngine();
        const QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
        if (!keeping || !engine || engine->type() != QPaintEngine::Raster || !device ||
            device->devType() != QInternal::Image)
            return nullptr;
        const auto *image = static_cast<const QImage *>(device);
        if (image->format() != QImage::Format_ARGB32_Premultiplied &&
            image->format() != QImage::Format_RGB32)
            return nullptr;
        const Device now{image->format(),           painter.font(),
                         int(painter.renderHints()), int(painter.layoutDirection()),
                         painter.device()->logicalDpiX(), painter.device()->logicalDpiY()};
        // Old pictures are wrong for a new font or resolution, and old pages may have another
        // pixel format, so both are dropped and the character table is measured again.
        if (!(now == m_device)) {
            Clear();
            m_pages.clear();
            m_device = now;
            const QFontMetricsF metrics(now.font, painter.device());
            m_safeCharacters.assign(kCheckedCharacters, false);
            for (int u = u' '; u < kCheckedCharacters; ++u) {
                const QChar c(u);
                if (!c.isPrint() || u == 0xAD)
                    continue;
                // A pixel of rounding either way still leaves the ink in the cell's margins, and
            // the line a pixel of room above and below.
                const QRectF ink = metrics.boundingRect(c);
                // A character without ink, such as the space, counts as safe. Those skipped above
                // stay false, so a text with a tab or a soft hyphen is not kept.
                m_safeCharacters[size_t(u)] =
                    ink.isEmpty() || (ink.left() >= -1.0 &&
                                      ink.right() <= metrics.horizontalAdvance(c) + 2.0 &&
                                      ink.top() >= -metrics.ascent() &&
                                      ink.bottom() <= metrics.descent());
            }
            // A font height of 15.3 gives 16 + 2 = 18.
            m_minimumHeight = int(std::ceil(metrics.height())) + 2;
        }
        m_passTarget = image;
        m_painted = engine->systemClip();
    }
    if (!m_passTarget || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    // Also one device pixel a unit: a device pixel ratio scales the device transform.
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != std::round(transform.dx()) ||
        transform.dy() != std::round(transform.dy()))
        return nullptr;
    // Worked out at each call, as the painter may be translated between cells.
    m_offset = QPoint(int(transform.dx()), int(transform.dy()));
    return m_passTarget;
}

bool KZEditGridCellPictures::InkStaysInside(const QString &text) const
{
    for (const QChar c : text)
        if (c.unicode() >= m_safeCharacters.size() || !m_safeCharacters[c.unicode()])
            return false;
    return true;
}

// A cell 80 wide that starts at device x -30 is painted from 0 to 49, which gives a part at x 30
// with width 50. Needs a successful Target call first, for the offset and the image.
std::optional<QRect> KZEditGridCellPictures::PaintedPart(const QRect &cell) const
{
    const QRect onDevice = cell.translated(m_offset);
    QRect painted = onDevice & m_passTarget->rect();
    if (!m_painted.isEmpty()) {
        // One clip rectangle can cut the cell and still leave a rectangle. With several, the cell
        // must lie wholly within their union.
        if (m_painted.rectCount() == 1)
            painted &= m_painted.boundingRect();
        else if (!QRegion(onDevice).subtracted(m_painted).isEmpty())
            return std::nullopt;
    }
    if (painted.isEmpty())
        return std::nullopt;
    return painted.translated(-onDevice.topLeft());
}

bool KZEditGridCellPictures::Draw(QPainter &painter, const QRect &cell, const Look &look)
{
    if (!Target(painter) || m_spilled)
        return false;
    if (cell.height() < m_minimumHeight || !InkStaysInside(look.text)) {
        // Set before the caller draws the cell, which also makes the Keep call that follows leave
        // it alone.
        m_spilled = true;
        return false;
    }
    const std::optional<QRect> part = PaintedPart(cell);
    if (!part)
        return false;
    // The part belongs to the key, so a cell cut off at an edge does not share a picture with the
    // same cell shown whole.
    const auto found = m_pictures.constFind(Shown{look, *part});
    if (found == m_pictures.constEnd())
        return false;
    // The kept pixels are the painted part's whole picture, background included.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(cell.topLeft() + part->topLeft(), m_pages[size_t(found->page)], found->area);
    // Target refuses any other mode, so leaving Source set would stop the copying for the
    // following cells.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

// Does not test the text or height itself but relies on Draw having been called for this cell and
// having set m_spilled. It must run before anything else paints over the cell.
void KZEditGridCellPictures::Keep(QPainter &painter, const QRect &cell, const Look &look)
{
    const QImage *target = Target(painter);
    if (!target || m_spilled)
        return;
    const std::optional<QRect> part = PaintedPart(cell);
    if (!part)
        return;
    // May forget all kept pictures to make room, so the new entry is inserted only afterwards.
    const std::optional<Kept> place = Place(part->size());
    if (!place)
        return;
    // Both images hold four bytes a pixel in the same format.
    const QRect onDevice = part->translated(cell.topLeft() + m_offset);
    QImage &page = m_pages[size_t(place->page)];
    const size_t bytes = size_t(onDevice.width()) * 4;
    for (int row = 0; row < onDevice.height(); ++row)
        std::memcpy(page.scanLine(place->area.y() + row) + place->area.x() * 4,
                    target->constScanLine(onDevice.y() + row) + onDevice.x() * 4, bytes);
    m_pictures.insert(Shown{look, *part}, *place);
}
