/*
 * Draws a circle with the trigonometric segments of one angle, lets keys turn that angle and
 * reports its values as text variables. The two control points are the whole geometry: Measure
 * turns them into a scaled Layout, from which the drawing methods and the boxes are worked out.
 * DrawFigure and Recalculate both store the boxes, which HitTest and GetBoundingRect read later,
 * so a changed point needs one of them before the next hit test. The variables skip Layout and
 * take the angle from AngleOf on the unscaled points.
 */
#include "figures/annotation/KZFigUnitCircle.h"

#include "core/KZBrush.h"
#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "core/KZOptionInt.h"
#include "core/KZPen.h"
#include "core/KZPreferenceStore.h"
#include "document/KZKeyCodes.h"
#include "document/KZP3Doc.h"
#include "document/KZP3View.h"
#include "model/GADArcOutline.h"
#include "model/GADBezierCurve.h"
#include "typeset/KZMathStrDisplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

KZ_IMPLEMENT_SERIAL(KZFigUnitCircle, KZFigure, 1)

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDegreesPerRadian = 57.29577951;
// Angles this near 0 or a full turn draw no angle mark.
constexpr double kZeroAngle = 0.01;
// A radius this near an axis in display units gives no tangent or cotangent segment.
constexpr double kNearAxis = 0.01;
// Whole degrees within this are shown as exact multiples of pi.
constexpr double kWholeDegree = 0.0001;
// Beyond these two limits a tangent or cotangent is written as "***" or 0. Rounding makes them
// necessary: the tangent of a computed quarter turn is a huge finite number, and that of a half
// turn is a tiny one instead of 0.
constexpr double kInfiniteTangent = 1000000.0;
constexpr double kZeroTangent = 1e-8;
// Ticks per side of a tangent axis, and how far beyond its extent they may reach.
constexpr int kMostTangentTicks = 100;
constexpr double kTickReach = 1.01;
// An axis past the circle reaches this much beyond its segment.
constexpr double kAxisOverhang = 1.1;

// The cosine and sine of a rotation, ready for KZVector::Rotate. Negating the sine gives the same
// turn the other way.
struct Turn
{
    double cosine;
    double sine;
};
constexpr Turn kOneDegree = {0.999847695, 0.017452406};
constexpr Turn kFiveDegrees = {0.996194698, 0.087155742};

// The position here is the index that GetVariableName takes, and the count comes from the array's
// size. A new name also needs its own branch in GetVariableValue.
const std::array<const char *, 6> kVariableNames = {"$degrees", "$radians", "$sin",
                                                    "$cos",     "$tan",     "$cot"};

// The half length of a scale tick before the figure's scale: the graphs' axis tick size.
int TickSize()
{
    KZOptionInt size;
    size.Setup(QStringLiteral("Graph Axes"), QStringLiteral("AxisPipSize"), true, 150, 0, 1000);
    size.SetValue(KZPreferenceStore::Main().GetInt(QStringLiteral("Graph Axes"),
                                                   QStringLiteral("AxisPipSize")));
    return size.GetValue();
}

// Coordinates are limited to the range of int, because a radius nearly parallel to a tangent axis
// meets it extremely far away.
void Segment(KZDC &dc, double x0, double y0, double x1, double y1)
{
    dc.MoveTo(SaturateToInt(x0), SaturateToInt(y0));
    dc.LineTo(SaturateToInt(x1), SaturateToInt(y1));
}

KZPoint Scaled(const KZPoint &p, double factor)
{
    return {p.x * factor, p.y * factor};
}

QString Number(double value)
{
    return FormatNumber(KZNumberFormat(), value, -1);
}

} // namespace

// One measurement of the figure with the scale already applied. The extents and the two meeting
// values are signed distances from the centre, not positions. The collapsed flags stay true for a
// segment that is switched off.
struct KZFigUnitCircle::Layout
{
    KZPoint centre; // O
    KZPoint point;  // P
    double r = 0.0;
    double step = 0.0; // a tenth of the radius
    int tick = 0;      // half length of a scale tick
    double angle = 0.0;
    double xMax = 0.0;
    double xMin = 0.0;
    double yMax = 0.0;
    double yMin = 0.0;
    double cotangent = 0.0; // where the radius line meets the top tangent, from O.x
    double tangent = 0.0;   // where it meets the right tangent, from O.y
    bool cotangentCollapsed = true;
    bool tangentCollapsed = true;

