/*
 * Lets the user set a ruler's sizes, scale and number font while a picture of the ruler follows
 * the changes. Values go from the public members to the controls in ExchangeToControls and come
 * back through ReadControls, which both ExchangeFromControls and DrawPicture call. The picture
 * therefore draws from the same members that the caller reads, and these change at a repaint too,
 * not just on acceptance. Sizes pass through trackbar positions that run backwards, so the two
 * conversions of a pair must stay inverses on whole steps.
 */
#include "dialogs/properties/KZPropRuler.h"

#include "core/KZFontControls.h"
#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "core/KZPreviewArea.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZFigRuler.h"
#include "platform/KZDC.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <cmath>
#include <utility>

namespace {

const QString kSection = QStringLiteral("Ruler");
constexpr int kTickInterval = 2;
// Must equal the step times kPositionMax, 150 * 20 = 3000 here and 25 * 20 = 500 for lengths, or
// the FromPosition functions no longer undo their counterparts.
constexpr int kHeightRange = 3000;
constexpr int kLengthRange = 500;
// The picture, and where in it the ruler's segment lies, in pixels.
constexpr QSize kPictureSize(420, 110);
// Runs from x 20 to x 399, since QRect counts its right edge inclusively: 20 + 380 - 1. With a
// height of 1, top and bottom are both 20, which makes the segment level.
constexpr QRect kBaseLine(20, 20, 380, 1);

// Writes with a default KZNumberFormat, the same that NumberOf parses with, so a number put into a
// box is read back under the same rules.
QString NumberText(double value)
{
    return FormatNumber(KZNumberFormat(), value, -1);
}

double NumberOf(const QString &text)
{
    return ParseNumber(KZNumberFormat(), text);
}

} // namespace

// The bigger the height, the lower the position: 1500 gives 20 - 10 = 10, and 0 gives 20. The
// division drops the remainder, so 1600 also lands on 10 and reads back as 1500.
int KZPropRuler::HeightPosition(int height)
{
    return kPositionMax - height / kHeightStep;
}

// Reaches from 0 at position 20 to 2850 at position 1; 3000 would need position 0, below
// kPositionMin.
int KZPropRuler::HeightFromPosition(int position)
{
    return kHeightRange - kHeightStep * position;
}

// The same rule in steps of 25: a length of 200 gives 20 - 8 = 12, and LengthFromPosition(12)
// returns 500 - 300 = 200.
int KZPropRuler::LengthPosition(int length)
{
    return kPositionMax - length / kLengthStep;
}

int KZPropRuler::LengthFromPosition(int position)
{
    return kLengthRange - kLengthStep * position;
}

// The order in which the class declares its members matters: m_baseLine takes m_picture as its
// parent, so the picture has to be constructed first.
KZPropRuler::KZPropRuler()
    : KZPropertyDialog(QStringLiteral("KZPropRuler"), QStringLiteral("Ruler Properties")),
      m_height(MakeSlider(1014, kPositionMin, kPositionMax, kTickInterval, Qt::Vertical)),
      m_margin(MakeSlider(1015, kPositionMin, kPositionMax, kTickInterval, Qt::Vertical)),
      m_offset(MakeSlider(1023, kPositionMin, kPositionMax, kTickInterval, Qt::Vertical)),
      m_unit(new QComboBox), m_scaleAtTop(MakeCheckBox(1018, QStringLiteral("Scale At Top"))),
      m_reverse(MakeCheckBox(1019, QStringLiteral("Reverse Scale"))),
      m_showScale(MakeCheckBox(1008, QStringLiteral("Show Scale"))), m_start(MakeEdit(1020)),
      m_factor(MakeEdit(1021)), m_font(new KZFontControls),
      m_picture(new KZPreviewArea(1022, kPictureSize,
                                  [this](KZDC &dc, const QRect &) { DrawPicture(dc); })),
      m_baseLine(new QFrame(m_picture))
{
    NameControl(m_unit, 1016);
    m_unit->addItems(
        {QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("pt"), QStringLiteral("in")});
    NameControl(m_baseLine, 1012);
    m_baseLine->setGeometry(kBaseLine);
    // The frame stays hidden and only carries the segment's geometry, in the picture's own
    // coordinates, to DrawPicture.
    m_baseLine->hide();

    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *size = new QGroupBox(QStringLiteral("Size"));
    auto *sizeLayout = new QGridLayout(size);
    int column = 0;
    for (auto [slider, caption] : {std::pair{m_height, QStringLiteral("Height")},
                                   std::pair{m_margin, QStringLiteral("Margin")},
                                   std::pair{m_offset, QStringLiteral("Offset")}}) {
        sizeLayout->addWidget(new QLabel(caption), 0, column);
        sizeLayout->addWidget(slider, 1, column++);
    }
    row->addWidget(size);

    auto *scale = new QGroupBox(QStringLiteral("Scale"));
    auto *scaleLayout = new QGridLayout(scale);
    scaleLayout->addWidget(m_unit, 0, 0, 1, 2);
    scaleLayout->addWidget(m_scaleAtTop, 1, 0, 1, 2);
    scaleLayout->addWidget(m_reverse, 2, 0, 1, 2);
    scaleLayout->addWidget(m_showScale, 3, 0, 1, 2);
    scaleLayout->addWidget(new QLabel(QStringLiteral("Start Scale At")), 4, 0);
    scaleLayout->addWidget(m_start, 4, 1);
    scaleLayout->addWidget(new QLabel(QStringLiteral("Scale Factor")), 5, 0);
    scaleLayout->addWidget(m_factor, 5, 1);
    row->addWidget(scale);
    layout->addLayout(row);

    auto *fontGroup = new QGroupBox(QStringLiteral("Font"));
    (new QVBoxLayout(fontGroup))->addWidget(m_font);
    layout->addWidget(fontGroup);
    layout->addWidget(m_picture);
    AddButtons(layout);

    // update() just queues a paint. The signals set off by ExchangeToControls therefore don't run
    // DrawPicture, and with it ReadControls, while some controls still hold their old values.
    const auto repaint = [this] { m_picture->update(); };
    for (QSlider *slider : {m_height, m_margin, m_offset})
        connect(slider, &QSlider::valueChanged, this, repaint);
    connect(m_unit, &QComboBox::currentIndexChanged, this, repaint);
    for (QCheckBox *box : {m_scaleAtTop, m_reverse, m_showScale})
        connect(box, &QCheckBox::toggled, this, repaint);
    for (QLineEdit *box : {m_start, m_factor})
        connect(box, &QLineEdit::textChanged, this, repaint);
    connect(m_font, &KZFontControls::Changed, this, repaint);
}

