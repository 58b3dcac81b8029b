/*
 * Edits a normal curve's shading, axes, limits and font through public members. ExchangeToControls
 * copies the members into the widgets, ExchangeFromControls copies them back and can refuse, and
 * WriteDefaults stores the members, so an edit still sitting in a widget is not saved until it has
 * been read back. The eight limit and step texts share one index across kTextIds, m_texts and
 * Texts(), and the three must stay in the same order.
 */
#include "dialogs/properties/KZPropNormDist.h"

#include "core/KZFontControls.h"
#include "core/KZPreferenceStore.h"
#include "core/KZValidation.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kSection = QStringLiteral("NormDist");

// The ids of the eight axis edits, in the order of Texts().
constexpr std::array<int, 8> kTextIds{20071, 20069, 20075, 20073, 20097, 20092, 20107, 20102};
// Used for both axis boxes, so this order has to match each half of kTextIds and of Texts().
constexpr std::array<const char *, 4> kTextLabels{"Minimum", "Maximum", "Minor", "Major"};

// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3, not
// 0.30000000000000004. Very large bounds come out in exponent form, 1e20 as "1e+20".
QString BoundText(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

KZPropNormDist::KZPropNormDist()
    : KZPropertyDialog(QStringLiteral("KZPropNormDist"),
                       QStringLiteral("Normal Distribution Properties")),
      m_low(MakeEdit(1103)), m_high(MakeEdit(1022)), m_xAxis(MakeCheckBox(1102, QStringLiteral("x Axis"))),
      m_xScale(MakeCheckBox(1100, QStringLiteral("x Scale"))), m_yAxis(MakeCheckBox(1105, QStringLiteral("y Axis"))),
      m_yScale(MakeCheckBox(1101, QStringLiteral("y Scale"))), m_font(new KZFontControls)
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;

    auto *shadingBox = new QGroupBox(QStringLiteral("Shading"));
    auto *bounds = new QGridLayout(shadingBox);
    auto *lowLabel = new QLabel(QStringLiteral("Low"));
    lowLabel->setBuddy(m_low);
    auto *highLabel = new QLabel(QStringLiteral("High"));
    highLabel->setBuddy(m_high);
    bounds->addWidget(lowLabel, 0, 0);
    bounds->addWidget(m_low, 0, 1);
    bounds->addWidget(highLabel, 1, 0);
    bounds->addWidget(m_high, 1, 1);
    top->addWidget(shadingBox);

    auto *styleBox = new QGroupBox(QStringLiteral("Shading Style"));
    auto *styleLayout = new QVBoxLayout(styleBox);
    // The buttons must follow the order of the Shading enum, because checkedId() goes into shading
    // unchanged. The group is made here and not in the initialiser list since it needs
    // styleLayout.
    m_shading = MakeRadioGroup(styleLayout, {{1104, QStringLiteral("None")},
                                             {1082, QStringLiteral("Between")},
                                             {1083, QStringLiteral("Outside")}});
    top->addWidget(styleBox);

    auto *showBox = new QGroupBox(QStringLiteral("Show"));
    auto *showLayout = new QGridLayout(showBox);
    showLayout->addWidget(m_xAxis, 0, 0);
    showLayout->addWidget(m_xScale, 1, 0);
    showLayout->addWidget(m_yAxis, 0, 1);
    showLayout->addWidget(m_yScale, 1, 1);
    top->addWidget(showBox);
    layout->addLayout(top);

    auto *axes = new QHBoxLayout;
    for (int axis = 0; axis < 2; ++axis) {
        auto *box = new QGroupBox(axis == 0 ? QStringLiteral("x Axis") : QStringLiteral("y Axis"));
        auto *grid = new QGridLayout(box);
        for (int row = 0; row < 4; ++row) {
            // The shared index is axis * 4 + row: the y axis's Minor edit is 1 * 4 + 2 = 6, which
            // takes id 20107 and pairs with yMinor in Texts().
            QLineEdit *edit = MakeEdit(kTextIds[size_t(axis * 4 + row)]);
            m_texts[size_t(axis * 4 + row)] = edit;
            auto *label = new QLabel(QString::fromLatin1(kTextLabels[size_t(row)]));
            label->setBuddy(edit);
            grid->addWidget(label, row, 0);
            grid->addWidget(edit, row, 1);
        }
        axes->addWidget(box);
    }
    auto *fontBox = new QGroupBox(QStringLiteral("Font"));
    auto *fontLayout = new QVBoxLayout(fontBox);
    fontLayout->addWidget(m_font);
    axes->addWidget(fontBox);
    layout->addLayout(axes);

    auto *hint = new QLabel(QStringLiteral(
        "Did you know that a normal distribution curve can be graphed in the graphing tool by "
        "entering y = normal(x). This allows you to produce more complicated diagrams than are "
        "possible in this tool."));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    AddButtons(layout);
}

