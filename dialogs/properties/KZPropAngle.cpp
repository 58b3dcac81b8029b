/*
 * Lets the user choose how an angle mark looks, with a live sample beside each style. The public
 * fields carry the values in and out: ExchangeToControls shows them, ExchangeFromControls reads
 * them back, and WriteDefaults stores them as preferences. The samples bypass those fields and
 * read the controls directly while painting, so a change shows at once and the fields keep their
 * old values until the controls are read back. Each sample is drawn by a temporary figure of the
 * real class, not by separate drawing code.
 */
#include "dialogs/properties/KZPropAngle.h"

#include "core/KZFontControls.h"
#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "core/KZPreviewArea.h"
#include "dialogs/properties/KZPropertyPickers.h"
#include "figures/annotation/KZFigAngleMark.h"
#include "platform/KZDC.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace {

constexpr int kDecimalsMax = 4;
// Handed to the sample mark as it is, not worked out from the arms drawn, so the shape of the
// sample area does not change it.
constexpr double kSampleAngle = 1.049351287;
constexpr double kSampleHandleHeight = 0.7;
constexpr double kSampleFontShrink = 0.7;
const QSize kSampleSize(90, 44);
const QString kSection = QStringLiteral("Angle");

// Each style's radio, its sample's placeholder and how much of the placeholder its mark
// takes.
struct StyleRow
{
    int radio;
    int sample;
    double ratio;
};
// The row's index is the style number: it becomes the radio's button id and the style given to the
// sample figure. Reordering rows would therefore attach controls and ratios to other styles. Row
// 3, for example, joins radio 1040 to sample 1044 and ratio 0.6.
constexpr StyleRow kStyleRows[KZPropAngle::kStyleCount] = {
    {1036, 1034, 0.4}, {1037, 1035, 0.4}, {1057, 1058, 0.4}, {1040, 1044, 0.6},
    {1041, 1055, 0.9}, {1045, 1043, 0.6}, {1049, 1054, 0.6}, {1051, 1053, 0.9},
    {1052, 1056, 0.5}, {1060, 1061, 0.6},
};

} // namespace

