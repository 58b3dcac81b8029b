/*
 * Holds what the arc figures share: one calculated arc, its record of marks and closing, and the
 * drawing, measuring and attraction based on them. A derived Recalculate fills the centre, radii,
 * axis and points and calls FinishArc, or ClearArc when there is no arc, and m_hasArc tells the
 * other methods which it was. Drawing and bounds go through BuildPath, which recalculates and then
 * reuses the kept Bezier path while its inputs are unchanged. Const readers such as
 * GetVariableValue and CreateGeometry take the arc as last calculated.
 */
#include "figures/geometry/KZFigArcBase.h"

#include "core/KZArrowMark1.h"
#include "core/KZNumeric.h"
#include "figures/geometry/KZMeasurementUnit.h"
#include "model/GADBezierCurve.h"
#include "model/KZModelSettings.h"
#include "model/KZParameter.h"
#include "platform/KZDC.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigArcBase, KZFigure, 1)

namespace {

constexpr std::array<const char *, 8> kVariableNames = {"$centre", "$start",  "$stop",    "$radius",
                                                        "$length", "$sector", "$segment", "$angle"};
constexpr std::array<const char *, 3> kKindWords = {"Arc", "Sector", "Segment"};
// Two of these are the kTypeId values of KZFigArc3P and KZFigArc4P; an arc type missing here would
// not pass its marks on in CopyStyleFrom.
constexpr int kArcTypes[] = {32803, 32805, 32806, 32940};

constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185307;
constexpr double kDegreesPerRadian = 57.29577951;
constexpr char16_t kDegreeSign = 0xB0;
constexpr double kSame = 1e-8;
// Stored mark sizes count in steps of this many hundredths of a millimetre.
constexpr double kMarkSizeStep = 20.0;
// How far past the start an outline's middle point is taken, to say which way it runs.
constexpr double kOutlineMidStep = 0.01;
constexpr double kOutlineStep = 0.002;
// The end point crossing back over the start turns the arc only this close to it.
constexpr double kTurnBackAngle = 0.5;
// Added to 1, -1 or itself it never gives 0, so it cannot pass for a crossing in TrackEndPoint.
constexpr double kFarSide = 100.0;
// The middle of an arc given by its start and sweep lies this far from the start.
constexpr double kMiddleStep = 0.05;
// Construction pens and handles.
constexpr int kGuidePenStyle = PS_GEOMETRIC | PS_INSIDEFRAME;
constexpr int kHandlePenWidth = 10;

QPoint Truncated(const KZPoint &p)
{
    return {SaturateToInt(p.x), SaturateToInt(p.y)};
}

KZPoint Scaled(const KZPoint &p, double scale)
{
    return {p.x * scale, p.y * scale};
}

// Which side of the start the end lies on, by the angle between them.
double SideOf(double d)
{
    // An angle of 0.3 gives 1 and -0.3 gives -1; 0 and angles of 0.5 or more either way give
    // kFarSide.
    if (d > 0.0 && d < kTurnBackAngle)
        return 1.0;
    if (d < 0.0 && d > -kTurnBackAngle)
        return -1.0;
    return kFarSide;
}

} // namespace

bool KZFigArcBase::IsArcType(int typeId)
{
    return std::find(std::begin(kArcTypes), std::end(kArcTypes), typeId) != std::end(kArcTypes);
}

KZFigArcBase::KZFigArcBase() : KZFigure(std::make_unique<KZEditDataArc>())
{
    m_arcData = static_cast<KZEditDataArc *>(&GetEditData());
    SetShape(&m_arc);
    SetTypeText(QStringLiteral("Arc"));
}

void KZFigArcBase::SetUp(int pointCount, int typeId, double bezierStep)
{
    GetControlPoints().SetCount(pointCount);
    SetPointCount(pointCount);
    SetTypeId(typeId);
    m_bezierStep = bezierStep;
    m_arcData->LoadDefaults();
}

