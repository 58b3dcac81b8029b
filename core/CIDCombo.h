#pragma once

#include "core/KZPickerCombo.h"

// A picker filled from {string-table id, value} tables ended by {0, 0}.
class CIDCombo : public KZPickerCombo
{
    Q_OBJECT

public:
    explicit CIDCombo(QWidget *parent = nullptr) : CIDCombo(0, parent) {}

    // Appends the table's items; selectId is compared with string ids, not values.
    int FillFromIdTable(const KZIdItem *table, int selectId = 0);

protected:
    CIDCombo(int itemHeight, QWidget *parent) : KZPickerCombo(itemHeight, parent) {}
};
