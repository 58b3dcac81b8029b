/*
 * Keeps an elliptical arc as four rectangle corners and three points on the inscribed ellipse.
 * Recalculate turns the corners into centre, radii and axis and hands the arc points to the base.
 * Creation and dragging change control points and then recalculate. Points are projected onto the
 * ellipse with the arc last calculated, so that arc must match the corners before a projection.
 */
#include "figures/geometry/KZFigArc4P.h"

#include "figures/geometry/KZMeasurementUnit.h"
#include "figures/geometry/KZModifierKeys.h"
#include "model/GADBezierCurve.h"
#include "model/GADRectangle.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"

#include <algorithm>
#include <array>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigArc4P, KZFigArcBase, 1)

namespace {

constexpr int kPointCount = 7;
constexpr int kStart = 4;
constexpr int kStop = 5;
constexpr int kDirection = 6;
constexpr std::array<const char *, 8> kVariableNames = {
    "$centre", "$start", "$stop", "$length", "$minoraxis", "$majoraxis", "$angle", "$eccentricity"};
constexpr double kPi = 3.1415927;
constexpr double kTwoPi = 6.283185307;
constexpr double kSame = 1e-8;
// How far past the stop the far side of a previous-generation arc is looked for.
constexpr double kSideStep = 0.01;

} // namespace

KZFigArc4P::KZFigArc4P()
{
    SetUp(kPointCount, kTypeId, kBezierStep);
    SetTypeText(QStringLiteral("Elliptical Arc"));
}

void KZFigArc4P::Serialize(KZArchive &ar)
{
    KZFigArcBase::Serialize(ar);
    if (ar.IsStoring() || ModelSettings().fileGeneration != kzPreviousFileGeneration)
        return;
    KZControlPointArray &points = GetControlPoints();
    // Six stored points become seven; a record that already has seven keeps that count, and its
    // last place is rewritten below as the direction point.
    const int count = std::min(GetPointCount(), kPointCount - 1) + 1;
    points.SetCount(count);
    SetPointCount(count);
    SetSecondaryPointCount(0);
    Recalculate();
    GADArc &arc = Arc();
    arc.GetAngleMeasures();
    // The first guess is the middle of the arc as calculated; if the arc's size agrees with the
    // stored flag, this side was right.
    points.GetPointRef(count - 1) = arc.PointAtAngle(arc.midAngle);
    if (GetArcData().previousLarge == arc.isLarge)
        return;
    // The guess was on the wrong side, so the point goes next to the stop on the other one. When
    // stop + 0.01 lies on the same side as the old middle, stop - 0.01 is taken.
    const double beyond = arc.stopAngle + kSideStep;
    double d = arc.IsAngleInRange(arc.midAngle) != arc.IsAngleInRange(beyond)
                   ? beyond
                   : arc.stopAngle - kSideStep;
    // Brings the angle back between -pi and pi: a stop at 3.14 gives 3.15, which becomes -3.1332.
    if (d > kPi)
        d -= kTwoPi;
    else if (d < -kPi)
        d += kTwoPi;
    points.GetPointRef(count - 1) = arc.PointAtAngle(d);
    Recalculate();
}

void KZFigArc4P::DrawFigure(KZDC &dc, int outputKind)
{
    DrawConstruction(dc, outputKind, kStart, kStop);
}

void KZFigArc4P::Recalculate()
{
    const KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kPointCount)
        return;
    // Point 2 is not needed, as the sides 0-1 and 0-3 fix the ellipse. Corners (0,0), (200,0),
    // (200,100) and (0,100) give centre (100,50), radii 100 and 50 and axis (1,0).
    const KZPoint p0 = points.GetPoint(0);
    const KZVector u = points.GetPoint(1) - p0;
    const KZVector w = points.GetPoint(3) - p0;
    GADArc &arc = Arc();
    arc.centre = p0 + u * 0.5 + w * 0.5;
    arc.axisRadius = u.Length() / 2.0;
    arc.crossRadius = w.Length() / 2.0;
    KZVector axis = u;
    axis.Normalize();
    arc.axis = axis;
    arc.startPoint = points.GetPoint(kStart);
    arc.stopPoint = points.GetPoint(kStop);
    arc.midPoint = points.GetPoint(kDirection);
    FinishArc();
}