void KZFigArcBase::SetCircle(const KZPoint &centre, double radius)
{
    m_arc.centre = centre;
    m_arc.axisRadius = radius;
    m_arc.crossRadius = radius;
    m_arc.axis = KZVector(1.0, 0.0);
}

// Comes after the centre, radii, axis and three points are set, because the path key is read from
// them.
void KZFigArcBase::FinishArc()
{
    m_hasArc = true;
    SetShape(&m_arc);
    // The angles depend on nothing the path does not: an arc its path was built from has them.
    if (HoldsPathOfArc())
        TakeKeptAngles();
    else
        m_arc.ComputeAngles();
    // The closing is no part of the path key, so it is taken anew here and a change of it keeps
    // the path.
    m_arc.closing = m_arcData->closeType;
}

// Shrinks the arc to one point so that readers find no stale geometry, and detaches the shape
// until FinishArc attaches it again.
void KZFigArcBase::ClearArc(const KZPoint &at)
{
    m_arc.centre = at;
    m_arc.axisRadius = 0.0;
    m_arc.crossRadius = 0.0;
    m_arc.startPoint = at;
    m_arc.stopPoint = at;
    m_arc.midPoint = at;
    m_hasArc = false;
    // The plain shape is near nothing and offers nothing.
    SetShape(nullptr);
}

KZFigArcBase::PathKey KZFigArcBase::KeyOfPath() const
{
    const GADArc &a = m_arc;
    // Comparing bits makes the match exact: the smallest change rebuilds the path, 0.0 and -0.0
    // count as different, and a NaN matches its own bits.
    const auto bits = [](double d) { return std::bit_cast<uint64_t>(d); };
    return {bits(a.centre.x),    bits(a.centre.y),    bits(a.axisRadius),   bits(a.crossRadius),
            bits(a.axis.dx),     bits(a.axis.dy),     bits(a.startPoint.x), bits(a.startPoint.y),
            bits(a.stopPoint.x), bits(a.stopPoint.y), bits(a.midPoint.x),   bits(a.midPoint.y),
            bits(m_bezierStep)};
}

bool KZFigArcBase::HoldsPathOfArc() const
{
    return m_path.built && m_path.key == KeyOfPath();
}

void KZFigArcBase::TakeKeptAngles()
{
    m_arc.startAngle = m_path.startAngle;
    m_arc.midAngle = m_path.midAngle;
    m_arc.stopAngle = m_path.stopAngle;
    m_arc.runsBetween = m_path.runsBetween;
}

// Returns the path kept in the figure, so the reference shows new content after the next rebuild.
// Recalculate reads the control points first, and only then is the key compared.
GADBezierCurve &KZFigArcBase::BuildPath()
{
    Recalculate();
    KeptPath &kept = m_path;
    if (HoldsPathOfArc()) {
        // After ClearArc no FinishArc has restored the angles, so they are taken here as well.
        TakeKeptAngles();
        // ToBezier sets this flag and is skipped here, so it comes from the kept copy.
        m_arc.bezierReversed = kept.reversed;
        // A fresh path has walked no distance.
        kept.path.travelDirection = KZVector();
        return kept.path;
    }
    kept.path = GADBezierCurve();
    m_arc.ToBezier(kept.path, m_bezierStep);
    kept.startAngle = m_arc.startAngle;
    kept.midAngle = m_arc.midAngle;
    kept.stopAngle = m_arc.stopAngle;
    kept.runsBetween = m_arc.runsBetween;
    kept.reversed = m_arc.bezierReversed;
    kept.key = KeyOfPath();
    kept.built = true;
    return kept.path;
}

void KZFigArcBase::FlattenedFor(double scale)
{
    KeptPath &kept = m_path;
    const uint64_t scaleBits = std::bit_cast<uint64_t>(scale);
    const bool legacy = ModelSettings().legacyWindows;
    // Device points cached in the path hold for one scale and one window mode; a change of either
    // makes the next drawing compute them again.
    if (kept.path.deviceCached &&
        (kept.flattenedScale != scaleBits || kept.flattenedLegacy != legacy))
        kept.path.deviceCached = false;
    kept.flattenedScale = scaleBits;
    kept.flattenedLegacy = legacy;
}

