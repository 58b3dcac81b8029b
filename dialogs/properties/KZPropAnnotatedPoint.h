#pragma once

#include "core/KZLogFont.h"
#include "core/KZPropertyDialog.h"

class KZFontControls;
class KZPointCombo;
class QLineEdit;
class QSlider;

// "Labelled Point Properties": the mark at the point and its size (the figure's mark size is
// four times the slider position), the label and its font.
class KZPropAnnotatedPoint : public KZPropertyDialog
{
    Q_OBJECT

public:
    // The figure's mark size per slider step.
    static constexpr int kSizeFactor = 4;

    KZPropAnnotatedPoint();

    int centreMark = 0;
    int sizePosition = kSizeMin;
    QString labelText;
    KZLogFont font;

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    // The mark, its size and the font; the label is the drawing's own.
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    KZPointCombo *m_mark;
    QSlider *m_size;
    QLineEdit *m_label;
    KZFontControls *m_font;
};
