/*
 * Paints each header section as two bands and turns a left press on the lower band into a signal.
 * paintSection keeps the last picture of a section by logical index, together with the Look and
 * the background pixels it came from, and copies it back when both are unchanged. Otherwise
 * PaintSectionAfresh draws the section and the result is kept. Look therefore has to cover
 * whatever PaintSectionAfresh reads: an input missing from it would leave an outdated picture on
 * screen.
 */
#include "stats/data/KZEditGridHeader.h"

#include "stats/data/KZEditGridCellPictures.h"
#include "stats/data/KZEditGridModel.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionHeaderV2>

namespace {

// The raster image the painter paints on and its offset there, when a section's pixels may
// be copied to and from it.
const QImage *Target(const QPainter &painter, QPoint &offset)
{
    // With a clip or partial opacity the pixels left on the image would not be the section's whole
    // picture, so they must not be kept.
    if (!KZEditGridCellPictures::IsKeeping() || painter.hasClipping() || painter.opacity() != 1.0)
        return nullptr;
    return KZEditGridCellPictures::PlainRasterImage(painter, offset);
}

} // namespace

KZEditGridHeader::KZEditGridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(true);
    setFixedHeight(2 * kBandHeight);
}

QSize KZEditGridHeader::sizeHint() const
{
    return {QHeaderView::sizeHint().width(), 2 * kBandHeight};
}

void KZEditGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QPoint offset;
    const QImage *target = rect.isValid() ? Target(*painter, offset) : nullptr;
    const QRect onDevice = rect.translated(offset);
    // The system clip is the region being repainted. If it cuts off part of the section, painting
    // leaves only some of the pixels, so the section is neither kept nor copied. An empty region
    // counts as no limit.
    const QRegion clip = target ? painter->paintEngine()->systemClip() : QRegion();
    if (!target || logicalIndex < 0 || !target->rect().contains(onDevice) ||
        !(clip.isEmpty() || QRegion(onDevice).subtracted(clip).isEmpty())) {
        PaintSectionAfresh(painter, rect, logicalIndex);
        return;
    }
    if (m_kept.size() <= size_t(logicalIndex))
        m_kept.resize(size_t(logicalIndex) + 1);
    // Taken after the resize, which may move the entries.
    std::optional<Kept> &kept = m_kept[size_t(logicalIndex)];
    Look look = LookOf(*painter, rect, logicalIndex, target->format());
    // Copied before painting, which overwrites these pixels.
    QImage beneath = target->copy(onDevice);
    if (kept && kept->look == look && kept->beneath == beneath) {
        // The kept pixels are the section's whole picture, what was beneath it included.
        painter->save();
        // Source mode replaces the pixels. The default mode would blend a translucent picture with
        // the background it already contains.
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(rect.topLeft(), kept->picture);
        painter->restore();
        return;
    }
    PaintSectionAfresh(painter, rect, logicalIndex);
    kept = Kept{std::move(look), std::move(beneath), target->copy(onDevice)};
}

KZEditGridHeader::Look KZEditGridHeader::LookOf(const QPainter &painter, const QRect &rect,
                                                int logicalIndex, QImage::Format format) const
{
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    const QAbstractItemModel *source = model();
    // The values follow the order of Look's fields. Small enumerations are packed into one integer
    // by shifting: a position of 1 and a selected position of 2 give 1 | 2 << 4 = 33. The brush
    // origin is taken relative to the section's corner, so a section that moves together with its
    // origin still compares equal.
    return {style(),
            format,
            rect.size(),
            painter.font(),
            painter.pen(),
            painter.brush(),
            painter.brushOrigin() - rect.topLeft(),
            int(painter.renderHints()),
            option.state,
            option.direction,
            option.palette,
            option.fontMetrics,
            option.text,
            int(option.textAlignment) | int(option.iconAlignment) << 16,
            option.icon.cacheKey(),
            option.position | option.selectedPosition << 4 | option.sortIndicator << 8 |
                int(option.textElideMode) << 12 | int(option.isSectionDragTarget) << 16 |
                int(option.orientation) << 20,
            source->headerData(logicalIndex, Qt::Horizontal, KZEditGridModel::kTypeTextRole)
                .toString(),
            source->headerData(logicalIndex, Qt::Horizontal, KZEditGridModel::kTypeBackgroundRole)
                .value<QColor>(),
            source->headerData(logicalIndex, Qt::Horizontal, KZEditGridModel::kTypeForegroundRole)
                .value<QColor>(),
            source->headerData(logicalIndex, Qt::Horizontal, Qt::FontRole).value<QFont>()};
}

void KZEditGridHeader::PaintSectionAfresh(QPainter *painter, const QRect &rect,
                                          int logicalIndex) const
{
    const QRect top(rect.left(), rect.top(), rect.width(), kBandHeight);
    const QRect bottom(rect.left(), rect.top() + kBandHeight, rect.width(),
                       rect.height() - kBandHeight);
    // The base class paints only the top band. Saving around it keeps its painter changes out of
    // the type band.
    painter->save();
    QHeaderView::paintSection(painter, top, logicalIndex);
    painter->restore();

    const QAbstractItemModel *source = model();
    const auto background =
        source->headerData(logicalIndex, Qt::Horizontal, KZEditGridModel::kTypeBackgroundRole)
            .value<QColor>();
    const auto foreground =
        source->headerData(logicalIndex, Qt::Horizontal, KZEditGridModel::kTypeForegroundRole)
            .value<QColor>();
    painter->save();
    // An invalid colour from the model stands for the palette's own, here and for the text below.
    painter->fillRect(bottom, background.isValid() ? background : palette().button().color());
    painter->setPen(palette().mid().color());
    painter->drawLine(bottom.topLeft(), bottom.topRight());
    // QRect's right edge is its last pixel, so the line stays inside the section: left 0 and width
    // 60 put it at x = 59.
    painter->drawLine(bottom.topRight(), bottom.bottomRight());
    painter->setPen(foreground.isValid() ? foreground : palette().buttonText().color());
    painter->setFont(source->headerData(logicalIndex, Qt::Horizontal, Qt::FontRole).value<QFont>());
    painter->drawText(bottom, Qt::AlignCenter,
                      source->headerData(logicalIndex, Qt::Horizontal,
                                         KZEditGridModel::kTypeTextRole)
                          .toString());
    painter->restore();
}

// A left press in the type row never reaches the base class, so it neither selects nor resizes a
// column. Past the last section logicalIndexAt gives -1, and the press is swallowed without a
// signal.
void KZEditGridHeader::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && InTypeRow(point)) {
        const int column = logicalIndexAt(point);
        if (column >= 0)
            Q_EMIT TypeRowClicked(column);
        event->accept();
        return;
    }
    QHeaderView::mousePressEvent(event);
}
