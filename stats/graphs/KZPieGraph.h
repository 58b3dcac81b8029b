#pragma once

#include "stats/graphs/KZStatGraphBase.h"

#include <QPoint>

#include <vector>

// The values of one series column as slices of a circle, or two such pies side by side; the
// slices can carry their value or percentage and a legend from a label column.
class KZPieGraph : public KZStatGraphBase
{
public:
    void Draw(KZDC &dc, const KZRect &rect) override;

    // The pie's "Type": the text on each slice. Stored in files: never renumber.
    enum SliceText { NoText = 0, Value = 1, Percentage = 2 };

    // One slice: its row, value and angles in radians, counter-clockwise from 3 o'clock.
    struct Slice
    {
        int row = 0;
        double value = 0;
        double start = 0;
        double end = 0;
    };
    // The slices of a column: every row with a value while the total is above 0; a value of 0
    // or less takes no angle.
    static std::vector<Slice> Slices(const KZStatColumn &column, double &total);

private:
    int Type() const;
    void DrawPie(KZDC &dc, const KZRect &area, int column, int labelColumn) const;
};