    double dx() const { return point.x - centre.x; }
    double dy() const { return point.y - centre.y; }
};

KZFigUnitCircle::KZFigUnitCircle() : KZFigLineBase(std::make_unique<KZEditDataUnitCircle>())
{
    // The base owns the record made in the initialiser above; this pointer is only a typed view of
    // it. The cast holds as long as that record is a KZEditDataUnitCircle.
    m_circleData = static_cast<KZEditDataUnitCircle *>(&GetEditData());
    m_circleData->LoadDefaults(KZPreferenceStore::Main());
    GetControlPoints().SetCount(2);
    SetPointCount(2);
    SetTypeId(kTypeId);
    SetTypeText(QStringLiteral("UnitCircle"));
}

double KZFigUnitCircle::AngleOf(const KZVector &radius)
{
    // A circle of no radius has no direction.
    if (radius.IsZero())
        return 0.0;
    // AngleTo measures from the radius to the x axis, so the full turn minus it is the angle from
    // the axis: 330 degrees becomes 30. A radius on the axis can come out as a full turn, and the
    // check below brings that to 0. A radius half a degree below the axis, 0.0087 radian, also
    // becomes 0, while one a full degree below, 0.0175, stays at 359 degrees.
    double angle = kTwoPi - radius.AngleTo(KZVector(1.0, 0.0));
    if (!std::isfinite(angle) || std::fabs(angle - kTwoPi) <= kZeroAngle)
        angle = 0.0;
    return angle;
}

namespace {

// Where the radius, `along` towards a tangent axis at distance r and `across` it, meets that
// axis (collapsed when it all but runs parallel to it), and the axis's extents: across the
// circle and a little beyond the meeting.
struct TangentReach
{
    bool collapsed;
    double value;
    double max;
    double min;
};

// Uses similar triangles: with r = 100, across = 87 and along = 50 the meeting is at 87 * 100 / 50
// = 174. That is past the circle, so max becomes 1.1 * 174 = 191.4 and min stays -100. When along
// is almost 0 the division is skipped and the extents stay at the circle; a radius of length 0
// ends up here too.
TangentReach ReachOf(double across, double along, double r)
{
    TangentReach reach;
    reach.collapsed = std::fabs(along) <= kNearAxis;
    reach.value = reach.collapsed ? 0.0 : across * r / along;
    reach.max = std::max(r, reach.value);
    reach.min = std::min(-r, reach.value);
    if (reach.value > r)
        reach.max = kAxisOverhang * reach.value;
    if (reach.value < -r)
        reach.min = kAxisOverhang * reach.value;
    return reach;
}

} // namespace

KZFigUnitCircle::Layout KZFigUnitCircle::Measure(double scale) const
{
    const KZControlPointArray &points = GetControlPoints();
    Layout l;
    l.centre = Scaled(points.GetPoint(0), scale);
    l.point = Scaled(points.GetPoint(1), scale);
    l.r = PointDistance(l.point, l.centre);
    l.step = l.r / 10.0;
    // The cast drops the fraction, so a small enough scale gives ticks of length 0. A tick size of
    // 150 at scale 1 gives a half length of 75.
    l.tick = int(scale * TickSize() * 0.5);
    l.angle = AngleOf(l.point - l.centre);
    // AngleOf removes only angles just below a full turn; this also removes those just above 0. It
    // affects the drawing alone: at half a degree no mark is drawn, yet "$degrees" still gives the
    // real angle.
    if (l.angle <= kZeroAngle)
        l.angle = 0.0;
    l.xMax = l.yMax = l.r;
    l.xMin = l.yMin = -l.r;

    const KZEditDataUnitCircle &data = *m_circleData;
    if (data.showCotangent) {
        // The cotangent is read along the top tangent, so dx lies across and dy along; the tangent
        // below swaps the two. Each call widens only the extents of its own axis.
        const TangentReach reach = ReachOf(l.dx(), l.dy(), l.r);
        l.cotangentCollapsed = reach.collapsed;
        l.cotangent = reach.value;
        l.xMax = reach.max;
        l.xMin = reach.min;
    }
    if (data.showTangent) {
        const TangentReach reach = ReachOf(l.dy(), l.dx(), l.r);
        l.tangentCollapsed = reach.collapsed;
        l.tangent = reach.value;
        l.yMax = reach.max;
        l.yMin = reach.min;
    }
    return l;
}

