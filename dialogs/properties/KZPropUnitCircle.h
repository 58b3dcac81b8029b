#pragma once

#include "core/KZPropertyDialog.h"
#include "platform/KZDC.h"

#include <array>

class KZColourButton;
class KZLineStyleCombo;
class QButtonGroup;
class QCheckBox;
class QComboBox;

// "Unit Circle Properties": which axes, scale and trigonometric segments the circle shows,
// its angle mark, and a style, weight and colour for each of its six line groups.
class KZPropUnitCircle : public KZPropertyDialog
{
    Q_OBJECT

public:
    // The line groups in the dialog's order.
    enum Row : int {
        kAngleLine = 0,
        kAxis = 1,
        kSine = 2,
        kCosine = 3,
        kTangent = 4,
        kCotangent = 5,
        kRowCount = 6,
    };

    struct PenValues
    {
        int styleCode = 13;
        QString weight; // a length text such as "0.75pt", as typed
        KZColorRef colour = 0;
    };

    KZPropUnitCircle();

    std::array<PenValues, kRowCount> pens;
    int showAxes = 0;
    int showScale = 0;
    int showSine = 0;
    int showCosine = 0;
    int showTangent = 0;
    int showCotangent = 0;
    int angleMark = -1; // 0 none, 1 arc, 2 sector

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    struct RowControls
    {
        KZLineStyleCombo *style = nullptr;
        QComboBox *weight = nullptr;
        KZColourButton *colour = nullptr;
        QCheckBox *show = nullptr; // none for the angle line
    };
    // The show flag a row's check box edits; null for the angle line.
    int *ShowFlag(Row row);

    std::array<RowControls, kRowCount> m_rows;
    QCheckBox *m_showScale;
    QButtonGroup *m_angleMark = nullptr;
};
