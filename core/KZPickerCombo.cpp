/*
 * Fills and paints combo boxes whose items can be drawn as samples. An item height above 0 makes a
 * picker owner-drawn: the delegate, for list rows, and paintEvent, for the closed field, each fill
 * a KZComboDrawItem and pass it to DrawItem. DrawItem paints the background and focus frame, then
 * calls the virtual DrawSample for the content. Items are appended without being selected, so a
 * new picker has no selection until one is made by value, text or table id.
 */
#include "core/KZPickerCombo.h"

#include "core/KZPen.h"
#include "platform/KZString.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr KZColorRef kGrey = KZRGB(200, 200, 200);
constexpr int kContentMargin = 2;

// Windows rectangles exclude their right and bottom edges.
KZRect ToKZRect(const QRect &rect)
{
    return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

// The inverse of ToKZRect: left 0 and right 10 give a QRect whose last column is 9, so the width
// is 10 in both forms.
QRect ToQRect(const KZRect &rect)
{
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// Paints the list rows of an owner-drawn picker through the picker's own item drawing.
class KZPickerItemDelegate : public QStyledItemDelegate
{
public:
    // The combo is the delegate's parent and deletes it, so m_combo needs no null check.
    explicit KZPickerItemDelegate(KZPickerCombo *combo) : QStyledItemDelegate(combo), m_combo(combo)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        KZComboDrawItem item;
        item.index = index.row();
        item.value = index.data(Qt::UserRole).toInt();
        item.rect = ToKZRect(option.rect);
        item.selected = option.state.testFlag(QStyle::State_Selected);
        item.focused = option.state.testFlag(QStyle::State_HasFocus);
        item.enabled = m_combo->isEnabled();
        m_combo->DrawItem(*painter, item);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width still comes from the item's text; only the height is fixed by the picker.
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_combo->ItemHeight()};
    }

private:
    KZPickerCombo *m_combo;
};

} // namespace

bool KZHasFocusWithin(const QWidget &widget)
{
    // Null when no widget of this application has the focus.
    const QWidget *focus = QApplication::focusWidget();
    return focus != nullptr && (focus == &widget || widget.isAncestorOf(focus));
}

KZPickerCombo::KZPickerCombo(int itemHeight, QWidget *parent)
    : QComboBox(parent), m_itemHeight(itemHeight)
{
    if (IsOwnerDrawn())
        setItemDelegate(new KZPickerItemDelegate(this));
}

int KZPickerCombo::DropDownRows() const
{
    // With 30 items, a setting of 8 gives 8 rows and a setting of 0 gives 30. An empty list still
    // opens at 2.
    const int rows = m_visibleItems > 0 ? m_visibleItems : count();
    return std::max(rows, 2);
}

int KZPickerCombo::AddStringIdItem(const KZIdItem &item)
{
    const QString text = KZString(item.id);
    // Returning before the append keeps a missing text from leaving a blank item.
    if (text.isEmpty())
        return -1;
    return AppendItem(text, item.value);
}

int KZPickerCombo::AppendItem(const QString &text, int value)
{
    // The first item would become the selection; the pickers start with none.
    const bool hadSelection = currentIndex() >= 0;
    addItem(text, value);
    if (!hadSelection)
        setCurrentIndex(-1);
    return count() - 1;
}

int KZPickerCombo::SelectByData(int value)
{
    const int index = findData(value);
    setCurrentIndex(index);
    return index;
}

int KZPickerCombo::GetSelectedData() const
{
    // An item may carry 0 as well, so a caller that must tell the two cases apart has to check
    // currentIndex.
    return currentIndex() < 0 ? 0 : currentData().toInt();
}

int KZPickerCombo::FillFromIdTableUntil(const KZIdItem *table, int selectId, int endId)
{
    QString selectText;
    bool matched = false;
    // The endId row only ends the loop and is not added. Each table must contain it, or the loop
    // runs past the table's end.
    for (const KZIdItem *row = table; row->id != endId; ++row) {
        // The rows appended so far stay in the list, but no selection is made.
        if (AddStringIdItem(*row) < 0)
            return -1;
        if (selectId != 0 && row->id == selectId) {
            selectText = KZString(row->id);
            matched = true;
        }
    }
    // Selection waits until all rows are in and goes by text from the top, so an earlier item with
    // the same beginning wins: "Dash" would select "Dash dot" if that came first.
    return matched ? SelectString(selectText) : -1;
}

