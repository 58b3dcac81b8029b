#pragma once

#include "stats/graphs/KZLabelPlaneBase.h"

// Categories top to bottom on a vertical axis, values left to right: the bar graph's plane.
class KZLabelPlaneV3 : public KZLabelPlaneBase
{
public:
    void Setup(int left, int top, int right, int bottom, KZStatData &data, KZDC &dc);
    void Draw(KZDC &dc);

    // Slot 1 is the highest; 0 when there are no categories.
    int SlotCentre(int i) const;
    int SlotSize() const;

private:
    int m_midTitleHeight = 0;
    int m_maxLabelWidth = 0;
    int m_axisY = 0; // the category axis's lower end, where the value axis lies
};
