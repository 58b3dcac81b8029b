/*
 * Serves the grid's texts and headers to the view and announces each change to them. Changes come
 * in through ReplaceText and the header setters, which go through CellsChanged or HeadersChanged;
 * these emit at once or, while redrawing is off, only mark the cells or headers as dirty. Typed
 * edits run the other way: setData passes them on as a signal, and the shown text changes only
 * when ReplaceText is called.
 */
#include "stats/data/KZEditGridModel.h"

#include "platform/KZText.h"

// The texts lie row by row in one vector sized here for good: row 2, column 3 is at 2 * 26 + 3 =
// 55.
KZEditGridModel::KZEditGridModel(QObject *parent)
    : QAbstractTableModel(parent), m_texts(size_t(kzStatRows) * kzStatDataColumns)
{
    m_cellFont.setFamily(QStringLiteral("Arial"));
    m_cellFont.setPixelSize(11);
    m_fixedFont = m_cellFont;
    m_fixedFont.setBold(true);
}

int KZEditGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kzStatRows;
}

int KZEditGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kzStatDataColumns;
}

QVariant KZEditGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The editor gets the display form too, which is why setData converts typed text back.
        return KZText::ToDisplay(Text(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

// True means only that the edit was passed on. No dataChanged is emitted here, since the held text
// is still the old one.
bool KZEditGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    Q_EMIT CellEdited(index.row(), index.column(), KZText::FromTyped(value.toString()));
    return true;
}

QVariant KZEditGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return QString::number(section + 1);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::FontRole)
            return m_cellFont;
        return {};
    }
    if (section < 0 || section >= kzStatDataColumns)
        return {};
    const ColumnHeader &header = m_headers[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return KZText::ToDisplay(header.title);
    case Qt::FontRole:
        return m_fixedFont;
    case kTypeTextRole:
        return header.type;
    case kTypeBackgroundRole:
        return header.background;
    case kTypeForegroundRole:
        return header.foreground;
    default:
        return {};
    }
}

Qt::ItemFlags KZEditGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// The swap leaves the old text in the parameter, which is then returned. Equal text is announced
// as well.
QString KZEditGridModel::ReplaceText(int row, int column, QString text)
{
    m_texts[Offset(row, column)].swap(text);
    CellsChanged(row, column, row, column);
    return text;
}

void KZEditGridModel::SetHeader(int column, const QString &text)
{
    m_headers[size_t(column)].title = text;
    HeadersChanged(column);
}

void KZEditGridModel::SetTypeText(int column, const QString &text)
{
    // Setting the same type text again causes no repaint.
    if (m_headers[size_t(column)].type == text)
        return;
    m_headers[size_t(column)].type = text;
    HeadersChanged(column);
}

void KZEditGridModel::SetTypeColours(int column, const QColor &background, const QColor &foreground)
{
    ColumnHeader &header = m_headers[size_t(column)];
    header.background = background;
    header.foreground = foreground;
    HeadersChanged(column);
}

// Calls nest by counting. After off, off, on, on only the last call announces anything, and an on
// without a matching off is ignored.
void KZEditGridModel::SetRedraw(bool on)
{
    if (!on) {
        ++m_redrawOff;
        return;
    }
    if (m_redrawOff == 0 || --m_redrawOff > 0)
        return;
    if (m_cellsDirty) {
        // Cleared before the signal, so that a slot switching redrawing off and on does not
        // announce the same change again.
        m_cellsDirty = false;
        Q_EMIT dataChanged(index(0, 0), index(kzStatRows - 1, kzStatDataColumns - 1));
    }
    if (m_headersDirty) {
        m_headersDirty = false;
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, kzStatDataColumns - 1);
    }
}

// The range is lost while redrawing is off; SetRedraw then announces the whole table.
void KZEditGridModel::CellsChanged(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    if (m_redrawOff > 0)
        m_cellsDirty = true;
    else
        Q_EMIT dataChanged(index(firstRow, firstColumn), index(lastRow, lastColumn));
}

void KZEditGridModel::HeadersChanged(int column)
{
    if (m_redrawOff > 0)
        m_headersDirty = true;
    else
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}
