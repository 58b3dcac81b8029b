#pragma once

#include "core/KZPointMark1.h"
#include "model/GADPoint.h"
#include "model/KZEditDataCircle.h"
#include "model/KZFigure.h"

// A point of the page shown by a point mark. It keeps its attributes in a circle record, of
// which it uses the common attributes and the centre mark; others snap to it and it follows
// the figure it was snapped to.
class KZFigPoint : public KZFigure
{
    KZ_DECLARE_SERIAL(KZFigPoint)

public:
    static constexpr int kTypeId = 32790;
    // The bounds reach this far on every side of the point, whatever the mark.
    static constexpr double kBoundsReach = 500.0;

    // Made for a drawing tool: the "Current" style and the "Point" mark and size.
    KZFigPoint();

    // The mark at the point.
    void DrawFigure(KZDC &dc, int outputKind) override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    std::unique_ptr<GADBase> CreateGeometry() const override;
    // About 505 units on every side of the point.
    KZRect GetBoundingRect(bool documentUnits) override;
    bool HitTest(const KZPoint &p, double tolerance) override;
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // Complete after the one click.
    bool NextCreationStep() override;
    void Recalculate() override;
    // No end a line could attach to.
    KZPoint GetEndPoint(int end) override;
    int OtherEnd(int end) const override;
    // "Point".
    QString GetStatusText() const override;

    KZEditDataCircle &GetPointData() { return *m_pointData; }
    const KZEditDataCircle &GetPointData() const { return *m_pointData; }
    const GADPoint &GetPoint() const { return m_point; }

private:
    KZEditDataCircle *m_pointData; // the figure's record, typed
    GADPoint m_point;
    KZPointMark1 m_mark;
};
