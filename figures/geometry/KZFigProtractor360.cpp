/*
 * Draws, bounds and hit-tests a full disc with two windows cut out of it, and reports its
 * measurements as text. Point 0 is the centre and point 1 a rim point; their difference v gives
 * the radius and the zero direction. Recalculate turns them into the base line, cross line, circle
 * and box in document units, which hit tests and bounds read. Drawing uses the scaled points
 * instead and builds its outline anew. The edit record adds the numbering direction, which affects
 * the scale but not the body.
 */
#include "figures/geometry/KZFigProtractor360.h"

#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZMeasurementUnit.h"
#include "figures/geometry/KZProtractorScale.h"
#include "model/GADArc.h"
#include "model/GADBezierCurve.h"
#include "platform/KZDC.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigProtractor360, KZFigLineBase, 1)

namespace {

// Fractions of the radius.
constexpr double kWindow = 0.7;
constexpr double kCentreMark = 0.1;
constexpr double kTenTick = 0.91;
constexpr double kFiveTick = 0.94;
constexpr double kDegreeTick = 0.96;
constexpr double kInnerNumbers = 0.72;
constexpr double kOuterNumbers = 0.82;
// Points each flattened curve of the body may take.
constexpr int kCurvePoints = 1000;
constexpr double kDegreesPerRadian = 57.29577951;
constexpr char16_t kDegreeSign = 0xB0;

QPoint Truncated(const KZPoint &p)
{
    return {SaturateToInt(p.x), SaturateToInt(p.y)};
}

// The window arc of the radius through its three directions, appended as device points.
void AppendWindow(std::vector<QPoint> &points, const KZPoint &centre, double radius,
                  const KZVector &start, const KZVector &stop, const KZVector &middle)
{
    GADArc arc;
    arc.centre = centre;
    arc.axisRadius = radius;
    arc.crossRadius = radius;
    arc.axis = KZVector(1.0, 0.0);
    arc.startPoint = centre + start;
    arc.stopPoint = centre + stop;
    arc.midPoint = centre + middle;
    arc.ComputeAngles();
    // The limit is raised by the points already in the list, so the contours appended earlier do
    // not use up this arc's allowance.
    arc.AppendOutlinePoints(points, 0.0, 1.0, int(points.size()) + kCurvePoints);
}

// The inner ring counts from the nearer end of the base diameter; none where it says the same
// as the outer ring.
QString InnerNumber(int degree)
{
    // Up to 90 both rings would agree. Beyond that, 100 gives 80, 180 gives 0, 270 gives 90 and
    // 350 gives 10; at 270 both remaining formulas yield 90, so the ring has no jump there.
    if (degree <= 90)
        return QString();
    if (degree <= 270)
        return QString::number(std::abs(180 - degree));
    return QString::number(360 - degree);
}

} // namespace

KZFigProtractor360::KZFigProtractor360()
    : KZFigLineBase(std::make_unique<KZEditDataProtractor360>())
{
    // A typed view of the record just handed to the base class, which owns it; the cast holds
    // because the constructor created exactly this type.
    m_protractorData = static_cast<KZEditDataProtractor360 *>(&GetEditData());
    SetTypeId(kTypeId);
    GetControlPoints().SetCount(2);
    SetPointCount(2);
    ReadCurrentStyle(*m_protractorData);
    const int direction = KZPreferenceStore::Main().GetInt(QStringLiteral("Protractor360"),
                                                           QStringLiteral("AntiClockWise"));
    // Any stored number other than Clockwise becomes AntiClockwise, so a new figure starts with
    // one of the two known values.
    m_protractorData->direction = direction == KZEditDataProtractor360::Clockwise
                                      ? KZEditDataProtractor360::Clockwise
                                      : KZEditDataProtractor360::AntiClockwise;
}

void KZFigProtractor360::Recalculate()
{
    KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = points.GetPoint(0);
    const KZPoint p1 = points.GetPoint(1);
    const KZVector v = p1 - p0;
    // The centre is the middle of the line, so the far end is point 1 mirrored through it: centre
    // (10, 10) and point 1 (40, 10) give a line from (-20, 10) to (40, 10).
    SetLineEnds(p0 - v, p1);
    const double r = v.Length();
    m_circle.centre = p0;
    m_circle.radius = r;
    KZVector n = v.Perpendicular();
    m_crossLine.Set(p0 - n, p0 + n);
    m_box.SetCorners(p0 + KZVector(-r, -r), p0 + KZVector(r, -r), p0 + KZVector(r, r),
                     p0 + KZVector(-r, r));
}

