/*
 * Edits a number line's range, ticks, scale and font together with three function texts and their
 * pens. Values travel from the public members to the widgets in ExchangeToControls and back in
 * ExchangeFromControls; WriteDefaults then works from the members alone. The three sets are
 * handled by index, so entry i of kSetIds, m_sets, functions and pens belongs to the same box. The
 * unit length edit follows the Free/Fixed choice, both when the dialog is filled and when the user
 * switches.
 */
#include "dialogs/properties/KZPropNumberLine.h"

#include "core/KZColourButton.h"
#include "core/KZFontControls.h"
#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "core/KZSpecialCombos.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kSection = QStringLiteral("NumberLine");

struct SetIds
{
    int text;
    int style;
    int width;
    int colour;
};
// One row per set, in box order. If kSetCount grows without a new row here, the code still
// compiles and the extra set gets zero for its four ids.
constexpr std::array<SetIds, KZPropNumberLine::kSetCount> kSetIds{
    SetIds{1165, 20165, 20146, 20167}, SetIds{1166, 20166, 20147, 20168},
    SetIds{1037, 20169, 20148, 20170}};

} // namespace

KZPropNumberLine::KZPropNumberLine()
    : KZPropertyDialog(QStringLiteral("KZPropNumberLine"), QStringLiteral("Number Line Properties")),
      m_minimum(MakeEdit(1017)), m_maximum(MakeEdit(1016)), m_minor(MakeEdit(1019)),
      m_major(MakeEdit(1018)), m_scale(MakeCheckBox(1020, QStringLiteral("Scale"))),
      m_ticks(MakeCheckBox(1021, QStringLiteral("Ticks"))),
      m_axis(MakeCheckBox(1022, QStringLiteral("Axis"))), m_unitLength(MakeEdit(20163)),
      m_font(new KZFontControls)
{
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;

    auto *range = new QGridLayout;
    // Each call fills two grid columns, the label's and the one after it, so the second pair in a
    // row starts at column 2 and puts its edit in column 3.
    const auto addLabelled = [range](int row, int column, const QString &text, QLineEdit *edit) {
        auto *label = new QLabel(text);
        label->setBuddy(edit);
        range->addWidget(label, row, column);
        range->addWidget(edit, row, column + 1);
    };
    addLabelled(0, 0, QStringLiteral("Minimum"), m_minimum);
    addLabelled(0, 2, QStringLiteral("Maximum"), m_maximum);
    addLabelled(1, 0, QStringLiteral("Minor Ticks"), m_minor);
    addLabelled(1, 2, QStringLiteral("Major Ticks"), m_major);
    left->addLayout(range);

    auto *showBox = new QGroupBox(QStringLiteral("Show"));
    auto *showLayout = new QHBoxLayout(showBox);
    showLayout->addWidget(m_scale);
    showLayout->addWidget(m_ticks);
    showLayout->addWidget(m_axis);
    left->addWidget(showBox);

    auto *scaleBox = new QGroupBox(QStringLiteral("Scale"));
    auto *scaleLayout = new QHBoxLayout(scaleBox);
    // Free must stay first and Fixed second: scaleMode and the tests against 1 rely on these
    // positions.
    m_mode = MakeRadioGroup(scaleLayout, {{20162, QStringLiteral("Free")},
                                          {20143, QStringLiteral("Fixed")}});
    scaleLayout->addWidget(m_unitLength);
    scaleLayout->addWidget(new QLabel(QStringLiteral(" = 1 unit")));
    left->addWidget(scaleBox);

    auto *fontBox = new QGroupBox(QStringLiteral("Font"));
    auto *fontLayout = new QVBoxLayout(fontBox);
    fontLayout->addWidget(m_font);
    left->addWidget(fontBox);
    layout->addLayout(left);

    auto *right = new QVBoxLayout;
    const QStringList widths = KZPenValues::WidthItems();
    for (int i = 0; i < kSetCount; ++i) {
        const SetIds &ids = kSetIds[size_t(i)];
        SetRow &row = m_sets[size_t(i)];
        auto *box = new QGroupBox(QStringLiteral("Function %1").arg(i + 1));
        auto *grid = new QGridLayout(box);
        row.text = MakeEdit(ids.text);
        row.style = new KZLineType2;
        NameControl(row.style, ids.style);
        row.width = new QComboBox;
        NameControl(row.width, ids.width);
        // Editable so that a width outside the list can be typed; setEditText in
        // ExchangeToControls also has no effect on a combo that is not editable.
        row.width->setEditable(true);
        row.width->addItems(widths);
        row.colour = new KZColourButton;
        NameControl(row.colour, ids.colour);
        grid->addWidget(row.text, 0, 0, 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("Style")), 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("Weight")), 1, 1);
        grid->addWidget(row.style, 2, 0);
        grid->addWidget(row.width, 2, 1);
        grid->addWidget(row.colour, 2, 2);
        right->addWidget(box);
    }
    // kSetAsDefault and kSetCount are both 3 but unrelated: a change in the number of sets must
    // not change the button's id.
    AddButtons(right, kSetAsDefault, QStringLiteral("Set As Default"));
    layout->addLayout(right);

    // A switch toggles two buttons, one off and one on. The handler ignores which one reported and
    // asks the group for its current choice.
    connect(m_mode, &QButtonGroup::idToggled, this,
            [this](int, bool) { m_unitLength->setEnabled(m_mode->checkedId() == 1); });
}

