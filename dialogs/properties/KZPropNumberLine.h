#pragma once

#include "core/KZLogFont.h"
#include "core/KZPropertyDialog.h"
#include "dialogs/properties/KZPenValues.h"

#include <QString>

#include <array>

class KZColourButton;
class KZFontControls;
class KZLineType2;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

// "Number Line Properties": the axis range and tick steps as texts, what shows, a free or
// fixed scale with its length per unit, the numbers' font and three sets, each with its text
// and pen.
class KZPropNumberLine : public KZPropertyDialog
{
    Q_OBJECT

public:
    static constexpr int kSetCount = 3;
    // The id of "Set As Default".
    static constexpr int kSetAsDefault = 3;

    KZPropNumberLine();

    QString minimum;
    QString maximum;
    QString minorTicks;
    QString majorTicks;
    int showScale = 0;
    int showTicks = 0;
    int showAxis = 0;
    int scaleMode = 0; // 0 free, 1 fixed
    QString unitLength;
    std::array<QString, kSetCount> functions;
    std::array<KZPenValues, kSetCount> pens;
    KZLogFont font;

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    // Section "NumberLine", all but the three set texts.
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    struct SetRow
    {
        QLineEdit *text = nullptr;
        KZLineType2 *style = nullptr;
        QComboBox *width = nullptr;
        KZColourButton *colour = nullptr;
    };

    QLineEdit *m_minimum;
    QLineEdit *m_maximum;
    QLineEdit *m_minor;
    QLineEdit *m_major;
    QCheckBox *m_scale;
    QCheckBox *m_ticks;
    QCheckBox *m_axis;
    QButtonGroup *m_mode = nullptr;
    QLineEdit *m_unitLength;
    std::array<SetRow, kSetCount> m_sets;
    KZFontControls *m_font;
};
