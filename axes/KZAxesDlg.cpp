/*
 * Lets the user edit axis options: window, scales, tick steps, pens, break type and fonts. The
 * constructor builds the controls, largely from the kAxes table, and keeps the per-axis ones in
 * m_axes. ExchangeToControls then fills them from Axes, UpdateEnabling greys out fields that the
 * current choices overrule, and StoreFields checks them and writes them back, either to Axes or,
 * for Set As Default, to DefaultAxes. Control ids become object names, by which OnInitDialog finds
 * the default button and names the expander's parts.
 */
#include "axes/KZAxesDlg.h"

#include "core/KZFontControls.h"
#include "core/KZPenControls.h"
#include "core/KZPickerTables.h"
#include "core/KZSpecialCombos.h"
#include "core/KZValidation.h"
#include "platform/KZMessageBox.h"
#include "typeset/KZMathStrDisplay.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kAxesSetAsDefaultId = 20061;
constexpr int kMoreLessId = 20155;
constexpr int kMarkerId = 20156;
constexpr int kLessCaptionId = 20157;
constexpr int kFaceNameLength = 31;
constexpr double kMillimetresPerUnitMax = 1e9;
// Measurements are stored in hundredths of a millimetre and shown in millimetres: 1250 appears as
// 12.5 and is stored as 1250 again.
constexpr double kHundredthsPerMillimetre = 100.0;

// The controls and members of one axis.
struct AxisSpec
{
    const char *name;
    // Control ids; each becomes the object name of the control that Edit or Check makes for it.
    int min, max, minor, autoMinor, major, autoMajor, log, millimetres;
    KZPenControls::Ids pen;
    int showScale, showTicks, showAxis;
    // Pointers to members let one loop serve both axes: Axes.*spec.minText is xMinShowS for the
    // first entry and yMinShowS for the second.
    KZOptionString KZOptionAxes2::*minText;
    KZOptionString KZOptionAxes2::*maxText;
    KZOptionString KZOptionAxes2::*minorText;
    KZOptionString KZOptionAxes2::*majorText;
    KZOptionBool KZOptionAxes2::*autoMinorStep;
    KZOptionBool KZOptionAxes2::*autoMajorStep;
    KZOptionBool KZOptionAxes2::*logScale;
    KZOptionDouble KZOptionAxes2::*measurement;
    KZOptionKZLogPen KZOptionAxes2::*axisPen;
    KZOptionBool KZOptionAxes2::*scaleShown;
    KZOptionBool KZOptionAxes2::*ticksShown;
    KZOptionBool KZOptionAxes2::*axisShown;
};

// The entries are filled by position, so their order must follow AxisSpec exactly; a swapped pair
// of ids would still compile. Index 0 is x and 1 is y, matching m_axes.
const AxisSpec kAxes[] = {
    {"x",
     20071,
     20069,
     20075,
     20183,
     20073,
     20046,
     20120,
     20163,
     {20165, 20146, 20167},
     20078,
     20083,
     20087,
     &KZOptionAxes2::xMinShowS,
     &KZOptionAxes2::xMaxShowS,
     &KZOptionAxes2::xMinorS,
     &KZOptionAxes2::xMajorS,
     &KZOptionAxes2::AutoxMinor,
     &KZOptionAxes2::AutoxMajor,
     &KZOptionAxes2::xLogScale,
     &KZOptionAxes2::xScaleMeasurement,
     &KZOptionAxes2::xAxisPen,
     &KZOptionAxes2::ShowxScale,
     &KZOptionAxes2::ShowxTicks,
     &KZOptionAxes2::ShowxAxis},
    {"y",
     20097,
     20092,
     20107,
     20187,
     20102,
     20051,
     20123,
     20031,
     {20160, 20149, 20161},
     20110,
     20114,
     20117,
     &KZOptionAxes2::yMinShowS,
     &KZOptionAxes2::yMaxShowS,
     &KZOptionAxes2::yMinorS,
     &KZOptionAxes2::yMajorS,
     &KZOptionAxes2::AutoyMinor,
     &KZOptionAxes2::AutoyMajor,
     &KZOptionAxes2::yLogScale,
     &KZOptionAxes2::yScaleMeasurement,
     &KZOptionAxes2::yAxisPen,
     &KZOptionAxes2::ShowyScale,
     &KZOptionAxes2::ShowyTicks,
     &KZOptionAxes2::ShowyAxis},
};

