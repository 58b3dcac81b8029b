#pragma once

#include "figures/geometry/KZFigRectBase.h"
#include "model/GADRoundRect.h"
#include "model/KZEditDataRoundRect.h"

#include <array>
#include <optional>
#include <vector>

// A box with rounded corners drawn by press and drag: four sides joined by four quarter-circle
// corner curves of one radius. Points 0-3 are the corners; the hidden point 4, on side 1 at
// the radius from corner 0, sets the radius when dragged.
class KZFigRoundRect : public KZFigRectBase
{
    KZ_DECLARE_SERIAL(KZFigRoundRect)

public:
    static constexpr int kTypeId = 32798;
    static constexpr int kRadiusHandle = 4;

    KZFigRoundRect();

    // The rounded outline filled at any size.
    void DrawFill(KZDC &dc) override;
    void DrawFigure(KZDC &dc, int outputKind) override;
    // "$height", "$width", "$perimeter", "$area", "$radius", from the stored radius.
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    std::unique_ptr<GADBase> CreateGeometry() const override;
    // Parts 1-4: the side's one point at to; parts 5-8: corner k-5's curve from from to to.
    void AppendOutlinePoints(std::vector<QPoint> &points, double from, double to,
                             int part) override;
    // The four sides (1-4) and the four corner curves (5-8), whatever the part.
    void AddGeometryTo(GADRelationshipArray &shapes, int partIndex) override;
    // A corner keeps both side directions; the handle slides along side 1. Either way the
    // radius is then held to half of side 1.
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    // The box as the rectangle's, with the handle at the radius right of corner 0.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // Steps 0, 2, 4.
    bool NextCreationStep() override;
    void Recalculate() override;
    int CountParts() const override;
    QString GetStatusText() const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;

    // The handle at the stored radius along side 1, the radius left as it is.
    void PlaceRadiusHandle();

    const GADRoundRect &GetRoundRect() const { return m_roundRect; }
    KZEditDataRoundRect &GetRoundRectData() { return *m_roundRectData; }
    const KZEditDataRoundRect &GetRoundRectData() const { return *m_roundRectData; }

private:
    static constexpr int kPoints = 5;

    bool HasPoints() const { return GetControlPoints().GetCount() >= kPoints; }
    // The closed outline in device points, each corner curve joined by the sides: kept while
    // the corners, the radius and the scale stay.
    const std::vector<QPoint> &OutlinePoints();
    void LimitRadius();

    GADRoundRect m_roundRect;
    KZEditDataRoundRect *m_roundRectData; // the figure's record, typed
    // What the outline was flattened from.
    struct OutlineKey
    {
        std::array<KZPoint, 4> corners;
        int radius;
        double scale;
        bool operator==(const OutlineKey &) const = default;
    };
    std::vector<QPoint> m_outline;
    std::optional<OutlineKey> m_outlineKey;
};