int KZPickerCombo::SelectString(const QString &text)
{
    for (int i = 0; i < count(); ++i) {
        // An empty text matches the first item, since every string starts with it.
        if (itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}

void KZPickerCombo::DrawItem(QPainter &painter, const KZComboDrawItem &item) const
{
    const QRect rect = ToQRect(item.rect);
    // The painter belongs to the caller and may go on to paint other items, so the font, colours
    // and modes changed here are undone by the restore at the end.
    painter.save();
    painter.fillRect(rect, palette().color(item.selected ? QPalette::Highlight : QPalette::Base));
    if (item.focused) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect;
        focus.backgroundColor = palette().color(QPalette::Highlight);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    // The empty item, index -1, gets only its background and focus frame, as it has no text or
    // value to sample.
    if (item.index >= 0) {
        KZDC dc(&painter);
        dc.SetBkMode(TRANSPARENT);
        const KZRect content = {item.rect.left + kContentMargin, item.rect.top + kContentMargin,
                                item.rect.right - kContentMargin,
                                item.rect.bottom - kContentMargin};
        DrawSample(dc, item, content);
    }
    painter.restore();
}

void KZPickerCombo::DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &) const
{
    // DrawItemText measures from the whole item rectangle, not the content one, so the margin is
    // applied only once.
    DrawItemText(dc, item, kContentMargin, kContentMargin, itemText(item.index));
}

void KZPickerCombo::DrawItemText(KZDC &dc, const KZComboDrawItem &item, int dx, int dy,
                                 const QString &text) const
{
    KZGdiFont font;
    font.faceName = this->font().family();
    // A negative height means character height rather than cell height, as in a Windows LOGFONT.
    // QFontInfo gives pixels even for a font set in points, so a 12-pixel font becomes -12.
    font.height = -QFontInfo(this->font()).pixelSize();
    dc.SelectObject(font);
    QPalette::ColorGroup group = item.enabled ? QPalette::Active : QPalette::Disabled;
    // HighlightedText goes with the Highlight background that DrawItem fills for a selected item.
    dc.SetTextColor(FromQColor(
        palette().color(group, item.selected ? QPalette::HighlightedText : QPalette::Text)));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut(item.rect.left + dx, item.rect.top + dy, text);
}

KZColorRef KZPickerCombo::SampleColour(const KZComboDrawItem &item, bool greyWhenDisabled)
{
    return greyWhenDisabled && !item.enabled ? kGrey : KZRGB(0, 0, 0);
}

void KZPickerCombo::DrawSampleLine(KZDC &dc, const KZComboDrawItem &item, int lineStyle,
                                   bool greyWhenDisabled)
{
    KZLogPen logPen;
    logPen.kind = KZPK_GEOMETRIC;
    logPen.width = kPenUnitsPerPoint;
    logPen.colour = SampleColour(item, greyWhenDisabled);
    logPen.SetLineStyle(lineStyle);
    KZPen pen(logPen, 1.0);
    pen.Select(dc);
    const int y = (item.rect.top + item.rect.bottom) / 2;
    dc.MoveTo(item.rect.left + kContentMargin, y);
    dc.LineTo(item.rect.right - kContentMargin, y);
    // Releasing here puts the context's previous pen back; left to the destructor, the context
    // would end up with the stock black pen.
    pen.Release(dc);
}

void KZPickerCombo::paintEvent(QPaintEvent *event)
{
    if (!IsOwnerDrawn()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws only the frame and arrow from this option. The field's content comes from
    // DrawItem below, so text and icon are emptied.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    KZComboDrawItem item;
    item.index = currentIndex();
    item.value = GetSelectedData();
    item.rect = ToKZRect(
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this));
    // The closed field has no selected state of its own, so it is highlighted while it has the
    // focus.
    item.selected = hasFocus();
    item.focused = hasFocus();
    item.enabled = isEnabled();
    DrawItem(painter, item);
}

void KZPickerCombo::showPopup()
{
    // Worked out at each opening because items may have been added since the last one, and set
    // before the base call, which sizes the list from it.
    setMaxVisibleItems(DropDownRows());
    QComboBox::showPopup();
}