QLineEdit *Edit(int id)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::number(id));
    return edit;
}

QCheckBox *Check(int id, const QString &text = QString())
{
    auto *box = new QCheckBox(text);
    box->setObjectName(QString::number(id));
    return box;
}

// A window or step text that does not evaluate to a finite number is refused by name.
bool CheckNumberText(QLineEdit *edit, const KZSubstitutionValues *constants, const char *axis,
                     const char *field)
{
    double value = 0;
    // A greyed-out field passes unread, whatever its text, so a leftover minimum does not block OK
    // while the scale is fixed.
    if (!edit->isEnabled() || ReadMathStrNumber(edit->text(), constants, value))
        return true;
    KZMessageBox::Show(QStringLiteral("The %1 of the %2 axis must be a number: \"%3\" is not.")
                           .arg(QLatin1String(field), QLatin1String(axis), edit->text()));
    edit->setFocus();
    return false;
}

} // namespace

// The controls are made without a parent and get one when their group's layout takes them in. The
// pointers in m_axes that UpdateEnabling uses must exist before a check box or radio button is
// toggled, so nothing is checked here; the values come later in ExchangeToControls.
KZAxesDlg::KZAxesDlg()
    : KZPropertyDialog(QStringLiteral("KZAxesDlg"), QStringLiteral("Axes Properties")),
      m_restriction(new QButtonGroup(this)),
      m_allowBreaks(Check(20164, QStringLiteral("Allow Broken Scales"))),
      m_breakType(new KZBreakType1),
      m_axisFont(new KZFontControls(KZFontControls::Ids{20170, 20173, 20294, 20293, 20176})),
      m_scaleFont(new KZFontControls(KZFontControls::Ids{20180, 20137, 20295, 20296, 20140}))
{
    NameControl(m_breakType, 20159);
    m_breakType->FillFromTextTable(kBreakTypeTable);

    auto *layout = new QVBoxLayout(this);
    auto *windows = new QHBoxLayout;
    windows->addWidget(MakeWindowGroup(0));
    windows->addWidget(MakeWindowGroup(1));
    layout->addLayout(windows);

    auto *scales = new QGroupBox(QStringLiteral("Scales"));
    auto *scalesLayout = new QGridLayout(scales);
    // The position in this list becomes the button's id in the group, and StoreFields saves that
    // id as ScaleRestriction, so reordering the radios would change the meaning of stored values.
    const std::pair<int, const char *> radios[] = {
        {20162, "Free"}, {20126, "Equal Aspect"}, {20143, "Fixed"}};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(QLatin1String(radios[i].second));
        NameControl(radio, radios[i].first);
        m_restriction->addButton(radio, i);
        scalesLayout->addWidget(radio, i, 0);
    }
    for (size_t axis = 0; axis < 2; ++axis) {
        m_axes[axis].millimetres = Edit(kAxes[axis].millimetres);
        scalesLayout->addWidget(m_axes[axis].millimetres, int(axis), 1);
        scalesLayout->addWidget(
            new QLabel(QStringLiteral("mm = 1 %1 unit").arg(QLatin1String(kAxes[axis].name))),
            int(axis), 2);
    }
    layout->addWidget(scales);

    // The buttons stand above the marker, so that the collapsed dialog keeps them.
    QDialogButtonBox *buttons = AddButtons(layout, 0);
    QPushButton *setDefault =
        buttons->addButton(QStringLiteral("Set As Default"), QDialogButtonBox::ActionRole);
    NameControl(setDefault, kAxesSetAsDefaultId);
    // An auto-default button can become the one that Enter presses; neither this one nor More
    // should.
    setDefault->setAutoDefault(false);
    auto *moreLess = buttons->addButton(QStringLiteral("More >>"), QDialogButtonBox::ActionRole);
    NameControl(moreLess, kMoreLessId);
    moreLess->setAutoDefault(false);
    // The marker has no height and serves only as a position; OnInitDialog names it to the
    // expander by its id.
    auto *marker = new QLabel(QStringLiteral("Collapse"));
    NameControl(marker, kMarkerId);
    marker->setFixedHeight(0);
    layout->addWidget(marker);
    auto *lessCaption = new QLabel(QStringLiteral("<< Less"));
    NameControl(lessCaption, kLessCaptionId);
    lessCaption->hide();
    layout->addWidget(lessCaption);

    // The part below the marker is one widget with a grid of two columns: the drawing groups side
    // by side, then the breaks and each font over the full width.
    auto *lower = new QWidget;
    auto *lowerLayout = new QGridLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(MakeDrawingGroup(0), 0, 0);
    lowerLayout->addWidget(MakeDrawingGroup(1), 0, 1);
    auto *breaks = new QGroupBox(QStringLiteral("Broken Scales"));
    auto *breaksLayout = new QHBoxLayout(breaks);
    breaksLayout->addWidget(m_allowBreaks);
    breaksLayout->addWidget(m_breakType, 1);
    lowerLayout->addWidget(breaks, 1, 0, 1, 2);
    const std::pair<KZFontControls *, const char *> fonts[] = {{m_axisFont, "Axis Font"},
                                                               {m_scaleFont, "Scale Font"}};
    for (int i = 0; i < 2; ++i) {
        auto *group = new QGroupBox(QLatin1String(fonts[i].second));
        (new QHBoxLayout(group))->addWidget(fonts[i].first);
        lowerLayout->addWidget(group, 2 + i, 0, 1, 2);
    }
    layout->addWidget(lower);

    connect(setDefault, &QPushButton::clicked, this, &KZAxesDlg::OnSetAsDefault);
    connect(moreLess, &QPushButton::clicked, this, &KZAxesDlg::OnMoreLess);
    // Choosing another radio toggles two of them, so this runs twice; UpdateEnabling works from
    // the current state alone and may run any number of times.
    connect(m_restriction, &QButtonGroup::idToggled, this, [this] { UpdateEnabling(); });
    connect(m_allowBreaks, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
}

