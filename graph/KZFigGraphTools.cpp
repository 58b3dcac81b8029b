/*
 * Turns mouse actions, keys and tip hints into zooms, pans, integrals and tangents on a graph
 * figure. A press stores state such as the zoom rectangle, the preview integral, the pending
 * tangent or the grabbed tangent; moves update the preview, and the release turns that state into
 * a change of m_graph. Handlers that change the graph then copy it into the edit data, from which
 * undo steps are made. The visible range is kept as texts, so zooming and panning parse four
 * texts, compute a window and write texts back, while zooming in also pushes the old texts on a
 * history that zooming out can pop.
 */
#include "graph/KZFigGraph.h"

#include "core/KZKeyValueList.h"
#include "core/KZNumberFormat.h"
#include "core/KZPen.h"
#include "document/KZKeyCodes.h"
#include "document/KZP3Doc.h"
#include "document/KZP3View.h"
#include "graph/KZCalculusDialogs.h"
#include "model/KZWindowTip.h"
#include "platform/KZDC.h"
#include "platform/KZMessageBox.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Subdivisions of the minor step that bounds and points snap to.
constexpr int kSnapSubdivisions = 5;
// The narrowest window a zoom-in makes, and the widest a zoom-out makes.
constexpr double kNarrowestWindow = 5e-8;
constexpr double kWidestBound = 1e9;
// Decimals of range texts written by zooming in and panning, and by zooming out.
constexpr int kZoomInDecimals = 10;
constexpr int kZoomOutDecimals = -1;
// The grabbed tangent moves by this part of the x axis' minor step per arrow key.
constexpr double kTangentNudge = 5.0;
// The zoom history grows and shrinks in groups of this size, in the order x minimum, x maximum, y
// minimum, y maximum.
constexpr int kRangeTexts = 4;

// Hover ids as the tip's "Hint" gives them, read as the items the tools act on.
constexpr int kHintIntersection = -1;
constexpr int kHintIntegral = -2;
constexpr int kHintTangent = -3;

// Folds ranges of raw hints into single values: 103 becomes function 3, -207 becomes kHintIntegral
// and -312 becomes kHintTangent. Values outside these ranges, such as -1 for an intersection, pass
// through unchanged.
int TreatedHint(int raw)
{
    if (raw >= 100 && raw <= 109)
        return raw - 100;
    if (raw <= -200 && raw >= -299)
        return kHintIntegral;
    if (raw <= -300 && raw >= -399)
        return kHintTangent;
    return raw;
}

// Expects a treated hint, so a raw 104 has already become 4 and counts as a function here. No hint
// gives false.
bool IsFunctionHint(const std::optional<int> &hint)
{
    return hint && *hint >= 0 && *hint < KZGraphData3::kUserFunctions;
}

// The raw "Hint" of the tip while it is shown; none otherwise.
std::optional<int> RawHint(const KZWindowTip *tip)
{
    if (tip == nullptr || !tip->IsShown())
        return std::nullopt;
    return int(GetKeyNumber(tip->GetKeyText(), QStringLiteral("Hint")));
}

std::optional<int> Hint(const KZWindowTip *tip)
{
    const std::optional<int> raw = RawHint(tip);
    return raw ? std::optional<int>(TreatedHint(*raw)) : std::nullopt;
}

QString BoundText(double value)
{
    return FormatNumber(KZNumberFormat(), value, -1);
}

double RangeValue(const KZOptionString &text)
{
    return ParseNumber(KZNumberFormat(), text.GetValue());
}

// A log axis maps positions outside it to -1, which is no value of it.
bool IsOutsideLogAxis(const KZAxis2 &axis, double value)
{
    // Written as a negated comparison so that NaN counts as outside as well as zero and negative
    // values.
    return axis.isLog && !(value > 0.0);
}

} // namespace

// Relies on the tool constants being consecutive; a tool placed between the pointer and the
// tangent tool would be accepted too.
bool KZFigGraph::HandlesMouse(int viewMode) const
{
    return viewMode >= kzPointerTool && viewMode <= kzTangentTool;
}

// Scales a figure position to the pixels that the hit tests and the plane work in. The casts cut
// off the fraction: 10.6 at scale 1.5 gives 15.9 and so pixel 15.
QPoint KZFigGraph::PixelPoint(const KZTipPosition &position)
{
    CheckScale();
    const double scale = GetControlPoints().GetScale();
    return QPoint(int(position.point.x * scale), int(position.point.y * scale));
}

