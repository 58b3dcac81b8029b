#pragma once

#include "stats/graphs/KZStatGraphBase.h"

// Horizontal bars, one group per category from top to bottom, one bar per series.
class KZBarGraph : public KZStatGraphBase
{
public:
    void Draw(KZDC &dc, const KZRect &rect) override;
};
