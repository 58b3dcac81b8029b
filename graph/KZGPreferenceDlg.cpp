/*
 * Builds the preferences form from two tables, one of switches and one of scaled sizes, whose rows
 * pair a control id with a pointer to the record member it edits. The constructor makes a control
 * for each row, and both exchange methods walk the same tables, finding controls by their ids. On
 * opening, values go from the preference store to m_options and then to the controls. On OK they
 * go back through local variables into m_options, and from there to the store, provided every
 * number was accepted.
 */
#include "graph/KZGPreferenceDlg.h"

#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "core/KZValidation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A switch of the record, of its axes or of the graph itself.
struct Switch
{
    // The exchange methods look the control up by this number written as decimal text, so an id
    // must not occur twice in the dialog.
    int id;
    const char *text;
    // Each row sets exactly one of the two pointers; the other is null and so tells where the
    // switch lives.
    KZOptionBool KZOptionAxes2::*axes;
    KZOptionBool KZOptionGraph3::*graph;

    // Returns a reference, so that the same lookup serves both reading into the check box and
    // storing from it.
    KZOptionBool &Of(KZOptionGraph3 &options) const
    {
        return axes ? options.Axes.*axes : options.*graph;
    }
};

const Switch kSwitches[] = {
    {20209, "Mark Origin", &KZOptionAxes2::ShowOrigin, nullptr},
    {20211, "Show Negative Arrows", &KZOptionAxes2::ShowNegativeArrows, nullptr},
    {20212, "Show Positive Arrows", &KZOptionAxes2::ShowPositiveArrows, nullptr},
    {20213, "Blank Under Scale", &KZOptionAxes2::BlankUnderScale, nullptr},
    {20214, "Fill Rectangle", &KZOptionAxes2::RectBias, nullptr},
    {20216, "Shade Accept Region", nullptr, &KZOptionGraph3::FRAgree},
    {20217, "Replace +- on Display", nullptr, &KZOptionGraph3::ReplacePlusMinusOnDisplay},
    {20222, "Right Click on Axes", nullptr, &KZOptionGraph3::RightClickOnAxes},
};

// A size shown divided by its scale, in the range the dialog accepts: of the axes, or of the
// functions, shown from the first and stored into all ten.
struct Size
{
    int id;
    const char *text;
    // The record holds integers: shown value times scale. A Break Width of 0.29 is kept as 29, a
    // Point Size of 1 as 33.
    double scale;
    // Limits apply to the number as shown, before scaling: 0.1 to 10 with scale 100 allows 10 to
    // 1000 in the record.
    double minimum, maximum;
    KZOptionInt KZOptionAxes2::*axes;
    KZOptionInt KZOptionFunction3::*function;
};

const Size kSizes[] = {
    {20210, "Radius (mm)", 100, 0, 20, &KZOptionAxes2::ShowOriginRadius, nullptr},
    {20032, "Break Width", 100, 0.1, 10, &KZOptionAxes2::BreakWidth, nullptr},
    {20034, "Break Height", 100, 0.1, 10, &KZOptionAxes2::BreakHeight, nullptr},
    {20037, "Axis Tick Size", 100, 0.1, 10, &KZOptionAxes2::AxisPipSize, nullptr},
    {20040, "Arrow Size", 100, 0.1, 5, &KZOptionAxes2::ArrowSize, nullptr},
    {20065, "Domain Size", 100, 0, 3, nullptr, &KZOptionFunction3::EndCircleSize},
    {20079, "Discontinuity Size", 100, 0, 3, nullptr, &KZOptionFunction3::PointDiscontinuitySize},
    {20066, "Point Size", 33, 0, 3, nullptr, &KZOptionFunction3::PointSize},
};

// These two stay out of kSizes because neither is scaled: the density is a plain integer and the
// zoom ratio is stored as a double.
constexpr int kDotsDensityId = 20042;
constexpr int kKeyZoomRatioId = 20043;
constexpr int kDotsDensityMin = 50;
constexpr int kDotsDensityMax = 500;
constexpr double kKeyZoomRatioMin = 1.01;
constexpr double kKeyZoomRatioMax = 10;