void KZFigArcBase::DrawFill(KZDC &dc)
{
    const GADBezierCurve &path = BuildPath();
    const int closing = m_arcData->closeType;
    if (!m_hasArc || (closing != GADArc::Sector && closing != GADArc::Segment) || !path.valid)
        return;
    const double scale = GetControlPoints().GetScale();
    std::vector<QPoint> outline;
    path.ToDevicePoints(scale, 0.0, 1.0, outline, INT_MAX);
    // A sector's outline goes on to the centre; a segment needs no extra point, because Polygon
    // joins last to first and so closes along the chord.
    if (closing == GADArc::Sector)
        outline.push_back(Truncated(Scaled(m_arc.centre, scale)));
    const KZGdiPen previous = dc.SelectObject(StockPen(NULL_PEN));
    dc.Polygon(outline.data(), int(outline.size()));
    dc.SelectObject(previous);
}

void KZFigArcBase::DrawFigure(KZDC &dc, int)
{
    GADBezierCurve &path = BuildPath();
    if (!m_hasArc)
        return;
    const double scale = GetControlPoints().GetScale();
    FlattenedFor(scale);
    const KZEditDataArc &data = *m_arcData;
    // A centre at the origin means that no geometry was computed yet.
    const bool placed = m_arc.centre.x != 0.0 || m_arc.centre.y != 0.0;
    if (!m_arc.IsDegenerate() && placed && path.valid)
        path.DrawPolyline(dc, scale);

    const QPoint first = Truncated(Scaled(path.GetAnchor(0), scale));
    const QPoint last = Truncated(Scaled(path.GetAnchor(path.anchorCount - 1), scale));
    const QPoint centre = Truncated(Scaled(m_arc.centre, scale));
    if (data.closeType == GADArc::Sector) {
        dc.MoveTo(last.x(), last.y());
        if (centre.x() != 0 || centre.y() != 0)
            dc.LineTo(centre.x(), centre.y());
        dc.LineTo(first.x(), first.y());
    } else if (data.closeType == GADArc::Segment) {
        dc.MoveTo(last.x(), last.y());
        dc.LineTo(first.x(), first.y());
    }

    m_centreMark.SetPen(GetPen());
    m_centreMark.SetBrush(GetBrush());
    m_centreMark.DrawPointMark(dc, Scaled(m_arc.centre, scale), data.centreMark,
                               SaturateToInt(data.centreSize * scale));

    if (GetDrawMode() != kzDrawNormal || !path.valid)
        return;
    dc.SetBkMode(TRANSPARENT);
    KZArrowMark1 marks;
    marks.SetPen(GetPen());
    marks.SetBrush(GetBrush());
    // The path may run from stop to start, and its end tangents then swap roles.
    const bool reversed = m_arc.bezierReversed;
    // Each end's tangent points away from the curve at the path's own end.
    const KZVector startOut = reversed ? path.endDirection : path.startDirection;
    const KZVector stopOut = reversed ? path.startDirection : path.endDirection;
    // DrawArrowMark gets the end and a point one tangent back from it. A stored size of 3 gives 3
    // * 20 = 60 hundredths of a millimetre at scale 1.
    const auto mark = [&](const KZPoint &end, const KZVector &away, int kind, int size) {
        marks.DrawArrowMark(dc, Scaled(end, scale), Scaled(end - away, scale), kind,
                            SaturateToInt(size * kMarkSizeStep * scale), false);
    };
    mark(m_arc.PointAtAngle(m_arc.startAngle), startOut, data.startMark, data.startSize);
    mark(m_arc.PointAtAngle(m_arc.stopAngle), stopOut, data.stopMark, data.stopSize);
    if (data.midMark == 0)
        return;
    // The stored position counts from the start: 0.25 on a reversed path is 0.75 of the way along
    // it.
    const double fraction = reversed ? 1.0 - data.midPosition : data.midPosition;
    // This walk sets travelDirection, so it must come before the direction is read.
    const KZPoint at = path.PointAtDistanceFraction(fraction);
    // The mark points towards the stop, whichever way the path runs.
    const KZVector towardsStop = reversed ? -path.travelDirection : path.travelDirection;
    mark(at, towardsStop, data.midMark, data.midSize);
}

