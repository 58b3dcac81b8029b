/*
 * Edits a grid as lines or as points and writes the result into an axes record. The controls are
 * built once from a table with one entry per pen row, and the same table drives showing and
 * storing. The colours behind the two shared buttons live in fields: at a mode change
 * KeepButtonColours first saves what the buttons show, then LayOut loads them for the new mode.
 * StoreGrid is the common path for OK, which targets the dialog's own Axes, and for Set As
 * Default, which targets the graph's live options.
 */
#include "graph/KZGridDlg.h"

#include "core/KZColourButton.h"
#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "core/KZSpecialCombos.h"
#include "core/KZValidation.h"
#include "graph/KZOptionGraph3.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The table is passed to KZPenRow::Make without a count; the entry with -1 closes it, so further
// styles belong before that entry.
const KZTextItem KZGridLineStyleNames[] = {
    {"None", KZLS_NOLINE},
    {"Solid0", KZLS_SOLID},
    {"Dot", KZLS_DOTTED},
    {"Dash", KZLS_DASHED},
    {"Dash Dot", KZLS_DASHDOT},
    {"Dash Dot Dot", KZLS_DASHDOTDOT},
    {"", -1},
};

namespace {

// Limits for the ray count, applied only while the polar box is ticked.
constexpr int kFewestRays = 1;
constexpr int kMostRays = 72;

// One pen row: its title, also the field name in a weight refusal, its control ids, and the axes
// member it edits, which lets the loops reach each pen without naming it.
struct RowSpec
{
    const char *title;
    int group, style, weight, colour, styleLabel, weightLabel;
    KZOptionKZLogPen KZOptionAxes2::*pen;
};
// In the order of the dialog's rows: x major, x minor, y major, y minor.
constexpr RowSpec kRowSpecs[] = {
    {"x Major", 20194, 20190, 20192, 20193, 20198, 20199, &KZOptionAxes2::xGridMajorPen},
    {"x Minor", 20196, 20177, 20152, 20181, 20200, 20201, &KZOptionAxes2::xGridMinorPen},
    {"y Major", 20195, 20171, 20150, 20174, 20202, 20203, &KZOptionAxes2::yGridMajorPen},
    {"y Minor", 20197, 20184, 20154, 20188, 20204, 20205, &KZOptionAxes2::yGridMinorPen},
};

// The picker is returned without a parent; adding it to a group box's layout in the constructor
// gives it one.
KZPointType1 *MarkPicker(int id)
{
    auto *picker = new KZPointType1;
    picker->setObjectName(QString::number(id));
    picker->FillFromTextTable(kPointKindTable);
    return picker;
}

} // namespace

