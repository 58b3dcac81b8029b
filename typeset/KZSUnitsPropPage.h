#pragma once

#include "typeset/KZSPropPage.h"

class QPlainTextEdit;

// The words read as units, one a line (dialog 122).
class KZSUnitsPropPage : public KZSPropPage
{
public:
    KZSUnitsPropPage();

protected:
    void LoadControls(KZSOptions &source) override;
    void WriteControls(KZSOptions &target) override;
    void PaintPage() override;

private:
    QPlainTextEdit *m_units;
};
