#pragma once

#include "core/KZPenRow.h"

#include <QRect>
#include <QString>

class KZDC;
class QWidget;

// What the graph dialogs share: the reading of their pen rows, the check that a typed
// definition defines, and the fitted preview of a function text.

// The row's pen: kind 1, the picker's style, the given colour and the weight. A weight that
// does not read is refused with a message naming the field, its box focused: false, the pen
// left alone.
bool ReadGraphPen(const KZPenRow &row, const QString &field, KZColorRef colour, KZLogPen &pen);

// Whether the definition of function number (1-10) defines and its domain reads; otherwise
// the compiler's messages and a refusal naming the function are shown and the box focused.
// An empty definition defines.
bool CheckGraphDefinition(int number, const QString &definition, QWidget *box);

// The text typeset to fit the box (90 % of it, at most the full size), from its top left or
// centred across it.
void PaintFittedFunctionText(KZDC &dc, const QRect &area, const QString &text,
                             bool centred = false);
