/*
 * Edits a line's marks, label and font, with a sample line drawn from the current state of the
 * controls. A change to a control asks the preview to repaint; the paint copies the controls to
 * the public fields and draws a temporary line figure from them. OK reaches the same fields by a
 * second path, which refuses a number of decimal places outside 0 to 6. The two paths share
 * helpers for the sliders, pickers and text type, so a new field has to be added to both paths or
 * to a helper.
 */
#include "dialogs/properties/KZPropLine.h"

#include "core/KZColourButton.h"
#include "core/KZFontControls.h"
#include "core/KZLengthValue.h"
#include "core/KZNumeric.h"
#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "core/KZPreviewArea.h"
#include "core/KZStyleCombos.h"
#include "core/KZValidation.h"
#include "dialogs/properties/KZPropertyPickers.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZFigLine.h"
#include "platform/KZDC.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

constexpr int kDecimalsMax = 6;
// The slider runs from -10 to 10, which gives offsets from -1 to 1 in steps of 0.1.
constexpr int kOffsetSteps = 10; // slider positions per unit of offset
// Where the sample line runs inside the preview, in pixels from each side.
constexpr int kPreviewMargin = 20;
const QSize kPreviewSize(470, 110);

const QString kSection = QStringLiteral("Line");

} // namespace

KZPropLine::KZPropLine()
    : KZPropertyDialog(QStringLiteral("KZPropLine"), QStringLiteral("Line Properties")),
      m_startPicker(MakeEndMarkPicker(1001, KZArrowCombo::kStart)),
      m_midPicker(MakeEndMarkPicker(1002, KZArrowCombo::kMiddle)),
      m_endPicker(MakeEndMarkPicker(1003, KZArrowCombo::kEnd)), m_startSize(MakeSizeSlider(1004)),
      m_midSize(MakeSizeSlider(1010)), m_endSize(MakeSizeSlider(1011)),
      m_midPosition(MakePositionSlider(1008)), m_textPosition(MakePositionSlider(1009)),
      m_textOffset(MakeSlider(1005, -kOffsetSteps, kOffsetSteps, 2, Qt::Vertical)),
      m_label(MakeEdit(1021)), m_showMeasurement(MakeCheckBox(1006, QStringLiteral("Show Measurement"))),
      m_wipeBackground(MakeCheckBox(1007, QStringLiteral("Wipe Background"))),
      m_withUnits(MakeCheckBox(1073, QStringLiteral("With Units"))), m_decimalPlaces(MakeEdit(1178)),
      m_font(new KZFontControls),
      m_preview(new KZPreviewArea(1012, kPreviewSize,
                                  [this](KZDC &dc, const QRect &area) { DrawPreview(dc, area); }))
{
    auto *layout = new QVBoxLayout(this);

    auto *marks = new QGroupBox(QStringLiteral("Arrowheads"));
    auto *markGrid = new QGridLayout(marks);
    markGrid->addWidget(new QLabel(QStringLiteral("Start")), 0, 0);
    markGrid->addWidget(new QLabel(QStringLiteral("Middle")), 0, 1);
    markGrid->addWidget(new QLabel(QStringLiteral("End")), 0, 2);
    markGrid->addWidget(m_startPicker, 1, 0);
    markGrid->addWidget(m_midPicker, 1, 1);
    markGrid->addWidget(m_endPicker, 1, 2);
    markGrid->addWidget(new QLabel(QStringLiteral("Size")), 2, 0, 1, 3);
    markGrid->addWidget(m_startSize, 3, 0);
    markGrid->addWidget(m_midSize, 3, 1);
    markGrid->addWidget(m_endSize, 3, 2);
    markGrid->addWidget(new QLabel(QStringLiteral("Position")), 4, 1);
    markGrid->addWidget(m_midPosition, 5, 1);
    layout->addWidget(marks);

    auto *text = new QGroupBox(QStringLiteral("Text"));
    auto *textGrid = new QGridLayout(text);
    textGrid->addWidget(m_label, 0, 0, 1, 3);
    auto *types = new QHBoxLayout;
    m_textType = MakeRadioGroup(types, {{1023, QStringLiteral("Normal")},
                                        {1024, QStringLiteral("Equation")}});
    textGrid->addLayout(types, 1, 0, 1, 3);
    textGrid->addWidget(m_showMeasurement, 2, 0);
    textGrid->addWidget(m_withUnits, 2, 1);
    auto *decimals = new QHBoxLayout;
    auto *dp = new QLabel(QStringLiteral("dp"));
    dp->setBuddy(m_decimalPlaces);
    m_decimalPlaces->setMaximumWidth(50);
    decimals->addWidget(m_decimalPlaces);
    decimals->addWidget(dp);
    decimals->addStretch();
    textGrid->addLayout(decimals, 2, 2);
    textGrid->addWidget(m_wipeBackground, 3, 0);
    textGrid->addWidget(m_font, 4, 0, 1, 3);
    textGrid->addWidget(new QLabel(QStringLiteral("Position")), 5, 0);
    textGrid->addWidget(m_textPosition, 6, 0, 1, 3);
    textGrid->addWidget(m_textOffset, 0, 3, 7, 1);
    layout->addWidget(text);

    layout->addWidget(m_preview);
    AddButtons(layout);

    // A control whose value the sample uses must be connected here, or the preview would stay out
    // of date until something else repainted it.
    for (KZArrowCombo *picker : {m_startPicker, m_midPicker, m_endPicker})
        connect(picker, &QComboBox::currentIndexChanged, this, &KZPropLine::UpdatePreview);
    for (QSlider *slider :
         {m_startSize, m_midSize, m_endSize, m_midPosition, m_textPosition, m_textOffset})
        connect(slider, &QSlider::valueChanged, this, &KZPropLine::UpdatePreview);
    connect(m_label, &QLineEdit::textChanged, this, &KZPropLine::UpdatePreview);
    connect(m_decimalPlaces, &QLineEdit::textChanged, this, &KZPropLine::UpdatePreview);
    for (QCheckBox *box : {m_wipeBackground, m_withUnits})
        connect(box, &QCheckBox::toggled, this, &KZPropLine::UpdatePreview);
    connect(m_textType, &QButtonGroup::idToggled, this, &KZPropLine::UpdatePreview);
    connect(m_font, &KZFontControls::Changed, this, &KZPropLine::UpdatePreview);
    // This box also decides which other controls are usable, so it needs a step more than the
    // rest.
    connect(m_showMeasurement, &QCheckBox::toggled, this, [this] {
        ApplyEnabling();
        UpdatePreview();
    });
}

