/*
 * Draws a function from its samples onto a device context: the curve, its derivatives, end marks,
 * arrows, holes and asymptotes. DrawWithFamily resamples and draws once for each value of a family
 * constant, while Draw makes one pass for each branch. The current sample array and the current
 * program are shared state that has to be switched together, since several steps evaluate the
 * function again between samples; Draw sets both back to the first branch. Pens and brushes are
 * selected just before use and released afterwards.
 */
#include "algebra/KZFunction3.h"

#include "algebra/ASTokenCodes.h"
#include "algebra/KZFunctionPlane.h"
#include "core/KZArrowMark1.h"
#include "core/KZBrush.h"
#include "core/KZLogPen.h"
#include "core/KZNumeric.h"
#include "core/KZPen.h"

#include <QPolygon>

#include <cmath>

namespace {

constexpr int kDashedPenStyle = 0x10001;
constexpr double kOnePoint = 35.2777755;
constexpr double kHalfPoint = 17.63888775;
// Distance inside the domain at which a second point is taken, to give an end mark its direction.
constexpr double kEndDirectionStep = 1e-8;
// Thirty halvings shrink the interval by a factor of about a thousand million.
constexpr int kPoleHalvings = 30;

KZLogPen MakePen(int style, KZColorRef colour, double width)
{
    KZLogPen pen;
    pen.kind = KZPK_RAW;
    pen.style = style;
    pen.colour = colour;
    pen.width = width;
    return pen;
}

KZLogBrush SolidBrush(KZColorRef colour)
{
    KZLogBrush brush;
    brush.style = KZFS_SOLID;
    brush.colour = colour;
    return brush;
}

KZPoint ToPoint(const QPoint &p)
{
    return {double(p.x()), double(p.y())};
}

} // namespace

// The first constant marked as a family runs from its start to its end, and other constants keep
// their values. Without one this is a single Draw.
void KZFunction3::DrawWithFamily(KZDC &dc)
{
    KZFunctionConstantRange *parameter = nullptr;
    for (KZFunctionConstantRange &range : data.constants.ranges) {
        if (range.IsFamily()) {
            parameter = &range;
            break;
        }
    }
    if (!parameter) {
        Draw(dc);
        return;
    }
    data.familyDrawn = true;
    // By index: adding a step below the resolution of the value would never pass the end.
    int member = 0;
    for (; member < kMaxFamilyMembers; ++member) {
        const double value = parameter->from + member * parameter->step;
        // Written as a negation so that a value that is not a number also ends the loop.
        if (!(value <= parameter->to))
            break;
        // Stored before resampling, because evaluation reads the constant from here.
        parameter->value = value;
        Resample();
        // Each member as the graph's recalculation leaves it: inverse and polar in cartesian.
        for (int branch = hasSecondBranch ? 1 : 0; branch >= 0; --branch) {
            SetCurrentArray(branch);
            TransformSamples();
        }
        Draw(dc);
    }
    // Leaves the constant at the first value that was not drawn: from 0 to 2 in steps of 1 it ends
    // at 3.
    parameter->value = parameter->from + member * parameter->step;
}

// Does nothing for an invalid function or without a plane, which the helpers below then
// dereference freely.
void KZFunction3::Draw(KZDC &dc)
{
    if (!data.valid || !data.plane)
        return;
    SetCurrentArray(0);
    data.SetCurrentProgram(KZFP_MAIN);
    DrawDerivativeCurve(dc, false);
    DrawDerivativeCurve(dc, true);
    DrawCurve(dc);
    DrawSampleSegments(dc);
    // The second array holds either the other branch or the part of a relation's trace that did
    // not fit the first.
    if (hasSecondBranch || (bits.kind == KZFK_RELATION && traceSpilled)) {
        SetCurrentArray(1);
        data.SetCurrentProgram(KZFP_SECOND);
        DrawDerivativeCurve(dc, false);
        DrawDerivativeCurve(dc, true);
        DrawCurve(dc);
        DrawSampleSegments(dc);
        SetCurrentArray(0);
        data.SetCurrentProgram(KZFP_MAIN);
    }
}

// The border of a strict inequality is not part of its solution, so it is dashed at one point wide
// whatever width was chosen. The other relations use the pen from the options.
KZLogPen KZFunction3::CurvePen() const
{
    const KZLogPen &pen = data.options.Pen.GetValue();
    if (data.relation == AS_GREATER || data.relation == AS_LESS)
        return MakePen(kDashedPenStyle, pen.colour, kOnePoint);
    return pen;
}