void KZPropRuler::ExchangeToControls()
{
    m_height->setValue(HeightPosition(height));
    m_margin->setValue(LengthPosition(margin));
    m_offset->setValue(LengthPosition(offset));
    // The list counts from 0 and scaleUnit from 1, so 3 (pt) selects entry 2. A unit outside the
    // list clears the selection, which ReadControls turns into 0.
    m_unit->setCurrentIndex(scaleUnit >= 1 && scaleUnit <= m_unit->count() ? scaleUnit - 1 : -1);
    m_scaleAtTop->setChecked(scaleAtTop);
    m_reverse->setChecked(reverseScale);
    m_showScale->setChecked(showScale);
    startText = NumberText(startValue);
    factorText = NumberText(scaleFactor);
    m_start->setText(startText);
    m_factor->setText(factorText);
    m_font->Show(font);
}

void KZPropRuler::ReadControls()
{
    height = HeightFromPosition(m_height->value());
    margin = LengthFromPosition(m_margin->value());
    offset = LengthFromPosition(m_offset->value());
    scaleUnit = m_unit->currentIndex() + 1;
    scaleAtTop = m_scaleAtTop->isChecked();
    reverseScale = m_reverse->isChecked();
    showScale = m_showScale->isChecked();
    startText = m_start->text();
    factorText = m_factor->text();
    startValue = NumberOf(startText);
    scaleFactor = NumberOf(factorText);
    m_font->ReadBack(font);
}

bool KZPropRuler::ExchangeFromControls()
{
    ReadControls();
    return true;
}

// Some keys differ from the member names: the height is kept as RulerWidth and the unit as
// ScaleType, still counted from 1. Code that loads these defaults needs the same keys.
void KZPropRuler::WriteDefaults(KZPreferenceStore &store)
{
    store.SetDouble(kSection, QStringLiteral("RulerWidth"), height);
    store.SetDouble(kSection, QStringLiteral("Offset"), offset);
    store.SetInt(kSection, QStringLiteral("Margin"), margin);
    store.SetBool(kSection, QStringLiteral("ShowScale"), showScale);
    store.SetInt(kSection, QStringLiteral("ScaleType"), scaleUnit);
    store.SetBool(kSection, QStringLiteral("ReverseScale"), reverseScale);
    store.SetDouble(kSection, QStringLiteral("StartAt"), startValue);
    store.SetBool(kSection, QStringLiteral("ScaleAtTop"), scaleAtTop);
    store.SetFont(kSection, QStringLiteral("Font"), font);
}

void KZPropRuler::DrawPicture(KZDC &dc)
{
    // A paint before the controls are filled would read their initial state into the members and
    // lose the values set by the caller.
    if (!IsInitialised())
        return;
    ReadControls();
    // Set before DPtoLP, which converts by the mode in force. In this mode a unit is a hundredth
    // of a millimetre, as in the members, and y grows upwards.
    dc.SetMapMode(MM_HIMETRIC);
    const QRect line = m_baseLine->geometry();
    const QPoint from = dc.DPtoLP(line.topLeft());
    const QPoint to = dc.DPtoLP(line.bottomRight());
    KZFigRuler ruler;
    KZControlPointArray &points = ruler.GetControlPoints();
    // Below the segment by the height when the scale runs along the far edge.
    const double drop = scaleAtTop ? 0.0 : height;
    // Subtracting moves the points down: a height of 1500 with the scale not at the top puts both
    // 15 mm below the segment.
    points.GetPointRef(0) = KZPoint(from.x(), from.y() - drop);
    points.GetPointRef(1) = KZPoint(to.x(), to.y() - drop);
    KZEditDataRuler &data = ruler.GetRulerData();
    data.height = height;
    data.margin = margin;
    data.offset = offset;
    data.scaleShown = showScale;
    data.reversed = reverseScale;
    data.scaleAtTop = scaleAtTop;
    data.scaleFactor = scaleFactor;
    // The ruler takes a whole number, so a typed fraction stays in startValue but doesn't show in
    // the picture.
    data.startValue = SaturateToInt(startValue);
    data.scaleUnit = scaleUnit;
    data.font.Copy(font);
    ReadCurrentStyle(data);
    ruler.Draw(dc, false, kzOutputScreen);
}
