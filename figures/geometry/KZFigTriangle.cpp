/*
 * Keeps a triangle as three control points plus a solver in its record that holds sides, angles,
 * altitudes, area and centres. Drawing and bounds read the control points, while hit tests,
 * variables and the status text read the solver, so Recalculate must follow a change of the
 * points. The solveFromVertices flag tells Recalculate that the points are the master and the
 * given measurements have to be derived from them.
 */
#include "figures/geometry/KZFigTriangle.h"

#include "core/KZNumeric.h"
#include "figures/geometry/GeometryStrings.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZFigPolygon.h"
#include "figures/geometry/KZMeasurementUnit.h"
#include "model/KZModelSettings.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"

#include <QPolygon>

#include <array>

KZ_IMPLEMENT_SERIAL(KZFigTriangle, KZFigure, 1)

namespace {

// The position in this table is the variable's index. Plain letters such as "$a" are angles and
// "$sa" is a side.
constexpr const char *kVariableNames[] = {"$area", "$aalt", "$balt", "$calt",
                                          "$perimeter", "$a", "$b", "$c",
                                          "$sa", "$sb", "$sc"};
constexpr int kVariables = 11;

// The record with the vertices, so that undoing the property dialog puts back the vertices it
// moved along with the measurements.
class KZTriangleSnapshot : public KZEditDataTriangle
{
public:
    std::array<KZPoint, 3> points;
};

} // namespace

KZFigTriangle::KZFigTriangle() : KZFigure(std::make_unique<KZEditDataTriangle>())
{
    // The cast is sound because the base was constructed with a record of exactly this type.
    m_triangleData = static_cast<KZEditDataTriangle *>(&GetEditData());
    GetControlPoints().SetCount(3);
    SetPointCount(3);
    SetTypeId(kTypeId);
    ReadCurrentStyle(*m_triangleData);
    // The shape is the solver inside the record, so the record must stay in place; CopyEditData
    // therefore copies into it.
    SetShape(&m_triangleData->solver);
    SetTypeText(QStringLiteral("Triangle"));
}

void KZFigTriangle::DrawTriangle(KZDC &dc)
{
    KZControlPointArray &points = GetControlPoints();
    QPolygon device(3);
    for (int i = 0; i < 3; ++i) {
        const KZPoint p = points.GetScaledPoint(i);
        device[i] = QPoint(SaturateToInt(p.x), SaturateToInt(p.y));
    }
    dc.Polygon(device);
}

void KZFigTriangle::DrawFill(KZDC &dc)
{
    // Without the null pen, Polygon would outline the triangle as well as fill it.
    const KZGdiPen previous = dc.SelectObject(StockPen(NULL_PEN));
    DrawTriangle(dc);
    dc.SelectObject(previous);
}

void KZFigTriangle::DrawFigure(KZDC &dc, int)
{
    DrawTriangle(dc);
}

int KZFigTriangle::GetVariableCount(const KZParameter &) const
{
    return kVariables;
}

QString KZFigTriangle::GetVariableName(int index, const KZParameter &) const
{
    if (index < 0 || index >= kVariables)
        return QString();
    return QString::fromLatin1(kVariableNames[index]);
}

QString KZFigTriangle::GetVariableValue(const QString &name, const KZParameter &parameter) const
{
    const KZMeasurementUnit unit;
    // These are the results of the last solve, not fresh values from the control points.
    const KZTriangleMeasures &m = GetSolver().computed;
    const auto length = [&unit](double value) { return unit.LengthText(value, false, -1); };
    const auto angle = [](double value) {
        return QString::asprintf("%.2f", value) + QChar(0xB0);
    };
    if (name == QLatin1String("$sa"))
        return length(m.a);
    if (name == QLatin1String("$sb"))
        return length(m.b);
    if (name == QLatin1String("$sc"))
        return length(m.c);
    if (name == QLatin1String("$a"))
        return angle(m.A);
    if (name == QLatin1String("$b"))
        return angle(m.B);
    if (name == QLatin1String("$c"))
        return angle(m.C);
    // Formatting divides by the unit once; the extra factor makes square units.
    if (name == QLatin1String("$area"))
        return length(m.area * unit.GetScale());
    if (name == QLatin1String("$perimeter"))
        return length(m.perimeter);
    if (name == QLatin1String("$aalt"))
        return length(m.ha);
    if (name == QLatin1String("$balt"))
        return length(m.hb);
    if (name == QLatin1String("$calt"))
        return length(m.hc);
    return KZFigure::GetVariableValue(name, parameter);
}

void KZFigTriangle::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
    // Vertices are put back just when the source is a snapshot and the destination is this
    // figure's own record. A copy into some other record must not move the figure.
    const auto *snapshot = dynamic_cast<const KZTriangleSnapshot *>(&source);
    if (!snapshot || &destination != &GetEditData())
        return;
    for (int i = 0; i < 3; ++i)
        GetControlPoints().GetPointRef(i) = snapshot->points[size_t(i)];
    // Set before Recalculate, which acts on the flag. When it is false, the restored measurements
    // are kept and not derived again from the vertices.
    m_triangleData->solveFromVertices = snapshot->solveFromVertices;
    Recalculate();
}