KZPropAngle::KZPropAngle()
    : KZPropertyDialog(QStringLiteral("KZPropAngle"), QStringLiteral("Angle Properties")),
      m_styles(new QButtonGroup(this)), m_styleBox(new QGroupBox(QStringLiteral("Style"))),
      m_pointType(MakePointMarkPicker(1048)), m_label(MakeEdit(1046)),
      m_perpendiculars(MakeCheckBox(1042, QStringLiteral("Show Perpendiculars"))),
      m_angled(MakeCheckBox(1050, QStringLiteral("Angled"))), m_decimals(new QSpinBox),
      m_unit(new QComboBox), m_font(new KZFontControls)
{
    auto *layout = new QHBoxLayout(this);
    NameControl(m_styleBox, 1059);
    auto *styleGrid = new QGridLayout(m_styleBox);
    for (int i = 0; i < kStyleCount; ++i) {
        auto *radio = new QRadioButton;
        NameControl(radio, kStyleRows[i].radio);
        radio->setAccessibleName(QStringLiteral("Style %1").arg(i));
        // With the row index as id, checkedId() is the style itself and needs no translation.
        m_styles->addButton(radio, i);
        // The index is captured by value because the callback runs at paint time, long after the
        // loop has ended.
        m_samples[i] = new KZPreviewArea(kStyleRows[i].sample, kSampleSize,
                                         [this, i](KZDC &dc, const QRect &area) {
                                             DrawSample(dc, area, i);
                                         });
        // The first half of the styles fills columns 0 and 1, the second half columns 2 and 3.
        // Style 7 gives 7 % 5 = 2, so its radio is in row 2, column 2, and its sample in column 3.
        const int column = i < kStyleCount / 2 ? 0 : 2;
        styleGrid->addWidget(radio, i % (kStyleCount / 2), column);
        styleGrid->addWidget(m_samples[i], i % (kStyleCount / 2), column + 1);
    }
    layout->addWidget(m_styleBox);

    auto *right = new QVBoxLayout;
    auto *pointRow = new QHBoxLayout;
    pointRow->addWidget(new QLabel(QStringLiteral("Point")));
    pointRow->addWidget(m_pointType);
    right->addLayout(pointRow);
    right->addWidget(m_perpendiculars);
    right->addWidget(m_angled);

    auto *text = new QGroupBox(QStringLiteral("Text"));
    auto *textLayout = new QVBoxLayout(text);
    textLayout->addWidget(m_label);
    auto *types = new QHBoxLayout;
    m_textType = MakeRadioGroup(types, {{1023, QStringLiteral("Normal")},
                                        {1024, QStringLiteral("Equation")}});
    textLayout->addLayout(types);
    textLayout->addWidget(m_font);
    right->addWidget(text);

    auto *measure = new QHBoxLayout;
    auto *unitLabel = new QLabel(QStringLiteral("Angle Type"));
    NameControl(m_unit, 1132);
    m_unit->addItems({QStringLiteral("Degrees"), QStringLiteral("Radians"), QStringLiteral("Grads")});
    unitLabel->setBuddy(m_unit);
    NameControl(m_decimals, 1140);
    m_decimals->setRange(0, kDecimalsMax);
    auto *dp = new QLabel(QStringLiteral("dp"));
    NameControl(dp, 1142);
    dp->setBuddy(m_decimals);
    measure->addWidget(unitLabel);
    measure->addWidget(m_unit);
    measure->addWidget(m_decimals);
    measure->addWidget(dp);
    right->addLayout(measure);
    AddButtons(right);
    layout->addLayout(right);

    // DrawSample reads the controls itself, so these connections only have to ask for a repaint.
    // The unit combo is not read there and has no connection.
    connect(m_pointType, &QComboBox::currentIndexChanged, this, &KZPropAngle::RepaintSamples);
    connect(m_label, &QLineEdit::textChanged, this, &KZPropAngle::RepaintSamples);
    for (QCheckBox *box : {m_angled, m_perpendiculars})
        connect(box, &QCheckBox::toggled, this, &KZPropAngle::RepaintSamples);
    connect(m_textType, &QButtonGroup::idToggled, this, &KZPropAngle::RepaintSamples);
    connect(m_decimals, &QSpinBox::valueChanged, this, &KZPropAngle::RepaintSamples);
    connect(m_font, &KZFontControls::Changed, this, &KZPropAngle::RepaintSamples);
}

// Setting the controls fires the signals connected in the constructor. That costs little, since
// update() only queues a repaint and several requests are merged into one.
void KZPropAngle::ExchangeToControls()
{
    FillPicker(m_pointType, kPointMarkTableWithoutNone, pointType);
    SetChecked(m_styles, style);
    SetChecked(m_textType, textType);
    m_label->setText(labelText);
    m_perpendiculars->setChecked(showPerpendiculars);
    m_angled->setChecked(angled);
    m_decimals->setValue(decimalPlaces);
    m_unit->setCurrentIndex(angleUnit);
    m_font->Show(font);
}

bool KZPropAngle::ExchangeFromControls()
{
    decimalPlaces = m_decimals->value();
    pointType = m_pointType->GetSelectedData();
    // QButtonGroup gives -1 when no radio is checked, the same value style starts with.
    style = m_styles->checkedId();
    // A label kind the two buttons do not show stays as it was.
    if (m_textType->checkedId() >= 0)
        textType = m_textType->checkedId();
    labelText = m_label->text();
    showPerpendiculars = m_perpendiculars->isChecked();
    angled = m_angled->isChecked();
    angleUnit = m_unit->currentIndex();
    m_font->ReadBack(font);
    // Nothing here can be refused: the spin box holds the decimals within 0 to kDecimalsMax, and
    // the label may be any text.
    return true;
}

