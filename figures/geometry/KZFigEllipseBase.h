#pragma once

#include "core/KZPointMark1.h"
#include "figures/geometry/KZHalfPen.h"
#include "model/GADEllipse.h"
#include "model/KZEditDataCircle.h"
#include "model/KZFigure.h"

#include <array>

// The common part of the ellipse kinds: the ellipse as an attraction ellipse (centre, the
// semi-axis a along the axis direction, b across it), which each kind's Recalculate writes
// from its control points, the circle record with its "Ellipse" centre mark, and for every
// kind the drawing, the measurements, the status text, the turned bounds, the outline points
// and the attraction shape. a is not necessarily the larger semi-axis.
class KZFigEllipseBase : public KZFigure
{
    KZ_DECLARE_SERIAL(KZFigEllipseBase)

public:
    // A circle record with the "Current" style and the "Ellipse" centre mark, made for every
    // ellipse, also one the archive builds to read: the stored record then replaces it.
    KZFigEllipseBase();

    // The ellipse's path, then the centre mark; an ellipse without an axis direction shows
    // its centre mark alone.
    void DrawFigure(KZDC &dc, int outputKind) override;
    void DrawFill(KZDC &dc) override;
    // Device points of the ellipse in steps of 0.005 of a turn from parameter from to to,
    // wrapping through 0, and the point at to; at most kMaxOutlinePoints in all.
    void AppendOutlinePoints(std::vector<QPoint> &points, double from, double to,
                             int part) override;
    // "$centre", "$majoraxis", "$minoraxis", "$focus1", "$focus2", "$circumference", "$area",
    // "$eccentricity"; the axes are the sorted semi-axes.
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    bool IsCircular() const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    std::unique_ptr<GADBase> CreateGeometry() const override;
    // The turned box around the ellipse, grown by half the pen width.
    KZRect GetBoundingRect(bool documentUnits) override;
    // Near the ellipse line, whatever the fill.
    bool HitTest(const KZPoint &p, double tolerance) override;
    GADBounds GetHitBox() const override;
    // The common move: the point goes where it may, the ellipse follows, the point is linked.
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    // Step by step, complete once every point is placed.
    bool NextCreationStep() override;
    // An ellipse has no ends: the no-point for every end.
    KZPoint GetEndPoint(int end) override;
    int CountParts() const override;
    // "Ellipse - Centre (x,y)  Axes a and b", the semi-axes as the construction gives them.
    QString GetStatusText() const override;

    const GADEllipse &GetEllipse() const { return m_ellipse; }
    KZEditDataCircle &GetCircleData() { return *m_circleData; }
    const KZEditDataCircle &GetCircleData() const { return *m_circleData; }

protected:
    // n control points, the point count and the type id: the kind's first construction step.
    void SetUpPoints(int count, int typeId);
    // The geometry; the direction is normalised here. Values that are not all finite give
    // the empty ellipse at the origin.
    void SetEllipse(const KZPoint &centre, double a, double b, KZVector direction);
    // Whether the figure holds the points its kind reads: one read from a damaged file may
    // not, and then has no ellipse.
    bool HasPointsInUse(int count);
    // The figure base's link step for the point of the current creation step; false, and
    // nothing done, once the steps are past the points.
    bool PlaceCreationLink(const GADAttractedPoint &attracted);
    // The creation of the three-click kinds: the point of the current step takes the
    // position, the first also the other two; after the second, and when the third falls on
    // point 1, the third is provisional.
    void PlaceThreeClickPoint(const GADAttractedPoint &attracted);
    // Beside the middle of points 0 and 1, a fifth of their distance to the left (right when
    // side is -1): where a point not yet placed shows an ellipse.
    KZPoint Provisional(int side) const;
    // The corners of the turned box around the ellipse, in order around it, and their
    // axis-parallel box.
    std::array<KZPoint, 4> TurnedBox() const;
    GADBounds TurnedBounds() const;
    // Half the pen width, truncated.
    int HalfPen() const;
    // The rectangle in document units, scaled to the view unless asked for document units.
    KZRect Scaled(const KZRect &rect, bool documentUnits);

private:
    void DrawOutline(KZDC &dc, bool fill);

    GADEllipse m_ellipse;
    KZEditDataCircle *m_circleData; // the figure's record, typed
    KZHalfPen m_halfPen;
    KZPointMark1 m_centreMark;
};
