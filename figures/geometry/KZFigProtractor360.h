#pragma once

#include "figures/geometry/KZEditDataProtractor360.h"
#include "figures/geometry/KZFigLineBase.h"
#include "model/GADCircle.h"
#include "model/GADRectangle.h"

// The 360-degree protractor: a full disc about the centre (point 0) with two windows, a tick
// for every degree from the direction of point 1 and the numbers counted anticlockwise or
// clockwise. Its base diameter, from the 180-degree end to point 1, is its line.
class KZFigProtractor360 : public KZFigLineBase
{
    KZ_DECLARE_SERIAL(KZFigProtractor360)

public:
    static constexpr int kTypeId = 32932;

    // The "Current" style and the "Protractor360" numbering.
    KZFigProtractor360();

    // Disc, windows, centre mark and scale.
    void DrawFigure(KZDC &dc, int outputKind) override;
    // "$start" the 180-degree end, "$stop", "$length" the diameter, "$angle", "$mid" the centre.
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    // The square around the circle.
    KZRect GetBoundingRect(bool documentUnits) override;
    // Near the base diameter, the cross diameter or the circle.
    bool HitTest(const KZPoint &p, double tolerance) override;
    GADBounds GetHitBox() const override;
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) override;
    // The base diameter from the 180-degree end to point 1, and the hit shapes.
    void Recalculate() override;

    KZEditDataProtractor360 &GetProtractorData() { return *m_protractorData; }
    const KZEditDataProtractor360 &GetProtractorData() const { return *m_protractorData; }

private:
    GADRectangle m_box;                        // document units
    GADCircle m_circle;                        // document units
    GADLine m_crossLine;                       // document units
    KZEditDataProtractor360 *m_protractorData; // the figure's record, typed
};
