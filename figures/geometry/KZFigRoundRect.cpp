/*
 * Handles a box with rounded corners, held as four corner points, a radius handle on the side from
 * corner 0 to corner 1, and a radius in the record. Recalculate turns corners and radius into
 * m_roundRect, whose four edges and four corner curves supply the outline, the relationships and
 * the created geometry. Handle and radius describe the same length: after a drag LimitRadius
 * brings them into line, and PlaceRadiusHandle sets the handle from the record. Fill and outline
 * share one kept list of device points.
 */
#include "figures/geometry/KZFigRoundRect.h"

#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/GeometryStrings.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZMeasurementUnit.h"
#include "model/GADRectangle.h"
#include "model/GADRelationship.h"
#include "model/GADRelationshipArray.h"
#include "model/KZParameter.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"

#include <array>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigRoundRect, KZFigRectBase, 1)

namespace {

// Listed in the index order of GetVariableName; GetVariableValue compares the same spellings.
constexpr std::array<const char *, 5> kVariableNames = {"$height", "$width", "$perimeter",
                                                        "$area", "$radius"};
constexpr double kTwoPi = 6.283185308;
// 4 - pi: what the four rounded corners take from the box's area, over r squared.
constexpr double kCornerAreaFactor = 0.858407346;
// The step after the drag. PlaceCreationPoint moves no points for it.
constexpr int kCompleteStep = 4;
// Parts 1 to 4 are the straight edges and parts 5 to 8 the corner curves.
constexpr int kEdges = 4;

} // namespace

KZFigRoundRect::KZFigRoundRect()
{
    // Replaces the plain rectangle that the base constructor has set, so the inherited hit test
    // measures the rounded outline.
    SetShape(&m_roundRect);
    GetControlPoints().SetCount(kPoints);
    SetPointCount(kPoints);
    SetSecondaryPointCount(1);
    SetTypeId(kTypeId);
    SetTypeText(QStringLiteral("RoundRectangle"));
    auto data = std::make_unique<KZEditDataRoundRect>();
    ReadCurrentStyle(*data);
    // Taken as stored. There is no box yet to measure it against; LimitRadius cuts it to the side
    // when a point is dragged.
    data->cornerRadius =
        KZPreferenceStore::Main().GetInt(QStringLiteral("RoundRect"), QStringLiteral("Radius"));
    // Keep the typed pointer before the move, which leaves data empty. The figure owns the record
    // from then on.
    m_roundRectData = data.get();
    SetEditData(std::move(data));
}

// The returned list is the member itself, so a reference to it sees new contents after a later
// call that rebuilds it.
const std::vector<QPoint> &KZFigRoundRect::OutlinePoints()
{
    const KZControlPointArray &points = GetControlPoints();
    // The key must name everything the outline depends on. An input left out would let an old
    // outline be drawn after that input has changed.
    const OutlineKey key{{points.GetPoint(0), points.GetPoint(1), points.GetPoint(2),
                          points.GetPoint(3)},
                         m_roundRectData->cornerRadius,
                         GetControlPoints().GetScale()};
    if (m_outlineKey && *m_outlineKey == key)
        return m_outline;
    // Brings the shape to the corners and radius in the key before its curves are read.
    Recalculate();
    const double scale = key.scale;
    m_outline.clear();
    // Corners 0 and 2 run from their side-4 and side-2 ends, so the path goes once round.
    for (size_t k = 0; k < m_roundRect.corners.size(); ++k) {
        // Corners 0 and 2 run from 1 to 0 along their curve, corners 1 and 3 from 0 to 1. With one
        // direction for all, the path would jump back and forth across the corners.
        const bool backwards = k % 2 == 0;
        // The curves append to one list, so the limit is the present size plus one curve's
        // allowance. The straight sides need no points of their own: they are the lines from the
        // end of one curve to the start of the next.
        m_roundRect.corners[k].ToDevicePoints(scale, backwards ? 1.0 : 0.0, backwards ? 0.0 : 1.0,
                                              m_outline,
                                              int(m_outline.size()) +
                                                  GADBezierCurve::kMaxDevicePoints);
    }
    // Closes the path for the polyline. An empty list has no front to repeat.
    if (!m_outline.empty())
        m_outline.push_back(m_outline.front());
    m_outlineKey = key;
    return m_outline;
}

void KZFigRoundRect::DrawFill(KZDC &dc)
{
    if (!HasPoints())
        return;
    const std::vector<QPoint> &points = OutlinePoints();
    // The fill must not draw an edge of its own, so the pen is taken out for the polygon and put
    // back afterwards.
    const KZGdiPen previous = dc.SelectObject(StockPen(NULL_PEN));
    dc.Polygon(points.data(), int(points.size()));
    dc.SelectObject(previous);
}

void KZFigRoundRect::DrawFigure(KZDC &dc, int)
{
    if (!HasPoints())
        return;
    const std::vector<QPoint> &points = OutlinePoints();
    dc.Polyline(points.data(), int(points.size()));
}

