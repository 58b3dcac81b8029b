#include "graph/KZGraphDialogKit.h"

#include "algebra/KZFunction3.h"
#include "core/KZColourButton.h"
#include "core/KZLogFont.h"
#include "core/KZMathLineTypesetter.h"
#include "core/KZNumberFormat.h"
#include "core/KZSpecialCombos.h"
#include "core/KZSubstitutionValues.h"
#include "platform/KZDC.h"
#include "platform/KZMessageBox.h"
#include "typeset/KZMathStrDisplay.h"

#include <QComboBox>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

QStringList GraphWeightItems()
{
    return {"0.25pt", "0.50pt", "0.75pt", "1pt", "1.25pt", "1.50pt", "1.75pt", "2pt",
            "2.25pt", "2.50pt", "2.75pt", "3pt", "3.25pt", "3.50pt", "3.75pt", "4pt"};
}

QString GraphWeightText(double width)
{
    const double points = std::floor(width * 4 / kPenUnitsPerPoint + 0.5) / 4;
    return FormatNumber(KZNumberFormat(), points, -1) + QStringLiteral("pt");
}

bool ReadGraphWeight(const QString &text, double &width)
{
    static const QRegularExpression letters(QStringLiteral("[a-zA-Z]"));
    const QString number = QString(text).remove(letters).trimmed();
    KZNumberFormat format;
    format.emptyOnError = true;
    const double points = number.isEmpty() ? kEmptyValue : ParseNumber(format, number);
    if (points == kEmptyValue || !std::isfinite(points) || points < 0)
        return false;
    width = points * kPenUnitsPerPoint;
    return true;
}

KZGraphPenRow KZGraphPenRow::Make(int styleId, int weightId, int colourId, const KZTextItem *styles)
{
    KZGraphPenRow row{new KZLineType2, new QComboBox, new KZColourButton};
    row.style->setObjectName(QString::number(styleId));
    row.style->FillFromTextTable(styles);
    row.weight->setObjectName(QString::number(weightId));
    row.weight->setEditable(true);
    row.weight->addItems(GraphWeightItems());
    row.colour->setObjectName(QString::number(colourId));
    return row;
}

void KZGraphPenRow::Show(const KZLogPen &pen) const
{
    style->SelectByData(pen.GetLineStyle());
    weight->setEditText(GraphWeightText(pen.width));
    colour->SetColour(pen.colour);
}

bool KZGraphPenRow::Build(const QString &field, KZColorRef penColour, KZLogPen &pen) const
{
    double width = 0;
    if (!ReadGraphWeight(weight->currentText(), width)) {
        KZMessageBox::Show(
            QStringLiteral("%1: enter the weight as a number of points, 0 or more.").arg(field),
            QString(), kzMB_OK | kzMB_ICONWARNING);
        weight->setFocus();
        return false;
    }
    pen = KZLogPen();
    pen.kind = KZPK_GEOMETRIC;
    pen.SetLineStyle(style->GetSelectedData());
    pen.colour = penColour;
    pen.width = width;
    return true;
}

bool CheckGraphDefinition(int number, const QString &definition, QWidget *box)
{
    if (definition.trimmed().isEmpty())
        return true;
    KZFunction3 trial;
    trial.data.definitionText = definition;
    trial.Define();
    trial.ShowPendingMessages();
    if (trial.data.valid && trial.data.domain.valid)
        return true;
    QString message =
        QStringLiteral("Function %1 cannot be read: \"%2\".").arg(number).arg(definition);
    if (!trial.bits.errorText.isEmpty())
        message += QLatin1Char(' ') + trial.bits.errorText + QLatin1Char('.');
    KZMessageBox::Show(message, QString(), kzMB_OK | kzMB_ICONWARNING);
    box->setFocus();
    return false;
}

bool ReadGraphNumber(const QString &text, const KZSubstitutionValues *constants, double &value)
{
    QString lower = text.toLower();
    lower.replace(QLatin1Char(','), QLatin1Char('.'));
    if (lower.isEmpty() || ClassifyMathStr(lower) == KZMS_NONE)
        return false;
    if (constants) {
        for (const char *name : {"a", "b", "c", "d", "m"})
            if (lower.contains(QLatin1String(name)) &&
                constants->GetValue(QLatin1String(name)) == kEmptyValue)
                return false;
    }
    const double read = MathStrToValue(lower, constants);
    if (!std::isfinite(read) || read == kEmptyValue)
        return false;
    value = read;
    return true;
}

void PaintFittedFunctionText(KZDC &dc, const QRect &area, const QString &text)
{
    constexpr int kLargestSize = 700;
    if (text.isEmpty())
        return;
    const KZMathLineTypesetter &typesetter = KZMathLineTypesetter::Instance();
    // Font sizes are in hundredths of a millimetre, and so is the box once mapped.
    dc.SetMapMode(MM_HIMETRIC);
    const QPoint topLeft = dc.DPtoLP(area.topLeft());
    const QSize box = dc.DPtoLP(area.size());
    KZLogFont font;
    font.size = kLargestSize;
    const QSize measured = typesetter.Measure(dc, font, text);
    if (measured.isEmpty())
        return;
    const double fit = 0.9 * std::min(double(std::abs(box.height())) / measured.height(),
                                      double(std::abs(box.width())) / measured.width());
    font.size = std::min(kLargestSize, int(kLargestSize * fit));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    typesetter.Draw(dc, topLeft.x(), topLeft.y(), font, text);
}
