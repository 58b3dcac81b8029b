#pragma once

#include "core/KZLogFont.h"
#include "core/KZPropertyDialog.h"

class KZDC;
class KZFontControls;
class KZPreviewArea;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QSlider;

// "Ruler Properties": a ruler's height, margin and offset, the unit, direction and side of its
// scale, the number it starts at and the factor of its spacing, and the numbers' font, over a
// live picture of a ruler drawn with them.
class KZPropRuler : public KZPropertyDialog
{
    Q_OBJECT

public:
    // The trackbars' positions and the sizes they stand for.
    static constexpr int kPositionMin = 1;
    static constexpr int kPositionMax = 20;
    static constexpr int kHeightStep = 150;
    static constexpr int kLengthStep = 25;
    static int HeightPosition(int height);
    static int HeightFromPosition(int position);
    static int LengthPosition(int length);
    static int LengthFromPosition(int position);

    KZPropRuler();

    int height = 1500; // hundredths of a millimetre
    int margin = 200;
    int offset = 100;
    int scaleUnit = 1; // 1 mm, 2 cm, 3 pt, 4 inch
    bool showScale = true;
    bool reverseScale = false;
    bool scaleAtTop = true;
    double startValue = 0.0; // the ruler keeps whole numbers
    double scaleFactor = 1.0;
    QString startText;
    QString factorText;
    KZLogFont font; // face, size, weight, italic and colour of the numbers

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    // The controls into the members, as OK takes them; nothing is refused.
    void ReadControls();
    void DrawPicture(KZDC &dc);

    QSlider *m_height;
    QSlider *m_margin;
    QSlider *m_offset;
    QComboBox *m_unit;
    QCheckBox *m_scaleAtTop;
    QCheckBox *m_reverse;
    QCheckBox *m_showScale;
    QLineEdit *m_start;
    QLineEdit *m_factor;
    KZFontControls *m_font;
    KZPreviewArea *m_picture;
    QFrame *m_baseLine;
};