int KZFigRoundRect::GetVariableCount(const KZParameter &) const
{
    return int(kVariableNames.size());
}

QString KZFigRoundRect::GetVariableName(int index, const KZParameter &) const
{
    if (index < 0 || index >= int(kVariableNames.size()))
        return QString();
    return QString::fromLatin1(kVariableNames[size_t(index)]);
}

QString KZFigRoundRect::GetVariableValue(const QString &name, const KZParameter &parameter) const
{
    if (!HasPoints())
        return KZFigure::GetVariableValue(name, parameter);
    const KZControlPointArray &points = GetControlPoints();
    const KZMeasurementUnit unit;
    const KZPoint c0 = points.GetPoint(0);
    const double w = PointDistance(points.GetPoint(1), c0);
    const double h = PointDistance(points.GetPoint(3), c0);
    const double r = m_roundRectData->cornerRadius;
    if (name == QLatin1String("$height"))
        return unit.LengthText(h, false, -1);
    if (name == QLatin1String("$width"))
        return unit.LengthText(w, false, -1);
    if (name == QLatin1String("$radius"))
        return unit.LengthText(r, false, -1);
    // Each side loses the radius at both ends, and the four quarter circles make one full circle.
    // For w = 100, h = 60 and r = 10 that is 160 + 80 + 62.83 = 302.83.
    if (name == QLatin1String("$perimeter"))
        return unit.LengthText(2.0 * (w - 2.0 * r) + 2.0 * (h - 2.0 * r) + kTwoPi * r, false, -1);
    // Formatting divides by the unit once; the extra factor makes square units.
    if (name == QLatin1String("$area"))
        return unit.LengthText((w * h - r * r * kCornerAreaFactor) * unit.GetScale(), false, -1);
    return KZFigure::GetVariableValue(name, parameter);
}

// A straight part adds only its point at to, since a line needs nothing in between. A curved part
// adds points from one end to the other under a limit. Part numbers outside 1 to 8 add nothing.
void KZFigRoundRect::AppendOutlinePoints(std::vector<QPoint> &points, double from, double to,
                                         int part)
{
    if (part >= 1 && part <= kEdges)
        AppendOutlinePoint(points, m_roundRect.edges[size_t(part - 1)].PointAt(to));
    else if (part > kEdges && part <= 2 * kEdges)
        m_roundRect.corners[size_t(part - 1 - kEdges)].AppendOutlinePoints(points, from, to,
                                                                           kMaxOutlinePoints);
}

std::unique_ptr<GADBase> KZFigRoundRect::CreateGeometry() const
{
    // A copy for the caller, showing the shape as of the last Recalculate.
    return m_roundRect.Clone();
}

// The part argument is not used: all eight parts are added on each call.
void KZFigRoundRect::AddGeometryTo(GADRelationshipArray &shapes, int)
{
    if (IsNoAttraction() || !HasPoints())
        return;
    Recalculate();
    for (int part = 1; part <= 2 * kEdges; ++part) {
        GADRelationship record;
        // Part 1 is edges[0], part 5 is corners[0] and part 8 is corners[3]. AppendOutlinePoints
        // uses the same numbering, so the two must change together.
        if (part <= kEdges)
            record.shape = m_roundRect.edges[size_t(part - 1)].Clone();
        else
            record.shape = m_roundRect.corners[size_t(part - 1 - kEdges)].Clone();
        record.firstFigure = this;
        record.firstId = GetId();
        record.partIndex = part;
        shapes.Add(record);
    }
}

// Sets handle and record to one radius of at most half the side from corner 0 to corner 1. It
// reads the corners, so they must be in place before the call.
void KZFigRoundRect::LimitRadius()
{
    KZControlPointArray &points = GetControlPoints();
    const KZPoint c0 = points.GetPoint(0);
    const KZVector u = points.GetPoint(1) - c0;
    const double length = u.Length();
    double r = m_roundRectData->cornerRadius;
    // With a side of 1000, a radius of 800 is cut to 500.
    if (r >= length / 2.0)
        r = length / 2.0;
    // The vector along the side is scaled to the radius. If corners 0 and 1 coincide there is no
    // direction, and the handle goes onto corner 0 without a division by zero.
    points.GetPointRef(kRadiusHandle) = length == 0.0 ? c0 : c0 + u * (r / length);
    // The record holds whole units and the handle need not: a side of 1001 puts the handle at
    // 500.5 and stores 500.
    m_roundRectData->cornerRadius =
        SaturateToInt(std::trunc(PointDistance(points.GetPoint(kRadiusHandle), c0)));
}