// Later parts paint over earlier ones: the curve comes before its end circles and hole marks, so
// that a white circle covers the line beneath it.
void KZFunction3::DrawCurve(KZDC &dc)
{
    if (!data.valid || !data.plane)
        return;
    const KZFunctionPlane &plane = *data.plane;
    const KZOptionFunction3 &options = data.options;
    std::vector<KZFunctionSample> &array = CurrentSamples();
    const int count = static_cast<int>(array.size());

    if (options.ShowFunctionArrows.GetValue() && !(bits.kind == KZFK_RELATION && traceSpilled)) {
        // Either marker: a curve that stops being defined does not run on.
        const auto defined = [](const KZFunctionSample &s) {
            return HasValue(s.x) && HasValue(s.y);
        };
        // Starting from the state of the first sample means that only a change within the array
        // gets an arrow.
        bool broken = count > 0 && array[0].broken;
        for (int i = 1; i < count; ++i) {
            const KZFunctionSample &sample = array[static_cast<size_t>(i)];
            if (sample.broken == broken)
                continue;
            // On entering a broken stretch the tip sits at the last whole sample, and on leaving
            // it at the first whole one. With the broken flags 0, 0, 1 the change shows at index
            // 2, the tip is sample 1 and sample 0 gives the direction.
            broken = sample.broken;
            if (broken && defined(sample)) {
                const KZFunctionSample &p = array[static_cast<size_t>(i - 1)];
                const KZPoint q = i >= 2 ? KZPoint(array[size_t(i - 2)].x, array[size_t(i - 2)].y)
                                         : KZPoint(0, 0);
                DrawEdgeArrow(dc, KZPoint(p.x, p.y), q, false);
            } else if (!broken && defined(array[static_cast<size_t>(i - 1)])) {
                const KZPoint q = i + 1 < count
                                      ? KZPoint(array[size_t(i + 1)].x, array[size_t(i + 1)].y)
                                      : KZPoint(0, 0);
                DrawEdgeArrow(dc, KZPoint(sample.x, sample.y), q, true);
            }
        }
    }

    const int form = bits.kind;
    if (form == KZFK_EXPLICIT || form == KZFK_PARAMETRIC || form == KZFK_RELATION) {
        DrawSamples(dc);
        // A traced relation has no single argument to evaluate at a bound, so it gets no end
        // marks.
        if (form != KZFK_RELATION)
            DrawDomainEnds(dc);
    } else if (form == KZFK_POINTS || form == KZFK_POINTS_MARKED) {
        DrawChain(dc);
    }

    KZPen asymptotePen(MakePen(kDashedPenStyle, CurvePen().colour, kOnePoint),
                       options.drawingScale);
    KZArrowMark1 marks = MarkDrawer();
    for (int i = 0; i < pointsOfInterest.count; ++i) {
        const KZPointOfInterest &point = pointsOfInterest.points[static_cast<size_t>(i)];
        // Only those inside the window: the axes would clamp the others to their edges.
        if (point.kind == KZPOI_HOLE && plane.ContainsValue(point.x, point.y)) {
            const KZPoint at =
                ToPoint(plane.WorldToPixel(KZPoint(point.x, point.y), false, false));
            marks.DrawArrowMark(dc, at, at, KZEM_WHITE_CIRCLE,
                                int(options.PointDiscontinuitySize.GetValue() *
                                    options.drawingScale),
                                false);
        } else if (point.kind == KZPOI_VERTICALASYMPTOTE && options.VAsym.GetValue() &&
                   point.x >= plane.GetXMinimum() && point.x <= plane.GetXMaximum()) {
            asymptotePen.Select(dc);
            const QPoint top = plane.WorldToPixel(KZPoint(point.x, plane.GetYMaximum()), false,
                                                  false);
            const QPoint bottom = plane.WorldToPixel(KZPoint(point.x, plane.GetYMinimum()),
                                                     false, false);
            dc.MoveTo(top.x(), top.y());
            dc.LineTo(bottom.x(), bottom.y());
            asymptotePen.Release(dc);
        } else if (point.kind == KZPOI_HORIZONTALASYMPTOTE && options.HAsym.GetValue() &&
                   point.y >= plane.GetYMinimum() && point.y <= plane.GetYMaximum()) {
            asymptotePen.Select(dc);
            const QPoint left = plane.WorldToPixel(KZPoint(plane.GetXMinimum(), point.y), false,
                                                   false);
            const QPoint right = plane.WorldToPixel(KZPoint(plane.GetXMaximum(), point.y),
                                                    false, false);
            dc.MoveTo(left.x(), left.y());
            dc.LineTo(right.x(), right.y());
            asymptotePen.Release(dc);
        }
    }
}

