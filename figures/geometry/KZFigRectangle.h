#pragma once

#include "figures/geometry/KZFigRectBase.h"
#include "model/KZEditDataRect.h"

// The rectangle: a box drawn by press and drag (Shift for a square), outlined and optionally
// filled, with a mark at the middle of each edge chosen from the line-end marks.
class KZFigRectangle : public KZFigRectBase
{
    KZ_DECLARE_SERIAL(KZFigRectangle)

public:
    static constexpr int kTypeId = 32705;
    // A new edge mark's size; drawn marks are kMarkSizeStep times the stored size.
    static constexpr int kDefaultMarkSize = 12;
    static constexpr int kMarkSizeStep = 20;

    KZFigRectangle();

    void DrawFill(KZDC &dc) override;
    // The outline, then each edge's mark at the edge's middle.
    void DrawFigure(KZDC &dc, int outputKind) override;
    // "$height", "$width", "$perimeter", "$area": true side lengths whatever the turn.
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    // The corners' box grown by the larger of half the pen and the largest mark.
    KZRect GetBoundingRect(bool documentUnits) override;
    // The horizontal and vertical extents from corner 0 in millimetres.
    QString GetStatusText() const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;

    // The edge (0-3) the edge dialog edits for a press at p: the last within the selection
    // tolerance, else the nearest.
    int EdgeAt(const KZPoint &p) const;

    KZEditDataRect &GetRectData() { return *m_rectData; }
    const KZEditDataRect &GetRectData() const { return *m_rectData; }

private:
    KZEditDataRect *m_rectData; // the figure's record, typed
};
