/*
 * Keeps a polygon's vertices as control points, with one spare point after the last, and derives
 * everything else from them. Recalculate rebuilds the polygon shape, which supplies measures, hits
 * and edge lines, whereas drawing and bounds read the control points directly and keep their
 * results until the points' stamp or count changes. Creation, insertion and deletion adjust the
 * point count and the array together, then recalculate. Snapshots carry the vertices as well as
 * the attributes, so an edit can be put back whole. The region kind at the end reuses the polygon
 * but switches off its snapping, hits and shape updates.
 */
#include "figures/geometry/KZFigPolygon.h"

#include "core/KZNumeric.h"
#include "figures/geometry/GeometryStrings.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZMeasurementUnit.h"
#include "model/KZModelSettings.h"
#include "model/KZParameter.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigPolygon, KZFigure, 1)
KZ_IMPLEMENT_SERIAL(KZFigRegion, KZFigPolygon, 1)

namespace {

constexpr int kInitialPoints = 5;
constexpr int kDefaultMarkSize = 12;
// Stored mark sizes are in steps of 0.2 mm.
constexpr double kMarkSizeUnit = 20.0;
constexpr int kSideVariables = 9;
constexpr const char *kVariableNames[] = {"$area", "$centroid", "$perimeter", "$anglesum"};
// This has to equal the number of names above, because it bounds the index into them and marks
// where the side variables begin.
constexpr int kFixedVariables = 4;

// The marks and the vertices at the time the snapshot was made.
class KZPolygonSnapshot : public KZEditDataPolygon
{
public:
    struct Vertex
    {
        KZPoint position;
        KZPointLink link;
    };
    std::vector<Vertex> vertices; // the spare included
    // Kept apart from the size of the vertex list, which also counts the spare.
    int vertexCount = 0;
    int creationStep = 0;
};

} // namespace

KZFigPolygon::KZFigPolygon() : KZFigPolygon(std::make_unique<KZEditDataPolygon>()) {}

KZFigPolygon::KZFigPolygon(std::unique_ptr<KZEditData> editData) : KZFigure(std::move(editData))
{
    // The pointer is null when a derived kind passes another type of record, so each use of the
    // side marks tests it first.
    m_polygonData = dynamic_cast<KZEditDataPolygon *>(&GetEditData());
    SetShape(&m_polygon);
    GetControlPoints().SetCount(kInitialPoints);
    SetPointCount(0);
    SetTypeId(kTypeId);
    SetTypeText(QStringLiteral("Polygon"));
    if (m_polygonData) {
        for (KZEditDataSideMark &mark : m_polygonData->sides)
            mark = {0, kDefaultMarkSize, false};
    }
    if (ModelSettings().newFigureDefaults)
        ReadCurrentStyle(GetEditData());
}

void KZFigPolygon::Serialize(KZArchive &ar)
{
    KZFigure::Serialize(ar);
    if (ar.IsLoading()) {
        SetCreationStep(0);
        // Loading restores the spare as well: a polygon of 4 points gets 5 control points. The
        // shape is then rebuilt from them.
        GetControlPoints().SetCount(GetPointCount() + 1);
        Recalculate();
    }
}

// Sets the three counts that must agree: 4 vertices mean a point count of 4, creation step 3 and 5
// control points. The maximum keeps the step at 0 for an empty polygon. The shape is not touched,
// so callers recalculate afterwards.
void KZFigPolygon::ResizeVertices(int count)
{
    SetPointCount(count);
    SetCreationStep(std::max(count - 1, 0));
    GetControlPoints().SetCount(count + 1);
}

QPolygon KZFigPolygon::DevicePoints(const std::vector<KZPoint> &scaledPoints)
{
    QPolygon device(int(scaledPoints.size()));
    for (size_t i = 0; i < scaledPoints.size(); ++i)
        device[int(i)] = QPoint(SaturateToInt(scaledPoints[i].x), SaturateToInt(scaledPoints[i].y));
    return device;
}

