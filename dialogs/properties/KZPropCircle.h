#pragma once

#include "core/KZPropertyDialog.h"

class KZPointCombo;

// "Circle Properties", or "Ellipse Properties" for an ellipse: the centre mark of the round
// figures.
class KZPropCircle : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZPropCircle();

    int centreMark = 0; // point-mark value, from the list with "No point"
    bool ellipse = false;

protected:
    bool OnInitDialog() override;
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    KZPointCombo *m_centre;
};
