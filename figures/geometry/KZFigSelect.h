#pragma once

#include "figures/geometry/KZFigRectBase.h"

// The rubber band of the select tools: a box dragged from the press (corner 0) to the mouse
// (corner 2), drawn as a dotted outline in the current line colour and never filled. It
// answers the rectangle base's run-time class: it is never stored.
class KZFigSelect : public KZFigRectBase
{
public:
    // The factory's creator; not entered in the archive's class registry.
    static const KZRuntimeClass classKZFigSelect;

    // Figures of any kind, and the freehand figures the freehand select tool picks.
    static constexpr int kAnyKind = -1;
    static constexpr int kFreehandKind = 33001;

    KZFigSelect();

    // The outline through the four corners with the pen and brush Draw selected.
    void DrawFigure(KZDC &dc, int outputKind) override;

    int GetSelectedKind() const { return m_selectedKind; }
    void SetSelectedKind(int kind) { m_selectedKind = kind; }

private:
    int m_selectedKind = kAnyKind;
};