// Scaled and device points are rebuilt together, so they describe the same state of the figure.
// The result refers to the kept copy, which a later call may overwrite.
const KZFigPolygon::KeptOutline &KZFigPolygon::Outline()
{
    KZControlPointArray &points = GetControlPoints();
    // The smaller count keeps the loop from reading past the control points when the vertex count
    // is larger.
    const int n = std::min(GetVertexCount(), points.GetCount());
    const uint64_t stamp = points.Stamp();
    if (!Holds(m_outline, stamp, n)) {
        m_outline.scaled.resize(size_t(std::max(n, 0)));
        for (int i = 0; i < n; ++i)
            m_outline.scaled[size_t(i)] = points.GetScaledPoint(i);
        m_outline.device = DevicePoints(m_outline.scaled);
        m_outline.stamp = stamp;
        m_outline.count = n;
    }
    return m_outline;
}

void KZFigPolygon::DrawFigure(KZDC &dc, int)
{
    const KeptOutline &outline = Outline();
    const std::vector<KZPoint> &scaled = outline.scaled;
    const QPolygon &device = outline.device;
    const int n = outline.count;
    if (n == 2) {
        dc.MoveTo(device[0].x(), device[0].y());
        dc.LineTo(device[1].x(), device[1].y());
    } else if (n == 3 && device[2] == device[1]) {
        dc.Polyline(device);
    } else if (n > 2) {
        dc.Polygon(device);
    }
    if (m_polygonData)
        DrawEdgeMarks(dc, scaled, m_polygonData->sides.data(), KZEditDataPolygon::kSides);
}

void KZFigPolygon::DrawEdgeMarks(KZDC &dc, const std::vector<KZPoint> &points,
                                 const KZEditDataSideMark *marks, int markCount)
{
    const int n = int(points.size());
    const int m = std::min(n, markCount);
    bool penSet = false;
    for (int i = 0; i < m; ++i) {
        const KZEditDataSideMark &mark = marks[i];
        if (mark.kind == 0)
            continue;
        // Most polygons carry no marks: the pen is worked out for the first one only.
        if (!penSet) {
            m_marks.SetPen(GetPen());
            m_marks.SetBrush(GetBrush());
            penSet = true;
        }
        KZPoint start = points[size_t(i)];
        // The last side closes the polygon: with 4 points, side 3 runs from point 3 back to point
        // 0.
        KZPoint end = points[size_t(i + 1 < n ? i + 1 : 0)];
        // Swapping the ends leaves the middle where it is and only changes the point the arrow is
        // drawn towards or away from.
        if (mark.reverse)
            std::swap(start, end);
        const KZPoint middle = start + (end - start) * 0.5;
        const double scale = GetControlPoints().GetScale();
        // A stored size of 12 at scale 0.5 becomes 12 * 20 * 0.5 = 120.
        m_marks.DrawArrowMark(dc, middle, start, mark.kind,
                              SaturateToInt(mark.size * kMarkSizeUnit * scale), true);
    }
}

void KZFigPolygon::AppendOutlinePoints(std::vector<QPoint> &points, double from, double, int)
{
    // The whole part of the parameter picks the edge and the fraction the place along it: 2.25 is
    // a quarter of the way along edge 2.
    const double edge = std::floor(from);
    const KZPoint p =
        m_polygon.PointAt(KZParameter(from - edge, 0.0, SaturateToInt(edge)));
    AppendOutlinePoint(points, p);
}

int KZFigPolygon::GetVariableCount(const KZParameter &) const
{
    // A triangle offers 4 + 3 = 7 variables; from nine vertices upwards the number stays at 13.
    return kFixedVariables + std::min(m_polygon.vertexCount, kSideVariables);
}

QString KZFigPolygon::GetVariableName(int index, const KZParameter &) const
{
    if (index >= 0 && index < kFixedVariables)
        return QString::fromLatin1(kVariableNames[index]);
    // Side names count from 1, so index 4 is "$s1" and index 12 is "$s9".
    if (index >= kFixedVariables && index < kFixedVariables + kSideVariables)
        return QStringLiteral("$s%1").arg(index - kFixedVariables + 1);
    return QString();
}

