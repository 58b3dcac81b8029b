#include "stats/data/KZEditGridHeader.h"

#include "stats/data/KZEditGridModel.h"

#include <QMouseEvent>
#include <QPainter>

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
    const QRect top(rect.left(), rect.top(), rect.width(), kBandHeight);
    const QRect bottom(rect.left(), rect.top() + kBandHeight, rect.width(),
                       rect.height() - kBandHeight);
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
    painter->fillRect(bottom, background.isValid() ? background : palette().button().color());
    painter->setPen(palette().mid().color());
    painter->drawLine(bottom.topLeft(), bottom.topRight());
    painter->drawLine(bottom.topRight(), bottom.bottomRight());
    painter->setPen(foreground.isValid() ? foreground : palette().buttonText().color());
    painter->setFont(source->headerData(logicalIndex, Qt::Horizontal, Qt::FontRole).value<QFont>());
    painter->drawText(bottom, Qt::AlignCenter,
                      source->headerData(logicalIndex, Qt::Horizontal,
                                         KZEditGridModel::kTypeTextRole)
                          .toString());
    painter->restore();
}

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
