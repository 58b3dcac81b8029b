/*
 * Collects a dragged pen stroke into a fixed set of point slots, draws the stretches still shown,
 * and hides or restores points near an eraser. During a drag PlaceCreationPoint writes the mouse
 * position into the slot of the creation step, and NextCreationStep then decides whether that slot
 * is kept and the step moves on. The slot at the step is therefore provisional, and both methods
 * set the point count to the step plus one. Shown flags share their index with the control points,
 * so drawing and erasing need the two in step, while bounds and hit tests read the points alone.
 */
#include "figures/annotation/KZFigFreehand.h"

#include "core/KZLogPen.h"
#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigFreehand, KZFigure, 1)
KZ_IMPLEMENT_SERIAL(KZFigFreehandEraser, KZFigure, 1)

namespace {

// The 1 x 1 rectangle at a point, truncated.
KZRect PixelAt(const KZPoint &p)
{
    return {SaturateToInt(p.x), SaturateToInt(p.y), SaturateToInt(p.x) + 1, SaturateToInt(p.y) + 1};
}

} // namespace

KZFigFreehand::KZFigFreehand()
{
    // The base owns the record; the typed pointer only refers to it, so the cast holds because
    // this very type was installed just before.
    SetEditData(std::make_unique<KZEditDataFreehand>());
    m_strokeData = static_cast<KZEditDataFreehand *>(&GetEditData());
    SetTypeId(kTypeId);
    SetLinksAllowed(false);
    // All slots exist from the start while the count in use is zero, so points can be written
    // beyond the count without resizing.
    GetControlPoints().SetCount(kPointSlots);
    SetPointCount(0);
    if (ModelSettings().newFigureDefaults)
        ReadCurrentStyle(*m_strokeData);
}

void KZFigFreehand::Serialize(KZArchive &ar)
{
    KZFigure::Serialize(ar);
    if (ar.IsStoring())
        return;
    // A previous-generation record holds only the points in use: the stroke keeps its room.
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kPointSlots)
        points.SetCount(kPointSlots);
    // The step becomes the index of the last point read; an empty stroke gives 0 rather than -1.
    SetCreationStep(std::max(GetPointCount() - 1, 0));
}

void KZFigFreehand::DrawFigure(KZDC &dc, int)
{
    GetControlPoints().UpdatePointCache(m_devicePoints);
    // The index reads both the cached points and the flags, so it must stay below the size of
    // either.
    const int count = std::min({GetPointCount(), int(m_devicePoints.size()), kPointSlots});
    const auto &visible = m_strokeData->visible;
    int i = 0;
    while (i < count) {
        if (!visible[size_t(i)]) {
            ++i;
            continue;
        }
        const int first = i;
        while (i < count && visible[size_t(i)])
            ++i;
        // The run's last point is left out, the slot still to be placed with it.
        const int drawn = i - first - 1;
        // Shown points 4 to 8 give first = 4, i = 9 and drawn = 4, so 4 to 7 are joined. A run of
        // one or two shown points draws nothing.
        if (drawn >= 2)
            dc.Polyline(m_devicePoints.data() + first, drawn);
    }
}

void KZFigFreehand::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigFreehand::CreateEditData() const
{
    auto snapshot = std::make_unique<KZEditDataFreehand>();
    snapshot->CopyFrom(*m_strokeData);
    return snapshot;
}

KZRect KZFigFreehand::GetBoundingRect(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    const double scale = points.GetScale();
    // Scale 1 makes the scaled points come out in document units. The array is shared state, so
    // the old scale has to be back before any return.
    if (documentUnits)
        points.SetScale(1.0);
    KZRect bounds;
    for (int i = 0; i < GetPointCount(); ++i) {
        const KZRect pixel = PixelAt(points.GetScaledPoint(i));
        bounds = i == 0 ? pixel : UnionRect(bounds, pixel);
    }
    if (documentUnits)
        points.SetScale(scale);
    if (GetPointCount() == 0)
        return bounds;
    // Half the pen is truncated: a width of 5 grows each side by 2.
    const int grow = int(GetPen().width / 2.0);
    return {bounds.left - grow, bounds.top - grow, bounds.right + grow, bounds.bottom + grow};
}

bool KZFigFreehand::HitTest(const KZPoint &p, double tolerance)
{
    const KZControlPointArray &points = GetControlPoints();
    // Segments start at the second point, so a stroke of one point cannot be hit.
    for (int i = 1; i < GetPointCount(); ++i) {
        if (GADLine(points.GetPoint(i - 1), points.GetPoint(i)).IsNear(p, tolerance))
            return true;
    }
    return false;
}

GADBounds KZFigFreehand::GetHitBox() const
{
    const KZControlPointArray &points = GetControlPoints();
    GADBounds box;
    for (int i = 0; i < GetPointCount(); ++i)
        box.Include(points.GetPoint(i));
    return box;
}

void KZFigFreehand::AddPointOnFigure(GADAttractedPointArray &, const KZPoint &, int) {}

int KZFigFreehand::HitControlPoint(KZPoint &)
{
    return -1;
}

void KZFigFreehand::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                    const KZPoint &position, bool link, bool force)
{
    if (index >= 0 && index < GetControlPoints().GetCount() &&
        CanMoveControlPoint(index, attracted, position, link, force))
        LinkControlPoint(index, attracted, position, link, force);
}