void KZFigArcBase::DrawConstruction(KZDC &dc, int outputKind, int startHandle, int stopHandle)
{
    if (GetDrawMode() != kzDrawOutline) {
        // The class is named on purpose: KZFigArc4P::DrawFigure calls this method, and a virtual
        // call would come back here without end.
        KZFigArcBase::DrawFigure(dc, outputKind);
        return;
    }
    const KZModelSettings &settings = ModelSettings();
    // The pen found here is the one put back at the end; the pens selected later need no saving.
    const KZGdiPen previousPen =
        dc.SelectObject(KZGdiPen{kGuidePenStyle, 0, settings.workingLineColour});
    Recalculate();
    if (m_hasArc) {
        const KZVector u = m_arc.AxisVector();
        const KZVector v = m_arc.CrossVector();
        const KZPoint &c = m_arc.centre;
        GADBezierCurve ellipse;
        for (const KZPoint &anchor : {c + u, c + v, c - u, c - v})
            ellipse.AddAnchor(anchor);
        ellipse.SmoothThroughAnchors(1, kGADCircleHandleFactor);
        ellipse.DrawPolyline(dc, GetControlPoints().GetScale());
    }
    dc.SelectObject(KZGdiPen{kGuidePenStyle, 0, settings.darkWorkingLineColour});
    KZFigArcBase::DrawFigure(dc, outputKind);

    dc.SelectObject(KZGdiPen{PS_SOLID, kHandlePenWidth, 0});
    const KZGdiBrush previousBrush =
        dc.SelectObject(KZGdiBrush{BS_SOLID, settings.attractedColour, 0});
    const int h = std::max(settings.handleHalfSize, 1);
    for (int index : {startHandle, stopHandle}) {
        // Handles are sized in device pixels and converted back, so they look equally large
        // whatever the scale. With h = 3 the box runs from centre - 3 to centre + 4, 7 pixels with
        // the centre in the middle.
        const QPoint centre = dc.LPtoDP(Truncated(GetControlPoints().GetScaledPoint(index)));
        const QPoint from = dc.DPtoLP(centre - QPoint(h, h));
        const QPoint to = dc.DPtoLP(centre + QPoint(h + 1, h + 1));
        dc.Ellipse(from.x(), from.y(), to.x(), to.y());
    }
    dc.SelectObject(previousBrush);
    dc.SelectObject(previousPen);
}

void KZFigArcBase::CopyStyleFrom(const KZFigure &other)
{
    KZFigure::CopyStyleFrom(other);
    const auto *source = dynamic_cast<const KZEditDataArc *>(&other.GetEditData());
    // Both tests must pass: the other record must be an arc's and its figure one of the listed
    // types. The centre mark is not taken over here.
    if (!source || !IsArcType(other.GetTypeId()))
        return;
    KZEditDataArc &data = *m_arcData;
    data.startMark = source->startMark;
    data.stopMark = source->stopMark;
    data.midMark = source->midMark;
    data.startSize = source->startSize;
    data.stopSize = source->stopSize;
    data.midSize = source->midSize;
    data.midPosition = source->midPosition;
    data.closeType = source->closeType;
}

