#pragma once

#include "figures/geometry/KZEditDataTriangle.h"
#include "figures/geometry/KZHalfPen.h"
#include "model/KZFigure.h"

// The triangle drawn with three clicks. Its solver record measures it and is its attraction
// shape; moving a vertex makes its three sides the given measurements again.
class KZFigTriangle : public KZFigure
{
    KZ_DECLARE_SERIAL(KZFigTriangle)

public:
    static constexpr int kTypeId = 32841;

    // The "Current" style for every construction: a file's record replaces it.
    KZFigTriangle();

    void DrawFill(KZDC &dc) override;
    void DrawFigure(KZDC &dc, int outputKind) override;
    // "$area", the altitudes, "$perimeter", the angles and the sides.
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    // The common attributes and the solver, so undo restores a style as well as measurements.
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    // One line per side, numbered 0 (AB), 1 (BC), 2 (CA).
    void AddGeometryTo(GADRelationshipArray &shapes, int partIndex) override;
    // The vertices grown by 3 and half the pen.
    KZRect GetBoundingRect(bool documentUnits) override;
    bool HitTest(const KZPoint &p, double tolerance) override;
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    // The first click places all three vertices.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // Complete after the third click.
    bool NextCreationStep() override;
    void Recalculate() override;
    // No end a line could attach to.
    KZPoint GetEndPoint(int end) override;
    // The sides in drawing units and the angles.
    QString GetStatusText() const override;

    KZEditDataTriangle &GetTriangleData() { return *m_triangleData; }
    const KZEditDataTriangle &GetTriangleData() const { return *m_triangleData; }
    KZGRTriangle &GetSolver() { return m_triangleData->solver; }
    const KZGRTriangle &GetSolver() const { return m_triangleData->solver; }

private:
    void DrawTriangle(KZDC &dc);

    KZEditDataTriangle *m_triangleData; // the figure's record, typed
    KZHalfPen m_halfPen;
};
