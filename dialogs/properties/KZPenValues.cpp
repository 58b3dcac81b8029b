/*
 * Converts pens between a stored record and the dialogs' text.
 */
#include "dialogs/properties/KZPenValues.h"

#include "core/KZNumberFormat.h"
#include "core/KZPenRow.h"

#include <cmath>

KZPenValues KZPenValues::FromPen(const KZLogPen &pen)
{
    // Adding 0.5 before floor rounds the number of quarters half up; three quarters give 0.75.
    const double points = std::floor(pen.width * 4 / kPenUnitsPerPoint + 0.5) * 0.25;
    return {pen.colour, FormatNumber(KZNumberFormat(), points, -1), pen.GetLineStyle()};
}

KZLogPen KZPenValues::ToPen() const
{
    return KZLogPen::FromWidthText(styleCode, colour, width);
}

QStringList KZPenValues::WidthItems()
{
    return PenWeightItems();
}
