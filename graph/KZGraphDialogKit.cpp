/*
 * Reads pens, checks definitions and paints fitted text for the graph dialogs. A refusal shows its
 * message first, then focuses the box at fault and returns false, so the caller can stay open. The
 * painting measures the text once at the largest size and scales the font down from that.
 */
#include "graph/KZGraphDialogKit.h"

#include "algebra/KZFunction3.h"
#include "core/KZLogFont.h"
#include "core/KZMathLineTypesetter.h"
#include "platform/KZDC.h"
#include "platform/KZMessageBox.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>

bool ReadGraphPen(const KZPenRow &row, const QString &field, KZColorRef colour, KZLogPen &pen)
{
    KZLogPen read;
    if (!row.Read(colour, read)) {
        KZMessageBox::Show(
            QStringLiteral("%1: enter the weight as a number of points, 0 or more.").arg(field),
            QString(), kzMB_OK | kzMB_ICONWARNING);
        row.weight->setFocus();
        return false;
    }
    pen = read;
    return true;
}

bool CheckGraphDefinition(int number, const QString &definition, QWidget *box)
{
    if (definition.trimmed().isEmpty())
        return true;
    // The definition is compiled in a throwaway function, so the graph's own function is untouched
    // whatever the outcome.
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

void PaintFittedFunctionText(KZDC &dc, const QRect &area, const QString &text, bool centred)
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
    // An empty measure would make the ratios below divide by zero.
    if (measured.isEmpty())
        return;
    // Only magnitudes count: y grows upwards in this map mode, so a height can come out negative.
    const int boxWidth = std::abs(box.width());
    // A text measuring 2800 by 700 in a box of 1400 by 700 gives ratios 1 and 0.5, so fit is 0.45
    // and the size 315.
    const double fit = 0.9 * std::min(double(std::abs(box.height())) / measured.height(),
                                      double(boxWidth) / measured.width());
    font.size = std::min(kLargestSize, int(kLargestSize * fit));
    dc.SetTextAlign(TA_TOP | (centred ? TA_CENTER : TA_LEFT));
    typesetter.Draw(dc, centred ? topLeft.x() + boxWidth / 2 : topLeft.x(), topLeft.y(), font,
                    text);
}
