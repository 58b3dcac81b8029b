/*
 * Edits the arrowheads, closing and line type of a curve, for two kinds of curve told apart by the
 * bezier flag. The caller sets the flag and the other members before the dialog starts, because
 * OnInitDialog picks the title from it and WriteDefaults the preference section. Members hold
 * slider positions and millimetres; the conversion to stored units happens only when defaults are
 * written.
 */
#include "dialogs/properties/KZPropSmooth.h"

#include "core/KZNumeric.h"
#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "core/KZValidation.h"
#include "dialogs/properties/KZPropertyPickers.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>

KZPropSmooth::KZPropSmooth()
    : KZPropertyDialog(QStringLiteral("KZPropSmooth"), QStringLiteral("Smooth Line Properties")),
      m_startPicker(MakeEndMarkPicker(1001, KZArrowCombo::kStart)),
      m_middlePicker(MakeEndMarkPicker(1002, KZArrowCombo::kMiddle)),
      m_stopPicker(MakeEndMarkPicker(1003, KZArrowCombo::kEnd)),
      m_startSize(MakeSizeSlider(1004)), m_middleSize(MakeSizeSlider(1010)),
      m_stopSize(MakeSizeSlider(1011)), m_middlePosition(MakePositionSlider(1008)),
      m_closed(MakeCheckBox(1026, QStringLiteral("Close curve"))), m_width(MakeEdit(1031))
{
    auto *layout = new QVBoxLayout(this);

    auto *marks = new QGroupBox(QStringLiteral("Arrowheads"));
    auto *markGrid = new QGridLayout(marks);
    markGrid->addWidget(new QLabel(QStringLiteral("Start")), 0, 0);
    markGrid->addWidget(new QLabel(QStringLiteral("Middle")), 0, 1);
    markGrid->addWidget(new QLabel(QStringLiteral("Stop")), 0, 2);
    markGrid->addWidget(m_startPicker, 1, 0);
    markGrid->addWidget(m_middlePicker, 1, 1);
    markGrid->addWidget(m_stopPicker, 1, 2);
    markGrid->addWidget(new QLabel(QStringLiteral("Size")), 2, 0, 1, 3);
    markGrid->addWidget(m_startSize, 3, 0);
    markGrid->addWidget(m_middleSize, 3, 1);
    markGrid->addWidget(m_stopSize, 3, 2);
    markGrid->addWidget(new QLabel(QStringLiteral("Position")), 4, 1);
    markGrid->addWidget(m_middlePosition, 5, 1);
    layout->addWidget(marks);
    layout->addWidget(m_closed);

    auto *types = new QGroupBox(QStringLiteral("Line Type"));
    auto *typeRow = new QHBoxLayout(types);
    // The group exists only from here on, since MakeRadioGroup needs the row it fills. Its ids are
    // the values of lineType, not the control numbers listed here.
    m_lineType = MakeRadioGroup(typeRow, {{1028, QStringLiteral("Single")},
                                          {1029, QStringLiteral("Double")},
                                          {1030, QStringLiteral("Triple")}});
    auto *widthLabel = new QLabel(QStringLiteral("Width (mm)"));
    widthLabel->setBuddy(m_width);
    typeRow->addWidget(widthLabel);
    typeRow->addWidget(m_width);
    // Digits while typing, with the decimal point that fractions of a millimetre need.
    m_width->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")),
                                        m_width));
    layout->addWidget(types);
    AddButtons(layout);
}

// The flag is still at its default while the constructor runs, so whatever depends on it is set
// here.
bool KZPropSmooth::OnInitDialog()
{
    if (bezier)
        setWindowTitle(QStringLiteral("Bezier Curve Properties"));
    // A disabled box keeps its check mark, so closed still passes through the exchange unchanged
    // for a Bezier curve, apart from becoming 0 or 1.
    m_closed->setEnabled(!bezier);
    return KZPropertyDialog::OnInitDialog();
}

void KZPropSmooth::ExchangeToControls()
{
    FillPicker(m_startPicker, kEndMarkTable, startMark);
    FillPicker(m_middlePicker, kEndMarkTable, middleMark);
    FillPicker(m_stopPicker, kEndMarkTable, stopMark);
    m_startSize->setValue(startSize);
    m_middleSize->setValue(middleSize);
    m_stopSize->setValue(stopSize);
    m_middlePosition->setValue(middlePosition);
    m_closed->setChecked(closed != 0);
    SetChecked(m_lineType, lineType);
    // QString::number writes a decimal point whatever the locale, as the validator expects, and at
    // most six significant digits: 12.3456789 is shown as 12.3457.
    m_width->setText(QString::number(width));
}

// The width comes last because it is the one value that can be refused. When this returns false,
// the other members have already been overwritten from the controls.
bool KZPropSmooth::ExchangeFromControls()
{
    startSize = m_startSize->value();
    middleSize = m_middleSize->value();
    stopSize = m_stopSize->value();
    middlePosition = m_middlePosition->value();
    startMark = m_startPicker->GetSelectedData();
    middleMark = m_middlePicker->GetSelectedData();
    stopMark = m_stopPicker->GetSelectedData();
    closed = m_closed->isChecked() ? 1 : 0;
    lineType = m_lineType->checkedId();
    // The validator also lets through an empty box, a lone point or 99, so the limits of 0 to 20
    // mm are applied here.
    return ExchangeDouble(m_width, width, 0.0, kWidthMax);
}

void KZPropSmooth::WriteDefaults(KZPreferenceStore &store)
{
    const QString s = bezier ? QStringLiteral("Bezier") : QStringLiteral("Smoothline");
    // Doubled because the stored size is twice the slider position: position 3 is saved as 6. Code
    // that fills the dialog has to halve it again.
    store.SetInt(s, QStringLiteral("Start_Size"), startSize * 2);
    store.SetInt(s, QStringLiteral("Start"), startMark);
    store.SetInt(s, QStringLiteral("Stop_Size"), stopSize * 2);
    store.SetInt(s, QStringLiteral("Stop"), stopMark);
    store.SetInt(s, QStringLiteral("Mid_Size"), middleSize * 2);
    store.SetInt(s, QStringLiteral("Mid"), middleMark);
    store.SetBool(s, QStringLiteral("Closed"), closed != 0);
    store.SetDouble(s, QStringLiteral("Mid_Pos"), FractionFromPosition(middlePosition));
    store.SetInt(s, QStringLiteral("LineType"), lineType);
    // 1.5 mm becomes 75 units and the maximum of 20 mm becomes 1000. The tolerance matters for
    // values such as 0.58, whose product with 50 falls just below 29 in binary and would be cut to
    // 28 by a plain cast.
    store.SetInt(s, QStringLiteral("Width"), TruncateWithTolerance(width * kWidthUnitsPerMillimetre));
}
