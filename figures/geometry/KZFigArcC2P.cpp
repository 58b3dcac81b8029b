/*
 * Turns four control points into an arc and keeps those points consistent with each other.
 * Creation, editing and loading write the points first and then call Recalculate, which derives
 * the base class's arc from them, so the points are the source and the arc is the result. The
 * tracking of the end point's side is shared by all instances and starts afresh when a start point
 * is placed.
 */
#include "figures/geometry/KZFigArcC2P.h"

#include "core/KZNumeric.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigArcC2P, KZFigArcBase, 1)

namespace {

constexpr int kPointCount = 4;
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;
// The search step for the far side of a previous-generation arc.
constexpr double kSideSearchStep = 0.1;
// 63 steps of 0.1 make 6.3 radians, just over a full turn of 6.283, so the search visits the whole
// circle once.
constexpr int kSideSearchSteps = 63;

// The previous side of the end point, for every centre-and-end arc being built.
double g_previousSide = 0.0;

} // namespace

KZFigArcC2P::KZFigArcC2P()
{
    SetUp(kPointCount, kTypeId, kQuarterTurnStep);
}

void KZFigArcC2P::Serialize(KZArchive &ar)
{
    KZFigArcBase::Serialize(ar);
    if (ar.IsStoring() || ModelSettings().fileGeneration != kzPreviousFileGeneration)
        return;
    KZControlPointArray &points = GetControlPoints();
    // A record with three points grows to four, and its new last point becomes the direction
    // point; the count never exceeds four.
    const int count = std::min(GetPointCount(), kPointCount - 1) + 1;
    points.SetCount(count);
    SetPointCount(count);
    SetSecondaryPointCount(0);
    Recalculate();
    GADArc &arc = Arc();
    arc.GetAngleMeasures();
    points.GetPointRef(count - 1) = arc.PointAtAngle(arc.midAngle);
    if (GetArcData().previousLarge == arc.isLarge)
        return;
    // The first angle past the middle that lies on the other side of the ends.
    const bool side = arc.IsAngleInRange(arc.midAngle);
    double angle = arc.midAngle;
    for (int i = 0; i < kSideSearchSteps; ++i) {
        angle += kSideSearchStep;
        // Keeps the angle within half a turn either way: 3.1 + 0.1 = 3.2 becomes about -3.083.
        if (angle > kPi)
            angle -= kTwoPi;
        if (arc.IsAngleInRange(angle) != side) {
            points.GetPointRef(count - 1) = arc.PointAtAngle(angle);
            break;
        }
    }
    Recalculate();
}

void KZFigArcC2P::DrawFigure(KZDC &dc, int outputKind)
{
    DrawConstruction(dc, outputKind, 1, 2);
}

void KZFigArcC2P::Recalculate()
{
    const KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kPointCount)
        return;
    const KZPoint centre = points.GetPoint(0);
    SetCircle(centre, (points.GetPoint(1) - centre).Length());
    GADArc &arc = Arc();
    arc.startPoint = points.GetPoint(1);
    arc.stopPoint = points.GetPoint(2);
    // Only the direction of point 3 counts: its angle is projected onto the circle. SetCircle must
    // have run before this, since both calls use the arc's centre and radii.
    arc.midPoint = arc.PointAtAngle(arc.AngleOfPoint(points.GetPoint(3)));
    FinishArc();
}

void KZFigArcC2P::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    const int step = GetCreationStep();
    if (step > 2)
        return;
    PlaceCreationLink(attracted);
    KZControlPointArray &points = GetControlPoints();
    points.GetPointRef(step) = attracted.position;
    if (step == 0) {
        // The start waits to the right of the centre until it is placed.
        points.GetPointRef(1) = points.GetPoint(0) + KZVector(m_radius, 0.0);
    } else if (step == 1) {
        m_radius = SaturateToInt((points.GetPoint(1) - points.GetPoint(0)).Length());
        // End and direction begin on the start point, so TrackEndPoint can read the direction from
        // the first move away from it.
        points.GetPointRef(2) = points.GetPoint(1);
        points.GetPointRef(3) = points.GetPoint(1);
        g_previousSide = 0.0;
    } else {
        TrackEndPoint(m_radius, m_firstMove, g_previousSide);
    }
    Recalculate();
}

bool KZFigArcC2P::NextCreationStep()
{
    return NextThreeClickStep();
}

void KZFigArcC2P::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                  const KZPoint &previous, bool link, bool force)
{
    KZControlPointArray &points = GetControlPoints();
    if (index < 0 || index >= points.GetCount() ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    points.GetPointRef(index) = attracted.position;
    const KZPoint centre = points.GetPoint(0);
    double r = (points.GetPoint(1) - centre).Length();
    // The dragged end decides the radius here, and the start follows. With centre (0,0), start
    // (100,0) and the end dragged to (0,200), r is 200 and the start moves to (200,0).
    if (index == 2) {
        r = (points.GetPoint(2) - centre).Length();
        points.GetPointRef(1) = AtRadius(centre, points.GetPoint(1), r);
    } else if (index != 3) {
        points.GetPointRef(2) = AtRadius(centre, points.GetPoint(2), r);
    }
    points.GetPointRef(3) = AtRadius(centre, points.GetPoint(3), r);
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

void KZFigArcC2P::SetStartAndSweep(const KZPoint &startAndSweep)
{
    // The ellipse must match the current points before new angles are converted into positions on
    // it.
    Recalculate();
    MoveToStartAndSweep(startAndSweep, 1, 2, 3);
}
