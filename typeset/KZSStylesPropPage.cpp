/*
 * Builds the styles page, moves its settings between an options object and the controls, and
 * paints a sample of each integral style. The constructor makes the controls that the other
 * methods use. LoadControls and WriteControls are mirror images, covering the same options in the
 * same order, so an option added to one needs its counterpart in the other. The general pen is the
 * exception to a plain copy: it is shown as text in quarter points and parsed back from whatever
 * was typed. Painting uses its own options and equation, so it neither reads nor changes the
 * settings being edited.
 */
#include "typeset/KZSStylesPropPage.h"

#include "core/KZLogPen.h"
#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "platform/KZDC.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kQuarterPoints = 16; // 0.25pt to 4pt
constexpr double kPreviewScale = 0.7;
const QSize kPreviewSize(110, 60); // pixels

// Trailing zeros are not printed: 0.25 gives "0.25pt" and 1.0 gives "1pt". WriteControls strips
// the unit again before parsing.
QString PointsText(double points)
{
    return QString::number(points) + QStringLiteral("pt");
}

// Returns the layout inside the new box, not the box, so that the caller can add buttons straight
// to it.
QVBoxLayout *Group(QBoxLayout *parent, const QString &title)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QVBoxLayout(box);
    parent->addWidget(box);
    return layout;
}

// Reserves room in the layout for a picture that PaintPage draws on the page itself. A plain
// QWidget fills no background, so the drawing shows through; an opaque widget here would cover it.
QWidget *Marker(int id)
{
    auto *marker = new QWidget;
    marker->setObjectName(QString::number(id));
    marker->setFixedSize(kPreviewSize);
    return marker;
}

} // namespace

KZSStylesPropPage::KZSStylesPropPage() : KZSPropPage(2, QStringLiteral("Styles"))
{
    auto *page = new QVBoxLayout(this);
    auto *spacing = new QFormLayout;
    page->addLayout(spacing);
    m_tab = AddNumberBox(1039);
    m_vertical = AddNumberBox(1040);
    spacing->addRow(QStringLiteral("Tab (mm)"), m_tab);
    spacing->addRow(QStringLiteral("Vertical (mm)"), m_vertical);

    auto *signs = new QHBoxLayout;
    page->addLayout(signs);
    m_multiply = AddRadioGroup(
        Group(signs, QStringLiteral("Multiplication")),
        {{1006, QString(QChar(0xD7))}, {1007, QString(QChar(0xB7))}, {1008, QStringLiteral("*")}});
    m_negative = AddRadioGroup(Group(signs, QStringLiteral("Negative Numbers")),
                               {{1003, QStringLiteral("- 2")},
                                {1004, QString(QChar(0x2013)) + QStringLiteral(" 2")},
                                {1005, QString(QChar(0x207B)) + QStringLiteral("2")}});

    QVBoxLayout *integrals = Group(page, QStringLiteral("Integrals"));
    auto *limitsRight = new QHBoxLayout;
    auto *limitsAbove = new QHBoxLayout;
    integrals->addLayout(limitsRight);
    integrals->addLayout(limitsAbove);
    // Made by hand because each button shares a row with its own picture, which also serves as its
    // label. The marker numbers run against the button numbers: 1009 stands beside 1012, and 1010
    // beside 1011.
    m_integral = new QButtonGroup(this);
    AddRadioButton(m_integral, limitsRight, 1009, QString());
    AddRadioButton(m_integral, limitsAbove, 1010, QString());
    m_limitsRightMarker = Marker(1012);
    m_limitsAboveMarker = Marker(1011);
    limitsRight->addWidget(m_limitsRightMarker);
    limitsRight->addStretch();
    limitsAbove->addWidget(m_limitsAboveMarker);
    limitsAbove->addStretch();

    auto *variants = new QGroupBox(QStringLiteral("Use Variant Form of"));
    auto *variantLayout = new QVBoxLayout(variants);
    m_sigmaVariant = AddCheckBox(variantLayout, 1013, QStringLiteral("Sigma"));
    m_thetaVariant = AddCheckBox(variantLayout, 1014, QStringLiteral("Theta"));
    // Hidden explicitly, so showing the page does not bring the box back. Its check boxes still
    // have to exist, since loading and writing go through them.
    variants->setVisible(false);
    page->addWidget(variants);

    m_pen = new QComboBox;
    m_pen->setObjectName(QStringLiteral("1132"));
    // The list only offers presets; other widths can be typed.
    m_pen->setEditable(true);
    for (int quarter = 1; quarter <= kQuarterPoints; ++quarter)
        m_pen->addItem(PointsText(quarter * 0.25));
    auto *penRow = new QFormLayout;
    penRow->addRow(QStringLiteral("General Pen"), m_pen);
    page->addLayout(penRow);
    m_shrinkFractions = AddCheckBox(page, 1024, QStringLiteral("Shrink Non-Algebraic Fractions"));
    m_raiseDecimal = AddCheckBox(page, 1026, QStringLiteral("Raise Decimal Point"));
    page->addStretch();
}