GADRectangle KZFigUnitCircle::BoxOf(const Layout &l, double factor)
{
    // The margin equals the half length of the longest tick in TangentTicks, so ticks that stick
    // out beyond a tangent axis still fall inside the box.
    const double m = 2.5 * l.tick;
    const KZPoint &o = l.centre;
    return GADRectangle(Scaled({o.x + l.xMin - m, o.y + l.yMax + m}, factor),
                        Scaled({o.x + l.xMax + m, o.y + l.yMax + m}, factor),
                        Scaled({o.x + l.xMax + m, o.y + l.yMin - m}, factor),
                        Scaled({o.x + l.xMin - m, o.y + l.yMin - m}, factor));
}

void KZFigUnitCircle::SetBoxes(const Layout &l, double scale)
{
    m_box = BoxOf(l, 1.0);
    // The layout is already scaled, so dividing by the scale brings the box back to document
    // units, in which HitTest receives its point. The scale must not be 0.
    m_hitBox = BoxOf(l, 1.0 / scale);
}

void KZFigUnitCircle::Recalculate()
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < 2)
        return;
    // The base gets the unscaled points, while the boxes are measured at the current scale.
    SetLineEnds(points.GetPoint(0), points.GetPoint(1));
    const double scale = points.GetScale();
    SetBoxes(Measure(scale), scale);
}

// Draws with the pen that the caller has selected.
void KZFigUnitCircle::DrawAxes(KZDC &dc, const Layout &l) const
{
    const KZPoint &o = l.centre;
    if (m_circleData->showAxes) {
        Segment(dc, o.x - l.r, o.y, o.x + l.r, o.y);
        Segment(dc, o.x, o.y - l.r, o.x, o.y + l.r);
    }
    if (!m_circleData->showScale)
        return;
    // Ticks stand at 1 to 9 tenths of the radius on both sides; the centre and the circle itself
    // get none. The fifth is twice as long. They do not depend on showAxes, so a scale can appear
    // without its axes.
    for (int i = 1; i <= 9; ++i) {
        const double half = i == 5 ? 2.0 * l.tick : l.tick;
        const double d = i * l.step;
        for (const double x : {o.x - d, o.x + d})
            Segment(dc, x, o.y - half, x, o.y + half);
        for (const double y : {o.y - d, o.y + d})
            Segment(dc, o.x - half, y, o.x + half, y);
    }
}

namespace {

// The ticks of a tangent axis: across the axis every step on either side of the centre,
// longer at every fifth and tenth, out to a little beyond the extents.
void TangentTicks(double step, int tick, double maxExtent, double minExtent,
                  const std::function<void(double along, double half)> &draw)
{
    // With a radius of 0 the step is 0 and the ticks would all pile up on the centre; a step of 1
    // exceeds the extent of 0 at once, so none is drawn.
    const double g = step == 0.0 ? 1.0 : step;
    const auto half = [tick](int i) {
        // Tens are tested before fives because every multiple of ten is also a multiple of five.
        if (i % 10 == 0)
            return double(int(2.5 * tick));
        return i % 5 == 0 ? 2.0 * tick : double(tick);
    };
    // The reach of 1.01 keeps the last tick when rounding puts it just past the end: with r = 100
    // and a step of 10, tick 10 at 100 passes the limit of 101. The count stops at 99, which is
    // 9.9 radii, however far the axis runs.
    for (int i = 1; i < kMostTangentTicks && i * g <= kTickReach * maxExtent; ++i)
        draw(i * g, half(i));
    // minExtent is negative, so its sign is turned to compare it with the positive distance.
    for (int i = 1; i < kMostTangentTicks && i * g <= -kTickReach * minExtent; ++i)
        draw(-i * g, half(i));
}

} // namespace

