/*
 * Edits how a unit circle is drawn, with one row of pen controls per line group. The constructor
 * builds the rows from kRowIds, and one index reaches a row's ids, its controls in m_rows and its
 * values in pens. The two exchange methods copy between the public members and the controls, with
 * ShowFlag linking a row to its separate show member. WriteDefaults stores the members, not the
 * controls, so edits must have been read back before it runs.
 */
#include "dialogs/properties/KZPropUnitCircle.h"

#include "core/KZColourButton.h"
#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "core/KZStyleCombos.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

namespace {

const QString kSection = QStringLiteral("UnitCircle");

struct RowIds
{
    const char *title;
    // Start of the row's preference keys: "Sin" gives SinPenStyle, SinPenWidth and SinPenColor.
    // Changing it would store the defaults under other keys.
    const char *keyPrefix;
    int style;
    int weight;
    int colour;
    int show; // 0: the row has no check box
};
// Indexed by Row, so the order must follow that enum. A 0 in show must go with a null from
// ShowFlag, because the exchange methods use row.show whenever ShowFlag returns a pointer.
constexpr RowIds kRowIds[KZPropUnitCircle::kRowCount] = {
    {"Angle Line", "Line", 1094, 1095, 1066, 0}, {"Axis", "Axis", 1084, 1085, 1061, 1011},
    {"Sine", "Sin", 1086, 1087, 1062, 1006},     {"Cosine", "Cos", 1088, 1089, 1063, 1007},
    {"Tangent", "Tan", 1090, 1091, 1064, 1008},  {"Cotangent", "Cot", 1092, 1093, 1065, 1009},
};

// Suggestions only: the combo box is editable and takes other text as typed.
const QStringList kWeights = {"0.25pt", "0.5pt", "0.75pt", "1pt",   "1.25pt", "1.5pt",
                              "1.75pt", "2pt",   "2.25pt", "2.5pt", "2.75pt", "3pt",
                              "3.25pt", "3.5pt", "3.75pt", "4pt"};

} // namespace

KZPropUnitCircle::KZPropUnitCircle()
    : KZPropertyDialog(QStringLiteral("KZPropUnitCircle"),
                       QStringLiteral("Unit Circle Properties")),
      m_showScale(MakeCheckBox(1010, QStringLiteral("Show Scale")))
{
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < kRowCount; ++i) {
        const RowIds &ids = kRowIds[i];
        RowControls &row = m_rows[size_t(i)];
        auto *group = new QGroupBox(QString::fromLatin1(ids.title));
        auto *rowLayout = new QHBoxLayout(group);
        row.style = new KZLineStyleCombo;
        NameControl(row.style, ids.style);
        row.weight = new QComboBox;
        NameControl(row.weight, ids.weight);
        // Needed for setEditText, which has no effect on a combo box without a line edit, and so
        // for weights outside the list.
        row.weight->setEditable(true);
        row.weight->addItems(kWeights);
        row.colour = new KZColourButton;
        NameControl(row.colour, ids.colour);
        rowLayout->addWidget(row.style);
        rowLayout->addWidget(row.weight);
        rowLayout->addWidget(row.colour);
        if (ids.show) {
            row.show = MakeCheckBox(ids.show, QStringLiteral("Show"));
            rowLayout->addWidget(row.show);
        }
        layout->addWidget(group);
    }
    layout->addWidget(m_showScale);
    auto *mark = new QGroupBox(QStringLiteral("Angle Mark"));
    auto *markLayout = new QHBoxLayout(mark);
    m_angleMark = MakeRadioGroup(markLayout, {{1081, QStringLiteral("None")},
                                              {1082, QStringLiteral("Arc")},
                                              {1083, QStringLiteral("Sector")}});
    layout->addWidget(mark);
    AddButtons(layout);
}

// Gives both exchange methods the same pointer, one to read and the other to write through.
// kAngleLine falls to default, so its row has no flag to touch.
int *KZPropUnitCircle::ShowFlag(Row row)
{
    switch (row) {
    case kAxis:
        return &showAxes;
    case kSine:
        return &showSine;
    case kCosine:
        return &showCosine;
    case kTangent:
        return &showTangent;
    case kCotangent:
        return &showCotangent;
    default:
        return nullptr;
    }
}

void KZPropUnitCircle::ExchangeToControls()
{
    for (int i = 0; i < kRowCount; ++i) {
        RowControls &row = m_rows[size_t(i)];
        const PenValues &pen = pens[size_t(i)];
        FillPicker(row.style, kLineStyleTable, pen.styleCode);
        row.weight->setEditText(pen.weight);
        row.colour->SetColour(pen.colour);
        // A flag of any non-zero value shows as ticked, and comes back from ExchangeFromControls
        // as 1.
        if (const int *flag = ShowFlag(Row(i)))
            row.show->setChecked(*flag != 0);
    }
    m_showScale->setChecked(showScale != 0);
    SetChecked(m_angleMark, angleMark);
}

bool KZPropUnitCircle::ExchangeFromControls()
{
    for (int i = 0; i < kRowCount; ++i) {
        const RowControls &row = m_rows[size_t(i)];
        PenValues &pen = pens[size_t(i)];
        pen.styleCode = row.style->GetSelectedData();
        pen.weight = row.weight->currentText();
        pen.colour = row.colour->Colour();
        if (int *flag = ShowFlag(Row(i)))
            *flag = row.show->isChecked() ? 1 : 0;
    }
    showScale = m_showScale->isChecked() ? 1 : 0;
    // checkedId() is -1 when no button is checked, the same value angleMark starts with.
    angleMark = m_angleMark->checkedId();
    return true;
}

void KZPropUnitCircle::WriteDefaults(KZPreferenceStore &store)
{
    store.SetBool(kSection, QStringLiteral("ShowScale"), showScale != 0);
    // The show keys are written out because they do not all follow keyPrefix: the axis row has
    // ShowAxes here but AxisPenStyle below.
    store.SetBool(kSection, QStringLiteral("ShowAxes"), showAxes != 0);
    store.SetBool(kSection, QStringLiteral("ShowSin"), showSine != 0);
    store.SetBool(kSection, QStringLiteral("ShowCos"), showCosine != 0);
    store.SetBool(kSection, QStringLiteral("ShowTan"), showTangent != 0);
    store.SetBool(kSection, QStringLiteral("ShowCot"), showCotangent != 0);
    store.SetInt(kSection, QStringLiteral("ArcType"), angleMark);
    for (int i = 0; i < kRowCount; ++i) {
        const QString prefix = QString::fromLatin1(kRowIds[i].keyPrefix);
        const PenValues &pen = pens[size_t(i)];
        store.SetInt(kSection, prefix + QStringLiteral("PenStyle"), pen.styleCode);
        store.SetString(kSection, prefix + QStringLiteral("PenWidth"), pen.weight);
        store.SetColour(kSection, prefix + QStringLiteral("PenColor"), pen.colour);
    }
}
