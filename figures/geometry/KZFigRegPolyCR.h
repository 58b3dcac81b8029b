#pragma once

#include "figures/geometry/KZFigPolygon.h"
#include "model/KZEditDataRegPoly.h"

// The regular polygon dragged from its centre, point 0, to its first vertex, point 1. Its
// vertices follow from the two points and the record's number of sides; the user moves only
// the two points. The side kind builds on it with its own vertex construction.
class KZFigRegPolyCR : public KZFigPolygon
{
    KZ_DECLARE_SERIAL(KZFigRegPolyCR)

public:
    static constexpr int kTypeId = 32993;
    // Regular polygons with this many sides or more take no part in intersections.
    static constexpr int kMaxIntersectingSides = 19;

    // The "Current" style and the "RegPoly" sides, for every construction: a file's record
    // replaces them.
    KZFigRegPolyCR();

    // The common figure record with the regular polygon's record.
    void Serialize(KZArchive &ar) override;
    // The filled polygon of at most 30 vertices, then the marks of its sides.
    void DrawFigure(KZDC &dc, int outputKind) override;
    // The attraction polygon of all the record's sides, and its measures.
    void Recalculate() override;
    // "$sides", "$sidelen", "$perimeter", "$area", "$anglesum".
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    // CreateRegPolyEditData.
    std::unique_ptr<KZEditData> CreateEditData() const override;
    std::unique_ptr<GADBase> CreateGeometry() const override;
    void AddGeometryTo(GADRelationshipArray &shapes, int partIndex) override;
    // The vertices the control points give, so the bounds hold before the first drawing.
    KZRect GetBoundingRect(bool documentUnits) override;
    // The two-point creation: the press places both points, the drag the second.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    bool NextCreationStep() override;
    // End 0 is point 1, end 1 point 0.
    KZPoint GetEndPoint(int end) override;
    int CountParts() const override;
    QString GetStatusText() const override;

    // A full copy of the figure's record.
    std::unique_ptr<KZEditDataRegPoly> CreateRegPolyEditData() const;
    // The turning angle, 2 pi over the drawn sides.
    double TurningAngle() const;
    // The sides that are drawn: the record's, at most 30.
    int DrawnSides() const;

    KZEditDataRegPoly &GetRegPolyData() { return *m_regPolyData; }
    const KZEditDataRegPoly &GetRegPolyData() const { return *m_regPolyData; }

protected:
    // The kind's type id and its two points; reads the style and the sides.
    void SetUpKind(int typeId);
    // count vertices from the two points, in the units of the points.
    virtual std::vector<KZPoint> BuildVertices(const KZPoint &p0, const KZPoint &p1,
                                               int count) const;

private:
    KZEditDataRegPoly *m_regPolyData; // the figure's record, typed
};