void KZFigArcBase::AppendOutlinePoints(std::vector<QPoint> &points, double from, double to,
                                       int part)
{
    if (std::fabs(from - to) <= kSame)
        return;
    // A part other than 0 runs towards rising values and 0 towards falling ones; the middle point
    // just past the start tells ComputeAngles which.
    double middle = part != 0 ? from + kOutlineMidStep : from - kOutlineMidStep;
    if (middle > kPi)
        middle -= kTwoPi;
    else if (middle < -kPi)
        middle += kTwoPi;
    GADArc piece(m_arc);
    piece.startPoint = m_arc.PointAt(KZParameter(from, 0.0, 0));
    piece.stopPoint = m_arc.PointAt(KZParameter(to, 0.0, 0));
    piece.midPoint = m_arc.PointAt(KZParameter(middle, 0.0, 0));
    piece.ComputeAngles();
    piece.GetAngleMeasures();
    // Steps 0 to 500 cover 0 to 1 with both ends, 501 points in all; kSame lets the last step
    // through if rounding puts it above 1.
    for (int i = 0; i * kOutlineStep <= 1.0 + kSame; ++i) {
        const QPoint p = Truncated(piece.PointAt(KZParameter(i * kOutlineStep, 0.0, 0)));
        // Once the list is full its last place is overwritten, so the outline still finishes at
        // the piece's end.
        if (points.size() < size_t(kMaxOutlinePoints))
            points.push_back(p);
        else
            points.back() = p;
    }
}

int KZFigArcBase::GetVariableCount(const KZParameter &) const
{
    return int(kVariableNames.size());
}

QString KZFigArcBase::GetVariableName(int index, const KZParameter &) const
{
    if (index < 0 || index >= int(kVariableNames.size()))
        return QString();
    return QString::fromLatin1(kVariableNames[size_t(index)]);
}

QString KZFigArcBase::GetVariableValue(const QString &name, const KZParameter &parameter) const
{
    const KZMeasurementUnit unit;
    // The difference of the angles is the sweep only when the arc runs between them. Angles 0.5
    // and 2.0 give 1.5, or 4.7832 for the arc going round the other way.
    const double d = std::fabs(m_arc.stopAngle - m_arc.startAngle);
    const double theta = m_arc.runsBetween ? d : kTwoPi - d;
    const double r = m_arc.axisRadius;
    if (name == QLatin1String("$centre"))
        return unit.PositionText(m_arc.centre);
    if (name == QLatin1String("$start"))
        return unit.PositionText(m_arc.startPoint);
    if (name == QLatin1String("$stop"))
        return unit.PositionText(m_arc.stopPoint);
    if (name == QLatin1String("$radius"))
        return unit.LengthText(r, false, -1);
    if (name == QLatin1String("$length"))
        return unit.LengthText(theta * r, false, -1);
    // Formatting divides by the unit once; the extra factor makes square units.
    if (name == QLatin1String("$sector"))
        return unit.LengthText(theta * r * r / 2.0 * unit.GetScale(), false, -1);
    // The sector less the triangle to the centre: a quarter turn at radius 100 has a sector of
    // 7854 and a segment of 2854 before the unit is applied.
    if (name == QLatin1String("$segment"))
        return unit.LengthText((theta - std::sin(theta)) * r * r / 2.0 * unit.GetScale(), false,
                               -1);
    if (name == QLatin1String("$angle"))
        return QString::asprintf("%.2f", theta * kDegreesPerRadian) + QChar(kDegreeSign);
    return KZFigure::GetVariableValue(name, parameter);
}

void KZFigArcBase::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigArcBase::CreateEditData() const
{
    auto snapshot = std::make_unique<KZEditDataArc>();
    snapshot->CopyFrom(*m_arcData);
    snapshot->locked = m_arcData->locked;
    return snapshot;
}

std::unique_ptr<GADBase> KZFigArcBase::CreateGeometry() const
{
    if (!m_hasArc)
        return KZFigure::CreateGeometry();
    return m_arc.Clone();
}

