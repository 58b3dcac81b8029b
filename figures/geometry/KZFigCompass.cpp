#include "figures/geometry/KZFigCompass.h"

#include "core/KZNumeric.h"
#include "platform/KZArchive.h"

#include <cmath>
#include <limits>

KZ_IMPLEMENT_SERIAL(KZFigCompass, KZFigArcBase, 1)

namespace {

constexpr int kPointCount = 4;

// The previous side of the end point, for every compass arc being built.
double g_previousSide = 0.0;

bool IsFinite(const KZPoint &p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The opening a distance decides: whole units, but a distance that the needle's moves left a
// rounding error short of one still counts as it, so that reopening never loses a unit.
int OpeningOf(double distance)
{
    return TruncateWithTolerance(distance);
}

} // namespace

KZFigCompass::KZFigCompass()
{
    SetUp(kPointCount, kTypeId, kQuarterTurnStep);
}

void KZFigCompass::Serialize(KZArchive &ar)
{
    KZFigArcBase::Serialize(ar);
    if (ar.IsStoring() || GetControlPoints().GetCount() < kPointCount)
        return;
    KZControlPointArray &points = GetControlPoints();
    // A point that is no number stands on the needle, and a needle that is none at the origin.
    if (!IsFinite(points.GetPoint(0)))
        points.GetPointRef(0) = KZPoint(0.0, 0.0);
    const KZPoint needle = points.GetPoint(0);
    for (int i = 1; i < kPointCount; ++i) {
        if (!IsFinite(points.GetPoint(i)))
            points.GetPointRef(i) = needle;
    }
    const double opening = (points.GetPoint(1) - needle).Length();
    if (opening <= double(std::numeric_limits<int>::max())) {
        m_radius = OpeningOf(opening);
        return;
    }
    // Too far off to be an opening: the default one, each pencil point in its own direction
    // where that can be told.
    m_radius = kDefaultRadius;
    for (int i = 1; i < kPointCount; ++i) {
        const KZPoint placed = AtRadius(needle, points.GetPoint(i), m_radius);
        points.GetPointRef(i) = IsFinite(placed) ? placed : needle + KZVector(m_radius, 0.0);
    }
}

void KZFigCompass::DrawFigure(KZDC &dc, int outputKind)
{
    DrawConstruction(dc, outputKind, 1, 2);
}

void KZFigCompass::Recalculate()
{
    const KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kPointCount)
        return;
    const KZPoint centre = points.GetPoint(0);
    SetCircle(centre, (points.GetPoint(1) - centre).Length());
    GADArc &arc = Arc();
    arc.startPoint = points.GetPoint(1);
    arc.stopPoint = points.GetPoint(2);
    arc.midPoint = points.GetPoint(3);
    FinishArc();
}

void KZFigCompass::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    const int step = GetCreationStep();
    if (step > 2)
        return;
    PlaceCreationLink(attracted);
    KZControlPointArray &points = GetControlPoints();
    points.GetPointRef(step) = attracted.position;
    const KZPoint needle = points.GetPoint(0);
    if (step == 0) {
        points.GetPointRef(1) = needle + KZVector(m_radius, 0.0);
    } else if (step == 1) {
        // Without an opening to take, the pencil only turns about the needle.
        if (m_radiusFromDrag)
            m_radius = OpeningOf((points.GetPoint(1) - needle).Length());
        else
            points.GetPointRef(1) = AtRadius(needle, points.GetPoint(1), m_radius);
        points.GetPointRef(2) = points.GetPoint(1);
        points.GetPointRef(3) = points.GetPoint(1);
        g_previousSide = 0.0;
    } else {
        TrackEndPoint(m_radius, m_firstMove, g_previousSide);
    }
    Recalculate();
}

bool KZFigCompass::NextCreationStep()
{
    return NextThreeClickStep();
}

void KZFigCompass::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                   const KZPoint &previous, bool link, bool force)
{
    if (index < 0 || index >= GetControlPoints().GetCount() ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    GetControlPoints().GetPointRef(index) = attracted.position;
    ControlPointMoved(index);
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

void KZFigCompass::ControlPointMoved(int index)
{
    KZControlPointArray &points = GetControlPoints();
    if (index < 0 || index >= kPointCount || points.GetCount() < kPointCount)
        return;
    const KZPoint needle = points.GetPoint(0);
    const auto back = [&](int i) {
        points.GetPointRef(i) = AtRadius(needle, points.GetPoint(i), m_radius);
    };
    if (index != 0) {
        back(index);
        return;
    }
    for (int i = 1; i < kPointCount; ++i)
        back(i);
}

void KZFigCompass::SetStartAndSweep(const KZPoint &startAndSweep)
{
    Recalculate();
    // The direction point moves too, so that the arc takes the side the new angles name.
    MoveToStartAndSweep(startAndSweep, 1, 2, 3);
}