// With the measurement on, the label is made from lineLength, and the typed text is left alone in
// labelText.
QString KZPropLine::PreviewLabel() const
{
    if (!showMeasurement)
        return labelText;
    KZLengthValue length;
    length.value = lineLength;
    // The unit is read from the main preferences at each call, so a repaint follows the current
    // setting.
    length.unit = length.defaultUnit =
        KZPreferenceStore::Main().GetInt(QStringLiteral("Measurement"), QStringLiteral("Length"));
    return length.FormatLength(withUnits, decimalPlaces);
}

void KZPropLine::ExchangeToControls()
{
    FillPicker(m_startPicker, kEndMarkTable, startMark);
    FillPicker(m_midPicker, kEndMarkTable, midMark);
    FillPicker(m_endPicker, kEndMarkTable, endMark);
    m_startSize->setValue(startSize);
    m_midSize->setValue(midSize);
    m_endSize->setValue(endSize);
    m_midPosition->setValue(midPosition);
    m_textPosition->setValue(textPosition);
    // An offset of 0.5, for example, is shown at position 5.
    m_textOffset->setValue(TruncateWithTolerance(textOffset * kOffsetSteps));
    m_font->Show(font);
    m_label->setText(labelText);
    SetChecked(m_textType, textType);
    m_showMeasurement->setChecked(showMeasurement);
    m_wipeBackground->setChecked(wipeBackground);
    m_withUnits->setChecked(withUnits);
    m_decimalPlaces->setText(QString::number(decimalPlaces));
    // Called directly, since giving the check box the state it already has sends no signal.
    ApplyEnabling();
}

bool KZPropLine::ExchangeFromControls()
{
    labelText = m_label->text();
    ReadTextType();
    showMeasurement = m_showMeasurement->isChecked();
    wipeBackground = m_wipeBackground->isChecked();
    withUnits = m_withUnits->isChecked();
    // A bad number of decimals ends the exchange here, before the sliders, pickers and font are
    // read; the label and the switches have been copied by then.
    if (!ExchangeInt(m_decimalPlaces, decimalPlaces, 0, kDecimalsMax))
        return false;
    ReadSlidersAndPickers();
    m_font->ReadBack(font);
    return true;
}

void KZPropLine::WriteDefaults(KZPreferenceStore &store)
{
    store.SetDouble(kSection, QStringLiteral("Mid_Pos"), FractionFromPosition(midPosition));
    // Sizes are stored doubled, so a slider at 3 is stored as 6.
    store.SetInt(kSection, QStringLiteral("Mid_Size"), midSize * 2);
    store.SetInt(kSection, QStringLiteral("Mid"), midMark);
    store.SetInt(kSection, QStringLiteral("Start_Size"), startSize * 2);
    store.SetInt(kSection, QStringLiteral("Start"), startMark);
    // The far end is called Stop in the stored keys and end in the fields.
    store.SetInt(kSection, QStringLiteral("Stop_Size"), endSize * 2);
    store.SetInt(kSection, QStringLiteral("Stop"), endMark);
    store.SetString(kSection, QStringLiteral("Info"), labelText);
    store.SetDouble(kSection, QStringLiteral("TextVertical"), textOffset);
    store.SetDouble(kSection, QStringLiteral("TextHorizontal"), FractionFromPosition(textPosition));
    store.SetFont(kSection, QStringLiteral("Font"), font);
    store.SetBool(kSection, QStringLiteral("ClearBackground"), wipeBackground);
    store.SetBool(kSection, QStringLiteral("ShowMeasurement"), showMeasurement);
    store.SetBool(kSection, QStringLiteral("WithUnits"), withUnits);
    store.SetInt(kSection, QStringLiteral("DecimalPlaces"), decimalPlaces);
}

