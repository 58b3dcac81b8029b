/*
 * Translates between a pen record and three controls. The record holds widths in hundredths of a
 * millimetre and the weight list shows quarter points, so showing a pen and reading it back can
 * change its width slightly. Make creates the controls without parents, so the caller has to place
 * them in a widget that will own them.
 */
#include "core/KZPenRow.h"

#include "core/KZColourButton.h"
#include "core/KZNumberFormat.h"
#include "core/KZSpecialCombos.h"

#include <QComboBox>
#include <QRegularExpression>

#include <cmath>

QStringList PenWeightItems()
{
    return {"0.25pt", "0.50pt", "0.75pt", "1pt", "1.25pt", "1.50pt", "1.75pt", "2pt",
            "2.25pt", "2.50pt", "2.75pt", "3pt", "3.25pt", "3.50pt", "3.75pt", "4pt"};
}

QString PenWeightText(double width)
{
    // Adding 0.5 before the floor rounds to the nearest quarter: 1.3 points is 5.2 quarters, the
    // floor of 5.7 is 5, and 5 / 4 is 1.25.
    const double quarters = std::floor(width * 4 / kPenUnitsPerPoint + 0.5);
    return FormatNumber(KZNumberFormat(), quarters / 4, -1) + QStringLiteral("pt");
}

bool ReadPenWeight(const QString &text, double &width)
{
    static const QRegularExpression letters(QStringLiteral("[a-zA-Z]"));
    const QString number = QString(text).remove(letters).trimmed();
    if (number.isEmpty())
        return false;
    KZNumberFormat format;
    format.emptyOnError = true;
    const double points = ParseNumber(format, number);
    if (points == kEmptyValue || !std::isfinite(points) || points < 0)
        return false;
    // Written only after every check has passed, so a failed read leaves the caller's width alone.
    width = points * kPenUnitsPerPoint;
    return true;
}

KZPenRow KZPenRow::Make(const Ids &ids, const KZTextItem *styles, bool weightOnlyWhenSolid)
{
    KZPenRow row{new KZLineType2, new QComboBox, new KZColourButton, weightOnlyWhenSolid};
    row.style->setObjectName(QString::number(ids.style));
    row.style->FillFromTextTable(styles);
    row.weight->setObjectName(QString::number(ids.weight));
    row.weight->setEditable(true);
    row.weight->addItems(PenWeightItems());
    row.colour->setObjectName(QString::number(ids.colour));
    // The lambda keeps its own copy of the row, which is just pointers and a flag, so it still
    // works after Make returns. The weight list is the connection's context, so the connection
    // ends when that list is destroyed.
    if (weightOnlyWhenSolid)
        QObject::connect(row.style, &QComboBox::currentIndexChanged, row.weight,
                         [row] { row.UpdateWeightEnabling(); });
    return row;
}

void KZPenRow::Show(const KZLogPen &pen) const
{
    colour->SetColour(pen.colour);
    const QString text = PenWeightText(pen.width);
    // A weight that is not in the list gives index -1 and clears the selection. The edit text is
    // set afterwards so that such a weight still shows.
    weight->setCurrentIndex(weight->findText(text));
    weight->setEditText(text);
    style->SelectByData(pen.GetLineStyle());
    // Needed besides the signal, which is not sent when the style index stays the same.
    if (weightOnlyWhenSolid)
        UpdateWeightEnabling();
}

bool KZPenRow::Read(KZColorRef penColour, KZLogPen &pen) const
{
    pen.kind = KZPK_GEOMETRIC;
    pen.SetLineStyle(style->GetSelectedData());
    pen.colour = penColour;
    return ReadPenWeight(weight->currentText(), pen.width);
}

void KZPenRow::UpdateWeightEnabling() const
{
    weight->setEnabled(style->GetSelectedData() == KZLS_SOLID);
}