std::unique_ptr<KZEditData> KZFigTriangle::CreateEditData() const
{
    auto snapshot = std::make_unique<KZTriangleSnapshot>();
    snapshot->CopyFrom(*m_triangleData);
    // The flag is part of the state: a snapshot taken while a solve is pending leaves it pending
    // after the restore.
    snapshot->solveFromVertices = m_triangleData->solveFromVertices;
    for (int i = 0; i < 3; ++i)
        snapshot->points[size_t(i)] = GetControlPoints().GetPoint(i);
    return snapshot;
}

void KZFigTriangle::AddGeometryTo(GADRelationshipArray &shapes, int partIndex)
{
    if (IsNoAttraction())
        return;
    const KZControlPointArray &points = GetControlPoints();
    for (int i = 0; i < 3; ++i) {
        // A part index of -1 takes the three sides; an index outside 0-2 otherwise adds nothing.
        if (partIndex != -1 && partIndex != i)
            continue;
        // Side i runs from vertex i to the next, and the remainder closes the outline: side 2 goes
        // from vertex 2 back to vertex 0.
        auto line = std::make_unique<GADLine>(points.GetPoint(i), points.GetPoint((i + 1) % 3));
        line->partIndex = i;
        GADRelationship record;
        record.shape = std::move(line);
        record.partIndex = i;
        record.firstFigure = this;
        record.firstId = GetId();
        shapes.Add(record);
    }
}

KZRect KZFigTriangle::GetBoundingRect(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    const double scale = documentUnits ? 1.0 : points.GetScale();
    std::vector<KZPoint> scaled;
    for (int i = 0; i < 3; ++i) {
        const KZPoint p = points.GetPoint(i);
        scaled.push_back(KZPoint(p.x * scale, p.y * scale));
    }
    // The outline reaches past the vertices, so the box is grown by the polygon's margin plus an
    // amount taken from the line thickness.
    return KZFigPolygon::GrownPointBounds(
        scaled, KZFigPolygon::kBoundsMargin +
                    SaturateToInt(m_halfPen.Of(m_triangleData->lineThickness)));
}

bool KZFigTriangle::HitTest(const KZPoint &p, double tolerance)
{
    return GetSolver().IsNear(p, tolerance);
}

void KZFigTriangle::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                    const KZPoint &previous, bool link, bool force)
{
    if (index < 0 || index > 2 || !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    GetControlPoints().GetPointRef(index) = attracted.position;
    // A dragged vertex overrides measurements given earlier. The flag must be set before
    // Recalculate, or the solver would get the new vertices but keep the old sides and angles.
    m_triangleData->solveFromVertices = true;
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

void KZFigTriangle::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    const int step = GetCreationStep();
    if (step > 2)
        return;
    KZFigure::PlaceCreationPoint(attracted);
    KZControlPointArray &points = GetControlPoints();
    points.GetPointRef(step) = attracted.position;
    // The press puts the three vertices on one point, so the figure starts collapsed instead of
    // reaching to leftover positions. Steps 1 and 2 then move one vertex each.
    if (step == 0) {
        points.GetPointRef(1) = attracted.position;
        points.GetPointRef(2) = attracted.position;
    }
}

bool KZFigTriangle::NextCreationStep()
{
    const int step = GetCreationStep() + 1;
    SetCreationStep(step);
    if (step < 3)
        return false;
    // The solver runs after the third point is placed; until then this method returns false and
    // leaves the measurements alone.
    m_triangleData->solveFromVertices = true;
    Recalculate();
    return true;
}

void KZFigTriangle::Recalculate()
{
    KZGRTriangle &solver = GetSolver();
    const KZControlPointArray &points = GetControlPoints();
    // The vertices are copied whether or not a solve follows, because hit testing and the centres
    // work from the solver.
    for (int i = 0; i < 3; ++i)
        solver.vertices[size_t(i)] = points.GetPoint(i);
    if (m_triangleData->solveFromVertices) {
        // Cleared first, so that no angle or other measurement given earlier stays beside the
        // three sides and overdetermines the triangle.
        solver.given = KZTriangleMeasures();
        const auto &v = solver.vertices;
        // A side is named after the vertex it faces: c joins vertices 0 and 1. For (0, 0), (4, 0)
        // and (0, 3) this gives c = 4, b = 3 and a = 5.
        solver.given.c = PointDistance(v[1], v[0]);
        solver.given.b = PointDistance(v[2], v[0]);
        solver.given.a = PointDistance(v[2], v[1]);
        // Cleared so that a later Recalculate does not replace measurements entered since then.
        m_triangleData->solveFromVertices = false;
        solver.SolveTriangle();
    }
    solver.ComputeCentres();
}

KZPoint KZFigTriangle::GetEndPoint(int)
{
    // The index is ignored: the point is so far off that nothing in a drawing comes near it.
    return KZPoint(kGADFarDistance, kGADFarDistance);
}

QString KZFigTriangle::GetStatusText() const
{
    const KZTriangleMeasures &m = GetSolver().computed;
    // The template holds a degree sign, which a UTF-8 format would not read as Latin-1.
    QString text = KZString(kzIDS_TRIANGLE_STATUS);
    const QString field = QStringLiteral("%.2f");
    for (const double value : {m.a, m.b, m.c, m.A, m.B, m.C}) {
        // Replaces the first field still left, so the values fill the template in the order of the
        // list: sides, then angles. A template with fewer fields ends the loop early, and the
        // remaining values are dropped.
        const qsizetype at = text.indexOf(field);
        if (at < 0)
            break;
        text.replace(at, field.size(), QString::asprintf("%.2f", value));
    }
    return text;
}
