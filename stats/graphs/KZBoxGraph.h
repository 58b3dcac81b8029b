#pragma once

#include "axes/KZAxis2.h"
#include "stats/graphs/KZStatGraphBase.h"

class KZStatColumn;

// A box-and-whisker figure for every series column against one shared value axis: boxes one
// below the other on a horizontal axis, or side by side on a vertical one.
class KZBoxGraph : public KZStatGraphBase
{
public:
    void Draw(KZDC &dc, const KZRect &rect) override;

    // "Orientate" and "StatType". Stored in files: never renumber.
    enum Orientation { ValuesAlongX = 0, ValuesAlongY = 1 };
    enum StatType { Quartiles = 0, MeanAndSD = 1 };

    // What one box shows, in values.
    struct BoxValues
    {
        double centre = 0;
        double lower = 0;
        double upper = 0;
        double lowEnd = 0; // whisker ends
        double highEnd = 0;
        std::vector<double> outliers;
    };
    // The box of a recalculated column with at least one value.
    static BoxValues Measure(const KZStatColumn &column, int statType, bool showOutliers);

private:
    int Orientate() const;
    int Type() const;
    // The axis position of a value; where it has none (0 or less on a logarithmic axis), the
    // axis's start.
    int Position(const KZAxis2 &axis, double value) const;
    void DrawBox(KZDC &dc, const KZAxis2 &axis, const KZRect &box, int slot,
                 const KZStatColumn &column) const;
};
