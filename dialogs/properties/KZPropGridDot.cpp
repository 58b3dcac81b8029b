/*
 * Edits the paper's lattice with a set of controls of which just some apply at a time. The chosen
 * style and type index a constant table, and ApplyEnabling() switches the controls by the entry it
 * finds; it runs when either choice changes and once more after the fields are shown. The four
 * pens are handled in loops over m_rows, pens and kRowIds, which share the PenRow order. Disabled
 * controls keep their values and are still read back and stored. Sizes, angles and pen widths
 * travel as typed text, without a check.
 */
#include "dialogs/properties/KZPropGridDot.h"

#include "core/KZColourButton.h"
#include "core/KZLogPen.h"
#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "core/KZSpecialCombos.h"
#include "dialogs/properties/KZPropertyPickers.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

const QString kSection = QStringLiteral("GridDot");

// The entry with a null text and the code -1 marks the end of the list.
const KZTextItem kPenStyleNames[] = {
    {"Solid0", KZLS_SOLID}, {"Dot", KZLS_DOTTED}, {"Dash", KZLS_DASHED},
    {"Dash Dot", KZLS_DASHDOT}, {"Dash Dot Dot", KZLS_DASHDOTDOT}, {nullptr, -1},
};

// The caption, control ids and preference key of one pen row, kept together so that one loop can
// build the row and another can store its pen.
struct RowIds
{
    int group;
    const char *title;
    int style;
    int width;
    int colour;
    const char *key;
};
// Must stay in PenRow order: index 2 is the x minor pen here, in m_rows and in pens alike. Moving
// a line would store a pen under another pen's key.
constexpr RowIds kRowIds[KZPropGridDot::kPenRows] = {
    {1148, "x Major", 1071, 1072, 1073, "xGridMajorPen"},
    {1146, "y Major", 1074, 1075, 1076, "yGridMajorPen"},
    {1149, "x Minor", 1077, 1078, 1079, "xGridMinorPen"},
    {1147, "y Minor", 1080, 1081, 1082, "yGridMinorPen"},
};

// One row of the enabling table: log group, pen group, x major row, other rows, dot type,
// major angle, minor angle, minor size, type radios.
struct Enabling
{
    bool log, pens, xMajor, others, dot, majorAngle, minorAngle, minorSize, type;
};
// Indexed by style, then by 0 for dots or 1 for grid. An isometric grid, [1][1], turns on the pen
// box, its x major row and the type choice, and nothing else. The two hexagonal entries are equal
// and turn the type choice off, so the type makes no difference there.
constexpr Enabling kEnabling[4][2] = {
    {{false, false, false, false, true, false, false, false, true},
     {true, true, true, true, false, false, false, true, true}},
    {{false, false, false, false, true, false, false, false, true},
     {false, true, true, false, false, false, false, false, true}},
    {{false, false, false, false, true, true, true, false, true},
     {false, true, true, true, false, true, true, true, true}},
    {{false, true, true, false, false, false, false, false, false},
     {false, true, true, false, false, false, false, false, false}},
};

// The items are suggestions: an editable box also accepts other text, which currentText() then
// returns.
QComboBox *EditableCombo(int id, const QStringList &items)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QString::number(id));
    combo->setEditable(true);
    combo->addItems(items);
    return combo;
}

} // namespace

