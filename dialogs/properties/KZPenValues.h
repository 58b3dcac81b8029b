#pragma once

#include "core/KZLogPen.h"

#include <QString>
#include <QStringList>

// A pen as the property dialogs show it: colour, width text in points and line-style code.
struct KZPenValues
{
    KZColorRef colour = 0;
    QString width; // points when no unit is written
    int styleCode = 13;

    // The width to the nearest quarter point, without a unit.
    static KZPenValues FromPen(const KZLogPen &pen);
    // A geometric pen of the width text read in points, the style code and the colour.
    KZLogPen ToPen() const;
    // The weights the dialogs' width combos offer, 0.25pt to 4pt.
    static QStringList WidthItems();
};