KZPoint KZFigGraph::WorldPoint(const QPoint &pixel) const
{
    return m_graph->Plane.PixelToWorld(pixel.x(), pixel.y(), false);
}

// Rounds to a fifth of the minor step, so with a minor step of 0.5 the results lie 0.1 apart.
KZPoint KZFigGraph::Snapped(const QPoint &pixel) const
{
    const KZPoint world = WorldPoint(pixel);
    return m_graph->Plane.SnapToSubdivision(world.x, world.y, kSnapSubdivisions);
}

// A missing function counts as neither, so false does not prove that the index names a function.
// PressIntegralTool therefore tests for a negative index as well.
bool KZFigGraph::IsPolarOrInverse(int index) const
{
    const KZFunction3 *function = m_graph->Data.UserFunction(index);
    return function != nullptr && (function->bits.isPolar || function->bits.isInverse);
}

// Unlike IsPolarOrInverse, this is false for a missing function, so true means that one exists and
// is explicit in x.
bool KZFigGraph::IsOrdinaryFunction(int index) const
{
    const KZFunction3 *function = m_graph->Data.UserFunction(index);
    return function != nullptr && IsExplicitInX(*function);
}

// Searches what m_graph->HoverPoints holds now, so callers run CollectHoverPoints for the pixel
// first. The first point belonging to the function wins if there are several.
std::optional<KZPoint> KZFigGraph::HoverPointOf(int function) const
{
    const KZPointOfInterestTable &hover = m_graph->HoverPoints;
    for (int i = 0; i < hover.count; ++i) {
        const KZPointOfInterest &point = hover.points[size_t(i)];
        if (point.functionIndex == function)
            return KZPoint(point.x, point.y);
    }
    return std::nullopt;
}

// Without a view or document no key counts as held. Shift counts only when orShift is set, as it
// is for an integral released over empty plane.
bool KZFigGraph::ControlHeld(KZP3View *view, bool orShift) const
{
    if (view == nullptr || view->GetDocument() == nullptr)
        return false;
    const Qt::KeyboardModifiers keys = view->GetDocument()->GetKeyModifiers();
    return keys.testFlag(Qt::ControlModifier) || (orShift && keys.testFlag(Qt::ShiftModifier));
}

// --- Mouse ---------------------------------------------------------------------------------

bool KZFigGraph::OnLButtonDown(const KZTipPosition &position, int viewMode, KZWindowTip *tip,
                               KZP3View *)
{
    const QPoint pixel = PixelPoint(position);
    switch (viewMode) {
    case kzZoomTool:
        // The zoom tool also picks up tangents: the hit found here decides at release between
        // selecting that tangent and zooming.
        m_grabbedTangent = m_graph->Data.Derivatives.HitTest(pixel.x(), pixel.y());
        // Both corners start at the press, so a click without a drag leaves an empty rectangle,
        // which ZoomIn reads as a zoom about that point.
        m_zoomRect = {pixel.x(), pixel.y(), pixel.x(), pixel.y()};
        return true;
    case kzIntegralTool:
        PressIntegralTool(pixel, Hint(tip));
        return true;
    case kzTangentTool:
        PressTangentTool(pixel, Hint(tip));
        return true;
    default:
        return false;
    }
}

bool KZFigGraph::OnMouseMove(const KZTipPosition &position, int viewMode, KZWindowTip *,
                             KZP3View *)
{
    const QPoint pixel = PixelPoint(position);
    switch (viewMode) {
    case kzZoomTool:
        m_zoomRect.right = pixel.x();
        m_zoomRect.bottom = pixel.y();
        m_zoomBoxShown = true;
        return true;
    case kzIntegralTool:
        // The preview follows the pointer exactly; snapping and hover points are applied only at
        // release.
        m_previewIntegral.UpperText = BoundText(WorldPoint(pixel).x);
        m_previewIntegral.Calculate(m_graph->Data, &m_previewSubstitutions);
        m_integralPreviewShown = true;
        return true;
    default:
        return false;
    }
}

