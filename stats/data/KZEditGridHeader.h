#pragma once

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPalette>
#include <QPen>
#include <QStyle>

#include <optional>
#include <vector>

// The two fixed rows above the statistics data grid's cells: the column headers on top and
// the type row, in the series colours, beneath them. A press on the type row is the grid's
// type-row click; a press on a header selects the column as usual.
class KZEditGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    static constexpr int kBandHeight = 18;

    explicit KZEditGridHeader(QWidget *parent = nullptr);

    // True for a point in the type row.
    bool InTypeRow(const QPoint &point) const { return point.y() >= kBandHeight; }

Q_SIGNALS:
    void TypeRowClicked(int column);

protected:
    QSize sizeHint() const override;
    // A section showing what it showed before, on the same pixels, is copied from the pixels
    // its painting left then: the style's sections cost as much as a page of cells.
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Everything a section is painted from: the style's option for it, with the pressed and
    // hovered state, and the painter's state and device.
    struct Look
    {
        const QStyle *style = nullptr;
        QImage::Format format = QImage::Format_Invalid;
        QSize size;
        QFont painterFont;
        QPen pen;
        QBrush brush;
        QPointF brushOrigin; // from the section's corner
        int hints = 0;
        QStyle::State state;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QPalette palette;
        QFontMetrics metrics{QFont()};
        QString text;
        int alignments = 0;
        qint64 icon = 0;
        int placing = 0; // position, selected position, sort indicator, elision, drag target
        QString typeText;
        QColor typeBackground;
        QColor typeForeground;
        QFont typeFont;
        bool operator==(const Look &) const = default;
    };
    struct Kept
    {
        Look look;
        QImage beneath; // what the section was painted on
        QImage picture;
    };

    void PaintSectionAfresh(QPainter *painter, const QRect &rect, int logicalIndex) const;
    Look LookOf(const QPainter &painter, const QRect &rect, int logicalIndex,
                QImage::Format format) const;

    mutable std::vector<std::optional<Kept>> m_kept; // by logical index
};
