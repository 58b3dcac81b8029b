#pragma once

#include "core/KZPropertyDialog.h"

class KZArrowCombo;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QSlider;

// "Smooth Line Properties": the end and middle marks, the closing and the line type of smooth
// lines and, with the Bezier flag, of Bezier curves ("Bezier Curve Properties", which are
// never closed here and keep their defaults in their own section).
class KZPropSmooth : public KZPropertyDialog
{
    Q_OBJECT

public:
    static constexpr double kWidthMax = 20.0; // millimetres
    // The curves keep the width in fiftieths of a millimetre.
    static constexpr int kWidthUnitsPerMillimetre = 50;

    KZPropSmooth();

    bool bezier = false;
    int startMark = 0;
    int middleMark = 0;
    int stopMark = 0;
    // Slider positions: the stored size is twice the position, the fraction the position / 50.
    int startSize = kSizeMin;
    int middleSize = kSizeMin;
    int stopSize = kSizeMin;
    int middlePosition = 0;
    int closed = 0;
    int lineType = -1; // 0 single, 1 double, 2 triple; -1 none chosen
    double width = 0.0; // millimetres

protected:
    bool OnInitDialog() override;
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    KZArrowCombo *m_startPicker;
    KZArrowCombo *m_middlePicker;
    KZArrowCombo *m_stopPicker;
    QSlider *m_startSize;
    QSlider *m_middleSize;
    QSlider *m_stopSize;
    QSlider *m_middlePosition;
    QCheckBox *m_closed;
    QButtonGroup *m_lineType;
    QLineEdit *m_width;
};