QWidget *KZAxesDlg::MakeWindowGroup(size_t axis)
{
    const AxisSpec &spec = kAxes[axis];
    AxisControls &controls = m_axes[axis];
    controls.min = Edit(spec.min);
    controls.max = Edit(spec.max);
    controls.minor = Edit(spec.minor);
    controls.major = Edit(spec.major);
    controls.autoMinor = Check(spec.autoMinor);
    controls.autoMajor = Check(spec.autoMajor);
    controls.log = Check(spec.log, QStringLiteral("Logarithmic Scale"));
    // The box is hidden but still loaded and stored with the rest, so a logarithmic setting
    // survives an OK.
    controls.log->hide();
    controls.autoMinor->setToolTip(QStringLiteral("Automatic"));
    controls.autoMajor->setToolTip(QStringLiteral("Automatic"));

    auto *group = new QGroupBox(QStringLiteral("%1 Axis").arg(QLatin1String(spec.name)));
    auto *grid = new QGridLayout(group);
    const std::pair<const char *, QLineEdit *> rows[] = {{"Minimum", controls.min},
                                                         {"Maximum", controls.max},
                                                         {"Minor Ticks", controls.minor},
                                                         {"Major Ticks", controls.major}};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(new QLabel(QLatin1String(rows[row].first)), row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }
    // Rows 2 and 3 are those of the minor and major steps in the list above, so each box stands
    // beside its field.
    grid->addWidget(controls.autoMinor, 2, 2);
    grid->addWidget(controls.autoMajor, 3, 2);
    grid->addWidget(controls.log, 4, 0, 1, 3);
    for (QCheckBox *box : {controls.autoMinor, controls.autoMajor})
        connect(box, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    return group;
}

// Fills the rest of m_axes[axis]: the pen and the three show boxes, which UpdateEnabling leaves
// alone.
QWidget *KZAxesDlg::MakeDrawingGroup(size_t axis)
{
    const AxisSpec &spec = kAxes[axis];
    AxisControls &controls = m_axes[axis];
    controls.pen = new KZPenControls(spec.pen, KZLineStyleNames);
    controls.showScale = Check(spec.showScale, QStringLiteral("Show Scale"));
    controls.showTicks = Check(spec.showTicks, QStringLiteral("Show Ticks"));
    controls.showAxis = Check(spec.showAxis, QStringLiteral("Show Axis"));

    auto *group = new QGroupBox(QStringLiteral("%1 Axis").arg(QLatin1String(spec.name)));
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Style, Weight")), 0, 0);
    grid->addWidget(controls.pen, 0, 1);
    grid->addWidget(controls.showScale, 1, 0, 1, 2);
    grid->addWidget(controls.showTicks, 2, 0, 1, 2);
    grid->addWidget(controls.showAxis, 3, 0, 1, 2);
    return group;
}

bool KZAxesDlg::OnInitDialog()
{
    const bool result = KZPropertyDialog::OnInitDialog();
    // AxesDlgExpanded is passed in here and written back by OnMoreLess after each toggle, so the
    // last choice is kept outside the expander.
    m_expander.Attach(this, AxesDlgExpanded, kMoreLessId, kMarkerId, kLessCaptionId);
    // The button is only a local in the constructor, so it is found by its id; without DefaultAxes
    // there is nothing to store to and it is greyed out.
    findChild<QPushButton *>(QString::number(kAxesSetAsDefaultId))
        ->setEnabled(DefaultAxes != nullptr);
    return result;
}

void KZAxesDlg::OnMoreLess()
{
    m_expander.Toggle();
    AxesDlgExpanded = m_expander.IsExpanded();
}

void KZAxesDlg::ExchangeToControls()
{
    m_breakType->SelectByData(Axes.BreakType.GetValue());
    m_allowBreaks->setChecked(Axes.AllowBreakScales.GetValue());
    SetChecked(m_restriction, Axes.ScaleRestriction.GetValue());
    for (size_t axis = 0; axis < 2; ++axis) {
        const AxisSpec &spec = kAxes[axis];
        AxisControls &controls = m_axes[axis];
        controls.min->setText((Axes.*spec.minText).GetValue());
        controls.max->setText((Axes.*spec.maxText).GetValue());
        controls.minor->setText((Axes.*spec.minorText).GetValue());
        controls.major->setText((Axes.*spec.majorText).GetValue());
        controls.autoMinor->setChecked((Axes.*spec.autoMinorStep).GetValue());
        controls.autoMajor->setChecked((Axes.*spec.autoMajorStep).GetValue());
        controls.log->setChecked((Axes.*spec.logScale).GetValue());
        // A double holds fifteen significant decimal digits faithfully, so 12.34 does not appear
        // with stray digits at its end.
        controls.millimetres->setText(QString::number(
            (Axes.*spec.measurement).GetValue() / kHundredthsPerMillimetre, 'g', 15));
        controls.pen->Show((Axes.*spec.axisPen).GetValue());
        controls.showScale->setChecked((Axes.*spec.scaleShown).GetValue());
        controls.showTicks->setChecked((Axes.*spec.ticksShown).GetValue());
        controls.showAxis->setChecked((Axes.*spec.axisShown).GetValue());
    }
    m_axisFont->Show(Axes.AxisFont.GetValue());
    m_scaleFont->Show(Axes.ScaleFont.GetValue());
    // setChecked emits toggled only on a change, so boxes that already had the right state would
    // leave the enabling stale without this call.
    UpdateEnabling();
}

bool KZAxesDlg::ExchangeFromControls()
{
    return StoreFields(Axes);
}

// Stores the controls into the defaults and leaves Axes alone. When a field fails its check, the
// defaults stay as they were and SaveDefaults is not called.
void KZAxesDlg::OnSetAsDefault()
{
    if (!DefaultAxes || !StoreFields(*DefaultAxes))
        return;
    if (SaveDefaults)
        SaveDefaults();
}

bool KZAxesDlg::StoreFields(KZOptionAxes2 &target)
{
    // The work is done on a copy, and target changes only at the final CopyFrom, so a bad y field
    // does not leave the x half stored. Starting from target keeps the options that have no
    // control here.
    KZOptionAxes2 result;
    result.CopyFrom(target);
    for (size_t axis = 0; axis < 2; ++axis) {
        const AxisSpec &spec = kAxes[axis];
        const AxisControls &controls = m_axes[axis];
        // The || stops at the first bad field, so the user sees one message and the focus lands
        // there.
        if (!CheckNumberText(controls.min, Constants, spec.name, "minimum") ||
            !CheckNumberText(controls.max, Constants, spec.name, "maximum") ||
            !CheckNumberText(controls.minor, Constants, spec.name, "minor tick step") ||
            !CheckNumberText(controls.major, Constants, spec.name, "major tick step"))
            return false;
        double millimetres = 0;
        if (!ExchangeDouble(controls.millimetres, millimetres, 0, kMillimetresPerUnitMax))
            return false;
        // Reading back starts from the stored pen, so what ReadBack does not set is kept.
        KZLogPen pen = (result.*spec.axisPen).GetValue();
        // A failed read counts only while the weight can be edited; with that field greyed out the
        // pen is stored as ReadBack left it.
        if (!controls.pen->ReadBack(pen) && controls.pen->Weight()->isEnabled()) {
            KZMessageBox::Show(
                QStringLiteral("The weight of the %1 axis must be a number of points, 0 or more.")
                    .arg(QLatin1String(spec.name)));
            controls.pen->Weight()->setFocus();
            return false;
        }
        (result.*spec.minText).SetValue(controls.min->text());
        (result.*spec.maxText).SetValue(controls.max->text());
        (result.*spec.minorText).SetValue(controls.minor->text());
        (result.*spec.majorText).SetValue(controls.major->text());
        (result.*spec.autoMinorStep).SetValue(controls.autoMinor->isChecked());
        (result.*spec.autoMajorStep).SetValue(controls.autoMajor->isChecked());
        (result.*spec.logScale).SetValue(controls.log->isChecked());
        (result.*spec.measurement).SetValue(millimetres * kHundredthsPerMillimetre);
        (result.*spec.axisPen).SetValue(pen);
        (result.*spec.scaleShown).SetValue(controls.showScale->isChecked());
        (result.*spec.ticksShown).SetValue(controls.showTicks->isChecked());
        (result.*spec.axisShown).SetValue(controls.showAxis->isChecked());
    }
    result.BreakType.SetValue(m_breakType->GetSelectedData());
    result.AllowBreakScales.SetValue(m_allowBreaks->isChecked());
    result.ScaleRestriction.SetValue(m_restriction->checkedId());
    for (auto [controls, font] :
         {std::pair{m_axisFont, &result.AxisFont}, std::pair{m_scaleFont, &result.ScaleFont}}) {
        // Unlike the pen, each font is read into a new KZLogFont, so nothing of the old font
        // carries over by itself.
        KZLogFont chosen;
        controls->ReadBack(chosen);
        chosen.logFont.faceName.truncate(kFaceNameLength);
        font->SetValue(chosen);
    }
    target.CopyFrom(result);
    return true;
}

// A fixed scale is given by the millimetres per unit, so the window limits are locked; with the
// other choices it is the other way round. An automatic step locks its step field in either case.
void KZAxesDlg::UpdateEnabling()
{
    const bool fixed = m_restriction->checkedId() == KZSR_FIXED_SCALE;
    for (const AxisControls &controls : m_axes) {
        controls.min->setEnabled(!fixed);
        controls.max->setEnabled(!fixed);
        controls.millimetres->setEnabled(fixed);
        controls.minor->setEnabled(!controls.autoMinor->isChecked());
        controls.major->setEnabled(!controls.autoMajor->isChecked());
    }
    m_breakType->setEnabled(m_allowBreaks->isChecked());
}
