#include "core/KZPenControls.h"

#include "core/KZColourButton.h"
#include "core/KZNumberFormat.h"
#include "core/KZSpecialCombos.h"

#include <QComboBox>
#include <QHBoxLayout>

#include <cmath>

namespace {

constexpr int kWeightQuarters = 16;

} // namespace

KZPenControls::KZPenControls(const Ids &ids, const KZTextItem *styles, QWidget *parent)
    : QWidget(parent), m_style(new KZLineType2), m_weight(new QComboBox),
      m_colour(new KZColourButton)
{
    m_style->setObjectName(QString::number(ids.style));
    m_weight->setObjectName(QString::number(ids.weight));
    m_colour->setObjectName(QString::number(ids.colour));
    m_style->FillFromTextTable(styles);
    m_weight->setEditable(true);
    for (int quarter = 1; quarter <= kWeightQuarters; ++quarter)
        m_weight->addItem(WeightText(quarter * kPenUnitsPerPoint / 4));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_style, 1);
    row->addWidget(m_weight);
    row->addWidget(m_colour);
    connect(m_style, &QComboBox::currentIndexChanged, this, &KZPenControls::UpdateEnabling);
}

void KZPenControls::Show(const KZLogPen &pen)
{
    m_colour->SetColour(pen.colour);
    const QString weight = WeightText(pen.width);
    const int entry = m_weight->findText(weight);
    m_weight->setCurrentIndex(entry);
    m_weight->setEditText(weight);
    m_style->SelectByData(pen.GetLineStyle());
    UpdateEnabling();
}

bool KZPenControls::ReadBack(KZLogPen &pen) const
{
    pen.kind = KZPK_GEOMETRIC;
    pen.SetLineStyle(m_style->GetSelectedData());
    pen.colour = m_colour->Colour();
    return WidthFromText(m_weight->currentText(), pen.width);
}

QString KZPenControls::WeightText(double width)
{
    const double quarters = std::floor(width * 4 / kPenUnitsPerPoint + 0.5);
    return FormatNumber(KZNumberFormat(), quarters / 4, -1) + QStringLiteral("pt");
}

bool KZPenControls::WidthFromText(const QString &text, double &width)
{
    QString number;
    for (const QChar c : text)
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            number += c;
    KZNumberFormat format;
    format.emptyOnError = true;
    number = number.trimmed();
    if (number.isEmpty())
        return false;
    const double points = ParseNumber(format, number);
    if (points == kEmptyValue || !std::isfinite(points) || points < 0)
        return false;
    width = points * kPenUnitsPerPoint;
    return true;
}

void KZPenControls::UpdateEnabling()
{
    m_weight->setEnabled(m_style->GetSelectedData() == KZLS_SOLID);
}