// Fifteen significant digits hide binary noise, so 29 / 100 shows as 0.29. A stored 10 at scale 33
// shows as 0.303030303030303, which times 33 is slightly under 10; the tolerance used when storing
// has to absorb that.
QString NumberText(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

KZGPreferenceDlg::KZGPreferenceDlg()
    : KZPropertyDialog(QStringLiteral("KZGPreferenceDlg"), QStringLiteral("Graph Preferences")),
      m_tickStyle(nullptr)
{
    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    layout->addLayout(columns);

    // The nested layouts hang under the dialog's own layout, which makes their widgets descendants
    // of the dialog; findChild depends on that.
    auto *switches = new QVBoxLayout;
    for (const Switch &s : kSwitches)
        switches->addWidget(MakeCheckBox(s.id, QLatin1String(s.text)));
    auto *ticks = new QGroupBox(QStringLiteral("Tick Style"));
    auto *ticksLayout = new QVBoxLayout(ticks);
    m_tickStyle = MakeRadioGroup(ticksLayout, {{20215, QStringLiteral("Both Sides")},
                                               {20088, QStringLiteral("Above/Right")},
                                               {20093, QStringLiteral("Above/Left")},
                                               {20098, QStringLiteral("Below/Right")},
                                               {20103, QStringLiteral("Below/Left")}});
    switches->addWidget(ticks);
    switches->addStretch();
    columns->addLayout(switches);

    auto *numbers = new QFormLayout;
    for (const Size &size : kSizes)
        numbers->addRow(QLatin1String(size.text), MakeEdit(size.id));
    numbers->addRow(QStringLiteral("Dots Density"), MakeEdit(kDotsDensityId));
    numbers->addRow(QStringLiteral("Key Zoom Ratio"), MakeEdit(kKeyZoomRatioId));
    columns->addLayout(numbers);

    AddButtons(layout, 0);
}

bool KZGPreferenceDlg::OnInitDialog()
{
    // The record is filled before the base class initialises, so that controls set from then on
    // show the saved values and not the defaults.
    m_options.ReadFromPreferences(KZPreferenceStore::Main(), QString::fromLatin1(kzGraphSection));
    return KZPropertyDialog::OnInitDialog();
}

void KZGPreferenceDlg::ExchangeToControls()
{
    for (const Switch &s : kSwitches)
        findChild<QCheckBox *>(QString::number(s.id))->setChecked(s.Of(m_options).GetValue());
    for (const Size &size : kSizes) {
        // Only the first function's value is shown. If the functions differ, OK levels them all to
        // what this box holds.
        const KZOptionInt &option =
            size.axes ? m_options.Axes.*size.axes : m_options.Functions[0].*size.function;
        findChild<QLineEdit *>(QString::number(size.id))
            ->setText(NumberText(option.GetValue() / size.scale));
    }
    findChild<QLineEdit *>(QString::number(kDotsDensityId))
        ->setText(QString::number(m_options.FRDivisions.GetValue()));
    findChild<QLineEdit *>(QString::number(kKeyZoomRatioId))
        ->setText(NumberText(m_options.Axes.KeyZoomRatio.GetValue()));
    SetChecked(m_tickStyle, m_options.Axes.TickStyle.GetValue());
}

bool KZGPreferenceDlg::ExchangeFromControls()
{
    // Every value is read before any is stored, so that a refusal keeps the record whole.
    double sizes[std::size(kSizes)];
    // First pass: sizes[i] belongs to kSizes[i], in shown units. A refused box returns before
    // m_options has been touched.
    for (size_t i = 0; i < std::size(kSizes); ++i) {
        const Size &size = kSizes[i];
        if (!ExchangeDouble(findChild<QLineEdit *>(QString::number(size.id)), sizes[i],
                            size.minimum, size.maximum))
            return false;
    }
    int density = 0;
    if (!ExchangeInt(findChild<QLineEdit *>(QString::number(kDotsDensityId)), density,
                     kDotsDensityMin, kDotsDensityMax))
        return false;
    double zoomRatio = 0;
    if (!ExchangeDouble(findChild<QLineEdit *>(QString::number(kKeyZoomRatioId)), zoomRatio,
                        kKeyZoomRatioMin, kKeyZoomRatioMax))
        return false;

    // From here on nothing can be refused, so the record changes as a whole.
    for (const Switch &s : kSwitches)
        s.Of(m_options).SetValue(findChild<QCheckBox *>(QString::number(s.id))->isChecked());
    for (size_t i = 0; i < std::size(kSizes); ++i) {
        const Size &size = kSizes[i];
        // 0.29 mm is 29 hundredths, though 0.29 x 100 falls a hair short of 29.
        const int stored = TruncateWithTolerance(sizes[i] * size.scale);
        if (size.axes)
            (m_options.Axes.*size.axes).SetValue(stored);
        else
            for (KZOptionFunction3 &function : m_options.Functions)
                (function.*size.function).SetValue(stored);
    }
    // The checked button's id is stored as it is, and ExchangeToControls passes the same number
    // back to select the button.
    m_options.Axes.TickStyle.SetValue(m_tickStyle->checkedId());
    m_options.FRDivisions.SetValue(density);
    m_options.Axes.KeyZoomRatio.SetValue(zoomRatio);
    return true;
}

void KZGPreferenceDlg::OnOK()
{
    // A refusal returns before EndOK, with neither the store nor the file written.
    if (!ExchangeFromControls())
        return;
    KZPreferenceStore &store = KZPreferenceStore::Main();
    // The record must be in the store before SavePreferences, or the file would be saved with the
    // previous values.
    m_options.WriteToPreferences(store, QString::fromLatin1(kzGraphSection));
    store.SavePreferences();
    EndOK();
}
