#pragma once

#include "graph/KZConstantRangeDlg.h"

class QCheckBox;
class QSlider;

// "Animation": the range, step, speed (0-10) and Reverse of a constant's animation.
class KZAnimationDlg : public KZConstantRangeDlg
{
    Q_OBJECT

public:
    explicit KZAnimationDlg(QWidget *parent = nullptr);

    bool reverse = false;
    int speed = 0;

    // The animation timer's interval: 1500 ms at speed 0 down to 136 ms at speed 10.
    static int TimerInterval(int speed);

protected:
    bool OnInitDialog() override;
    void Accept() override;

private:
    QSlider *m_speed;
    QCheckBox *m_reverse;
};