// The mark drawer takes a pen without a separate scale, so the width is scaled here. The style is
// solid even when the curve is dashed.
KZArrowMark1 KZFunction3::MarkDrawer() const
{
    const KZLogPen curve = CurvePen();
    KZArrowMark1 marks;
    marks.SetPen(MakePen(kSolidPenStyle, curve.colour, curve.width * data.options.drawingScale));
    marks.SetBrush(SolidBrush(curve.colour));
    return marks;
}

// Tells a pole from a root where the sign changes between two samples. For 1/x between -0.1 and
// 0.2 the ends are -10 and 5, and the midpoint 0.05 gives 20, larger than both, hence a pole. For
// x itself the values only shrink and the answer is no. It evaluates the current program, which
// must belong to the samples.
bool KZFunction3::CrossesPole(const KZFunctionSample &a, const KZFunctionSample &b) const
{
    if (bits.kind != KZFK_EXPLICIT || bits.isPolar)
        return false;
    const bool inverse = bits.isInverse;
    // An inverse function has its argument in y and its value in x.
    double ta = inverse ? a.y : a.x, tb = inverse ? b.y : b.x;
    double va = inverse ? a.x : a.y, vb = inverse ? b.x : b.y;
    // Zero counts as positive. Ends of the same sign are never split, which also spares the
    // evaluations for most pairs.
    if ((va >= 0.0) == (vb >= 0.0))
        return false;
    // Halving towards the sign change: near a root the values shrink, near a pole the value
    // midway soon exceeds both ends, however unevenly the samples straddle it.
    for (int round = 0; round < kPoleHalvings; ++round) {
        const double t = (ta + tb) / 2.0;
        const double v = ValueOf(t);
        if (!HasValue(v) || std::fabs(v) > std::max(std::fabs(va), std::fabs(vb)))
            return true;
        if ((v >= 0.0) == (va >= 0.0)) {
            ta = t;
            va = v;
        } else {
            tb = t;
            vb = v;
        }
    }
    return false;
}

// Joins samples into polylines. A broken sample ends the line, and after a gap it resumes only at
// a whole sample inside the window. A sample that is merely not visible is skipped without ending
// the line, so its neighbours are joined.
void KZFunction3::DrawSamples(KZDC &dc)
{
    const KZFunctionPlane &plane = *data.plane;
    const std::vector<KZFunctionSample> &array = CurrentSamples();
    KZPen pen(CurvePen(), data.options.drawingScale);
    pen.Select(dc);
    QPolygon line;
    const auto flush = [&]() {
        if (!line.isEmpty())
            dc.Polyline(line);
        line.clear();
    };
    bool gap = !array.empty() && array[0].broken;
    const KZFunctionSample *previous = nullptr;
    for (const KZFunctionSample &sample : array) {
        if (!gap && !sample.broken) {
            if (sample.visible) {
                // A pole between two visible samples is no part of the curve.
                if (previous && CrossesPole(*previous, sample))
                    flush();
                line.append(plane.WorldToPixel(KZPoint(sample.x, sample.y), false, false));
                previous = &sample;
            }
        } else if (!gap) {
            flush();
            gap = true;
            // Forgotten so that the first sample after the gap is not tested for a pole against
            // one before it.
            previous = nullptr;
        } else if (!sample.broken && plane.ContainsValue(sample.x, sample.y)) {
            line.append(plane.WorldToPixel(KZPoint(sample.x, sample.y), false, false));
            previous = &sample;
            gap = false;
        }
    }
    // The last run has no broken sample after it to send it out.
    flush();
    pen.Release(dc);
}

