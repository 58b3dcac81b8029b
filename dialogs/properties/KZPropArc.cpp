/*
 * Edits an arc's end and middle marks, closing shape, centre mark, central angle and rotation.
 * ExchangeToControls shows the public fields and ExchangeFromControls reads them back, refusing
 * angles outside their limits. Sizes and the middle mark's place are kept as slider positions and
 * converted only in WriteDefaults, which reads the fields and so depends on an exchange having
 * gone before.
 */
#include "dialogs/properties/KZPropArc.h"

#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "core/KZValidation.h"
#include "dialogs/properties/KZPropertyPickers.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace {

const QString kSection = QStringLiteral("Arc");

// Up to 15 significant digits without trailing zeros: 90 gives "90" and 0.1 gives "0.1", whereas
// 17 digits would show 0.10000000000000001.
QString AngleText(double degrees)
{
    return QString::number(degrees, 'g', 15);
}

} // namespace

KZPropArc::KZPropArc()
    : KZPropertyDialog(QStringLiteral("KZPropArc"), QStringLiteral("Arc Properties")),
      m_startPicker(MakeEndMarkPicker(1001, KZArrowCombo::kStart)),
      m_midPicker(MakeEndMarkPicker(1002, KZArrowCombo::kMiddle)),
      m_endPicker(MakeEndMarkPicker(1003, KZArrowCombo::kEnd)), m_startSize(MakeSizeSlider(1004)),
      m_midSize(MakeSizeSlider(1010)), m_endSize(MakeSizeSlider(1011)),
      m_midPosition(MakePositionSlider(1008)), m_centre(MakePointMarkPicker(1025)),
      m_centralAngle(MakeEdit(1031)), m_rotation(MakeEdit(1034))
{
    auto *layout = new QVBoxLayout(this);

    auto *marks = new QGroupBox(QStringLiteral("Arrowheads"));
    auto *grid = new QGridLayout(marks);
    grid->addWidget(new QLabel(QStringLiteral("Start")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Middle")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("End")), 0, 2);
    grid->addWidget(m_startPicker, 1, 0);
    grid->addWidget(m_midPicker, 1, 1);
    grid->addWidget(m_endPicker, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Size")), 2, 0, 1, 3);
    grid->addWidget(m_startSize, 3, 0);
    grid->addWidget(m_midSize, 3, 1);
    grid->addWidget(m_endSize, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Position")), 4, 1);
    // Only the middle mark has a position slider, in its own column; the other two marks sit at
    // the ends.
    grid->addWidget(m_midPosition, 5, 1);
    layout->addWidget(marks);

    auto *row = new QHBoxLayout;
    auto *close = new QGroupBox(QStringLiteral("Close Type"));
    auto *closeLayout = new QVBoxLayout(close);
    // The checked button's id is used directly as closeType, so the buttons must stay in step with
    // the values the arc uses.
    m_closeType = MakeRadioGroup(closeLayout, {{1028, QStringLiteral("Arc")},
                                               {1029, QStringLiteral("Sector")},
                                               {1030, QStringLiteral("Segment")}});
    row->addWidget(close);
    auto *centre = new QGroupBox(QStringLiteral("Centre Mark"));
    (new QVBoxLayout(centre))->addWidget(m_centre);
    row->addWidget(centre);
    layout->addLayout(row);

    auto *angles = new QHBoxLayout;
    auto *central = new QGroupBox(QStringLiteral("Central Angle"));
    (new QVBoxLayout(central))->addWidget(m_centralAngle);
    angles->addWidget(central);
    auto *rotationGroup = new QGroupBox(QStringLiteral("Rotation"));
    (new QVBoxLayout(rotationGroup))->addWidget(m_rotation);
    angles->addWidget(rotationGroup);
    layout->addLayout(angles);

    AddButtons(layout);
}

void KZPropArc::ExchangeToControls()
{
    m_centralAngle->setText(AngleText(centralAngle));
    m_rotation->setText(AngleText(rotation));
    SetChecked(m_closeType, closeType);
    // Start, middle and end share one table, so a mark has the same code wherever it is placed.
    FillPicker(m_startPicker, kEndMarkTable, startMark);
    FillPicker(m_endPicker, kEndMarkTable, endMark);
    FillPicker(m_midPicker, kEndMarkTable, midMark);
    m_startSize->setValue(startSize);
    m_midSize->setValue(midSize);
    m_endSize->setValue(endSize);
    m_midPosition->setValue(midPosition);
    FillPicker(m_centre, kPointMarkTable, centreMark);
    // A fixed rotation is shown but cannot be edited. Its text is still read back and
    // range-checked with the rest.
    m_rotation->setEnabled(!rotationFixed);
}

// Returns false as soon as an angle is refused. The marks and sizes have been copied by then but
// closeType has not, so the fields form a complete set only after true.
bool KZPropArc::ExchangeFromControls()
{
    startSize = m_startSize->value();
    midSize = m_midSize->value();
    endSize = m_endSize->value();
    midPosition = m_midPosition->value();
    startMark = m_startPicker->GetSelectedData();
    midMark = m_midPicker->GetSelectedData();
    endMark = m_endPicker->GetSelectedData();
    centreMark = m_centre->GetSelectedData();
    // The central angle is checked first; if both angles are out of range, this is the one
    // refused. Its limits are symmetric, so negative angles are accepted.
    if (!ExchangeDouble(m_centralAngle, centralAngle, -kCentralAngleLimit, kCentralAngleLimit))
        return false;
    if (!ExchangeDouble(m_rotation, rotation, -kRotationLimit, kRotationLimit))
        return false;
    closeType = m_closeType->checkedId();
    return true;
}

// Leaves out both angles, which describe the single arc and not a style for new ones.
void KZPropArc::WriteDefaults(KZPreferenceStore &store)
{
    // Sizes are stored at twice the slider position, so position 3 is written as 6; all three
    // sizes must use the same factor.
    store.SetInt(kSection, QStringLiteral("Start_Size"), startSize * 2);
    store.SetInt(kSection, QStringLiteral("Start"), startMark);
    // The end mark is kept under the "Stop" keys, so a search for "End" will not find it.
    store.SetInt(kSection, QStringLiteral("Stop_Size"), endSize * 2);
    store.SetInt(kSection, QStringLiteral("Stop"), endMark);
    store.SetInt(kSection, QStringLiteral("Mid_Size"), midSize * 2);
    store.SetInt(kSection, QStringLiteral("Mid"), midMark);
    // Stored as a fraction instead of a slider position, which keeps the preference independent of
    // the slider's range.
    store.SetDouble(kSection, QStringLiteral("Mid_Pos"), FractionFromPosition(midPosition));
    store.SetInt(kSection, QStringLiteral("Close_Type"), closeType);
    store.SetInt(kSection, QStringLiteral("Centre"), centreMark);
}
