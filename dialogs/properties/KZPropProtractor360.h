#pragma once

#include "core/KZPropertyDialog.h"

class QButtonGroup;

// "Protractor Properties": whether the 360-degree protractor numbers its scale anticlockwise
// or clockwise.
class KZPropProtractor360 : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZPropProtractor360();

    int direction = 0; // 0 anticlockwise, 1 clockwise

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    QButtonGroup *m_direction;
};
