#pragma once

#include "stats/data/KZStatCell.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>

#include <array>
#include <vector>

// The texts the statistics data grid shows: 500 rows of the columns A to Z, each column's
// header and type-row text and the type row's colours. Texts are held in the stored form and
// shown in the display form. An edit that the view commits is handed to the owner through
// CellEdited; the model never stores it itself.
class KZEditGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Header roles of the type row beneath the column headers.
    static constexpr int kTypeTextRole = Qt::UserRole + 1;
    static constexpr int kTypeBackgroundRole = Qt::UserRole + 2; // invalid for the default
    static constexpr int kTypeForegroundRole = Qt::UserRole + 3;

    explicit KZEditGridModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const QString &Text(int row, int column) const { return m_texts[Offset(row, column)]; }
    // Puts a text in the cell and gives back the one it held.
    QString ReplaceText(int row, int column, QString text);
    void SetHeader(int column, const QString &text);
    void SetTypeText(int column, const QString &text);
    void SetTypeColours(int column, const QColor &background, const QColor &foreground);

    // While redrawing is off, changes are collected and announced at once when it comes back.
    void SetRedraw(bool on);

    const QFont &CellFont() const { return m_cellFont; }
    const QFont &FixedFont() const { return m_fixedFont; }

Q_SIGNALS:
    void CellEdited(int row, int column, const QString &text);

private:
    static size_t Offset(int row, int column) { return size_t(row) * kzStatDataColumns + column; }
    void CellsChanged(int firstRow, int firstColumn, int lastRow, int lastColumn);
    void HeadersChanged(int column);

    struct ColumnHeader
    {
        QString title;
        QString type;
        QColor background;
        QColor foreground;
    };

    std::vector<QString> m_texts;
    std::array<ColumnHeader, kzStatDataColumns> m_headers;
    QFont m_cellFont;
    QFont m_fixedFont;
    int m_redrawOff = 0;
    bool m_cellsDirty = false;
    bool m_headersDirty = false;
};
