#pragma once

#include "typeset/KZSPropPage.h"

class QButtonGroup;
class QLineEdit;

// The gaps between a matrix's columns and rows and the alignment of its cells (dialog 124).
class KZSMatrixPropPage : public KZSPropPage
{
public:
    KZSMatrixPropPage();

protected:
    void LoadControls(KZSOptions &source) override;
    void WriteControls(KZSOptions &target) override;

private:
    QLineEdit *m_columnGap;
    QLineEdit *m_rowGap;
    QButtonGroup *m_align;
};
