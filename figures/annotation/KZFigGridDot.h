#pragma once

#include "figures/annotation/KZEditDataGridDot.h"
#include "figures/geometry/KZFigNoRotateRectBase.h"

class KZDC;

// Graph paper and dot paper: a box that never turns, filled with a square, triangular,
// circular or hexagonal lattice of lines or dots. A point dropped on it snaps to the nearest
// lattice point and stays there while the paper moves or resizes.
class KZFigGridDot : public KZFigNoRotateRectBase
{
    KZ_DECLARE_SERIAL(KZFigGridDot)

public:
    static constexpr int kTypeId = 32839;

    // A new figure takes the "Current" style and the "GridDot" section.
    KZFigGridDot();

    KZEditDataGridDot &GetGridData() { return *m_gridData; }
    const KZEditDataGridDot &GetGridData() const { return *m_gridData; }

    // Outline mode draws the box, the single-colour mode nothing.
    void DrawFigure(KZDC &dc, int outputKind) override;
    // The common attributes, and the grid pens of another paper.
    void CopyStyleFrom(const KZFigure &other) override;
    // The lattice origin of the paper's kind plus the offset the parameter holds.
    KZPoint PointAtParameter(const KZParameter &parameter) const override;
    // The nearest lattice point, linked to the paper by its offset from the origin.
    void AddPointOnFigure(GADAttractedPointArray &points, const KZPoint &position,
                          int figureCount) override;
    // A shape without geometry, so that the paper never gives crossings.
    void AddGeometryTo(GADRelationshipArray &shapes, int partIndex) override;
    bool IsOn(const KZPoint &p) override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    // "Grid / Dots".
    QString GetStatusText() const override;

    // A spacing text in hundredths of a millimetre, numbers without a unit in the user's
    // length unit.
    static double SpacingValue(const QString &text);

private:
    struct Box
    {
        double left = 0.0;
        double right = 0.0;
        double top = 0.0;
        double bottom = 0.0;
    };
    class Painter;

    // The corners ordered top-left, top-right, bottom-right, bottom-left (y grows upwards).
    Box OrderedBox(bool documentUnits) const;
    // The lattice origin of the kind in document units; false for an unknown lattice.
    bool Origin(const Box &box, KZPoint &origin) const;
    // The offset of the lattice point nearest to d from the origin; false when there is none.
    bool SnapOffset(const Box &box, const KZVector &d, KZVector &offset) const;

    KZEditDataGridDot *m_gridData;
};
