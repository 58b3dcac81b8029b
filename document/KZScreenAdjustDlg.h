#pragma once

#include "core/KZDialogEx.h"

class KZDC;
class QLineEdit;

// "Screen Adjustment": draws a line whose length the system knows, asks the user to measure
// it on the screen and stores the ratio as "Global"/"ZoomAdjust", which the view applies to
// its zoom. An entry that gives no length, or a factor outside 0.1-3, is refused with what is
// accepted, and the dialog stays open.
class KZScreenAdjustDlg : public KZDialogEx
{
    Q_OBJECT

public:
    static constexpr double kFactorMin = 0.1;
    static constexpr double kFactorMax = 3.0;

    KZScreenAdjustDlg();

    void OnOK() override;

    // The length of the drawn line in hundredths of a millimetre, measured as the view
    // measures: by its own pixel-to-0.01 mm conversion. Set by every paint of the line.
    double drawnLength = 0.0;

    // The factor the entry gives for a line of that length; 0 when the entry is refused.
    static double FactorFor(const QString &measured, double drawnLength);

private:
    void DrawLine(KZDC &dc, const QRect &area);

    QLineEdit *m_measured;
};