void KZFigUnitCircle::DrawTangentLine(KZDC &dc, const Layout &l, bool upright) const
{
    const KZEditDataUnitCircle &data = *m_circleData;
    const KZPoint &o = l.centre;
    // A point `along` the tangent axis from the foot of the centre, `across` off the axis.
    const auto at = [&](double along, double across) {
        // Swapping the coordinates here lets one body serve both axes: the upright one at x + r
        // and the level one at y + r.
        return upright ? KZPoint(o.x + l.r + across, o.y + along)
                       : KZPoint(o.x + along, o.y + l.r + across);
    };
    const bool collapsed = upright ? l.tangentCollapsed : l.cotangentCollapsed;
    // A collapsed segment ends where it starts, so no line runs off towards infinity. The axis and
    // its ticks are still drawn.
    const KZPoint end = collapsed ? l.point : at(upright ? l.tangent : l.cotangent, 0.0);
    KZPen pen(data.LogPen(upright ? KZEditDataUnitCircle::kTangentPen
                                  : KZEditDataUnitCircle::kCotangentPen));
    pen.Select(dc);
    Segment(dc, l.point.x, l.point.y, end.x, end.y);
    // The first pen is released before the axis pen is selected, so the two selections do not
    // overlap.
    pen.Release(dc);

    KZPen axis(data.LogPen(KZEditDataUnitCircle::kAxisPen));
    axis.Select(dc);
    const double maxExtent = upright ? l.yMax : l.xMax;
    const double minExtent = upright ? l.yMin : l.xMin;
    const auto segment = [&dc](const KZPoint &from, const KZPoint &to) {
        Segment(dc, from.x, from.y, to.x, to.y);
    };
    if (data.showAxes)
        segment(at(maxExtent, 0.0), at(minExtent, 0.0));
    if (data.showScale)
        TangentTicks(l.step, l.tick, maxExtent, minExtent, [&](double along, double half) {
            segment(at(along, -half), at(along, half));
        });
    axis.Release(dc);
}

void KZFigUnitCircle::DrawAngleMark(KZDC &dc, const Layout &l)
{
    KZBrush brush(GetBrush());
    brush.Select(dc);
    const KZPoint &o = l.centre;
    const int arcType = m_circleData->arcType;
    // At angle 0 the start and end directions coincide, so there is nothing to mark.
    if (l.angle != 0.0 &&
        (arcType == KZEditDataUnitCircle::kArc || arcType == KZEditDataUnitCircle::kSector)) {
        const bool arc = arcType == KZEditDataUnitCircle::kArc;
        // The step is a tenth of the radius, so an arc lies at 0.2 r and a sector at 0.15 r.
        const double radius = (arc ? 2.0 : 1.5) * l.step;
        // The mark starts on the positive x direction, and the side point lies next to it towards
        // growing angles. The end is given as the point on the full circle, outside the mark's own
        // radius, so it serves as a direction.
        const KZPoint start(o.x + radius, o.y);
        const KZPoint side(o.x + radius, o.y + 1.0);
        if (arc)
            DrawArcPolyline(dc, o, start, l.point, side);
        else
            DrawArcSector(dc, o, start, l.point, side);
    }
    brush.Release(dc);
}

