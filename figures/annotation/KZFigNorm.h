#pragma once

#include "axes/KZOptionAxes2.h"
#include "axes/KZPlane2.h"
#include "figures/annotation/KZEditDataNorm.h"
#include "figures/geometry/KZFigNoRotateRectBase.h"

class KZDC;

// The density curve of the standard normal distribution on a plane of its own inside a box
// that never turns, with the area between two bounds (or the two tails outside them) shaded.
// Two round handles on the box's first edge drag the bounds; the bounds and the three
// probabilities are the curve's measurement variables.
class KZFigNorm : public KZFigNoRotateRectBase
{
    KZ_DECLARE_SERIAL(KZFigNorm)

public:
    static constexpr int kTypeId = 32812;
    static constexpr int kLowHandle = 4;
    static constexpr int kHighHandle = 5;
    static constexpr int kPoints = 6;

    // A new figure takes the "Current" style and the "NormDist" section.
    KZFigNorm();

    KZEditDataNorm &GetNormData() { return *m_normData; }
    const KZEditDataNorm &GetNormData() const { return *m_normData; }
    const KZPlane2 &GetPlane() const { return m_plane; }
    const KZOptionAxes2 &GetAxesOptions() const { return m_axes; }

    // The figure's record, then the axes options from it.
    void Serialize(KZArchive &ar) override;
    // Curve, shading and plane in every draw mode; the handles follow the bounds.
    void DrawFigure(KZDC &dc, int outputKind) override;
    // A curve without a fill style is given the solid one first.
    void Draw(KZDC &dc, bool unitScale, int outputKind) override;
    void FixOldTextSize() override;
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    // Previous-generation curves spanned -4 ... 4 over the box: the bounds from the handles.
    void AfterLoad() override;
    // A handle drags its bound within the box and never past the other handle; a corner
    // resizes the box.
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &position,
                         bool link, bool force) override;
    // Completing the box puts the handles at the bounds.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // A handle hidden for a bound without a position cannot be taken.
    int HitControlPoint(KZPoint &q) override;
    // Ends 0-3 are the corners 3-0.
    KZPoint GetEndPoint(int end) override;
    // The template of the shading: the band's probability, or the two tails'.
    bool ShowTip(KZWindowTip *tip, const KZPoint &p, int halfSize) override;
    // "Normal Distribution Curve".
    QString GetStatusText() const override;

    // After the properties were edited: the bounds in order, the axes options and the tip
    // template of the shading.
    void PropertiesChanged();
    // The record's ranges, steps, flags and font, and the graph's arrows and ticks, into the
    // plane's options.
    void UpdateAxesOptions();

private:
    // The plane in the display rectangle of the corners at the current zoom.
    void LayOut(KZDC *dc);
    // Each handle at its bound on the first edge; a bound without a position hides it.
    void PlaceHandles();
    // The device x of a bound, or nothing for a bound without a position.
    bool BoundPixel(double bound, int &x) const;
    // Bounds read from a file: one that is no number takes its default, and both lie on the
    // axis, in order, where the drawing shows them.
    void KeepBoundsOnAxis();
    void Shade(KZDC &dc, const QPolygon &samples) const;
    QPoint CurvePoint(int deviceX) const;

    KZEditDataNorm *m_normData;
    KZOptionAxes2 m_axes;
    KZPlane2 m_plane;
    double m_zoom = 0.0; // the zoom of the last layout, 0 before the first
};
