#pragma once

#include "core/KZLogFont.h"
#include "core/KZPropertyDialog.h"
#include "typeset/KZSOptions.h"

class KZFontControls;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// "Text Properties": a text box's text, plain ("Normal") or maths ("Equation"), its
// justification, whether plain text turns with the box, its margin and its font. The font
// group edits the plain font, or in maths mode the main font of the box's maths options.
// Switching the mode keeps everything typed so far.
class KZPropText : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZPropText();

    QString text; // stored form: lines separated by CR LF
    int mode = -1;
    int justify = -1;
    int verticalJustify = -1; // not shown; passed through and stored as a default
    int rotatable = 0;
    QString marginText; // a length text; the caller formats and reads it
    KZLogFont font;     // the plain font
    KZSOptions options; // the box's maths options

protected:
    bool OnInitDialog() override;
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    // Plain mode: "Justify", "VertJustify" and "Font" of "Text". Maths mode: the face, size and
    // colour as the default maths font, written to "Main Equation".
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    // The controls into the members, the font group into the font of the mode it shows.
    void TakeControls();
    void SwitchMode(int newMode);
    // The font group from the plain font, or from the maths font (with its bold and italic as
    // the variables' flags when the dialog starts).
    void ShowFont(bool atStart);

    QPlainTextEdit *m_text;
    QButtonGroup *m_mode;
    QButtonGroup *m_justify;
    QCheckBox *m_rotatable;
    QLineEdit *m_margin;
    KZFontControls *m_font;
    bool m_starting = false;
};