void KZFigArc4P::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    const int step = GetCreationStep();
    if (step != 0 && step != 2 && step != kStart && step != kStop)
        return;
    PlaceCreationLink(attracted);
    KZControlPointArray &points = GetControlPoints();
    const KZPoint p = attracted.position;
    if (step == 0) {
        for (int i = 0; i < 4; ++i)
            points.GetPointRef(i) = p;
    } else if (step == 2) {
        const KZPoint p0 = points.GetPoint(0);
        KZPoint c = p;
        if (IsShiftHeld()) {
            const double dx = c.x - p0.x;
            const double dy = c.y - p0.y;
            // The shorter side rules and each direction keeps its sign: a drag of (-80, 50)
            // becomes (-50, 50).
            const double side = std::min(std::fabs(dx), std::fabs(dy));
            c = KZPoint(p0.x + std::copysign(side, dx), p0.y + std::copysign(side, dy));
        }
        points.GetPointRef(2) = c;
        points.GetPointRef(1) = KZPoint(c.x, p0.y);
        points.GetPointRef(3) = KZPoint(p0.x, c.y);
    } else if (step == kStart) {
        // The ellipse must come from the final corners before the start can be put on it.
        Recalculate();
        const KZPoint onEllipse = Arc().NearestPointOnEllipse(p);
        for (int i : {kStart, kStop, kDirection})
            points.GetPointRef(i) = onEllipse;
    } else {
        points.GetPointRef(kStop) = Arc().NearestPointOnEllipse(p);
        // The first place where the stop leaves the start fixes the direction point, so the arc
        // runs the way the mouse first went; later moves leave it alone.
        if (m_firstMove && points.GetPoint(kStop) != points.GetPoint(kStart)) {
            points.GetPointRef(kDirection) = points.GetPoint(kStop);
            m_firstMove = false;
        }
    }
    Recalculate();
}

bool KZFigArc4P::NextCreationStep()
{
    const int step = GetCreationStep();
    if (step < kStop) {
        // Steps carry the index of the point being placed, hence the jumps 0, 2, 4, 5; the click
        // at 5 ends creation.
        SetCreationStep(step == 0 ? 2 : step == 2 ? kStart : kStop);
        return false;
    }
    Recalculate();
    KZControlPointArray &points = GetControlPoints();
    for (int i : {kStart, kStop, kDirection})
        points.GetPointRef(i) = Arc().NearestPointOnEllipse(points.GetPoint(i));
    return true;
}

void KZFigArc4P::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                 const KZPoint &previous, bool link, bool force)
{
    KZControlPointArray &points = GetControlPoints();
    if (index < 0 || index >= points.GetCount() ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    if (index < kStart) {
        GADRectangle box(points.GetPoint(0), points.GetPoint(1), points.GetPoint(2),
                         points.GetPoint(3));
        std::array<KZPoint, 3> frame;
        // The arc points are noted in the old rectangle's frame before the corner moves, and
        // mapped back from the new one after.
        for (int i = 0; i < 3; ++i)
            frame[size_t(i)] = box.MapToFrame(points.GetPoint(kStart + i));
        box.MoveCorner(index, attracted.position);
        for (int i = 0; i < 4; ++i)
            points.GetPointRef(i) = box.corners[size_t(i)];
        for (int i = 0; i < 3; ++i)
            points.GetPointRef(kStart + i) =
                box.MapFromFrame(frame[size_t(i)].x, frame[size_t(i)].y);
    } else {
        points.GetPointRef(index) = Arc().NearestPointOnEllipse(attracted.position);
    }
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

void KZFigArc4P::SetStartAndSweep(const KZPoint &startAndSweep)
{
    // MoveToStartAndSweep reads the present angles to find the arc's direction, so they must be up
    // to date.
    Recalculate();
    MoveToStartAndSweep(startAndSweep, kStart, kStop, kDirection);
}

QString KZFigArc4P::GetVariableName(int index, const KZParameter &) const
{
    if (index < 0 || index >= int(kVariableNames.size()))
        return QString();
    return QString::fromLatin1(kVariableNames[size_t(index)]);
}

QString KZFigArc4P::GetVariableValue(const QString &name, const KZParameter &parameter) const
{
    const KZMeasurementUnit unit;
    const GADArc &arc = GetArc();
    const double larger = std::max(arc.axisRadius, arc.crossRadius);
    const double smaller = std::min(arc.axisRadius, arc.crossRadius);
    if (name == QLatin1String("$majoraxis"))
        return unit.LengthText(larger, false, -1);
    if (name == QLatin1String("$minoraxis"))
        return unit.LengthText(smaller, false, -1);
    // Radii 100 and 50 give 0.866025, a circle gives 0, and so does an ellipse without size.
    if (name == QLatin1String("$eccentricity"))
        return QString::asprintf(
            "%f", larger > 0.0 ? std::sqrt(1.0 - smaller * smaller / (larger * larger)) : 0.0);
    // Radius times angle holds only for a circle, so an ellipse is measured along its Bezier path;
    // equal radii fall through to the base.
    if (name == QLatin1String("$length") && std::fabs(arc.axisRadius - arc.crossRadius) > kSame) {
        GADArc copy(arc);
        GADBezierCurve path;
        copy.ToBezier(path, kBezierStep);
        return unit.LengthText(path.GetLength(), false, -1);
    }
    return KZFigArcBase::GetVariableValue(name, parameter);
}