bool KZFigGraph::OnLButtonUp(const KZTipPosition &position, int viewMode, KZWindowTip *tip,
                             KZP3View *view)
{
    const std::optional<int> hint = Hint(tip);
    // A release over an item drops the old selection first, so what the tool selects next stands
    // alone. Over empty plane the selection is left to the tool.
    if (hint) {
        m_graph->Data.Derivatives.ClearSelection();
        m_graph->Data.Integrals.ClearSelection();
    }
    const QPoint pixel = PixelPoint(position);
    switch (viewMode) {
    case kzZoomTool:
        ReleaseZoomTool();
        break;
    case kzIntegralTool:
        ReleaseIntegralTool(pixel, hint, view);
        break;
    case kzTangentTool:
        ReleaseTangentTool(pixel, hint, view);
        break;
    default:
        // Leaves before the copy below, so an unhandled tool does not touch the edit data.
        return false;
    }
    // The view records the edit data before the press and after this as one undo step.
    m_functionData->Graph().CopyFrom(m_graph->Data);
    return true;
}

void KZFigGraph::SelectGrabbedTangent()
{
    m_graph->Data.Derivatives.ClearSelection();
    m_graph->Data.Derivatives.SetSelected(m_grabbedTangent, true);
}

void KZFigGraph::ReleaseZoomTool()
{
    if (m_grabbedTangent >= 0)
        SelectGrabbedTangent();
    else
        ZoomIn(false);
}

// Detaches the preview from the functions of the previous drag. Each press of the integral tool
// begins with this, and a press that finds nothing usable ends in this state.
void KZFigGraph::ResetPreviewIntegral()
{
    KZIntegralFunction &preview = m_previewIntegral;
    preview.Function1 = -1;
    preview.Function2 = -1;
    preview.Function1Ref = nullptr;
    preview.Function2Ref = nullptr;
    preview.BetweenFunctions = false;
    preview.AgainstYAxis = false;
    preview.Valid = false;
    preview.Plane = &m_graph->Plane;
}

// Read at release rather than at press, so the integral gets the options in force when it is
// added.
void KZFigGraph::TakeIntegralAppearance()
{
    const KZOptionIntegral &options = m_graph->Data.Options.Integral;
    m_previewIntegral.ShadeColor = options.Brush.GetValue().colour;
    m_previewIntegral.ShowArea = options.ShowArea.GetValue();
}

// Chooses the function or functions and the lower bound; the release supplies the upper bound.
// Function hints must name a function explicit in x, and an intersection may supply two functions
// to integrate between.
void KZFigGraph::PressIntegralTool(const QPoint &pixel, std::optional<int> hint)
{
    ResetPreviewIntegral();
    KZIntegralFunction &preview = m_previewIntegral;
    if (!hint) {
        KZMessageBox::Beep();
        return;
    }
    if (IsFunctionHint(hint) && IsOrdinaryFunction(*hint)) {
        preview.Function1 = *hint;
        // A point of interest near the pointer gives the exact bound; the snapped pointer position
        // is used only when there is none.
        if (m_graph->CollectHoverPoints(pixel.x(), pixel.y())) {
            if (const std::optional<KZPoint> point = HoverPointOf(*hint))
                preview.LowerText = BoundText(point->x);
        } else {
            preview.LowerText = BoundText(Snapped(pixel).x);
        }
        return;
    }
    if (*hint == kHintIntersection) {
        const int row = m_graph->HitIntersection(pixel.x(), pixel.y());
        if (row < 0)
            return;
        const KZPointOfInterest &point = m_graph->Intersections->points[size_t(row)];
        preview.Function1 = point.functionIndex;
        // For an intersection row, reserved carries the index of the second function; a negative
        // value leaves just the first.
        preview.Function2 = point.reserved;
        preview.BetweenFunctions = preview.Function2 >= 0;
        // If the first function is polar or inverse, the second takes its place and the integral
        // becomes a plain one. A crossing of polar function 2 with ordinary function 5 gives
        // Function1 = 5 and Function2 = -1.
        if (IsPolarOrInverse(preview.Function1)) {
            preview.Function1 = preview.Function2;
            preview.Function2 = -1;
            preview.BetweenFunctions = false;
        }
        // Neither function of the crossing can be integrated against x.
        if (preview.Function1 < 0 || IsPolarOrInverse(preview.Function1)) {
            ResetPreviewIntegral();
            KZMessageBox::Beep();
            return;
        }
        // With a usable first function and a polar or inverse second, the second is dropped and
        // the area under the first remains.
        if (IsPolarOrInverse(preview.Function2)) {
            preview.Function2 = -1;
            preview.BetweenFunctions = false;
        }
        preview.LowerText = BoundText(point.x);
        return;
    }
    // Reached by hints for existing integrals and tangents, and by functions that are not explicit
    // in x.
    KZMessageBox::Beep();
    ResetPreviewIntegral();
}

