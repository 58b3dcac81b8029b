#pragma once

#include "core/KZLogBrush.h"
#include "core/KZLogFont.h"
#include "core/KZLogPen.h"
#include "core/KZPropertyDialog.h"

#include <array>

class KZColourButton;
class KZFigAnnotation;
class KZFigure;
class KZFontControls;
class KZLineStyleCombo;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QTextEdit;

// "Annotation Properties": up to ten lines of text, each plain or maths (a maths line is
// given back with a leading "#"), the font and justification, the kind and pen of the leader,
// and the measurement variables of the anchored figure that the text may use.
class KZPropAnnotation : public KZPropertyDialog
{
    Q_OBJECT

public:
    static constexpr int kLineCount = 10;
    static constexpr int kSetAsDefaultId = 1069;

    KZPropAnnotation();

    QString text; // lines joined by "\n"; the dialog gives back exactly ten
    int justify = 0;
    int anchorType = 0;
    int anchorLineStyle = KZLS_SOLID;
    QString anchorLineWidth = QStringLiteral("0.5pt");
    KZColorRef anchorLineColour = 0;
    KZLogFont font;
    KZFigure *anchoredFigure = nullptr;
    KZFigAnnotation *annotation = nullptr;
    KZLogPen boxPen;
    KZLogBrush boxBrush;

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    // The height of a line of the text and of the box beside it.
    int LineHeight() const;
    // "name = value" for every variable the anchored figure has a value for, then the units.
    QString VariablesText() const;

    QTextEdit *m_text; // lines as high as the boxes beside them
    std::array<QCheckBox *, kLineCount> m_equations{};
    QButtonGroup *m_justify = nullptr;
    QButtonGroup *m_anchorType = nullptr;
    KZLineStyleCombo *m_lineStyle;
    QComboBox *m_lineWidth;
    KZColourButton *m_lineColour;
    KZFontControls *m_font;
    QPlainTextEdit *m_variables;
};