KZPropGridDot::KZPropGridDot()
    : KZPropertyDialog(QStringLiteral("KZPropGridDot"), QStringLiteral("Dots / Grid Properties")),
      m_typeBox(new QGroupBox(QStringLiteral("Type"))),
      m_logBox(new QGroupBox(QStringLiteral("Logarithmic Scales"))),
      m_xLog(MakeCheckBox(1150, QStringLiteral("x Axis"))),
      m_yLog(MakeCheckBox(1152, QStringLiteral("y Axis"))), m_majorSize(MakeEdit(1160)),
      m_minorSize(MakeEdit(1022)),
      m_majorAngle(EditableCombo(1156, {"10", "15", "22.5", "30", "45", "60", "90", "180"})),
      m_minorAngle(EditableCombo(1133, {"1", "2", "5", "10", "15", "22.5", "30", "45", "60"})),
      m_penBox(new QGroupBox(QStringLiteral("Line Colors and Styles"))),
      m_dotBox(new QGroupBox(QStringLiteral("Dot Type"))), m_dotType(MakePointMarkPicker(1161))
{
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *styleBox = new QGroupBox(QStringLiteral("Style"));
    auto *styleLayout = new QVBoxLayout(styleBox);
    // The order of the buttons is that of the rows in kEnabling and gives style its value, so a
    // new lattice needs a new row there and a wider range check in ApplyEnabling().
    m_styles = MakeRadioGroup(styleLayout, {{1153, QStringLiteral("Cartesian (Square)")},
                                            {1070, QStringLiteral("Isometric (Triangular)")},
                                            {1154, QStringLiteral("Polar (Circular)")},
                                            {1143, QStringLiteral("Hexagonal")}});
    left->addWidget(styleBox);

    NameControl(m_typeBox, 1155);
    auto *typeLayout = new QHBoxLayout(m_typeBox);
    m_types = MakeRadioGroup(typeLayout, {{1144, QStringLiteral("Dots")},
                                          {1145, QStringLiteral("Grid")}});
    left->addWidget(m_typeBox);

    NameControl(m_logBox, 1151);
    auto *logLayout = new QHBoxLayout(m_logBox);
    logLayout->addWidget(m_xLog);
    logLayout->addWidget(m_yLog);
    left->addWidget(m_logBox);

    auto *sizes = new QGridLayout;
    const auto addLabelled = [sizes](int row, int labelId, const QString &text, QWidget *field) {
        auto *label = new QLabel(text);
        // Zero means that the label gets no control id of its own.
        if (labelId)
            NameControl(label, labelId);
        label->setBuddy(field);
        sizes->addWidget(label, row, 0);
        sizes->addWidget(field, row, 1);
    };
    addLabelled(0, 0, QStringLiteral("Major Size"), m_majorSize);
    addLabelled(1, 1157, QStringLiteral("Minor Size"), m_minorSize);
    addLabelled(2, 1158, QStringLiteral("Major Angle"), m_majorAngle);
    addLabelled(3, 1159, QStringLiteral("Minor Angle"), m_minorAngle);
    left->addLayout(sizes);

    NameControl(m_dotBox, 1162);
    auto *dotLayout = new QHBoxLayout(m_dotBox);
    dotLayout->addWidget(m_dotType);
    left->addWidget(m_dotBox);
    layout->addLayout(left);

    auto *right = new QVBoxLayout;
    NameControl(m_penBox, 1163);
    auto *penLayout = new QVBoxLayout(m_penBox);
    // Built once, since the four width boxes offer the same list.
    const QStringList widths = KZPenValues::WidthItems();
    for (int i = 0; i < kPenRows; ++i) {
        const RowIds &ids = kRowIds[i];
        Row &row = m_rows[size_t(i)];
        row.group = new QGroupBox(QString::fromLatin1(ids.title));
        NameControl(row.group, ids.group);
        row.style = new KZLineType2;
        NameControl(row.style, ids.style);
        row.width = EditableCombo(ids.width, widths);
        row.colour = new KZColourButton;
        NameControl(row.colour, ids.colour);
        auto *rowLayout = new QHBoxLayout(row.group);
        rowLayout->addWidget(row.style);
        rowLayout->addWidget(row.width);
        rowLayout->addWidget(row.colour);
        penLayout->addWidget(row.group);
    }
    right->addWidget(m_penBox);
    AddButtons(right, kSetAsDefault);
    layout->addLayout(right);

    // Connected last, because ApplyEnabling() touches controls from the whole dialog and they must
    // exist by then.
    connect(m_styles, &QButtonGroup::idToggled, this, &KZPropGridDot::ApplyEnabling);
    connect(m_types, &QButtonGroup::idToggled, this, &KZPropGridDot::ApplyEnabling);
}