// Maps an argument to the point of the curve in cartesian coordinates, whatever the form. For an
// inverse function t is the second coordinate, or the radius if it is polar. Polar forms need a
// plane, whose factor turns the angle into radians.
KZPoint KZFunction3::CurvePointAt(double t)
{
    const double value = ValueOf(t);
    if (bits.kind == KZFK_PARAMETRIC) {
        data.SetCurrentProgram(KZFP_SECOND);
        const double y = ValueOf(t);
        // A parametric function leaves the main program current, which is also the one expected on
        // entry, as it supplies x.
        data.SetCurrentProgram(KZFP_MAIN);
        return {value, y};
    }
    if (bits.isPolar) {
        const double factor = data.plane->GetAngleFactor();
        const double radius = bits.isInverse ? t : value;
        const double angle = (bits.isInverse ? value : t) / factor;
        return {radius * std::cos(angle), radius * std::sin(angle)};
    }
    return bits.isInverse ? KZPoint(value, t) : KZPoint(t, value);
}

// Closed ends get a filled circle, open ends a white one, and default ends an arrow if arrows are
// on. Natural ends show nothing, which covers polar and parametric functions.
void KZFunction3::DrawDomainEnds(KZDC &dc)
{
    const KZFunctionPlane &plane = *data.plane;
    const KZOptionFunction3 &options = data.options;
    KZArrowMark1 marks = MarkDrawer();
    const int size = int(options.EndCircleSize.GetValue() * options.drawingScale);
    const auto end = [&](double bound, int kind, bool shown, double direction, bool start) {
        const KZPoint point = CurvePointAt(bound);
        if (!HasValue(point.x) || !HasValue(point.y))
            return;
        if (kind == KZDE_DEFAULT) {
            if (options.ShowFunctionArrows.GetValue())
                DrawEdgeArrow(dc, point, point, start);
            return;
        }
        if ((kind != KZDE_CLOSED && kind != KZDE_OPEN) || !shown)
            return;
        const KZPoint from = CurvePointAt(bound + direction);
        const QPoint at = plane.WorldToPixel(point, false, false);
        const QPoint towards = plane.WorldToPixel(from, false, false);
        marks.DrawArrowMark(dc, ToPoint(at), ToPoint(towards),
                            kind == KZDE_CLOSED ? KZEM_FILLED_CIRCLE : KZEM_WHITE_CIRCLE, size,
                            false);
    };
    // A curve that starts at 0 in a window that also starts at 0 gets no mark at its lower end.
    if (!(plane.GetXMinimum() == 0.0 && data.clippedLower == 0.0))
        end(data.clippedLower, data.domain.lowerKind, options.ShowLow.GetValue(),
            kEndDirectionStep, true);
    end(data.clippedUpper, data.domain.upperKind, options.ShowHigh.GetValue(),
        -kEndDirectionStep, false);
}

// Draws a filled triangle with its tip at p and its base towards r, a point further inside the
// curve. The parameter start says that the curve begins at p, so the inside lies at larger
// arguments.
void KZFunction3::DrawEdgeArrow(KZDC &dc, const KZPoint &p, const KZPoint &q, bool start)
{
    if (bits.isPolar || bits.kind == KZFK_PARAMETRIC || !data.plane)
        return;
    const KZFunctionPlane &plane = *data.plane;
    const double s = dc.GetMapMode() == MM_TEXT ? 1.0 : std::trunc(data.options.drawingScale * 100);
    const double xmin = plane.GetXMinimum(), xmax = plane.GetXMaximum();
    const double ymin = plane.GetYMinimum(), ymax = plane.GetYMaximum();
    if (!plane.ContainsValue(p.x, p.y))
        return;
    // Only tips in the outer part of the window get an arrow: with both axes from -10 to 10, one
    // coordinate has to be at least 8 or at most -8.
    if (!(p.y >= 0.8 * ymax || p.y <= 0.8 * ymin || p.x >= 0.8 * xmax || p.x <= 0.8 * xmin))
        return;
    // Only relations use q. For other forms the direction comes from evaluating the curve a
    // seventieth of the window further in, and without a value there the arrow is dropped.
    KZPoint r = q;
    if (bits.kind != KZFK_RELATION) {
        const bool inverse = bits.isInverse;
        const double h = (inverse ? ymax - ymin : xmax - xmin) / 70.0;
        const double t = (inverse ? p.y : p.x) + (start ? h : -h);
        r = CurvePointAt(t);
        if (!HasValue(r.x) || !HasValue(r.y))
            return;
    }
    const QPoint dp = plane.WorldToPixel(p, false, false);
    const QPoint dr = plane.WorldToPixel(r, false, false);
    // In doubles: a point far off the window maps to the ends of the int range.
    const double dx = double(dr.x()) - dp.x(), dy = double(dr.y()) - dp.y();
    const double length = std::hypot(dx, dy);
    // Two equal pixels would divide by zero; the differences are then 0 and the triangle shrinks
    // to its tip.
    const double ux = length == 0.0 ? dx : dx * s / length;
    const double uy = length == 0.0 ? dy : dy * s / length;
    // The base lies 3s behind the tip and is 2s wide. With the tip at (100, 50), r at (90, 50) and
    // s = 1, the corners are (97, 51) and (97, 49).
    const double bx = dp.x() + 3 * ux, by = dp.y() + 3 * uy;
    const QPoint triangle[] = {dp, QPoint(SaturateToInt(bx + uy), SaturateToInt(by - ux)),
                               QPoint(SaturateToInt(bx - uy), SaturateToInt(by + ux)), dp};

    const KZLogPen &curve = data.options.Pen.GetValue();
    // Rounds the width to quarter points, so 1.1 points becomes 1.
    const double width = std::floor(curve.width * 4 / kOnePoint + 0.5) * 0.25 * kOnePoint;
    KZPen pen(MakePen(kSolidPenStyle, curve.colour, width), data.options.drawingScale);
    KZBrush brush(SolidBrush(curve.colour));
    pen.Select(dc);
    brush.Select(dc);
    dc.Polygon(triangle, 4);
    brush.Release(dc);
    pen.Release(dc);
}