void KZFigUnitCircle::DrawFigure(KZDC &dc, int)
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < 2)
        return;
    const double scale = points.GetScale();
    const Layout l = Measure(scale);
    const KZEditDataUnitCircle &data = *m_circleData;

    // The axes come first, so that the circle and the coloured segments lie on top of them.
    KZPen axis(data.LogPen(KZEditDataUnitCircle::kAxisPen));
    axis.Select(dc);
    DrawAxes(dc, l);
    axis.Release(dc);

    // The circle in the figure's own pen, which Draw has selected.
    const KZPoint o0 = points.GetPoint(0);
    // These points are unscaled because DrawPolyline applies the scale itself; taking them from
    // the layout would scale the circle twice. The four anchors stand a quarter turn apart,
    // starting at point 1.
    const KZVector w = points.GetPoint(1) - o0;
    const KZVector n = w.Perpendicular();
    GADBezierCurve circle;
    for (const KZPoint &anchor : {o0 + w, o0 + n, o0 - w, o0 - n})
        circle.AddAnchor(anchor);
    circle.SmoothThroughAnchors(1, kGADCircleHandleFactor);
    circle.DrawPolyline(dc, scale);

    if (data.showCotangent)
        DrawTangentLine(dc, l, false);
    if (data.showTangent)
        DrawTangentLine(dc, l, true);
    DrawAngleMark(dc, l);

    const KZPoint &o = l.centre;
    const KZPoint &p = l.point;
    // Each of these lines ends at P. The sine pen starts level with P on the vertical axis and the
    // cosine pen straight above or below P on the horizontal one, so they touch the axes where the
    // two values are read. The radius comes last and has no switch.
    const auto drawWith = [&](KZEditDataUnitCircle::Pen which, double x0, double y0) {
        KZPen pen(data.LogPen(which));
        pen.Select(dc);
        Segment(dc, x0, y0, p.x, p.y);
        pen.Release(dc);
    };
    if (data.showSine)
        drawWith(KZEditDataUnitCircle::kSinePen, o.x, p.y);
    if (data.showCosine)
        drawWith(KZEditDataUnitCircle::kCosinePen, p.x, o.y);
    drawWith(KZEditDataUnitCircle::kAngleLinePen, o.x, o.y);

    // The boxes come from the layout just drawn, so they fit this scale and the present tick size.
    SetBoxes(l, scale);
}

bool KZFigUnitCircle::OnKeyDown(unsigned key, unsigned, unsigned, KZP3View *view)
{
    Turn turn{1.0, 0.0};
    bool home = false;
    switch (key) {
    case KZKey::Up:
        turn = kOneDegree;
        break;
    case KZKey::Down:
        turn = {kOneDegree.cosine, -kOneDegree.sine};
        break;
    case KZKey::PageUp:
        turn = kFiveDegrees;
        break;
    case KZKey::PageDown:
        turn = {kFiveDegrees.cosine, -kFiveDegrees.sine};
        break;
    case KZKey::Home:
        home = true;
        break;
    default:
        // Other keys are left to the caller; the keys above count as handled even when the circle
        // cannot turn.
        return false;
    }
    KZControlPointArray &points = GetControlPoints();
    if (IsLocked() || points.GetCount() < 2)
        return true;

    // Without a view or document the circle still turns, but nothing is recorded for undo. The
    // document has to remember the points before the change below.
    KZP3Doc *doc = view ? view->GetDocument() : nullptr;
    if (doc)
        doc->RememberPointsBeforeChange();
    const KZPoint centre = points.GetPoint(0);
    const KZPoint before = points.At(1).GetStoredPoint();
    KZVector q = points.GetPoint(1) - centre;
    // Home lays the radius along the positive x axis at its present length. A turn keeps the
    // length too: (100, 0) goes to about (99.98, 1.75) after one degree.
    if (home)
        q = KZVector(q.Length(), 0.0);
    else
        q.Rotate(turn.cosine, turn.sine);
    // The rotation works on the points as GetPoint gives them, while the array stores frame
    // coordinates, so the result is converted before RecomputeAll derives the rest. The boxes and
    // dependent figures are updated only after that.
    points.GetPointRef(1) = points.ToFrameCoordinates(centre + q);
    points.RecomputeAll();
    Recalculate();
    UpdateDependents(0);
    if (doc) {
        GADAttractedPoint attractedBefore;
        attractedBefore.position = before;
        GADAttractedPoint attractedAfter;
        attractedAfter.position = points.At(1).GetStoredPoint();
        // The undo record uses stored points on both sides, the old one having been read before
        // the turn.
        doc->RecordControlPointMove(1, attractedAfter, attractedBefore, attractedAfter.position,
                                    before);
        doc->RebuildGad();
        doc->SetModifiedFlag();
    }
    return true;
}