void KZSStylesPropPage::LoadControls(KZSOptions &source)
{
    ShowMillimetres(m_tab, source.TabWidth);
    ShowMillimetres(m_vertical, source.VerticalSpacing);
    ShowChoice(m_multiply, source.MultiplyStyle);
    ShowChoice(m_negative, source.NegativeNumberStyle);
    ShowChoice(m_integral, source.IntegralStyle);
    m_sigmaVariant->setChecked(source.UseSigmaVariant.GetValue());
    m_thetaVariant->setChecked(source.UseThetaVariant.GetValue());
    // Rounds to the nearest quarter point: a width of 0.6pt gives floor(2.4 + 0.5) = 2 quarters,
    // shown as "0.5pt". Widths under an eighth of a point show as "0pt", which is not in the list.
    const double quarters =
        std::floor(source.GeneralPen.GetValue().width * 4.0 / kPenUnitsPerPoint + 0.5);
    m_pen->setEditText(PointsText(quarters * 0.25));
    m_shrinkFractions->setChecked(source.ShrinkNonAlgebraicFractions.GetValue());
    m_raiseDecimal->setChecked(source.RaiseDecimal.GetValue());
}

void KZSStylesPropPage::WriteControls(KZSOptions &target)
{
    WriteMillimetres(m_tab, target.TabWidth);
    WriteMillimetres(m_vertical, target.VerticalSpacing);
    WriteChoice(m_multiply, target.MultiplyStyle);
    WriteChoice(m_negative, target.NegativeNumberStyle);
    WriteChoice(m_integral, target.IntegralStyle);
    target.UseSigmaVariant.SetValue(m_sigmaVariant->isChecked());
    target.UseThetaVariant.SetValue(m_thetaVariant->isChecked());

    // Trimming comes first because a trailing space would stop the loop before it reached the
    // unit. "1.5pt" loses "t", then "p", and leaves "1.5". The empty test guards back(), which
    // needs at least one character.
    QString points = m_pen->currentText().trimmed();
    while (!points.isEmpty() && points.back().isLetter())
        points.chop(1);
    // The pen is built afresh, so kind, style and colour are replaced along with the width. The
    // typed width is not snapped to quarters here; that happens on the next load.
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.style = kSolidPenStyle;
    pen.colour = 0;
    pen.width = ParseNumber(KZNumberFormat(), points) * kPenUnitsPerPoint;
    target.GeneralPen.SetValue(pen);
    target.ShrinkNonAlgebraicFractions.SetValue(m_shrinkFractions->isChecked());
    target.RaiseDecimal.SetValue(m_raiseDecimal->isChecked());
}

void KZSStylesPropPage::PaintPage()
{
    KZDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    // The mapping mode must be set before DPtoLP is called below, since that call converts pixels
    // by the mode in force.
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetTextAlign(TA_LEFT | TA_TOP);

    KZSOptions options(0);
    KZLogFont font = options.Font.GetValue();
    // Both size fields shrink by the same factor, to keep them in step.
    font.size = SaturateToInt(font.size * kPreviewScale);
    font.logFont.height = SaturateToInt(font.logFont.height * kPreviewScale);
    options.Font.SetValue(font);
    KZSEquation equation;
    const QString text = QStringLiteral("int(a,b)");
    int style = 0;
    // The order of the markers fixes the style each one shows: 0 for limits on the right, 1 for
    // limits above. One equation serves both with the same text, so it is marked for layout each
    // time because only the style differs.
    for (QWidget *marker : {m_limitsRightMarker, m_limitsAboveMarker}) {
        options.IntegralStyle.SetValue(style++);
        equation.MarkForLayout();
        equation.SetText(text, options);
        const QPoint at = dc.DPtoLP(marker->mapTo(this, QPoint(0, 0)));
        equation.Draw(dc, at.x(), at.y(), options);
    }
}
