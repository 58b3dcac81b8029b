#pragma once

#include "core/KZNumberFormat.h"

#include <QString>

class KZStatData;
class QTextEdit;

// What the results pane's lists select: the one-variable column (0-25) and summary kind
// (0-8), the two-variable x and y columns (0-26, 26 the row-number column). -1 where a list
// has no selection.
struct KZStatPaneSelection
{
    bool oneVariable = true;
    int column = -1;
    int summary = -1;
    int xColumn = -1;
    int yColumn = -1;
};

// The number with a sign always shown: +2.5, -2.5, +0.
QString FormatNumberSigned(const KZNumberFormat &format, double value, int decimals);

// The marked-up text of the results pane for the data set's current values: a one-variable
// summary, or the two-variable regression of options' kind with both columns' statistics.
// Recalculates the columns it shows. Empty when a needed list has no selection.
QString WriteStatPane(KZStatData &data, const KZStatPaneSelection &selection);

// Puts the marked-up text into the pane in its base format (Arial, 10 pt) and formats its
// runs, with drawing off until the pane can redraw once.
void ShowStatPane(QTextEdit &pane, const QString &marked);