void KZPropNumberLine::ExchangeToControls()
{
    m_minimum->setText(minimum);
    m_maximum->setText(maximum);
    m_minor->setText(minorTicks);
    m_major->setText(majorTicks);
    // The flags are ints, and any nonzero value ticks the box. Reading back gives only 0 or 1, so
    // a 5 returns as 1.
    m_scale->setChecked(showScale != 0);
    m_ticks->setChecked(showTicks != 0);
    m_axis->setChecked(showAxis != 0);
    SetChecked(m_mode, scaleMode);
    m_unitLength->setText(unitLength);
    // Needed besides the idToggled handler, because no signal comes when the wanted button is
    // already checked.
    m_unitLength->setEnabled(scaleMode == 1);
    for (int i = 0; i < kSetCount; ++i) {
        SetRow &row = m_sets[size_t(i)];
        const KZPenValues &pen = pens[size_t(i)];
        row.text->setText(functions[size_t(i)]);
        // The style list is rebuilt on each call, so it is emptied first. The selection has to
        // come after the fill, since clearing drops it.
        row.style->clear();
        row.style->FillFromTextTable(KZLineStyleNames);
        row.style->SelectByData(pen.styleCode);
        row.width->setEditText(pen.width);
        row.colour->SetColour(pen.colour);
    }
    m_font->Show(font);
}

// Nothing is refused here: range, tick, unit length and function texts are stored as typed, and
// the result is always true.
bool KZPropNumberLine::ExchangeFromControls()
{
    minimum = m_minimum->text();
    maximum = m_maximum->text();
    minorTicks = m_minor->text();
    majorTicks = m_major->text();
    showScale = m_scale->isChecked() ? 1 : 0;
    showTicks = m_ticks->isChecked() ? 1 : 0;
    showAxis = m_axis->isChecked() ? 1 : 0;
    // Anything but Fixed reads as 0, including the -1 the group gives when no button is chosen.
    scaleMode = m_mode->checkedId() == 1 ? 1 : 0;
    unitLength = m_unitLength->text();
    for (int i = 0; i < kSetCount; ++i) {
        const SetRow &row = m_sets[size_t(i)];
        KZPenValues &pen = pens[size_t(i)];
        functions[size_t(i)] = row.text->text();
        // No selection reads as 0, which becomes a solid pen.
        pen.styleCode = row.style->GetSelectedData();
        // For an editable combo this is the text in its edit field, so a typed width is kept even
        // if it is not in the list.
        pen.width = row.width->currentText();
        pen.colour = row.colour->Colour();
    }
    m_font->ReadBack(font);
    return true;
}

// Two similar keys hold different things: "ShowScale" is the check box, while "Scale" is the unit
// length text. That text is written in Free mode too, with "Fixed" telling whether it applies.
void KZPropNumberLine::WriteDefaults(KZPreferenceStore &store)
{
    store.SetString(kSection, QStringLiteral("Max"), maximum);
    store.SetString(kSection, QStringLiteral("Min"), minimum);
    store.SetString(kSection, QStringLiteral("Minor"), minorTicks);
    store.SetString(kSection, QStringLiteral("Major"), majorTicks);
    store.SetBool(kSection, QStringLiteral("ShowScale"), showScale != 0);
    store.SetBool(kSection, QStringLiteral("ShowTicks"), showTicks != 0);
    store.SetBool(kSection, QStringLiteral("ShowAxis"), showAxis != 0);
    store.SetFont(kSection, QStringLiteral("Font"), font);
    store.SetBool(kSection, QStringLiteral("Fixed"), scaleMode == 1);
    store.SetString(kSection, QStringLiteral("Scale"), unitLength);
    // Pen keys count from 1 like the box titles, so pens[0] is stored as "Pen1".
    for (int i = 0; i < kSetCount; ++i)
        store.SetPen(kSection, QStringLiteral("Pen%1").arg(i + 1), pens[size_t(i)].ToPen());
}
