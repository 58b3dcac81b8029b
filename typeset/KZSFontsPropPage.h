#pragma once

#include "typeset/KZSPropPage.h"

class KZColourButton;
class QCheckBox;
class QComboBox;
class QFontComboBox;

// Fonts and colours by kind of text (dialog 123).
class KZSFontsPropPage : public KZSPropPage
{
public:
    KZSFontsPropPage();

protected:
    void LoadControls(KZSOptions &source) override;
    void WriteControls(KZSOptions &target) override;

private:
    // One font of its own serves functions, quoted text, units and vectors, and their colours,
    // when one font is used for all.
    void UpdateEnabling();

    QCheckBox *m_useOneFont;
    QFontComboBox *m_mainFace;
    QComboBox *m_mainSize; // points
    KZColourButton *m_mainColour;
    QCheckBox *m_variablesBold, *m_variablesItalic;
    KZColourButton *m_variablesColour;
    QCheckBox *m_greekBold, *m_greekItalic;
    KZColourButton *m_greekColour;
    QCheckBox *m_functionsBold, *m_functionsItalic;
    QFontComboBox *m_functionsFace;
    KZColourButton *m_functionsColour;
    QCheckBox *m_quoteBold, *m_quoteItalic;
    QFontComboBox *m_quoteFace;
    KZColourButton *m_quoteColour;
    QCheckBox *m_unitsBold, *m_unitsItalic;
    QFontComboBox *m_unitsFace;
    KZColourButton *m_unitsColour;
    QFontComboBox *m_vectorFace;
    KZColourButton *m_vectorColour;
    bool m_useWordFont = false; // carried through unchanged
    int m_previousSize = 0;     // kept when the size box holds no size
};