// Sets the upper bound from the place of release and adds the preview as an integral. Over an
// existing integral or tangent, or an intersection that the hit test does not confirm, nothing is
// added.
void KZFigGraph::ReleaseIntegralTool(const QPoint &pixel, std::optional<int> hint,
                                     KZP3View *view)
{
    const KZPoint snapped = Snapped(pixel);
    // Cleared ahead of the early returns, so the preview flag goes even when no integral is added.
    m_integralPreviewShown = false;
    KZIntegralFunction &preview = m_previewIntegral;
    if (!hint) {
        preview.UpperText = BoundText(snapped.x);
        TakeIntegralAppearance();
        m_graph->AddIntegral(preview, ControlHeld(view, true));
        return;
    }
    // Same precedence as for the lower bound: a point of interest first, then the snapped
    // position. The function hint here gives a place only; the functions stay those chosen by the
    // press.
    if (IsFunctionHint(hint)) {
        if (m_graph->CollectHoverPoints(pixel.x(), pixel.y())) {
            if (const std::optional<KZPoint> point = HoverPointOf(*hint))
                preview.UpperText = BoundText(point->x);
        } else {
            preview.UpperText = BoundText(snapped.x);
        }
    } else if (*hint == kHintIntersection) {
        const int row = m_graph->HitIntersection(pixel.x(), pixel.y());
        if (row < 0)
            return;
        preview.UpperText = BoundText(m_graph->Intersections->points[size_t(row)].x);
    } else {
        return;
    }
    TakeIntegralAppearance();
    m_graph->AddIntegral(preview, ControlHeld(view));
}

// Over empty plane or a tangent this grabs whatever the hit test finds, which may be nothing. Over
// a function it starts a new tangent, whose point is set at release.
void KZFigGraph::PressTangentTool(const QPoint &pixel, std::optional<int> hint)
{
    if (!hint || *hint == kHintTangent) {
        m_grabbedTangent = m_graph->Data.Derivatives.HitTest(pixel.x(), pixel.y());
        return;
    }
    if (IsFunctionHint(hint) && !IsPolarOrInverse(*hint)) {
        m_pendingTangent.FunctionIndex = *hint;
        m_pendingTangent.Plane = &m_graph->Plane;
        return;
    }
    // Hints that cannot carry a tangent, such as an intersection or a polar function, clear the
    // pending tangent so that an earlier one is not left half set.
    KZMessageBox::Beep();
    m_pendingTangent.FunctionRef = nullptr;
    m_pendingTangent.Valid = false;
    m_pendingTangent.Selected = false;
    m_pendingTangent.FunctionIndex = -1;
}

// Finishes what the press began: selects the grabbed tangent or places the pending one. The
// pending tangent's function index comes from the press; the hint at release serves to find its
// point.
void KZFigGraph::ReleaseTangentTool(const QPoint &pixel, std::optional<int> hint, KZP3View *view)
{
    if (!hint) {
        m_graph->Data.Derivatives.ClearSelection();
        m_graph->Data.Derivatives.SetSelected(m_grabbedTangent, true);
        return;
    }
    if (IsFunctionHint(hint)) {
        const KZPoint snapped = Snapped(pixel);
        KZDerivativeFunction &tangent = m_pendingTangent;
        if (m_graph->CollectHoverPoints(pixel.x(), pixel.y())) {
            if (const std::optional<KZPoint> point = HoverPointOf(*hint)) {
                // Text and point are set together because the tangent stores its place both as an
                // editable x and as coordinates.
                tangent.XText = BoundText(point->x);
                tangent.Point = *point;
            }
        } else {
            tangent.XText = BoundText(snapped.x);
            tangent.Point = snapped;
        }
        tangent.Pen.Copy(m_graph->Data.Options.Derivative.Pen.GetValue());
        tangent.Plane = &m_graph->Plane;
        // AddTangent answers -1 when it adds none, and the beep reports that.
        if (m_graph->AddTangent(tangent, ControlHeld(view)) == -1)
            KZMessageBox::Beep();
        return;
    }
    if (m_grabbedTangent >= 0)
        SelectGrabbedTangent();
}