QString KZFigPolygon::GetVariableValue(const QString &name, const KZParameter &parameter) const
{
    const KZMeasurementUnit unit;
    if (name == QLatin1String("$area"))
        return unit.LengthText(m_polygon.area * unit.GetScale(), false, 2);
    if (name == QLatin1String("$centroid"))
        return unit.PositionText(m_polygon.centroid);
    if (name == QLatin1String("$perimeter"))
        return unit.LengthText(m_polygon.perimeter, false, -1);
    if (name == QLatin1String("$anglesum"))
        return QString::number(int(m_polygon.angleSum)) + QChar(0xB0);
    for (int side = 1; side <= kSideVariables; ++side) {
        // The name counts sides from 1 and the shape from 0: "$s3" reads side 2.
        if (name == QStringLiteral("$s%1").arg(side))
            return unit.LengthText(m_polygon.GetSideLength(side - 1), false, -1);
    }
    return KZFigure::GetVariableValue(name, parameter);
}

void KZFigPolygon::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
    const auto *snapshot = dynamic_cast<const KZPolygonSnapshot *>(&source);
    // Vertices are put back only when a snapshot is copied into this figure's own record. Any
    // other copy, such as one between two separate records, moves attributes alone and must not
    // disturb the figure.
    if (!snapshot || &destination != &GetEditData())
        return;
    KZControlPointArray &points = GetControlPoints();
    // The array is resized first so that every index written in the loop exists.
    points.SetCount(int(snapshot->vertices.size()));
    for (size_t i = 0; i < snapshot->vertices.size(); ++i) {
        points.GetPointRef(int(i)) = snapshot->vertices[i].position;
        points.SetLink(int(i), snapshot->vertices[i].link);
    }
    SetPointCount(snapshot->vertexCount);
    SetCreationStep(snapshot->creationStep);
    Recalculate();
}

// Takes the attributes, all control points with their links, and both counters. CopyEditData can
// thus restore the figure even after vertices were added or removed.
std::unique_ptr<KZEditData> KZFigPolygon::CreateEditData() const
{
    auto snapshot = std::make_unique<KZPolygonSnapshot>();
    snapshot->CopyFrom(GetEditData());
    const KZControlPointArray &points = GetControlPoints();
    for (int i = 0; i < points.GetCount(); ++i)
        snapshot->vertices.push_back({points.GetPoint(i), points.At(i).GetLink()});
    snapshot->vertexCount = GetPointCount();
    snapshot->creationStep = GetCreationStep();
    return snapshot;
}

std::unique_ptr<GADBase> KZFigPolygon::CreateGeometry() const
{
    auto shape = std::make_unique<GADBase>();
    // Only the base part of the shape is copied, without vertices; the edges are handed out one by
    // one through AddGeometryTo.
    shape->CopyBase(m_polygon);
    return shape;
}

void KZFigPolygon::AddGeometryTo(GADRelationshipArray &shapes, int partIndex)
{
    // A polygon above the limit contributes no edges at all, rather than the first few.
    if (m_polygon.vertexCount > kMaxIntersectingEdges || IsNoAttraction())
        return;
    AddEdgeLines(shapes, partIndex);
}

void KZFigPolygon::AddEdgeLines(GADRelationshipArray &shapes, int partIndex)
{
    for (int i = 0; i < m_polygon.vertexCount; ++i) {
        // A part index of -1 takes every edge; 2 takes edge 2 alone.
        if (partIndex != -1 && partIndex != i)
            continue;
        auto line = std::make_unique<GADLine>(m_polygon.EdgeLine(i));
        // The edge number has to be set before the line is moved into the record, since the local
        // pointer is empty afterwards.
        line->partIndex = i;
        GADRelationship record;
        record.shape = std::move(line);
        record.partIndex = i;
        record.firstFigure = this;
        record.firstId = GetId();
        shapes.Add(record);
    }
}

QRect KZFigPolygon::PointBox(const std::vector<KZPoint> &points)
{
    QRect united;
    // Each point counts as a box of one by one, because Qt ignores a null rectangle when uniting.
    // Points (2, 3) and (5, 7) give left 2, top 3, right 5 and bottom 7.
    for (const QPoint &p : DevicePoints(points))
        united |= QRect(p, QSize(1, 1));
    return united;
}

KZRect KZFigPolygon::GrownPointBounds(const std::vector<KZPoint> &points, int grow)
{
    return Grown(PointBox(points), grow);
}

