/*
 * Adds focus, item and table-filling calls on top of KZPickerCombo, whose helpers do the work.
 */
#include "core/KZSpecialCombo.h"

bool KZSpecialCombo::HasFocus() const
{
    return KZHasFocusWithin(*this);
}

int KZSpecialCombo::AddItem(const QString &text, int value)
{
    return AppendItem(text, value);
}

int KZSpecialCombo::FillFromTextTable(const KZTextItem *table, const QString &selectText)
{
    // The row with value -1 must be there, since nothing else ends the loop; it is not added
    // itself.
    for (const KZTextItem *row = table; row->value != -1; ++row)
        AddItem(QString::fromLatin1(row->text), row->value);
    return selectText.isEmpty() ? -1 : SelectString(selectText);
}

int KZSpecialCombo::FillFromIdTable(const KZIdItem *table, int selectId)
{
    return FillFromIdTableUntil(table, selectId, -1);
}
