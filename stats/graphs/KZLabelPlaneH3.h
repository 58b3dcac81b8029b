#pragma once

#include "stats/graphs/KZLabelPlaneBase.h"

// Categories left to right on a horizontal axis, values bottom to top: the column graph's
// plane. Labels turn to slanted or vertical when they do not fit their slots, and are thinned
// when even that is too crowded.
class KZLabelPlaneH3 : public KZLabelPlaneBase
{
public:
    // Label orientations.
    enum Orientation { Horizontal = 0, Slanted = 1, Vertical = 2 };

    // forcedRows leading rows count as categories even when empty.
    void Setup(int left, int top, int right, int bottom, int forcedRows, KZStatData &data,
               KZDC &dc);
    void Draw(KZDC &dc);

    // 0 when there are no categories.
    int SlotCentre(int i) const;
    // At least 1.
    int SlotSize() const { return m_slotSpan; }
    int LabelOrientation() const { return m_orientation; }
    int LabelStep() const { return m_step; }

private:
    int m_maxLabelWidth = 0;
    int m_maxLabelHeight = 0;
    int m_axisX = 0; // the value axis's x, where the category axis starts
    int m_slotSpan = 1;
    int m_orientation = Horizontal;
    int m_band = 0;
    int m_step = 1;
};
