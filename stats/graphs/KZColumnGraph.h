#pragma once

#include "stats/graphs/KZStatGraphBase.h"

// Vertical columns, one group per category from left to right, one column per series.
class KZColumnGraph : public KZStatGraphBase
{
public:
    void Draw(KZDC &dc, const KZRect &rect) override;
};
