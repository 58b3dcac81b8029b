#pragma once

#include "core/KZPropertyDialog.h"

class QButtonGroup;
class QCheckBox;

// "Graph Properties": graph options that its command offers but does not apply.
class KZPropGRAxes : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZPropGRAxes();

    bool showArrowsOnNegatives = false;
    bool showOrigin = false;
    int shadingSide = -1; // 0 above, 1 below
    bool showArrowsOnPositives = false;

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;

private:
    QCheckBox *m_arrowsOnNegatives;
    QCheckBox *m_origin;
    QButtonGroup *m_shading;
    QCheckBox *m_arrowsOnPositives;
};
