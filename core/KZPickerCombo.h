#pragma once

#include "platform/KZDC.h"

#include <QComboBox>

class QPainter;

// One row of an id table: a string-table id and the value the item carries.
struct KZIdItem
{
    int id;
    int value;
};

// One row of a text table: the item's text and value.
struct KZTextItem
{
    const char *text;
    int value;
};

// What one owner-drawn item is painted from.
struct KZComboDrawItem
{
    int index = -1; // -1: the empty item
    int value = 0;
    KZRect rect; // in device pixels
    bool selected = false;
    bool focused = false;
    bool enabled = true; // the control's state
};

// Whether the keyboard focus is the widget or one of its children (its popup list, its edit).
bool KZHasFocusWithin(const QWidget &widget);

// A combo box whose items carry an int value and, when owner-drawn, are painted as samples of
// what they stand for. Shared by the id-table pickers and the special pickers.
class KZPickerCombo : public QComboBox
{
    Q_OBJECT

public:
    // Rows the drop-down shows: 0 or less means all items; negative also fits the list to the
    // screen, which Qt does for every popup.
    int VisibleItems() const { return m_visibleItems; }
    void SetVisibleItems(int rows) { m_visibleItems = rows; }
    // Rows the next drop-down shows: visibleItems when positive, else all, at least 2.
    int DropDownRows() const;

    // Appends the string-table entry with the value as data; -1 when the text is missing.
    virtual int AddStringIdItem(const KZIdItem &item);
    // Selects the first item whose data is the value; clears the selection and returns -1
    // when none is.
    virtual int SelectByData(int value);
    // Data of the selected item; 0 when nothing is selected.
    virtual int GetSelectedData() const;

    // Height of a list row in pixels; 0 for plain text rows.
    int ItemHeight() const { return m_itemHeight; }
    bool IsOwnerDrawn() const { return m_itemHeight > 0; }
    // Paints one item as the list and the selection field do: background, focus rectangle,
    // then the sample.
    void DrawItem(QPainter &painter, const KZComboDrawItem &item) const;

protected:
    KZPickerCombo(int itemHeight, QWidget *parent);

    // Appends rows until the row whose id is endId. With selectId not 0, the item whose text
    // begins with that row's text is selected and its index returned; else -1, as when a row
    // has no text.
    int FillFromIdTableUntil(const KZIdItem *table, int selectId, int endId);
    // Appends an item without selecting it; its index.
    int AppendItem(const QString &text, int value);
    // Selects the first item whose text begins with the text, from the top.
    int SelectString(const QString &text);

    // The sample inside the content rectangle (the item shrunk by 2 pixels).
    virtual void DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &content) const;
    // "None" items and the like: text in the control's font at an offset from the item's top
    // left.
    void DrawItemText(KZDC &dc, const KZComboDrawItem &item, int dx, int dy,
                      const QString &text) const;
    // A 1 pt line of the line-style code across the item, 2 pixels in from each end.
    static void DrawSampleLine(KZDC &dc, const KZComboDrawItem &item, int lineStyle,
                               bool greyWhenDisabled);
    // Black, or grey when the item belongs to a disabled control and greys samples.
    static KZColorRef SampleColour(const KZComboDrawItem &item, bool greyWhenDisabled);

    void paintEvent(QPaintEvent *event) override;
    void showPopup() override;

private:
    int m_visibleItems = 0;
    int m_itemHeight = 0;
};