int KZFigUnitCircle::GetVariableCount(const KZParameter &) const
{
    return int(kVariableNames.size());
}

QString KZFigUnitCircle::GetVariableName(int index, const KZParameter &) const
{
    if (index < 0 || index >= int(kVariableNames.size()))
        return QString();
    return QString::fromLatin1(kVariableNames[size_t(index)]);
}

QString KZFigUnitCircle::GetVariableValue(const QString &name, const KZParameter &) const
{
    const KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < 2)
        return KZFigure::GetUnitText(name);
    const double theta = AngleOf(points.GetPoint(1) - points.GetPoint(0));
    if (name == QLatin1String("$degrees") || name == QLatin1String("$radians")) {
        const double degrees = theta * kDegreesPerRadian;
        // Rounds to the nearest whole degree; the tolerance takes up the small errors of the
        // shortened constants and of repeated key turns. At 45 degrees a computed 45.00001 is
        // shown as 45, while 45.01 is shown as it is.
        const double whole = std::floor(degrees + 0.5);
        const bool exact = std::fabs(degrees - whole) <= kWholeDegree;
        if (name == QLatin1String("$degrees"))
            return Number(exact ? whole : degrees) + QChar(0xB0);
        if (!exact)
            return Number(theta);
        KZMathStrDisplay radians;
        radians.SetText(QStringLiteral("0"));
        // Written over 360 so that the numerator stays whole: 45 degrees becomes 90pi/360, which
        // is pi/4. The sum starts from 0, so the text at angle 0 is well defined.
        AddMathStr(radians, QString::number(2 * qint64(whole)) + QStringLiteral("pi/360"));
        return radians.GetText();
    }
    if (name == QLatin1String("$sin"))
        return Number(std::sin(theta));
    if (name == QLatin1String("$cos"))
        return Number(std::cos(theta));
    if (name == QLatin1String("$tan") || name == QLatin1String("$cot")) {
        // Both values come from one tangent. At 90 degrees it exceeds the upper limit, giving
        // "***" and 0; at 0 or 180 degrees it is below the lower one, giving 0 and "***". The
        // reciprocal is therefore never taken of 0.
        const double u = std::tan(theta);
        const bool tangent = name == QLatin1String("$tan");
        if (std::fabs(u) > kInfiniteTangent)
            return tangent ? QStringLiteral("***") : QStringLiteral("0");
        if (std::fabs(u) <= kZeroTangent)
            return tangent ? QStringLiteral("0") : QStringLiteral("***");
        return Number(tangent ? u : 1.0 / u);
    }
    return KZFigure::GetUnitText(name);
}

void KZFigUnitCircle::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
    // The lock is set separately, so that it travels with the record whatever CopyFrom covers.
    destination.locked = source.locked;
}

std::unique_ptr<KZEditData> KZFigUnitCircle::CreateEditData() const
{
    auto snapshot = std::make_unique<KZEditDataUnitCircle>();
    snapshot->CopyFrom(*m_circleData);
    snapshot->locked = m_circleData->locked;
    return snapshot;
}

void KZFigUnitCircle::AddSnapPoints(GADAttractedPointArray &, int) {}

KZRect KZFigUnitCircle::GetBoundingRect(bool documentUnits)
{
    // At scale 1 without touching the boxes of the display, which the view keeps using.
    if (documentUnits && GetControlPoints().GetCount() >= 2)
        return BoxOf(Measure(1.0), 1.0).GetBoundingRect();
    // Also the answer in document units when there are fewer than two points to measure.
    return m_box.GetBoundingRect();
}

bool KZFigUnitCircle::HitTest(const KZPoint &p, double)
{
    // The tolerance is ignored: a point anywhere in the box hits, including the empty space
    // between the lines.
    return m_hitBox.ContainsPoint(p);
}

GADBounds KZFigUnitCircle::GetHitBox() const
{
    return m_hitBox.GetBounds();
}