KZRect KZFigPolygon::Grown(const QRect &united, int grow)
{
    const QRect grown = united.adjusted(-grow, -grow, grow, grow);
    // Qt's right and bottom are the last positions inside the rectangle, so 1 is added to get an
    // edge just beyond. A box from 2 to 5 across, grown by 10, is returned as -8 to 16.
    return {grown.left(), grown.top(), grown.right() + 1, grown.bottom() + 1};
}

int KZFigPolygon::BoundsMargin() const
{
    return kBoundsMargin + SaturateToInt(m_halfPen.Of(GetEditData().lineThickness));
}

KZRect KZFigPolygon::BoundsOf(const std::vector<KZPoint> &points)
{
    return GrownPointBounds(points, BoundsMargin());
}

KZRect KZFigPolygon::GetBoundingRect(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    const double scale = documentUnits ? 1.0 : points.GetScale();
    const int n = std::min(GetVertexCount(), points.GetCount());
    const uint64_t stamp = points.Stamp();
    // Document and scaled boxes are kept separately, so asking for one does not discard the other.
    KeptBox &kept = m_boxes[documentUnits ? 1 : 0];
    if (!Holds(kept, stamp, n)) {
        std::vector<KZPoint> scaled;
        scaled.reserve(size_t(std::max(n, 0)));
        for (int i = 0; i < n; ++i) {
            const KZPoint p = points.GetPoint(i);
            scaled.push_back(KZPoint(p.x * scale, p.y * scale));
        }
        kept.united = PointBox(scaled);
        kept.stamp = stamp;
        kept.count = n;
    }
    // The margin is added to the kept box on every call, so a new line thickness takes effect
    // without going through the points again.
    return Grown(kept.united, BoundsMargin());
}

bool KZFigPolygon::HitTest(const KZPoint &p, double tolerance)
{
    return m_polygon.vertexCount > 0 && m_polygon.IsNear(p, tolerance);
}