KZGridDlg::KZGridDlg()
    : KZPropertyDialog(QStringLiteral("KZGridDlg"), QStringLiteral("Grid Properties")),
      m_majorDot(MarkPicker(20206)), m_minorDot(MarkPicker(20207)),
      m_lines(new QRadioButton(QStringLiteral("Lines"))),
      m_points(new QRadioButton(QStringLiteral("Points"))),
      m_polar(MakeCheckBox(20044, QStringLiteral("Polar Grid"))), m_rays(MakeEdit(20030))
{
    NameControl(m_lines, 20082);
    NameControl(m_points, 20112);
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *mode = new QGroupBox(QStringLiteral("Show Grid As"));
    auto *modeLayout = new QVBoxLayout(mode);
    modeLayout->addWidget(m_lines);
    modeLayout->addWidget(m_points);
    top->addWidget(mode);
    auto *polar = new QVBoxLayout;
    polar->addWidget(m_polar);
    auto *rays = new QHBoxLayout;
    rays->addWidget(new QLabel(QStringLiteral("Rays")));
    rays->addWidget(m_rays);
    polar->addLayout(rays);
    top->addLayout(polar);
    layout->addLayout(top);

    auto *pens = new QGridLayout;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const RowSpec &spec = kRowSpecs[i];
        m_rows[i] = KZPenRow::Make({spec.style, spec.weight, spec.colour}, KZGridLineStyleNames);
        m_groups[i] = new QGroupBox(QLatin1String(spec.title));
        NameControl(m_groups[i], spec.group);
        m_labels[2 * i] = new QLabel(QStringLiteral("Style"));
        m_labels[2 * i + 1] = new QLabel(QStringLiteral("Weight"));
        NameControl(m_labels[2 * i], spec.styleLabel);
        NameControl(m_labels[2 * i + 1], spec.weightLabel);
        auto *row = new QGridLayout(m_groups[i]);
        row->addWidget(m_labels[2 * i], 0, 0);
        row->addWidget(m_rows[i].style, 0, 1);
        row->addWidget(m_labels[2 * i + 1], 1, 0);
        row->addWidget(m_rows[i].weight, 1, 1);
        // The colour button spans both rows in its own column, so it stays in place when points
        // mode swaps style and weight for a mark picker.
        row->addWidget(m_rows[i].colour, 0, 2, 2, 1);
        // The major groups also hold the mark pickers of points mode, in the place of the
        // style row that points mode hides.
        if (i == kXMajor)
            row->addWidget(m_majorDot, 0, 0, 1, 2);
        if (i == kYMajor)
            row->addWidget(m_minorDot, 0, 0, 1, 2);
        // x rows on the left, y rows on the right; majors above minors.
        pens->addWidget(m_groups[i], int(i % 2), int(i / 2));
    }
    layout->addLayout(pens);

    QDialogButtonBox *buttons = AddButtons(layout, 0);
    auto *setDefault =
        buttons->addButton(QStringLiteral("Set As Default"), QDialogButtonBox::ActionRole);
    NameControl(setDefault, 20135);
    setDefault->setAutoDefault(false);
    connect(setDefault, &QPushButton::clicked, this, &KZGridDlg::OnSetAsDefault);
    // The clicked signal does not fire for setChecked, so loading the mode in ExchangeToControls
    // does not run SetMode.
    connect(m_lines, &QRadioButton::clicked, this, [this] { SetMode(false); });
    connect(m_points, &QRadioButton::clicked, this, [this] { SetMode(true); });
    connect(m_polar, &QCheckBox::toggled, this, [this] { UpdatePolarEnabling(); });
}

bool KZGridDlg::OnInitDialog()
{
    const bool result = KZPropertyDialog::OnInitDialog();
    UpdatePolarEnabling();
    return result;
}

// LayOut comes last because it sets the two shared buttons from the colour fields and
// m_pointsMode, which must be loaded by then.
void KZGridDlg::ExchangeToControls()
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].Show((Axes.*kRowSpecs[i].pen).GetValue());
    m_xMajorLine = Axes.xGridMajorPen.GetValue().colour;
    m_yMajorLine = Axes.yGridMajorPen.GetValue().colour;
    m_majorDot->SelectByData(Axes.MajorDot.GetValue());
    m_minorDot->SelectByData(Axes.MinorDot.GetValue());
    m_majorPoint = Axes.MajorDotColor.GetValue();
    m_minorPoint = Axes.MinorDotColor.GetValue();
    m_polar->setChecked(Axes.UsePolarGrid.GetValue());
    m_rays->setText(QString::number(Axes.PolarRays.GetValue()));
    m_pointsMode = Axes.ShowGridDots.GetValue();
    (m_pointsMode ? m_points : m_lines)->setChecked(true);
    LayOut();
}

// The y major button doubles as the minor point colour, so the pair read here belongs to whichever
// mode m_pointsMode still names.
void KZGridDlg::KeepButtonColours()
{
    const KZColorRef major = m_rows[kXMajor].colour->Colour();
    const KZColorRef minor = m_rows[kYMajor].colour->Colour();
    if (m_pointsMode) {
        m_majorPoint = major;
        m_minorPoint = minor;
    } else {
        m_xMajorLine = major;
        m_yMajorLine = minor;
    }
}

void KZGridDlg::SetMode(bool points)
{
    if (points == m_pointsMode)
        return;
    // The colours are kept before the flag changes. Going from lines to points, a red x major goes
    // to m_xMajorLine; with the flag changed first it would overwrite m_majorPoint.
    KeepButtonColours();
    m_pointsMode = points;
    LayOut();
}

