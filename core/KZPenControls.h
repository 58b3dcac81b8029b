#pragma once

#include "core/KZPenRow.h"

#include <QWidget>

// The three pen controls of the axes dialog in one row: a line-style picker, an editable
// weight list in points enabled only for solid lines, and a colour button.
class KZPenControls : public QWidget
{
    Q_OBJECT

public:
    using Ids = KZPenRow::Ids;
    // The picker is filled from styles, a text table ended by the value -1.
    KZPenControls(const Ids &ids, const KZTextItem *styles, QWidget *parent = nullptr);

    void Show(const KZLogPen &pen) { m_row.Show(pen); }
    // Kind geometric, the picked style, the colour and the weight; false, with the pen's width
    // kept, when the weight does not read as points of 0 or more.
    bool ReadBack(KZLogPen &pen) const;

    KZLineType2 *Style() const { return m_row.style; }
    QComboBox *Weight() const { return m_row.weight; }
    KZColourButton *Colour() const { return m_row.colour; }

private:
    KZPenRow m_row;
};