bool KZFigGraph::OnLButtonDblClk(const KZTipPosition &, int viewMode, KZWindowTip *tip,
                                 KZP3View *view)
{
    const std::optional<int> hint = Hint(tip);
    if (viewMode != kzPointerTool || !IsFunctionHint(hint))
        return false;
    // Taken before the dialog because EditFunction writes accepted data straight into the edit
    // data, after which the old state could no longer be captured.
    std::unique_ptr<KZEditData> before = CreateEditData();
    // Hints count functions from 0, the dialog from 1.
    if (EditFunction(*hint + 1)) {
        m_functionData->Graph().CopyFrom(m_graph->Data);
        // One undo step, as the view makes of Edit Properties.
        if (view != nullptr && view->GetDocument() != nullptr)
            view->GetDocument()->RecordPropertyEdit(*this, std::move(before));
    }
    return false;
}

// The copy is made whichever branch ran, since the axes, integral and tangent dialogs change only
// m_graph.
bool KZFigGraph::OnEditProperties(const KZTipPosition &position, int viewMode, KZWindowTip *tip,
                                  KZP3View *)
{
    const bool redraw = EditItemUnderMouse(position, viewMode, tip);
    // The view records the edit data before and after as one undo step.
    m_functionData->Graph().CopyFrom(m_graph->Data);
    return redraw;
}

// Picks the dialog for the item under the pointer, or zooms out if the zoom tool is active. It
// works on the raw hint and does its own range checks instead of using TreatedHint.
bool KZFigGraph::EditItemUnderMouse(const KZTipPosition &position, int viewMode,
                                    const KZWindowTip *tip)
{
    std::optional<int> raw = RawHint(tip);
    if (!raw) {
        if (viewMode == kzZoomTool) {
            ZoomOut(false);
            return false;
        }
        // Snapping makes a position close to an axis exactly 0 in one coordinate, which is what
        // allows the comparison with 0.0 below.
        const KZPoint onGrid = m_graph->Plane.SnapToGrid(WorldPoint(PixelPoint(position)), true);
        // Quick Entry stands in while no Axes Properties dialog is installed.
        if ((onGrid.x == 0.0 || onGrid.y == 0.0) &&
            m_graph->Data.Options.RightClickOnAxes.GetValue() && EditAxes())
            return false;
        EditProperties(position.point);
        return false;
    }
    if (viewMode == kzZoomTool) {
        ZoomOut(false);
        return true;
    }
    // Brings 100 to 109 down to the function indices, so 103 edits the same function as 3. A raw
    // 110 becomes 10, which is past the last of the ten functions and opens nothing.
    if (*raw > 99)
        *raw -= 100;
    if (*raw <= -200 && *raw >= -299) {
        EditIntegral();
        return true;
    }
    if (*raw <= -300 && *raw >= -399) {
        EditTangent();
        return true;
    }
    if (*raw >= 0 && *raw < KZGraphData3::kUserFunctions)
        EditFunction(*raw + 1);
    return false;
}

// --- Keys and zoom -------------------------------------------------------------------------

KZFigGraph::Window KZFigGraph::RangeValues() const
{
    const KZOptionAxes2 &axes = m_graph->Data.Options.Axes;
    return {RangeValue(axes.xMinShowS), RangeValue(axes.xMaxShowS), RangeValue(axes.yMinShowS),
            RangeValue(axes.yMaxShowS)};
}

// Replaces the four texts but starts no recalculation; callers request that themselves.
void KZFigGraph::WriteRange(const Window &window, int decimals)
{
    KZOptionAxes2 &axes = m_graph->Data.Options.Axes;
    const KZNumberFormat format;
    axes.xMinShowS.SetValue(FormatNumber(format, window.xmin, decimals));
    axes.xMaxShowS.SetValue(FormatNumber(format, window.xmax, decimals));
    axes.yMinShowS.SetValue(FormatNumber(format, window.ymin, decimals));
    axes.yMaxShowS.SetValue(FormatNumber(format, window.ymax, decimals));
}