void KZPropGridDot::ApplyEnabling()
{
    const int lattice = m_styles->checkedId();
    // With no style checked the id is -1, which must not reach the table; the controls then stay
    // as they are.
    if (lattice < 0 || lattice > 3)
        return;
    // A type other than dots counts as grid.
    const Enabling &on = kEnabling[lattice][m_types->checkedId() == 0 ? 0 : 1];
    m_logBox->setEnabled(on.log);
    m_xLog->setEnabled(on.log);
    m_yLog->setEnabled(on.log);
    // A disabled box disables the rows inside it whatever their own state. With the box on, an
    // isometric grid still leaves three of the four rows off.
    m_penBox->setEnabled(on.pens);
    for (int i = 0; i < kPenRows; ++i) {
        const Row &row = m_rows[size_t(i)];
        // The x major row is set apart because isometric and hexagonal grids use that pen alone.
        const bool enabled = i == kXMajor ? on.xMajor : on.others;
        for (QWidget *control : std::initializer_list<QWidget *>{row.group, row.style, row.width,
                                                                row.colour})
            control->setEnabled(enabled);
    }
    m_dotBox->setEnabled(on.dot);
    m_dotType->setEnabled(on.dot);
    m_majorAngle->setEnabled(on.majorAngle);
    m_minorAngle->setEnabled(on.minorAngle);
    m_minorSize->setEnabled(on.minorSize);
    m_typeBox->setEnabled(on.type);
    for (QAbstractButton *button : m_types->buttons())
        button->setEnabled(on.type);
}

void KZPropGridDot::ExchangeToControls()
{
    FillPicker(m_dotType, kPointMarkTableWithoutNone, dotType);
    SetChecked(m_styles, style);
    SetChecked(m_types, type);
    m_xLog->setChecked(xLogarithmic);
    m_yLog->setChecked(yLogarithmic);
    m_majorSize->setText(majorSize);
    m_minorSize->setText(minorSize);
    m_majorAngle->setEditText(majorAngle);
    m_minorAngle->setEditText(minorAngle);
    for (int i = 0; i < kPenRows; ++i) {
        Row &row = m_rows[size_t(i)];
        const PenValues &pen = pens[size_t(i)];
        // The list is filled anew on each call, so the old entries have to go first or they would
        // appear twice.
        row.style->clear();
        row.style->FillFromTextTable(kPenStyleNames);
        row.style->SelectByData(pen.styleCode);
        // setEditText() shows the width even when it is not among the listed items.
        row.width->setEditText(pen.width);
        row.colour->SetColour(pen.colour);
    }
    // Needed although the radio buttons are connected: checking a button that is already checked
    // sends no signal.
    ApplyEnabling();
}

bool KZPropGridDot::ExchangeFromControls()
{
    // Either id is -1 when nothing is checked in its group, the same value the fields start with.
    style = m_styles->checkedId();
    type = m_types->checkedId();
    xLogarithmic = m_xLog->isChecked();
    yLogarithmic = m_yLog->isChecked();
    majorSize = m_majorSize->text();
    minorSize = m_minorSize->text();
    majorAngle = m_majorAngle->currentText();
    minorAngle = m_minorAngle->currentText();
    for (int i = 0; i < kPenRows; ++i) {
        const Row &row = m_rows[size_t(i)];
        PenValues &pen = pens[size_t(i)];
        pen.styleCode = row.style->GetSelectedData();
        pen.width = row.width->currentText();
        pen.colour = row.colour->Colour();
    }
    dotType = m_dotType->GetSelectedData();
    return true;
}

void KZPropGridDot::WriteDefaults(KZPreferenceStore &store)
{
    const KZNumberFormat format;
    // The keys do not follow the field names: "Style" holds dots or grid, and "Coord" holds the
    // lattice. Code that loads the section has to use the same pairing.
    store.SetInt(kSection, QStringLiteral("Style"), type);
    store.SetInt(kSection, QStringLiteral("Coord"), style);
    store.SetBool(kSection, QStringLiteral("xLog"), xLogarithmic);
    store.SetBool(kSection, QStringLiteral("yLog"), yLogarithmic);
    store.SetString(kSection, QStringLiteral("MajorSize"), majorSize);
    store.SetString(kSection, QStringLiteral("MinorSize"), minorSize);
    // The angles are kept as integers, while the sizes above are stored as typed text.
    store.SetInt(kSection, QStringLiteral("MajorAngle"),
                 SaturateToInt(ParseNumber(format, majorAngle)));
    store.SetInt(kSection, QStringLiteral("MinorAngle"),
                 SaturateToInt(ParseNumber(format, minorAngle)));
    store.SetInt(kSection, QStringLiteral("PointType"), dotType);
    // Each pen goes under the key at its own index, so pens[3] is stored as yGridMinorPen.
    for (int i = 0; i < kPenRows; ++i)
        store.SetPen(kSection, QString::fromLatin1(kRowIds[i].key), PenFrom(pens[size_t(i)]));
}
