#pragma once

#include "algebra/KZPointOfInterest.h"

#include <QString>

class KZOptionPOI;

// The texts of one point of interest that the graph's tips and tip variables show, and the
// key-value form that carries a point through a tip's text.

// The label of the point's kind; empty for kinds that have none.
QString PointOfInterestTypeName(const KZPointOfInterest &point, const KZOptionPOI &options);
// "( x , y )" with the user's list and decimal separators, "x = ..." for a vertical and
// "y = ..." for a horizontal asymptote, "(??,??)" for a kind without a position.
QString FormatPointOfInterestPosition(const KZPointOfInterest &point, const KZOptionPOI &options);

// Sets "px", "py", "type", "fn", "fn2", "id" and "parameter" in the list.
void WritePointOfInterestKeyValues(const KZPointOfInterest &point, QString &list);
// Reads the same keys; the 16-bit fields take the integer part, saturated to their range.
void ReadPointOfInterestKeyValues(KZPointOfInterest &point, const QString &list);
