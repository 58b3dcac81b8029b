#pragma once

#include "core/KZPickerCombo.h"

// The pickers of the axes and graph dialogs: filled from id tables ended by the id -1 or from
// {text, value} tables ended by the value -1.
class KZSpecialCombo : public KZPickerCombo
{
    Q_OBJECT

public:
    // Whether the keyboard focus is the combo box or one of its children.
    virtual bool HasFocus() const;
    // Appends a text item with the value as data; its index, or -1.
    virtual int AddItem(const QString &text, int value);
    // Appends the rows until the value -1; with selectText not empty, selects the item of
    // that text and returns its index; else -1.
    virtual int FillFromTextTable(const KZTextItem *table, const QString &selectText = QString());
    virtual int FillFromIdTable(const KZIdItem *table, int selectId = 0);

protected:
    KZSpecialCombo(int itemHeight, QWidget *parent) : KZPickerCombo(itemHeight, parent) {}
};
