#pragma once

#include "typeset/KZSPropPage.h"

#include <array>

class QButtonGroup;
class QCheckBox;

// How vectors are recognised and shown (dialog 121).
class KZSVectorsPropPage : public KZSPropPage
{
public:
    KZSVectorsPropPage();

protected:
    void LoadControls(KZSOptions &source) override;
    void WriteControls(KZSOptions &target) override;

private:
    // The choices need automatic recognition; the letters need it and "Select Letters" too.
    void UpdateEnabling();
    void EnableLetters(bool enabled);

    QCheckBox *m_automatic;
    QCheckBox *m_columnVectors;
    QButtonGroup *m_doubleCaps;
    QButtonGroup *m_display;
    QButtonGroup *m_lowerCase;
    std::array<QCheckBox *, 26> m_letters{};
};
