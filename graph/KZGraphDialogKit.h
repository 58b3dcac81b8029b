#pragma once

#include "core/KZLogPen.h"
#include "core/KZPickerCombo.h"

#include <QRect>
#include <QString>
#include <QStringList>

class KZColourButton;
class KZDC;
class KZLineType2;
class QComboBox;
class QWidget;
struct KZSubstitutionValues;

// What the graph dialogs share: their pen rows, weights in points, the check that a typed
// definition defines, the reading of window and step texts, and the fitted preview of a
// function text.

// The items of every weight box, "0.25pt" to "4pt".
QStringList GraphWeightItems();
// A width in hundredths of a millimetre as the nearest quarter point: "0.5pt".
QString GraphWeightText(double width);
// A weight text with its letters removed, read as points: false when it does not read as a
// number of 0 or more.
bool ReadGraphWeight(const QString &text, double &width);

// The style picker, the editable weight box and the colour button of one pen.
struct KZGraphPenRow
{
    // Controls named by their ids; the picker filled from the table.
    static KZGraphPenRow Make(int styleId, int weightId, int colourId, const KZTextItem *styles);

    // Style, weight and colour of the pen into the controls.
    void Show(const KZLogPen &pen) const;
    // A pen of kind 1 with the picker's style, the weight and the given colour. A weight that
    // does not read is refused with a message naming the field, its box focused: false.
    bool Build(const QString &field, KZColorRef colour, KZLogPen &pen) const;

    KZLineType2 *style = nullptr;
    QComboBox *weight = nullptr;
    KZColourButton *colour = nullptr;
};

// Whether the definition of function number (1-10) defines and its domain reads; otherwise
// the compiler's messages and a refusal naming the function are shown and the box focused.
// An empty definition defines.
bool CheckGraphDefinition(int number, const QString &definition, QWidget *box);

// The value of a window or step text, its constants taking the document's values (without
// any, a constant counts as 1): false for a text that is no maths string, names a constant the
// document lacks, or has no finite value.
bool ReadGraphNumber(const QString &text, const KZSubstitutionValues *constants, double &value);

// The text typeset to fit the box (90 % of it, at most the full size) at its top left.
void PaintFittedFunctionText(KZDC &dc, const QRect &area, const QString &text);
