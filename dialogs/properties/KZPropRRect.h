#pragma once

#include "core/KZPropertyDialog.h"

class QLineEdit;

// "Rounded Rectangle Properties": the corner radius as a length in the user's unit.
class KZPropRRect : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZPropRRect();

    int radius = 0; // hundredths of a millimetre
    QString radiusText;

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    QLineEdit *m_radius;
};
