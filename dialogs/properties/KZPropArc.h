#pragma once

#include "core/KZPropertyDialog.h"

class KZArrowCombo;
class KZPointCombo;
class QButtonGroup;
class QLineEdit;
class QSlider;

// "Arc Properties": an arc's end marks with their sizes and the middle mark's position, how it
// is closed, its centre mark, and as numbers its rotation and central angle.
class KZPropArc : public KZPropertyDialog
{
    Q_OBJECT

public:
    static constexpr double kCentralAngleLimit = 360.0;
    static constexpr double kRotationLimit = 180.0;

    KZPropArc();

    int startMark = 0;
    int midMark = 0;
    int endMark = 0;
    int startSize = kSizeMin; // slider positions: the stored size is twice it
    int midSize = kSizeMin;
    int endSize = kSizeMin;
    int midPosition = 0;    // the stored fraction is it / 50
    int closeType = -1;     // 0 arc, 1 sector, 2 segment
    int centreMark = 0;     // point-mark value, from the list with "No point"
    double centralAngle = 0.0; // degrees, -360 to 360
    double rotation = 0.0;     // degrees, -180 to 180
    bool rotationFixed = false;

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    KZArrowCombo *m_startPicker;
    KZArrowCombo *m_midPicker;
    KZArrowCombo *m_endPicker;
    QSlider *m_startSize;
    QSlider *m_midSize;
    QSlider *m_endSize;
    QSlider *m_midPosition;
    QButtonGroup *m_closeType;
    KZPointCombo *m_centre;
    QLineEdit *m_centralAngle;
    QLineEdit *m_rotation;
};