// Handles one key and then recalculates, updates dependents and stores the edit data. Keys it does
// not use return false before that, as does Delete with no tangent grabbed.
bool KZFigGraph::OnKeyDown(unsigned key, unsigned, unsigned, KZP3View *)
{
    Window w = RangeValues();
    // Arrow keys pan by an eighth of the window: a range of 0 to 8 moves by 1.
    const double dx = (w.xmax - w.xmin) / 8;
    const double dy = (w.ymax - w.ymin) / 8;
    bool pan = true;
    switch (key) {
    case KZKey::PageUp:
        ZoomIn(true);
        // ZoomIn and ZoomOut write the range themselves; writing w afterwards would put the old
        // window back.
        pan = false;
        break;
    case KZKey::PageDown:
        ZoomOut(true);
        pan = false;
        break;
    case KZKey::Home:
        // Centres the window on the origin and keeps its size: 2 to 10 gives dx = 1 and so -4 to
        // 4.
        w = {-4 * dx, 4 * dx, -4 * dy, 4 * dy};
        break;
    case KZKey::Left:
    case KZKey::Right:
        if (m_grabbedTangent >= 0) {
            // With a minor step of 0.5 the grabbed tangent moves by 0.1, while the window stays
            // put.
            const double step = m_graph->Plane.xAxis.minorValue / kTangentNudge;
            m_graph->Data.Derivatives.MoveTangent(m_grabbedTangent,
                                                  key == KZKey::Left ? -step : step);
            pan = false;
        } else {
            const double shift = key == KZKey::Left ? -dx : dx;
            w.xmin += shift;
            w.xmax += shift;
        }
        break;
    case KZKey::Up:
    case KZKey::Down: {
        const double shift = key == KZKey::Down ? -dy : dy;
        w.ymin += shift;
        w.ymax += shift;
        break;
    }
    case KZKey::Delete:
        if (m_grabbedTangent < 0)
            return false;
        m_graph->Data.Derivatives.RemoveAt(m_grabbedTangent);
        // The index would otherwise name the next tangent in the list, and a second Delete would
        // remove that one.
        m_grabbedTangent = -1;
        break;
    default:
        return false;
    }
    if (pan)
        WriteRange(w, kZoomInDecimals);
    RequestRecalculation();
    UpdateDependents(0);
    // Comes last so that the edit data includes the changes made by the key.
    m_functionData->Graph().CopyFrom(m_graph->Data);
    return true;
}

