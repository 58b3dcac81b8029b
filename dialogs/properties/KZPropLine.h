#pragma once

#include "core/KZLogFont.h"
#include "core/KZPropertyDialog.h"

class KZArrowCombo;
class KZDC;
class KZFontControls;
class KZPreviewArea;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QSlider;

// "Line Properties": the end marks of a segment, midpoint line or ray with their sizes and the
// middle mark's position, and its label (a text or the measured length) with its placement,
// font, text type and background, over a live preview of a sample line in the current style.
class KZPropLine : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZPropLine();

    // Mark sizes and positions are slider positions: the stored size is twice the position,
    // the stored fraction the position / 50.
    int startMark = 0;
    int midMark = 0;
    int endMark = 0;
    int startSize = kSizeMin;
    int midSize = kSizeMin;
    int endSize = kSizeMin;
    int midPosition = 0;
    int textPosition = 0;
    double textOffset = 0.0; // -1 to 1 across the line
    QString labelText;
    int textType = -1; // 0 plain text, 1 maths text; another kind is kept as it is
    bool showMeasurement = false;
    bool wipeBackground = false;
    bool withUnits = false;
    int decimalPlaces = 0; // 0-6
    KZLogFont font;        // face, weight, italic, size and colour of the label
    double lineLength = 0.0; // for the preview only

    // The preview's label: the typed text, or the length in the user's unit.
    QString PreviewLabel() const;

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    // The controls into the members without refusing anything: what the preview shows.
    void ReadControlsQuietly();
    void ReadSlidersAndPickers();
    void ReadTextType();
    void ApplyEnabling();
    void DrawPreview(KZDC &dc, const QRect &area);
    void UpdatePreview();

    KZArrowCombo *m_startPicker;
    KZArrowCombo *m_midPicker;
    KZArrowCombo *m_endPicker;
    QSlider *m_startSize;
    QSlider *m_midSize;
    QSlider *m_endSize;
    QSlider *m_midPosition;
    QSlider *m_textPosition;
    QSlider *m_textOffset;
    QLineEdit *m_label;
    QButtonGroup *m_textType;
    QCheckBox *m_showMeasurement;
    QCheckBox *m_wipeBackground;
    QCheckBox *m_withUnits;
    QLineEdit *m_decimalPlaces;
    KZFontControls *m_font;
    KZPreviewArea *m_preview;
};
