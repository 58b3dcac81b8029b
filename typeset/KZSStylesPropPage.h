#pragma once

#include "typeset/KZSPropPage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

// Spacing, signs, integral style and the general pen (dialog 120), with a preview of the two
// integral styles beside their buttons.
class KZSStylesPropPage : public KZSPropPage
{
public:
    KZSStylesPropPage();

protected:
    void LoadControls(KZSOptions &source) override;
    void WriteControls(KZSOptions &target) override;
    void PaintPage() override;

private:
    QLineEdit *m_tab;
    QLineEdit *m_vertical;
    QButtonGroup *m_multiply;
    QButtonGroup *m_negative;
    QButtonGroup *m_integral;
    QCheckBox *m_sigmaVariant; // hidden, carried through
    QCheckBox *m_thetaVariant; // hidden, carried through
    QComboBox *m_pen;          // points, in quarters
    QCheckBox *m_shrinkFractions;
    QCheckBox *m_raiseDecimal;
    QWidget *m_limitsRightMarker; // where each integral style's picture goes
    QWidget *m_limitsAboveMarker;
};
