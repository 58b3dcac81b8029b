#pragma once

#include "stats/graphs/KZStatPlaneGraph.h"

#include <vector>

class KZStatColumn;

// Bars over the classes of one column, or a back-to-back histogram of two columns over common
// classes. A group column's classes keep their own widths, with heights scaled so that areas
// stay proportional to frequencies.
class KZHistogram : public KZStatPlaneGraph
{
public:
    void Draw(KZDC &dc, const KZRect &rect) override;

    // "ShowFreq": what a bar's length shows. Stored in files: never renumber.
    enum BarLength { Frequency = 0, Percentage = 1, Relative = 2, Density = 3 };

    // One bar: a class from lower to upper and its height before the divisor.
    struct Bar
    {
        double lower = 0;
        double upper = 0;
        double height = 0;
    };
    // The classes of a column as drawn: Q the class width, P the largest height, n the count.
    struct Classes
    {
        std::vector<Bar> bars;
        double q = 0;
        double p = 0;
        double n = 0;
        // R: the largest height over n; 0 without values.
        double R() const { return n > 0 ? p / n : 0; }
    };

    // A group column's classes; a class whose upper bound is missing, unreadable or not above
    // its lower bound is left out of the bars and of Q and P.
    static Classes GroupColumnClasses(const KZStatColumn &column);
    // The classes the column was last grouped into; empty classes kept when keepEmpty.
    static Classes GroupedClasses(const KZStatColumn &column, double width, bool keepEmpty);

private:
    int ShowFreq() const;
    int NumberGroups() const;
    // The bar length's extent for the classes: P, 100 R, R or P / Q.
    double Extent(const Classes &classes) const;
    // What heights are divided by; never 0.
    double Divisor(const Classes &classes) const;
    void DrawOneColumn(KZDC &dc, const KZRect &rect, int column);
    void DrawTwoColumns(KZDC &dc, const KZRect &rect, int first, int second);
    // The classes of a column in the two-column form, grouped with the common width.
    Classes CommonClasses(KZStatColumn &column, double width) const;
    // The bars of one series with its pen and brush; swap puts the classes on the y axis with
    // lengths growing by sign.
    void DrawBars(KZDC &dc, const KZPlane2 &plane, const Classes &classes, int position,
                  bool swap, int sign) const;
};