void KZFigProtractor360::DrawFigure(KZDC &dc, int)
{
    Recalculate();
    KZControlPointArray &points = GetControlPoints();
    const KZPoint c = points.GetScaledPoint(0);
    const KZVector v = points.GetScaledPoint(1) - c;
    const KZVector n = v.Perpendicular();
    const double r = v.Length();

    std::vector<QPoint> body;
    GADBezierCurve circle;
    // The anchors go round the circle a quarter turn apart; another order would make the curve
    // cross itself.
    for (const KZPoint &anchor : {c + v, c + n, c - v, c - n})
        circle.AddAnchor(anchor);
    circle.SmoothThroughAnchors(1, kGADCircleHandleFactor);
    circle.AppendOutlinePoints(body, 0.0, 1.0, kCurvePoints);
    const size_t circleEnd = body.size();
    // Disc and windows form one point list. The indexes kept after each contour let the outlines
    // be drawn separately later.
    AppendWindow(body, c, kWindow * r, -v * kWindow, v * kWindow, n * kWindow);
    body.push_back(Truncated(c - v * kWindow));
    const size_t upperEnd = body.size();
    // The lower window spans 210 to 330 degrees, so its chord lies 0.35 of the radius below the
    // diameter (0.7 times sin 30). That leaves a solid band between the windows, which holds the
    // centre mark.
    const KZVector low1 = KZProtractorScale::Turned(v, 210.0) * kWindow;
    AppendWindow(body, c, kWindow * r, low1, KZProtractorScale::Turned(v, 330.0) * kWindow,
                 KZProtractorScale::Turned(v, 270.0) * kWindow);
    body.push_back(Truncated(c + low1));
    const size_t lowerEnd = body.size();
    // Goes back over the segment that led from the upper window to the lower one. Travelled twice,
    // that link encloses no area and leaves no trace in the fill.
    body.push_back(Truncated(c - v * kWindow));

    // The fill runs without a pen because the links between the contours would otherwise show as
    // lines. Alternate filling leaves the windows, which lie inside the disc, open.
    const KZGdiPen previous = dc.SelectObject(StockPen(NULL_PEN));
    const int previousFill = dc.SetPolyFillMode(ALTERNATE);
    dc.Polygon(body.data(), int(body.size()));
    dc.SetPolyFillMode(previousFill);
    dc.SelectObject(previous);
    // The caller's pen is back by now, so each contour gets its own outline without the links.
    dc.Polyline(body.data(), int(circleEnd));
    dc.Polyline(body.data() + circleEnd, int(upperEnd - circleEnd));
    dc.Polyline(body.data() + upperEnd, int(lowerEnd - upperEnd));

    const bool clockwise = m_protractorData->direction == KZEditDataProtractor360::Clockwise;
    KZProtractorScale scale(dc, c, v, clockwise);
    const QPoint from = Truncated(c);
    const QPoint to = Truncated(c - n * kCentreMark);
    dc.MoveTo(from.x(), from.y());
    dc.LineTo(to.x(), to.y());
    // Stops at 359, since 360 would draw over the tick and number of 0. NextDegree keeps the
    // scale's direction level with d.
    for (int d = 0; d < 360; ++d, scale.NextDegree()) {
        if (d % 10 == 0) {
            scale.Line(1.0, kTenTick);
            scale.Number(kOuterNumbers, QString::number(d));
            scale.Number(kInnerNumbers, InnerNumber(d));
        } else {
            scale.Line(1.0, d % 5 == 0 ? kFiveTick : kDegreeTick);
        }
    }
}

QString KZFigProtractor360::GetVariableValue(const QString &name,
                                             const KZParameter &parameter) const
{
    const KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = points.GetPoint(0);
    const KZPoint p1 = points.GetPoint(1);
    const KZVector v = p1 - p0;
    const KZMeasurementUnit unit;
    if (name == QLatin1String("$start"))
        return unit.PositionText(p0 - v);
    if (name == QLatin1String("$stop"))
        return unit.PositionText(p1);
    if (name == QLatin1String("$mid"))
        return unit.PositionText(p0);
    // v is only the radius, hence the doubling to the full base diameter.
    if (name == QLatin1String("$length"))
        return unit.LengthText(2.0 * v.Length(), false, 2);
    if (name == QLatin1String("$angle")) {
        // Rounding can push the cosine slightly past 1, where acos gives no number. The result is
        // unsigned, from 0 to 180: directions 30 degrees to either side of the x axis both read
        // 30.00.
        const double cosine = std::clamp(v.CosAngleWith(KZVector(1.0, 0.0)), -1.0, 1.0);
        return QString::asprintf("%.2f", std::acos(cosine) * kDegreesPerRadian) +
               QChar(kDegreeSign);
    }
    return KZFigLineBase::GetVariableValue(name, parameter);
}

void KZFigProtractor360::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    // Common attributes too: undoing a style change must bring them back.
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigProtractor360::CreateEditData() const
{
    auto snapshot = std::make_unique<KZEditDataProtractor360>();
    snapshot->CopyFrom(*m_protractorData);
    // The lock state is assigned on its own, so the snapshot holds it regardless of what CopyFrom
    // covers.
    snapshot->locked = m_protractorData->locked;
    return snapshot;
}

KZRect KZFigProtractor360::GetBoundingRect(bool documentUnits)
{
    // Built from the control points, so it holds before the first drawing too.
    Recalculate();
    const KZRect rect = m_box.GetBoundingRect();
    if (documentUnits)
        return rect;
    // The scale becomes whole thousandths so that MulDiv can scale with a wide intermediate
    // product and rounding: a scale of 1.25 gives 1250, and an edge at 200 moves to 250.
    const int thousandths = SaturateToInt(GetControlPoints().GetScale() * 1000.0);
    return {MulDiv(rect.left, thousandths, 1000), MulDiv(rect.top, thousandths, 1000),
            MulDiv(rect.right, thousandths, 1000), MulDiv(rect.bottom, thousandths, 1000)};
}

bool KZFigProtractor360::HitTest(const KZPoint &p, double tolerance)
{
    // Tests the shapes of the last Recalculate, so p and the tolerance are in document units.
    // Points between these lines, windows included, are no hit.
    return GetLine().IsNear(p, tolerance) || m_crossLine.IsNear(p, tolerance) ||
           m_circle.IsNear(p, tolerance);
}

GADBounds KZFigProtractor360::GetHitBox() const
{
    // The circle's bounds also cover both diameters, which end on it.
    return m_circle.GetBounds();
}

// Deliberately empty: the override adds no snap points for this figure.
void KZFigProtractor360::AddSnapPoints(GADAttractedPointArray &, int) {}
