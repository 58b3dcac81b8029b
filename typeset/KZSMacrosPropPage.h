#pragma once

#include "typeset/KZSPropPage.h"

class KZSMacroEdit;

// The shortcuts, one a line as name, "»" and expansion (dialog 119).
class KZSMacrosPropPage : public KZSPropPage
{
public:
    KZSMacrosPropPage();

protected:
    void LoadControls(KZSOptions &source) override;
    void WriteControls(KZSOptions &target) override;
    void PaintPage() override;

private:
    KZSMacroEdit *m_macros;
};