// Reads the controls for the preview, where a half-typed number must not stop the drawing. It
// writes the same public fields as the OK path, so these follow the controls while the dialog is
// still open.
void KZPropLine::ReadControlsQuietly()
{
    labelText = m_label->text();
    ReadTextType();
    showMeasurement = m_showMeasurement->isChecked();
    wipeBackground = m_wipeBackground->isChecked();
    withUnits = m_withUnits->isChecked();
    // Parsed into a local first: 7 is above the limit of 6, for example, so decimalPlaces would
    // keep its last good value.
    int decimals = 0;
    if (ReadIntText(m_decimalPlaces->text(), decimals) && decimals >= 0 && decimals <= kDecimalsMax)
        decimalPlaces = decimals;
    ReadSlidersAndPickers();
    m_font->ReadBack(font);
}

void KZPropLine::ReadTextType()
{
    // A label kind the two buttons do not show (a fixed chemical text) stays as it was, so
    // that the label does not vanish.
    if (m_textType->checkedId() >= 0)
        textType = m_textType->checkedId();
}

void KZPropLine::ReadSlidersAndPickers()
{
    startSize = m_startSize->value();
    midSize = m_midSize->value();
    endSize = m_endSize->value();
    midPosition = m_midPosition->value();
    textPosition = m_textPosition->value();
    // The divisor is made a double because integer division would turn position -4 into 0 and not
    // into -0.4.
    textOffset = m_textOffset->value() / double(kOffsetSteps);
    startMark = m_startPicker->GetSelectedData();
    midMark = m_midPicker->GetSelectedData();
    endMark = m_endPicker->GetSelectedData();
}

// The typed label and the measurement exclude each other. Disabling the box does not clear it, so
// the typed text is back in use when the measurement is turned off.
void KZPropLine::ApplyEnabling()
{
    const bool measured = m_showMeasurement->isChecked();
    m_label->setEnabled(!measured);
    m_withUnits->setEnabled(measured);
    m_decimalPlaces->setEnabled(measured);
}

// Just schedules a paint. Reading the controls here would go wrong while ExchangeToControls() is
// filling them, since those changes signal this method and controls not yet set would overwrite
// their fields.
void KZPropLine::UpdatePreview()
{
    m_preview->update();
}

void KZPropLine::DrawPreview(KZDC &dc, const QRect &area)
{
    // A paint before the controls are filled would copy their initial values over the fields the
    // caller has set.
    if (!IsInitialised())
        return;
    ReadControlsQuietly();
    // Set before the calls to DPtoLP(), whose result depends on the map mode: the pixel ends
    // become hundredths of a millimetre.
    dc.SetMapMode(MM_HIMETRIC);
    const int y = area.center().y();
    const QPoint left = dc.DPtoLP(QPoint(area.left() + kPreviewMargin, y));
    const QPoint right = dc.DPtoLP(QPoint(area.right() - kPreviewMargin, y));

    // The figure is a local one that ends with this paint, so the sample goes through the drawing
    // code of a line figure without one having to be kept.
    KZFigLine line;
    line.GetControlPoints().GetPointRef(0) = KZPoint(left.x(), left.y());
    line.GetControlPoints().GetPointRef(1) = KZPoint(right.x(), right.y());
    KZEditDataLine &data = line.GetLineData();
    data.startMark = startMark;
    data.stopMark = endMark;
    data.midMark = midMark;
    // The cast holds values up to 255, so a size position must not exceed 127 before it is
    // doubled.
    data.startSize = uint8_t(startSize * 2);
    data.stopSize = uint8_t(endSize * 2);
    data.midSize = uint8_t(midSize * 2);
    data.midPosition = FractionFromPosition(midPosition);
    data.textVertical = textOffset;
    data.infoText = PreviewLabel();
    // PreviewLabel() has already put any measurement into infoText, based on lineLength; the
    // sample's own length depends on the width of the preview.
    data.showMeasurement = false;
    data.withUnits = withUnits;
    data.decimalPlaces = decimalPlaces;
    data.textHorizontal = FractionFromPosition(textPosition);
    data.font.Copy(font);
    data.infoType = textType;
    data.clearBackground = wipeBackground;
    ReadCurrentStyle(data);
    line.Draw(dc, false, kzOutputScreen);
}