void KZFigArcBase::AddGeometryTo(GADRelationshipArray &shapes, int partIndex)
{
    if (IsNoAttraction() || !m_hasArc)
        return;
    // Part 0 is the curve, 1 and 2 are the radii of a sector, and 1 alone is the chord of a
    // segment; a partIndex of -1 lets them all in.
    const auto add = [&](std::unique_ptr<GADBase> shape, int part) {
        if (partIndex != -1 && partIndex != part)
            return;
        shape->partIndex = part;
        GADRelationship record;
        record.shape = std::move(shape);
        record.partIndex = part;
        record.firstFigure = this;
        record.firstId = GetId();
        shapes.Add(record);
    };
    // A circular arc goes in as itself, an elliptical one as its Bezier path, made from a copy
    // because this method is const.
    if (std::fabs(m_arc.axisRadius - m_arc.crossRadius) <= kSame) {
        add(m_arc.Clone(), 0);
    } else {
        GADArc copy(m_arc);
        auto path = std::make_unique<GADBezierCurve>();
        copy.ToBezier(*path, m_bezierStep);
        add(std::move(path), 0);
    }
    const KZPoint start = m_arc.PointAtAngle(m_arc.startAngle);
    const KZPoint stop = m_arc.PointAtAngle(m_arc.stopAngle);
    if (m_arcData->closeType == GADArc::Sector) {
        add(std::make_unique<GADLine>(start, m_arc.centre), 1);
        add(std::make_unique<GADLine>(stop, m_arc.centre), 2);
    } else if (m_arcData->closeType == GADArc::Segment) {
        add(std::make_unique<GADLine>(start, stop), 1);
    }
}

KZRect KZFigArcBase::GetBoundingRect(bool documentUnits)
{
    const GADBezierCurve &path = BuildPath();
    KZRect rect = path.GetBoundingRect();
    // The centre can lie outside the curve's bounds and the radii with it, while a segment's chord
    // stays inside them. The added rectangle is one unit wide and high so that it is not empty.
    if (m_arcData->closeType == GADArc::Sector) {
        const QPoint c = Truncated(m_arc.centre);
        rect = UnionRect(rect, KZRect{c.x(), c.y(), c.x() + 1, c.y() + 1});
    }
    rect = InflatedRect(rect, SaturateToInt(m_halfPen.Of(m_arcData->lineThickness)));
    if (documentUnits)
        return rect;
    // MulDiv works on integers, so the scale is carried in thousandths: 0.5 becomes 500, and an
    // edge at 300 becomes 150.
    const int thousandths = SaturateToInt(GetControlPoints().GetScale() * 1000.0);
    return {MulDiv(rect.left, thousandths, 1000), MulDiv(rect.top, thousandths, 1000),
            MulDiv(rect.right, thousandths, 1000), MulDiv(rect.bottom, thousandths, 1000)};
}

bool KZFigArcBase::HitTest(const KZPoint &p, double tolerance)
{
    return m_hasArc && m_arc.IsNear(p, tolerance);
}

GADBounds KZFigArcBase::GetHitBox() const
{
    return m_arc.GetBounds();
}

KZPoint KZFigArcBase::GetEndPoint(int)
{
    return NoPoint();
}

QString KZFigArcBase::GetStatusText() const
{
    const KZMeasurementUnit unit;
    const double k = unit.GetScale();
    const int closing = m_arcData->closeType;
    QString text;
    if (closing >= 0 && closing < int(kKindWords.size()))
        text = QString::fromLatin1(kKindWords[size_t(closing)]);
    GADArc copy(m_arc);
    const KZPoint measures = copy.GetAngleMeasures();
    // The y shown counts up from the bottom of the page, hence kPageHeight - y.
    text += QString::asprintf(" - Centre (%.2f,%.2f)  Radius %.2f", m_arc.centre.x * k,
                              (kPageHeight - m_arc.centre.y) * k, m_arc.axisRadius * k);
    text += QString::asprintf("  Rotation %.2f", measures.x) + QChar(kDegreeSign);
    text += QString::asprintf("  Central Angle %.2f", measures.y) + QChar(kDegreeSign);
    return text;
}