void KZPropAngle::WriteDefaults(KZPreferenceStore &store)
{
    store.SetBool(kSection, QStringLiteral("Angled"), angled);
    store.SetBool(kSection, QStringLiteral("AutoPerp"), showPerpendiculars);
    store.SetInt(kSection, QStringLiteral("DecimalPlaces"), decimalPlaces);
    store.SetInt(kSection, QStringLiteral("Style"), style);
    store.SetInt(kSection, QStringLiteral("PointType"), pointType);
    store.SetString(kSection, QStringLiteral("Text"), labelText);
    store.SetInt(kSection, QStringLiteral("TextType"), textType);
    // The unit goes under "Measurement", not under this dialog's own section like the other
    // values.
    store.SetInt(QStringLiteral("Measurement"), QStringLiteral("Angle"), angleUnit);
    store.SetFont(kSection, QStringLiteral("Font"), font);
}

void KZPropAngle::RepaintSamples()
{
    for (KZPreviewArea *sample : m_samples)
        sample->update();
}

// Draws two arms from the lower left corner, then a mark of the given style at that corner.
// Settings typed so far come from the controls; the fields are neither read nor changed.
void KZPropAngle::DrawSample(KZDC &dc, const QRect &area, int sampleStyle)
{
    // A paint can come before the controls have been filled, when their selections mean nothing
    // yet.
    if (!IsInitialised())
        return;
    // In MM_HIMETRIC a unit is 0.01 mm and y grows upwards, so the corners must be converted after
    // the mode is set. The top then has the larger y, which makes t - b positive.
    dc.SetMapMode(MM_HIMETRIC);
    const QPoint topLeft = dc.DPtoLP(area.topLeft());
    const QPoint bottomRight = dc.DPtoLP(area.bottomRight());
    const double l = topLeft.x();
    const double t = topLeft.y();
    const double r = bottomRight.x();
    const double b = bottomRight.y();
    const double height = t - b;
    const double middle = (l + r) / 2;

    QPolygon arms;
    // The middle point is the vertex: the line runs from lower right to lower left, then up to the
    // middle of the top edge.
    arms << QPoint(int(r), int(b)) << QPoint(int(l), int(b)) << QPoint(int(middle), int(t));
    dc.Polyline(arms);

    const double ratio = kStyleRows[sampleStyle].ratio;
    const KZPoint vertex(l, b);
    KZFigAngleMark mark;
    const int k = int(kSampleHandleHeight * height);
    // One ratio scales all three vectors, which shortens the mark without turning its arms. With a
    // width of 2000 and ratio 0.4, the horizontal arm is 800 long and still lies on the drawn
    // line.
    mark.SetSample(vertex, vertex + KZVector(r - l, k) * ratio, KZVector(r - l, 0) * ratio,
                   KZVector(middle - l, height) * ratio, kSampleAngle);
    KZEditDataAngle &data = mark.GetAngleData();
    data.style = sampleStyle;
    data.pointType = m_pointType->GetSelectedData();
    const QString typed = m_label->text();
    // An empty label gets a substitute for the sample only; labelText stays empty.
    data.text = typed.isEmpty() ? QStringLiteral("x`") : typed;
    data.angled = m_angled->isChecked();
    if (m_textType->checkedId() >= 0)
        data.textType = m_textType->checkedId();
    data.decimalPlaces = m_decimals->value();
    // The mark is local, so the smaller font affects this sample alone. The result is cut to a
    // whole number: 12 becomes 8.4 and then 8.
    data.font.size = int(data.font.size * kSampleFontShrink);
    data.lineColour = 0;
    data.lineStyle = 0;
    data.fillColour = 0;
    // Must come before Draw, or text and gaps in lines could be painted with a background that
    // covers the arms.
    dc.SetBkMode(TRANSPARENT);
    mark.Draw(dc, false, kzOutputScreen);
}