void KZFigFreehand::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    KZControlPointArray &points = GetControlPoints();
    const int step = GetCreationStep();
    points.GetPointRef(step) = attracted.position;
    // The first point fills slots 0 and 1 and moves the step to 1, so NextCreationStep has a
    // previous point to measure from.
    if (step == 0) {
        points.GetPointRef(1) = attracted.position;
        SetCreationStep(1);
    }
    SetPointCount(GetCreationStep() + 1);
    Recalculate();
}

void KZFigFreehand::AdvanceStep()
{
    // At the last step nothing moves and the slot is not overwritten.
    const int step = std::min(GetCreationStep() + 1, kLastStep);
    // The new slot starts where the stroke is, not at the page's corner.
    KZControlPointArray &points = GetControlPoints();
    if (step != GetCreationStep())
        points.GetPointRef(step) = points.GetPoint(step - 1);
    SetCreationStep(step);
}

bool KZFigFreehand::NextCreationStep()
{
    const int step = GetCreationStep();
    if (step < 1 || step >= kLastStep)
        return false;
    KZControlPointArray &points = GetControlPoints();
    const KZPoint from = points.GetPoint(step - 1);
    const KZPoint mouse = points.GetPoint(step);
    // The distance is truncated, so 89.9 counts as 89 and the point stays provisional.
    const int d = int(PointDistance(from, mouse));
    if (d < kPointSpacing)
        return false;
    // One filled point per 225 units: 449 gives n = 1 and keeps just the mouse point, 450 gives n
    // = 2.
    const int n = int(d / (kPointSpacing * kGapSpacings));
    if (n <= 1) {
        AdvanceStep();
    } else {
        const KZVector towards = mouse - from;
        // The integer division d / n leaves the last filled point at or just short of the mouse.
        // For d = 950, n is 4 and the points lie at 237, 474, 711 and 948; the mouse then takes
        // the next slot.
        const KZVector v = towards * (double(d / n) / std::hypot(towards.dx, towards.dy));
        // If the step reaches its limit in this loop, the remaining turns rewrite the same slot,
        // which finally receives the mouse position.
        for (int i = 0; i < n; ++i) {
            const int s = GetCreationStep();
            points.GetPointRef(s) = points.GetPoint(s - 1) + v;
            AdvanceStep();
        }
        points.GetPointRef(GetCreationStep()) = mouse;
        AdvanceStep();
    }
    SetPointCount(GetCreationStep() + 1);
    return false;
}

KZPoint KZFigFreehand::GetEndPoint(int)
{
    return KZPoint(kEmptyValue, kEmptyValue);
}

QString KZFigFreehand::GetStatusText() const
{
    return QString();
}

bool KZFigFreehand::ApplyEraser(const KZPoint &position, bool erase)
{
    KZControlPointArray &points = GetControlPoints();
    // The array keeps its scale at 0.05 or more.
    const int radius = int((erase ? kEraseRadius : kRestoreRadius) / points.GetScale());
    const uint8_t flag = erase ? 0 : 1;
    bool changed = false;
    const int count = std::min(GetPointCount(), kPointSlots);
    for (int i = 0; i < count; ++i) {
        uint8_t &visible = m_strokeData->visible[size_t(i)];
        // A flag is written only when it differs, so the result tells whether anything changed. A
        // point exactly at the radius is left alone.
        if (visible != flag && PointDistance(points.GetPoint(i), position) < radius) {
            visible = flag;
            changed = true;
        }
    }
    return changed;
}

KZRect KZFigFreehand::GetGrowingEndRect()
{
    KZControlPointArray &points = GetControlPoints();
    // With no points in use last is -1, the loop is skipped and the initial rectangle is returned.
    const int last = std::min(GetCreationStep(), GetPointCount() - 1);
    KZRect bounds;
    for (int i = std::max(last - 2, 0); i <= last; ++i) {
        const KZRect pixel = PixelAt(points.GetScaledPoint(i));
        bounds = IsRectEmpty(bounds) ? pixel : UnionRect(bounds, pixel);
    }
    return bounds;
}

KZFigFreehandEraser::KZFigFreehandEraser()
{
    SetTypeId(kTypeId);
    SetLinksAllowed(false);
    GetControlPoints().SetCount(1);
    SetPointCount(1);
    KZEditData &data = GetEditData();
    data.lineColour = KZRGB(0, 0, 0);
    data.fillColour = KZRGB(255, 255, 255);
    data.fillStyle = KZFS_SOLID;
    data.lineStyle = KZLS_SOLID;
    data.lineThickness = QStringLiteral("0.25pt");
}

// Skips the base as well, so the figure neither takes nor leaves anything in the archive.
void KZFigFreehandEraser::Serialize(KZArchive &) {}

int KZFigFreehandEraser::EditProperties(const KZPoint &)
{
    return 0;
}

void KZFigFreehandEraser::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    // The single slot is overwritten on each call; neither step nor count changes.
    GetControlPoints().GetPointRef(0) = attracted.position;
}

KZPoint KZFigFreehandEraser::GetEndPoint(int)
{
    return KZPoint(kEmptyValue, kEmptyValue);
}

QString KZFigFreehandEraser::GetStatusText() const
{
    return QString();
}