void KZFigArcBase::SetStartAndSweep(const KZPoint &) {}

KZPoint KZFigArcBase::GetAngleMeasures()
{
    Recalculate();
    return m_arc.GetAngleMeasures();
}

// Slides p along its ray from the centre: centre (0,0), p (3,4) and radius 10 give (6,8).
KZPoint KZFigArcBase::AtRadius(const KZPoint &centre, const KZPoint &p, double radius)
{
    KZVector v = p - centre;
    v.SetLength(radius);
    return centre + v;
}

void KZFigArcBase::PlaceCreationLink(const GADAttractedPoint &attracted)
{
    KZFigure::PlaceCreationPoint(attracted);
}

bool KZFigArcBase::NextThreeClickStep()
{
    const int step = GetCreationStep() + 1;
    SetCreationStep(step);
    if (step < 3)
        return false;
    Recalculate();
    return true;
}

// Points are 0 centre, 1 start, 2 end and 3 middle. The caller keeps firstMove and previousSide
// from one mouse move to the next.
void KZFigArcBase::TrackEndPoint(int radius, bool &firstMove, double &previousSide)
{
    KZControlPointArray &points = GetControlPoints();
    const KZPoint centre = points.GetPoint(0);
    points.GetPointRef(1) = AtRadius(centre, points.GetPoint(1), radius);
    points.GetPointRef(2) =
        AtRadius(centre, points.GetPoint(2), (points.GetPoint(1) - centre).Length());
    // The first end that differs from the start sets the middle, and with it the direction of the
    // arc.
    if (firstMove && points.GetPoint(2) != points.GetPoint(1)) {
        points.GetPointRef(3) = points.GetPoint(2);
        firstMove = false;
    } else {
        // These angles still belong to the previous move. An exact 0 keeps the older side, so an
        // end right on the start does not hide a crossing.
        const double d = m_arc.stopAngle - m_arc.startAngle;
        if (d != 0.0)
            previousSide = SideOf(d);
    }
    Recalculate();
    const double v = m_arc.stopAngle - m_arc.startAngle;
    const double side = v == 0.0 ? kFarSide : SideOf(v);
    // Opposite signs add up to 0: the end went from, say, 0.2 to -0.1 across the start. The middle
    // is then mirrored about the start, 1.1 becoming 0.9 for a start of 1.0, and the arc turns
    // round.
    if (std::fabs(side + previousSide) <= kSame) {
        points.GetPointRef(3) = m_arc.PointAtAngle(2.0 * m_arc.startAngle - m_arc.midAngle);
        Recalculate();
    }
}

// Needs up-to-date angles, which tell the present direction, and changes only control points and
// isLarge; the rest of the arc follows at the next Recalculate. Start and sweep come in degrees.
void KZFigArcBase::MoveToStartAndSweep(const KZPoint &startAndSweep, int start, int stop,
                                       int middle)
{
    const double s = startAndSweep.x / kDegreesPerRadian;
    const double w = startAndSweep.y / kDegreesPerRadian;
    // The middle goes 0.05 to the side of the start where it lies now; a negative sweep takes the
    // other side.
    double h = m_arc.midAngle - m_arc.startAngle < 0.0 ? -kMiddleStep : kMiddleStep;
    if (w < 0.0)
        h = -h;
    double stopAngle = m_arc.startAngle > m_arc.stopAngle ? s - w : s + w;
    // Start 170 and sweep 30 degrees make 200, which becomes -160.
    if (stopAngle > kPi)
        stopAngle -= kTwoPi;
    m_arc.isLarge = startAndSweep.y >= 180.0;
    KZControlPointArray &points = GetControlPoints();
    points.GetPointRef(start) = m_arc.PointAtAngle(s);
    points.GetPointRef(stop) = m_arc.PointAtAngle(stopAngle);
    if (middle >= 0)
        points.GetPointRef(middle) = m_arc.PointAtAngle(s + h);
}