// Narrows the window about its centre for keys, about the clicked point for a click, or to the
// dragged rectangle. The old range is pushed before anything is computed and taken off again if
// the new window is refused.
void KZFigGraph::ZoomIn(bool byKeys)
{
    KZOptionAxes2 &axes = m_graph->Data.Options.Axes;
    m_zoomHistory << axes.xMinShowS.GetValue() << axes.xMaxShowS.GetValue()
                  << axes.yMinShowS.GetValue() << axes.yMaxShowS.GetValue();
    Window w = RangeValues();
    bool mapped = true;
    // Moves a bound towards a centre, leaving the given fraction of its distance.
    const auto towards = [](double old, double centre, double factor) {
        return centre + (old - centre) * factor;
    };
    if (byKeys) {
        // A ratio of 2 turns 0 to 8 into 2 to 6: each bound keeps half its distance from the
        // centre 4.
        const double r = axes.KeyZoomRatio.GetValue();
        const double cx = (w.xmin + w.xmax) / 2;
        const double cy = (w.ymin + w.ymax) / 2;
        w = {towards(w.xmin, cx, 1 / r), towards(w.xmax, cx, 1 / r), towards(w.ymin, cy, 1 / r),
             towards(w.ymax, cy, 1 / r)};
    } else {
        const KZPlane2 &plane = m_graph->Plane;
        const KZPoint a = WorldPoint(QPoint(m_zoomRect.left, m_zoomRect.top));
        const KZPoint b = WorldPoint(QPoint(m_zoomRect.right, m_zoomRect.bottom));
        // On a log axis a corner without a positive value has no place, so the whole zoom is
        // refused. Key zooms do not use the rectangle and skip this test.
        mapped = !IsOutsideLogAxis(plane.xAxis, a.x) && !IsOutsideLogAxis(plane.xAxis, b.x) &&
                 !IsOutsideLogAxis(plane.yAxis, a.y) && !IsOutsideLogAxis(plane.yAxis, b.y);
        // A click halves the window but keeps the clicked point at the same relative place: for
        // -10 to 10 clicked at 4 the result is -3 to 7, with 4 at seven tenths of the width both
        // times.
        if (m_zoomRect.left == m_zoomRect.right && m_zoomRect.top == m_zoomRect.bottom)
            w = {towards(w.xmin, a.x, 0.5), towards(w.xmax, a.x, 0.5), towards(w.ymin, a.y, 0.5),
                 towards(w.ymax, a.y, 0.5)};
        else
            w = {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
    }
    // Also refuses a drag that is flat in one direction: it is not a click, yet its height or
    // width is 0.
    if (mapped && w.xmax - w.xmin > kNarrowestWindow && w.ymax - w.ymin > kNarrowestWindow) {
        WriteRange(w, kZoomInDecimals);
    } else {
        KZMessageBox::Beep();
        // Drops the four texts pushed above, since otherwise the next zoom out would restore the
        // range already shown.
        m_zoomHistory.erase(m_zoomHistory.end() - kRangeTexts, m_zoomHistory.end());
    }
    RequestRecalculation();
}

// A zoom out by mouse first returns to the range saved by the last zoom in. With no history, or by
// keys, it multiplies the present range; the key path leaves the history alone.
void KZFigGraph::ZoomOut(bool byKeys)
{
    KZOptionAxes2 &axes = m_graph->Data.Options.Axes;
    if (!byKeys && m_zoomHistory.size() >= kRangeTexts) {
        // Popped in the reverse of the order in which ZoomIn pushed them; changing one side
        // requires changing the other.
        axes.yMaxShowS.SetValue(m_zoomHistory.takeLast());
        axes.yMinShowS.SetValue(m_zoomHistory.takeLast());
        axes.xMaxShowS.SetValue(m_zoomHistory.takeLast());
        axes.xMinShowS.SetValue(m_zoomHistory.takeLast());
        RequestRecalculation();
        return;
    }
    const double r = byKeys ? axes.KeyZoomRatio.GetValue() : 2.0;
    Window w = RangeValues();
    // Scales the bounds themselves, so the window grows about the origin and not about its own
    // centre: with r = 2, -5 to 5 becomes -10 to 10 and 2 to 6 becomes 4 to 12.
    w = {w.xmin * r, w.xmax * r, w.ymin * r, w.ymax * r};
    // A bound that reaches the limit refuses the zoom as a whole, so the range texts keep their
    // old values.
    if (w.xmax < kWidestBound && w.ymax < kWidestBound && w.xmin > -kWidestBound &&
        w.ymin > -kWidestBound)
        WriteRange(w, kZoomOutDecimals);
    else
        KZMessageBox::Beep();
    RequestRecalculation();
}

void KZFigGraph::DrawZoomBox(KZDC &dc)
{
    // The flag lasts for one drawing; the next mouse move of the zoom tool sets it again.
    m_zoomBoxShown = false;
    KZLogPen dotted;
    dotted.kind = KZPK_RAW;
    dotted.style = PS_GEOMETRIC | PS_DOT;
    dotted.colour = 0x969696;
    dotted.width = 0.5 * kPenUnitsPerPoint;
    KZPen pen(dotted);
    pen.Select(dc);
    const KZGdiBrush previous = dc.SelectObject(StockBrush(NULL_BRUSH));
    const KZRect &r = m_zoomRect;
    // Polyline does not close its shape, so the first corner is repeated as the fifth point.
    const std::array<QPoint, 5> box = {QPoint(r.left, r.top), QPoint(r.right, r.top),
                                       QPoint(r.right, r.bottom), QPoint(r.left, r.bottom),
                                       QPoint(r.left, r.top)};
    dc.Polyline(box.data(), int(box.size()));
    // The previous brush and pen go back before the function ends, so later drawing on this device
    // context is unaffected and the local pen is no longer in use when destroyed.
    dc.SelectObject(previous);
    pen.Release(dc);
}
