#pragma once

#include "core/KZLogPen.h"
#include "core/KZPickerCombo.h"

#include <QString>
#include <QStringList>

class KZColourButton;
class KZLineType2;
class QComboBox;

// Pen weights as the dialogs show them: in points, to the nearest quarter point.

// The items of every weight list, "0.25pt" to "4pt".
QStringList PenWeightItems();
// A width in hundredths of a millimetre to the nearest quarter point, as "1.25pt".
QString PenWeightText(double width);
// The text with every letter removed, read as points, to hundredths of a millimetre; false
// when it is not a number of 0 or more.
bool ReadPenWeight(const QString &text, double &width);

// The style picker, the editable weight list and the colour button of one pen, for a dialog to
// lay out as it likes.
struct KZPenRow
{
    struct Ids
    {
        int style;
        int weight;
        int colour;
    };
    // Controls named by their ids, the picker filled from styles (a text table ended by the
    // value -1). With weightOnlyWhenSolid the weight list is enabled only while the picker
    // shows a solid line.
    static KZPenRow Make(const Ids &ids, const KZTextItem *styles,
                         bool weightOnlyWhenSolid = false);

    // Style, weight and colour of the pen into the controls.
    void Show(const KZLogPen &pen) const;
    // Kind geometric, the picked style and the given colour, and the weight when it reads;
    // false, with the pen's width kept, when it does not.
    bool Read(KZColorRef penColour, KZLogPen &pen) const;
    // For a row whose weight follows the style: the weight enabled for a solid line only.
    void UpdateWeightEnabling() const;

    KZLineType2 *style = nullptr;
    QComboBox *weight = nullptr;
    KZColourButton *colour = nullptr;
    bool weightOnlyWhenSolid = false;
};