void KZFigPolygon::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                   const KZPoint &previous, bool link, bool force)
{
    // The limit is the vertex count, not the size of the array, so the spare point cannot be
    // moved.
    if (index < 0 || index >= GetVertexCount() ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    GetControlPoints().GetPointRef(index) = attracted.position;
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

void KZFigPolygon::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    const int step = GetCreationStep();
    KZControlPointArray &points = GetControlPoints();
    if (step >= points.GetCount())
        return;
    KZFigure::PlaceCreationPoint(attracted);
    points.GetPointRef(step) = attracted.position;
    // The clicked point becomes the last vertex. The shape and its measures are brought up to date
    // in NextCreationStep.
    SetPointCount(step + 1);
}

bool KZFigPolygon::NextCreationStep()
{
    const int step = GetCreationStep() + 1;
    // The next vertex would not fit the byte counts: the click adds none.
    if (step >= kMaxVertices) {
        Recalculate();
        return false;
    }
    SetCreationStep(step);
    KZControlPointArray &points = GetControlPoints();
    // After the first click the step is 1, the array holds 2 points and point 1 starts as a copy
    // of point 0, ready to follow the next placement. Both ways out return false, so no number of
    // clicks completes the polygon by itself.
    points.SetCount(step + 1);
    points.GetPointRef(step) = points.GetPoint(step - 1);
    SetPointCount(step + 1);
    Recalculate();
    return false;
}

void KZFigPolygon::Recalculate()
{
    // The old vertices must go first, or each call would add another set. The measures come last
    // because they depend on the full list, and GetVariableValue reads them from the shape.
    m_polygon.RemoveAllVertices();
    const KZControlPointArray &points = GetControlPoints();
    const int n = std::min(GetVertexCount(), points.GetCount());
    for (int i = 0; i < n; ++i)
        m_polygon.AddVertex(points.GetPoint(i));
    m_polygon.ComputeMeasures();
}

KZPoint KZFigPolygon::GetEndPoint(int)
{
    return KZPoint(kGADFarDistance, kGADFarDistance);
}

int KZFigPolygon::CountParts() const
{
    return GetVertexCount();
}

QString KZFigPolygon::GetStatusText() const
{
    return KZString(kzIDS_POLYGON_STATUS);
}

int KZFigPolygon::VertexForDeletion(const KZPoint &p) const
{
    const int n = GetVertexCount();
    // Keeps at least three vertices: with fewer than four, none is offered for deletion.
    if (n < 4)
        return -1;
    const double tolerance = ModelSettings().selectTolerance;
    for (int i = 0; i < n; ++i) {
        // The first vertex within the tolerance is taken, even if a later one is nearer.
        if (PointDistance(GetControlPoints().GetPoint(i), p) <= tolerance)
            return i;
    }
    return -1;
}

void KZFigPolygon::DeleteVertex(int index)
{
    const int n = GetVertexCount();
    if (index < 0 || index >= n)
        return;
    KZControlPointArray &points = GetControlPoints();
    // The last pass reads the spare at index n, so the array must hold n + 1 points. Deleting
    // index 1 from A, B, C, D with spare S gives A, C, D, S, S, which the resize cuts to three
    // vertices and the spare.
    for (int i = index; i < n; ++i)
        points.GetPointRef(i) = points.GetPoint(i + 1);
    ResizeVertices(n - 1);
    Recalculate();
}

int KZFigPolygon::NearestEdge(const KZPoint &p) const
{
    if (m_polygon.vertexCount == 0)
        return -1;
    // Called for its side effect: it leaves the number of the nearest edge in the shape, and the
    // distance it returns is not needed.
    m_polygon.DistanceExtended(p);
    return m_polygon.nearestEdge;
}

bool KZFigPolygon::AddVertex(int edge, const KZPoint &p)
{
    const int n = GetVertexCount();
    // Edge numbers run from 0 to n - 1, and a polygon already at the vertex limit is left
    // unchanged.
    if (n >= kMaxVertices || edge < 0 || edge >= n)
        return false;
    KZControlPointArray &points = GetControlPoints();
    points.SetCount(n + 2);
    // Points move from the top down so that none is overwritten before it has been copied.
    // Inserting P on edge 1 of A, B, C, D with spare S gives A, B, P, C, D, S.
    for (int v = n + 1; v > edge + 1; --v) {
        points.GetPointRef(v) = points.GetPoint(v - 1);
        if (m_polygonData && v < KZEditDataPolygon::kSides)
            m_polygonData->sides[size_t(v)] = m_polygonData->sides[size_t(v - 1)];
    }
    points.GetPointRef(edge + 1) = p;
    ResizeVertices(n + 1);
    Recalculate();
    return true;
}

KZFigRegion::KZFigRegion()
{
    // The polygon constructor has already run, so these calls replace its five points, its shape
    // and its type id.
    GetControlPoints().SetCount(kBoundaryPoints);
    SetShape(&m_plain);
    SetTypeId(kTypeId);
}

void KZFigRegion::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyCommon(source);
}

std::unique_ptr<KZEditData> KZFigRegion::CreateEditData() const
{
    // A plain record with the common attributes only: unlike the polygon's snapshot it holds no
    // vertices, so copying it back leaves the points alone.
    auto snapshot = std::make_unique<KZEditData>();
    snapshot->CopyCommon(GetEditData());
    return snapshot;
}

// This and the next three overrides add nothing to the lists they are given, so a region offers no
// snap points or relationships through them.
void KZFigRegion::AddSnapPoints(GADAttractedPointArray &, int) {}

void KZFigRegion::AddRelationshipsWith(KZFigure *, GADRelationshipArray &, int) {}

void KZFigRegion::AddPointsFromExternalPoint(const KZPoint &, GADAttractedPointArray &,
                                             KZFigure *, int)
{
}

void KZFigRegion::AddPairPointsWith(KZFigure *, GADAttractedPointArray &, int) {}

std::unique_ptr<GADBase> KZFigRegion::CreateGeometry() const
{
    return std::make_unique<GADBase>();
}

void KZFigRegion::AddGeometryTo(GADRelationshipArray &shapes, int partIndex)
{
    // Calls KZFigure directly and passes over the polygon's version, which would add the edge
    // lines.
    KZFigure::AddGeometryTo(shapes, partIndex);
}

bool KZFigRegion::HitTest(const KZPoint &, double)
{
    return false;
}

// Inherited methods such as Serialize still call this; being empty, it leaves the polygon shape
// without vertices or measures from the region's points.
void KZFigRegion::Recalculate() {}
