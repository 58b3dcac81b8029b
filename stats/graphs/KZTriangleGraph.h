#pragma once

#include "stats/graphs/KZStatGraphBase.h"

// A ternary plot: each row holding values in the first three series is one point whose values
// are the parts of a whole, placed in the triangle of the triangular axes, with the label
// column's text beside it pointing inwards.
class KZTriangleGraph : public KZStatGraphBase
{
public:
    void Draw(KZDC &dc, const KZRect &rect) override;

    // How far a label stands off its point, in page units.
    static constexpr int kLabelOffset = 5;
};
