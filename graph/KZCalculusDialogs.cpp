#include "graph/KZCalculusDialogs.h"

#include "algebra/KZFunction3.h"
#include "core/KZLogFont.h"
#include "core/KZMathLineTypesetter.h"
#include "document/KZVariableSubstitutions.h"
#include "platform/KZDC.h"
#include "platform/KZMessageBox.h"
#include "typeset/KZMathStrDisplay.h"

#include <QLineEdit>
#include <QRect>

#include <algorithm>
#include <cstdlib>

bool IsExplicitInX(const KZFunction3 &function)
{
    return function.bits.kind == KZFK_EXPLICIT && !function.bits.isPolar &&
           !function.bits.isInverse;
}

QString PreviewExpression(const QString &itemText)
{
    QString bare = itemText;
    bare.remove(QLatin1Char(' '));
    if (!bare.startsWith(QLatin1String("y=")) && !bare.startsWith(QLatin1String("f(x)=")))
        return itemText;
    return itemText.mid(itemText.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void DrawFittedPreview(KZDC &dc, const QRect &area, const QString &text, bool centred)
{
    constexpr int kLargestSize = 700;
    if (text.isEmpty())
        return;
    const KZMathLineTypesetter &typesetter = KZMathLineTypesetter::Instance();
    // Font sizes are in hundredths of a millimetre, and so is the box once mapped.
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetBkMode(TRANSPARENT);
    const QPoint topLeft = dc.DPtoLP(area.topLeft());
    const QSize box = dc.DPtoLP(area.size());
    const int boxWidth = std::abs(box.width());
    const int boxHeight = std::abs(box.height());
    KZLogFont font;
    font.size = kLargestSize;
    const QSize measured = typesetter.Measure(dc, font, text);
    if (measured.isEmpty())
        return;
    const double fit =
        0.9 * std::min(double(boxWidth) / measured.width(), double(boxHeight) / measured.height());
    font.size = std::min(kLargestSize, int(kLargestSize * fit));
    dc.SetTextAlign(TA_TOP | (centred ? TA_CENTER : TA_LEFT));
    typesetter.Draw(dc, centred ? topLeft.x() + boxWidth / 2 : topLeft.x(), topLeft.y(), font,
                    text);
}

bool CheckMathValue(QLineEdit *box, const QString &field,
                    const KZVariableSubstitutions *substitutions)
{
    KZSubstitutionValues values;
    if (substitutions != nullptr)
        values = substitutions->GetValues();
    const double value = MathStrToValue(box->text(), substitutions != nullptr ? &values : nullptr);
    if (HasValue(value))
        return true;
    KZMessageBox::Show(
        QStringLiteral("Enter a number for \"%1\": \"%2\" has no value.").arg(field, box->text()));
    box->setFocus();
    return false;
}