void KZGridDlg::LayOut()
{
    const bool lines = !m_pointsMode;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i].style->setVisible(lines);
        m_rows[i].weight->setVisible(lines);
        m_labels[2 * i]->setVisible(lines);
        m_labels[2 * i + 1]->setVisible(lines);
    }
    // Points mode uses two groups only, the major ones, so the minor groups vanish whole.
    for (Row minor : {kXMinor, kYMinor}) {
        m_rows[minor].colour->setVisible(lines);
        m_groups[minor]->setVisible(lines);
    }
    m_majorDot->setVisible(!lines);
    m_minorDot->setVisible(!lines);
    m_groups[kXMajor]->setTitle(lines ? QStringLiteral("x Major Line")
                                      : QStringLiteral("Major Point"));
    m_groups[kYMajor]->setTitle(lines ? QStringLiteral("y Major Line")
                                      : QStringLiteral("Minor Point"));
    m_rows[kXMajor].colour->SetColour(lines ? m_xMajorLine : m_majorPoint);
    m_rows[kYMajor].colour->SetColour(lines ? m_yMajorLine : m_minorPoint);
    UpdatePolarEnabling();
    if (isVisible())
        adjustSize();
}

// A polar grid leaves the x rows editable and locks the y rows, whose pens keep their values and
// are still stored.
void KZGridDlg::UpdatePolarEnabling()
{
    const bool polar = m_polar->isChecked();
    m_rays->setEnabled(polar);
    for (Row row : {kYMajor, kYMinor}) {
        m_rows[row].style->setEnabled(!polar);
        m_rows[row].weight->setEnabled(!polar);
    }
    m_rows[kYMinor].colour->setEnabled(!polar);
    // In points mode the button is the minor point colour, which a polar grid still uses.
    m_rows[kYMajor].colour->setEnabled(!polar || m_pointsMode);
}

// All four weights are read before any member is written, so a refused weight leaves the record
// unchanged. The first step brings the colour fields up to date with the buttons.
bool KZGridDlg::StoreGrid(KZOptionAxes2 &axes)
{
    KeepButtonColours();
    // The entries follow the Row order. The major colours come from the fields, since in points
    // mode their buttons show point colours.
    const std::array<KZColorRef, kRowCount> colours = {
        m_xMajorLine, m_rows[kXMinor].colour->Colour(), m_yMajorLine,
        m_rows[kYMinor].colour->Colour()};
    std::array<KZLogPen, kRowCount> pens;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (!ReadGraphPen(m_rows[i], QLatin1String(kRowSpecs[i].title), colours[i], pens[i]))
            return false;
    for (size_t i = 0; i < m_rows.size(); ++i)
        (axes.*kRowSpecs[i].pen).SetValue(pens[i]);
    axes.MajorDot.SetValue(m_majorDot->GetSelectedData());
    axes.MinorDot.SetValue(m_minorDot->GetSelectedData());
    axes.MajorDotColor.SetValue(m_majorPoint);
    axes.MinorDotColor.SetValue(m_minorPoint);
    axes.ShowGridDots.SetValue(m_pointsMode);
    return true;
}

bool KZGridDlg::ExchangeFromControls()
{
    // The rays are read only while their box can be edited: without a polar grid they keep
    // their value, so that a stored count outside the range cannot hold the dialog open.
    int rays = Axes.PolarRays.GetValue();
    if (m_polar->isChecked() && !ExchangeInt(m_rays, rays, kFewestRays, kMostRays))
        return false;
    // The polar settings are written after StoreGrid succeeds, so a refusal changes nothing in
    // Axes.
    if (!StoreGrid(Axes))
        return false;
    Axes.UsePolarGrid.SetValue(m_polar->isChecked());
    Axes.PolarRays.SetValue(rays);
    return true;
}

void KZGridDlg::OnSetAsDefault()
{
    // The graph's options change at once, whether or not the dialog is later closed with OK; a
    // refused weight stops before the preferences are written.
    if (!GraphOptions || !StoreGrid(GraphOptions->Axes))
        return;
    KZPreferenceStore &store = KZPreferenceStore::Main();
    GraphOptions->WriteToPreferences(store, QStringLiteral("Graph"));
    store.SavePreferences();
}
