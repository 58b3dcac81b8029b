#pragma once

#include "core/KZPointMark1.h"
#include "figures/geometry/KZEditDataArc.h"
#include "figures/geometry/KZHalfPen.h"
#include "model/GADArc.h"
#include "model/GADBezierCurve.h"
#include "model/KZFigure.h"

#include <array>
#include <cstdint>

// The common part of the arc kinds: the arc as an attraction arc (an ellipse with a start, a
// stop and a middle point, which each kind's Recalculate fills from its control points), the
// arc record, and for every kind the drawing with its fill, closing lines and marks, the
// bounds, the outline points, the attraction shapes, the measurements, the status text and the
// format painter. A kind adds its control points, its creation by clicks, its recalculation
// and how it takes a new start and sweep.
class KZFigArcBase : public KZFigure
{
    KZ_DECLARE_SERIAL(KZFigArcBase)

public:
    static constexpr double kQuarterTurnStep = 1.570796327;

    // The arc kinds' type ids: 32803, 32805, 32806 and the compass.
    static bool IsArcType(int typeId);

    // A plain arc: the name "Arc", a record with the constructor's values, no points.
    KZFigArcBase();

    // The sector or segment filled with the null pen; an open arc has no fill.
    void DrawFill(KZDC &dc) override;
    // Curve, closing lines, centre mark, and the end marks in normal drawing only.
    void DrawFigure(KZDC &dc, int outputKind) override;
    // The common attributes; from another arc also its marks and close type, never its
    // centre mark.
    void CopyStyleFrom(const KZFigure &other) override;
    // Integer points of the piece of the arc from parameter from to to.
    void AppendOutlinePoints(std::vector<QPoint> &points, double from, double to,
                             int part) override;
    // "$centre", "$start", "$stop", "$radius", "$length", "$sector", "$segment", "$angle".
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    std::unique_ptr<GADBase> CreateGeometry() const override;
    // Part 0 the curve, 1 and 2 the closing edges; nothing while there is no arc.
    void AddGeometryTo(GADRelationshipArray &shapes, int partIndex) override;
    // The drawn curve's box, the centre of a sector, grown by half the pen width.
    KZRect GetBoundingRect(bool documentUnits) override;
    bool HitTest(const KZPoint &p, double tolerance) override;
    GADBounds GetHitBox() const override;
    // Nothing attaches to an arc's ends.
    KZPoint GetEndPoint(int index) override;
    // "Arc", "Sector" or "Segment" with the centre, radius, rotation and central angle.
    QString GetStatusText() const override;

    // The arc takes the start angle (x) and the sweep (y), in degrees, by moving its control
    // points; the caller recalculates. The base does nothing.
    virtual void SetStartAndSweep(const KZPoint &startAndSweep);
    // Whether the property dialog may change the start angle.
    virtual bool IsRotationFixed() const { return false; }

    const GADArc &GetArc() const { return m_arc; }
    // The start angle and the sweep in degrees, as the dialog shows them.
    KZPoint GetAngleMeasures();
    // False while the points give no finite arc: nothing is drawn, hit or offered.
    bool HasArc() const { return m_hasArc; }
    KZEditDataArc &GetArcData() { return *m_arcData; }
    const KZEditDataArc &GetArcData() const { return *m_arcData; }

protected:
    // n control points, the point count, the type id, the path step and the record's defaults.
    void SetUp(int pointCount, int typeId, double bezierStep);
    GADArc &Arc() { return m_arc; }
    // The circle of the centre and radius, from the axis, into the arc; the close type too.
    void SetCircle(const KZPoint &centre, double radius);
    // No finite arc at the position.
    void ClearArc(const KZPoint &at);
    // The arc's angles and the close type after its points were set.
    void FinishArc();

    // centre + (p - centre) at the length radius; a point on the centre stays there.
    static KZPoint AtRadius(const KZPoint &centre, const KZPoint &p, double radius);
    // The figure base's link step for the point of the current creation step.
    void PlaceCreationLink(const GADAttractedPoint &attracted);
    // Complete after the third click.
    bool NextThreeClickStep();
    // The end point of a centre-and-end arc while it is placed (points 0 centre, 1 start, 2 end,
    // 3 direction): the start kept at the radius, the end on the circle, the direction taken
    // from the first move away from the start and turned when the end crosses back over the
    // start within half a radian.
    void TrackEndPoint(int radius, bool &firstMove, double &previousSide);
    // The shared rule for a new start and sweep: the points at start, stop and middle take
    // the ellipse's points at the new angles (middle -1: none moves).
    void MoveToStartAndSweep(const KZPoint &startAndSweep, int start, int stop, int middle);
    // The construction circle or ellipse and the handles of the two ends, then the arc.
    void DrawConstruction(KZDC &dc, int outputKind, int startHandle, int stopHandle);

private:
    // Everything the path is built from: the ellipse, the three points and the step, bit for
    // bit.
    using PathKey = std::array<uint64_t, 13>;
    // The path as last built, with what building it left in the arc, and the scale and
    // device range its points were flattened for.
    struct KeptPath
    {
        bool built = false;
        PathKey key{};
        GADBezierCurve path;
        double startAngle = 0.0;
        double midAngle = 0.0;
        double stopAngle = 0.0;
        bool runsBetween = false;
        bool reversed = false;
        uint64_t flattenedScale = 0;
        bool flattenedLegacy = false;
    };

    PathKey KeyOfPath() const;
    // Whether the kept path was built from the arc as it stands.
    bool HoldsPathOfArc() const;
    // The angles ComputeAngles gave when the kept path was built.
    void TakeKeptAngles();
    // The arc recalculated and its path, built again only when what it is built from differs:
    // a label arc is asked for it three times a repaint. The path reads as freshly built.
    GADBezierCurve &BuildPath();
    // The path's flattened points stay only for the scale and device range they were made for.
    void FlattenedFor(double scale);

    KZEditDataArc *m_arcData; // the figure's record, typed
    GADArc m_arc;
    double m_bezierStep = kQuarterTurnStep;
    bool m_hasArc = true;
    KZHalfPen m_halfPen;
    KZPointMark1 m_centreMark;
    KeptPath m_path;
};