void KZFigRoundRect::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                     const KZPoint &previous, bool link, bool force)
{
    KZControlPointArray &points = GetControlPoints();
    // Checks the whole request before any point is written, so a refused move changes nothing.
    if (index < 0 || index >= kPoints || !HasPoints() ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    if (index == kRadiusHandle) {
        // Side 1's own line: the shape's straight part vanishes once the corners meet.
        const KZPoint c0 = points.GetPoint(0);
        const KZPoint c1 = points.GetPoint(1);
        KZParameter parameter;
        // The mouse need not be on the side; the nearest point on the line through it counts. Two
        // equal corners give no line, so corner 0 itself is taken and the radius becomes 0.
        const KZPoint foot =
            c0 == c1 ? c0 : GADLine(c0, c1).NearestPoint(attracted.position, parameter, true);
        points.GetPointRef(kRadiusHandle) = foot;
        m_roundRectData->cornerRadius =
            SaturateToInt(std::trunc(PointDistance(foot, c0)));
    } else {
        // The box is rebuilt from the stored corners, and all four are written back because moving
        // one also shifts its neighbours. The handle is not part of this box.
        GADRectangle box(points.At(0).GetStoredPoint(), points.At(1).GetStoredPoint(),
                         points.At(2).GetStoredPoint(), points.At(3).GetStoredPoint());
        box.MoveCorner(index, attracted.position);
        for (int i = 0; i < kCorners; ++i)
            points.GetPointRef(i) = box.corners[size_t(i)];
    }
    // Order matters here: the handle is set again on the side that may just have moved, and the
    // radius is cut to it before Recalculate reads the record.
    LimitRadius();
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

void KZFigRoundRect::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    if (!HasPoints())
        return;
    KZFigure::PlaceCreationPoint(attracted);
    KZControlPointArray &points = GetControlPoints();
    if (GetCreationStep() == 0) {
        // Only the corners collapse onto the press; the handle is placed once the drag spans a
        // box.
        for (int i = 0; i < kCorners; ++i)
            points.GetPointRef(i) = attracted.position;
    } else if (GetCreationStep() == kDragStep) {
        SpanBox(attracted.position);
        // SpanBox leaves corners 0 and 1 at one height, so an offset in x alone keeps the handle
        // on their line.
        points.GetPointRef(kRadiusHandle) =
            points.GetPoint(0) + KZVector(m_roundRectData->cornerRadius, 0.0);
    }
    Recalculate();
}

// The shape is brought up to date before the step changes. The steps run 0, 2, 4, and the call
// that leaves the drag step reports completion.
bool KZFigRoundRect::NextCreationStep()
{
    Recalculate();
    if (GetCreationStep() == 0) {
        SetCreationStep(kDragStep);
        return false;
    }
    if (GetCreationStep() == kDragStep)
        SetCreationStep(kCompleteStep);
    return true;
}

void KZFigRoundRect::Recalculate()
{
    if (!HasPoints())
        return;
    const KZControlPointArray &points = GetControlPoints();
    // The third and fourth arguments are points 3 and 2, not the cyclic order used elsewhere. Keep
    // this order when changing the call.
    m_roundRect.SetFromCorners(points.GetPoint(0), points.GetPoint(1), points.GetPoint(3),
                               points.GetPoint(2), m_roundRectData->cornerRadius);
}

int KZFigRoundRect::CountParts() const
{
    return 6;
}

QString KZFigRoundRect::GetStatusText() const
{
    if (!HasPoints())
        return QString();
    const KZControlPointArray &points = GetControlPoints();
    const KZPoint c0 = points.GetPoint(0);
    // The format text must take three floating-point values: width, height and radius. A radius of
    // 1250 hundredths is shown as 12.5 millimetres.
    return QString::asprintf(KZString(kzIDS_ROUNDRECT_STATUS).toLatin1().constData(),
                             std::fabs(points.GetPoint(1).x - c0.x) / 100.0,
                             std::fabs(points.GetPoint(3).y - c0.y) / 100.0,
                             m_roundRectData->cornerRadius / 100.0);
}

void KZFigRoundRect::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

// A separate record for the caller: the common part is copied first, then the radius, and the
// figure's own record stays unchanged.
std::unique_ptr<KZEditData> KZFigRoundRect::CreateEditData() const
{
    auto snapshot = std::make_unique<KZEditDataRoundRect>();
    snapshot->CopyCommon(*m_roundRectData);
    snapshot->cornerRadius = m_roundRectData->cornerRadius;
    return snapshot;
}

// The counterpart of LimitRadius: here the record's radius rules and the handle follows, without a
// cut to the side. It suits a radius that was written straight into the record.
void KZFigRoundRect::PlaceRadiusHandle()
{
    if (!HasPoints())
        return;
    KZControlPointArray &points = GetControlPoints();
    const KZPoint c0 = points.GetPoint(0);
    const KZVector u = points.GetPoint(1) - c0;
    const double length = u.Length();
    // With corner 0 at (0,0), corner 1 at (1000,0) and a radius of 200, the vector is scaled by
    // 0.2 and the handle lands at (200,0). A side without length puts it on corner 0.
    points.GetPointRef(kRadiusHandle) =
        length == 0.0 ? c0 : c0 + u * (m_roundRectData->cornerRadius / length);
    Recalculate();
}
