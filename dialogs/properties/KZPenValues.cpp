#include "dialogs/properties/KZPenValues.h"

#include "core/KZLengthValue.h"
#include "core/KZNumberFormat.h"

#include <cmath>

KZPenValues KZPenValues::FromPen(const KZLogPen &pen)
{
    const double points = std::floor(pen.width * 4 / kPenUnitsPerPoint + 0.5) * 0.25;
    return {pen.colour, FormatNumber(KZNumberFormat(), points, -1), pen.GetLineStyle()};
}

KZLogPen KZPenValues::ToPen() const
{
    KZLengthValue length;
    length.unit = kzLengthPoint;
    length.defaultUnit = kzLengthPoint;
    length.ParseLength(width);
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.width = length.ValueInPoints() * kPenUnitsPerPoint;
    pen.SetLineStyle(styleCode);
    pen.colour = colour;
    return pen;
}

QStringList KZPenValues::WidthItems()
{
    return {"0.25pt", "0.50pt", "0.75pt", "1pt",    "1.25pt", "1.50pt", "1.75pt", "2pt",
            "2.25pt", "2.50pt", "2.75pt", "3pt",    "3.25pt", "3.50pt", "3.75pt", "4pt"};
}
