/*
 * Lays out the controls of one KZPenRow side by side, with the style picker taking the spare
 * width. ReadBack hands the colour button's own colour to the row.
 */
#include "core/KZPenControls.h"

#include "core/KZColourButton.h"
#include "core/KZSpecialCombos.h"

#include <QComboBox>
#include <QHBoxLayout>

KZPenControls::KZPenControls(const Ids &ids, const KZTextItem *styles, QWidget *parent)
    : QWidget(parent), m_row(KZPenRow::Make(ids, styles, true))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The controls were made without a parent; adding them to the layout makes this widget their
    // owner.
    row->addWidget(m_row.style, 1);
    row->addWidget(m_row.weight);
    row->addWidget(m_row.colour);
}

bool KZPenControls::ReadBack(KZLogPen &pen) const
{
    return m_row.Read(m_row.colour->Colour(), pen);
}
