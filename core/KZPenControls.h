#pragma once

#include "core/KZLogPen.h"
#include "core/KZPickerCombo.h"

#include <QWidget>

class KZColourButton;
class KZLineType2;
class QComboBox;

// The three pen controls of the axes and graph dialogs: a line-style picker, an editable
// weight list in points ("0.25pt" to "4pt") enabled only for solid lines, and a colour
// button.
class KZPenControls : public QWidget
{
    Q_OBJECT

public:
    struct Ids
    {
        int style;
        int weight;
        int colour;
    };
    // The picker is filled from styles, a text table ended by the value -1.
    KZPenControls(const Ids &ids, const KZTextItem *styles, QWidget *parent = nullptr);

    void Show(const KZLogPen &pen);
    // Kind geometric, the picked style, the colour and the weight; false, with the pen's width
    // kept, when the weight does not read as points of 0 or more.
    bool ReadBack(KZLogPen &pen) const;

    // A width in hundredths of a millimetre to the nearest quarter point, as "1.25pt".
    static QString WeightText(double width);
    // The text with every letter removed, in points, to hundredths of a millimetre; false when
    // it is not a number of 0 or more.
    static bool WidthFromText(const QString &text, double &width);

    KZLineType2 *Style() const { return m_style; }
    QComboBox *Weight() const { return m_weight; }
    KZColourButton *Colour() const { return m_colour; }

private:
    void UpdateEnabling();

    KZLineType2 *m_style;
    QComboBox *m_weight;
    KZColourButton *m_colour;
};