// Draws from the derivatives stored in the samples, which ScanSamples fills, the second one only
// while it is shown. Other forms than plain y of x are left out.
void KZFunction3::DrawDerivativeCurve(KZDC &dc, bool second)
{
    if (!(second ? data.showSecondDerivative : data.showFirstDerivative) ||
        bits.kind != KZFK_EXPLICIT || bits.isInverse || bits.isPolar || !data.plane)
        return;
    const KZFunctionPlane &plane = *data.plane;
    const std::vector<KZFunctionSample> &array = CurrentSamples();
    const KZColorRef colour = data.options.Pen.GetValue().colour;
    KZPen pen(MakePen(kSolidPenStyle, colour, kHalfPoint), data.options.drawingScale);
    KZBrush brush(SolidBrush(colour));
    pen.Select(dc);
    brush.Select(dc);
    const auto inside = [&](const KZFunctionSample &s) {
        const double d = second ? s.secondDerivative : s.firstDerivative;
        return s.x > plane.GetXMinimum() && s.x < plane.GetXMaximum() &&
               d > plane.GetYMinimum() && d < plane.GetYMaximum();
    };
    // Every other segment is left out, so the curve shows dashed.
    for (size_t i = 0; i + 2 < array.size(); i += 2) {
        const KZFunctionSample &a = array[i], &b = array[i + 1];
        // A segment with one end on or beyond the border is dropped whole, not clipped.
        if (!inside(a) || !inside(b))
            continue;
        const QPoint from = plane.WorldToPixel(
            KZPoint(a.x, second ? a.secondDerivative : a.firstDerivative), false, false);
        const QPoint to = plane.WorldToPixel(
            KZPoint(b.x, second ? b.secondDerivative : b.firstDerivative), false, false);
        dc.MoveTo(from.x(), from.y());
        dc.LineTo(to.x(), to.y());
    }
    brush.Release(dc);
    pen.Release(dc);
}

// Joins samples 0 and 1, 2 and 3 and so on as separate strokes, and drops a pair if either end is
// outside the window.
void KZFunction3::DrawSampleSegments(KZDC &dc)
{
    if (!drawSampleSegments || !data.plane)
        return;
    const KZFunctionPlane &plane = *data.plane;
    const std::vector<KZFunctionSample> &array = CurrentSamples();
    KZPen pen(MakePen(kSolidPenStyle, data.options.Pen.GetValue().colour, kHalfPoint),
              data.options.drawingScale);
    pen.Select(dc);
    for (size_t i = 0; i + 1 < array.size(); i += 2) {
        const KZFunctionSample &a = array[i], &b = array[i + 1];
        if (!plane.ContainsValue(a.x, a.y) || !plane.ContainsValue(b.x, b.y))
            continue;
        const QPoint from = plane.WorldToPixel(KZPoint(a.x, a.y), false, false);
        const QPoint to = plane.WorldToPixel(KZPoint(b.x, b.y), false, false);
        dc.MoveTo(from.x(), from.y());
        dc.LineTo(to.x(), to.y());
    }
    pen.Release(dc);
}