// Returns pointers into this object, so one loop can show the texts and another can write them
// back. Moving an entry here alone would tie an edit to the wrong member.
std::array<QString *, 8> KZPropNormDist::Texts()
{
    return {&xMinimum, &xMaximum, &xMinor, &xMajor, &yMinimum, &yMaximum, &yMinor, &yMajor};
}

void KZPropNormDist::ExchangeToControls()
{
    m_low->setText(BoundText(low));
    m_high->setText(BoundText(high));
    SetChecked(m_shading, shading);
    m_xAxis->setChecked(showxAxis);
    m_xScale->setChecked(showxScale);
    m_yAxis->setChecked(showyAxis);
    m_yScale->setChecked(showyScale);
    const std::array<QString *, 8> texts = Texts();
    for (size_t i = 0; i < texts.size(); ++i)
        m_texts[i]->setText(*texts[i]);
    m_font->Show(font);
}

bool KZPropNormDist::ExchangeFromControls()
{
    // The bounds are read first because they alone can be refused: a false here leaves the
    // shading, flag, text and font members as they were. If low is refused, high is not read.
    if (!ExchangeDouble(m_low, low) || !ExchangeDouble(m_high, high))
        return false;
    // With no button chosen checkedId() is -1, which WriteDefaults stores just like kNoShading.
    shading = m_shading->checkedId();
    showxAxis = m_xAxis->isChecked();
    showxScale = m_xScale->isChecked();
    showyAxis = m_yAxis->isChecked();
    showyScale = m_yScale->isChecked();
    const std::array<QString *, 8> texts = Texts();
    // Limits and steps are taken as typed, without a check that they are numbers.
    for (size_t i = 0; i < texts.size(); ++i)
        *texts[i] = m_texts[i]->text();
    m_font->ReadBack(font);
    return true;
}

void KZPropNormDist::WriteDefaults(KZPreferenceStore &store)
{
    const auto setBool = [&](const char *key, bool value) {
        store.SetBool(kSection, QString::fromLatin1(key), value);
    };
    const auto setText = [&](const char *key, const QString &value) {
        store.SetString(kSection, QString::fromLatin1(key), value);
    };
    // One mode becomes two flags: kNoShading clears both, kShaded sets Shade alone and
    // kShadedInverse sets both. Shade by itself therefore does not tell Between from Outside.
    setBool("Inverse", shading == kShadedInverse);
    setBool("Shade", shading == kShaded || shading == kShadedInverse);
    setBool("ShowxScale", showxScale);
    setBool("ShowyScale", showyScale);
    setBool("ShowxAxis", showxAxis);
    setBool("ShowyAxis", showyAxis);
    setText("xMaxShowS", xMaximum);
    setText("xMinShowS", xMinimum);
    setText("yMaxShowS", yMaximum);
    setText("yMinShowS", yMinimum);
    setText("xMajorS", xMajor);
    setText("xMinorS", xMinor);
    setText("yMajorS", yMajor);
    setText("yMinorS", yMinor);
    store.SetFont(kSection, QStringLiteral("Font"), font);
}
