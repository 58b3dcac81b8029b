#pragma once

#include <QHeaderView>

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
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
};
