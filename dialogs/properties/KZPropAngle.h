#pragma once

#include "core/KZLogFont.h"
#include "core/KZPropertyDialog.h"

#include <array>

class KZDC;
class KZFontControls;
class KZPointCombo;
class KZPreviewArea;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

// "Angle Properties": which of the ten styles an angle mark draws, each beside a sample, the
// point mark of style 0, squares for right angles, the label turned along the bisector, the
// user's label as plain or maths text, the measured angle's unit and decimals, and the font.
class KZPropAngle : public KZPropertyDialog
{
    Q_OBJECT

public:
    static constexpr int kStyleCount = 10;

    KZPropAngle();

    int style = -1;
    int pointType = 0;
    int textType = -1; // 0 plain text, 1 maths text; another kind is kept as it is
    QString labelText;
    bool showPerpendiculars = false;
    bool angled = false;
    int decimalPlaces = 1; // 0-4
    int angleUnit = -1;    // 0 degrees, 1 radians, 2 grads
    KZLogFont font;

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    void RepaintSamples();
    void DrawSample(KZDC &dc, const QRect &area, int sampleStyle);

    QButtonGroup *m_styles;
    std::array<KZPreviewArea *, kStyleCount> m_samples{};
    QGroupBox *m_styleBox;
    KZPointCombo *m_pointType;
    QButtonGroup *m_textType = nullptr;
    QLineEdit *m_label;
    QCheckBox *m_perpendiculars;
    QCheckBox *m_angled;
    QSpinBox *m_decimals;
    QComboBox *m_unit;
    KZFontControls *m_font;
};
