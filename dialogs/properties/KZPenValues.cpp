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
