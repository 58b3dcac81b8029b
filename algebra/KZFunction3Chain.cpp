// Point and vector chains: lists of points and vectors joined by "+" and "-".

#include "algebra/KZFunction3.h"

#include "algebra/KZDomainParser.h"
#include "algebra/KZFunctionPlane.h"
#include "algebra/KZFunctionText.h"
#include "core/KZArrowMark1.h"
#include "core/KZPen.h"
#include "core/KZPointMark1.h"

#include <cmath>

namespace {

// How the next item meets the chain so far. ChainSteps sets it from a "+" or "-" and puts it back
// to Start once a vector or a joined point has used it.
enum class ChainMode { Start, Adding, Subtracting };

// Cuts the segment a-b down to the part inside the window; false when none of it is. The axes
// would clamp the points outside onto the window's edges and bend the line there.
bool ClipToWindow(const KZFunctionPlane &plane, KZPoint &a, KZPoint &b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    double enter = 0.0, leave = 1.0;
    // An edge limits the position t along a-b by t * p <= q: a negative p raises enter, a positive
    // one lowers leave. With a window from x = -5 to 5 and a segment from x = -10 to 10, the left
    // edge gives -5 / -20 = 0.25 and the right edge 15 / 20 = 0.75, which leaves -5 to 5.
    const auto edge = [&](double p, double q) {
        // The segment runs parallel to this edge, so it lies wholly on one side of it. Testing q
        // here also avoids a division by zero.
        if (p == 0.0)
            return q >= 0.0;
        const double r = q / p;
        if (p < 0.0)
            enter = std::max(enter, r);
        else
            leave = std::min(leave, r);
        return enter <= leave;
    };
    if (!edge(-dx, a.x - plane.GetXMinimum()) || !edge(dx, plane.GetXMaximum() - a.x) ||
        !edge(-dy, a.y - plane.GetYMinimum()) || !edge(dy, plane.GetYMaximum() - a.y))
        return false;
    // Both new ends are measured from the old a, so it is kept before a is overwritten. When the
    // result is false, a and b are unchanged.
    const KZPoint start = a;
    a = KZPoint(start.x + enter * dx, start.y + enter * dy);
    b = KZPoint(start.x + leave * dx, start.y + leave * dy);
    return true;
}

KZPoint Device(const KZFunctionPlane &plane, const KZPoint &point)
{
    const QPoint p = plane.WorldToPixel(point, false, false);
    return {double(p.x()), double(p.y())};
}

} // namespace

void KZFunction3::CompileChain()
{
    // Cleared before the kind is tested, so a function of another kind has an empty chain and
    // ChainSteps gives no steps for it.
    m_chain.clear();
    if (bits.kind != KZFK_POINTS && bits.kind != KZFK_POINTS_MARKED)
        return;
    for (int i = 0; i < bits.count(); ++i) {
        const KZFunctionBit &bit = bits.at(i);
        ChainItem item;
        item.kind = bit.kind;
        // An operation other than "+" or "-" gets sign 0, which ChainSteps passes over without
        // changing the mode.
        if (bit.kind == KZFB_OPERATION)
            item.sign = bit.text == QLatin1String("+")   ? 1
                        : bit.text == QLatin1String("-") ? -1
                                                         : 0;
        else if (bit.kind == KZFB_VECTOR || bit.kind == KZFB_DOMAIN_OR_POINT)
            Compile(FunctionTextOf(bit.text, true), item.program);
        else
            continue;
        m_chain.push_back(std::move(item));
    }
}

std::vector<KZChainStep> KZFunction3::ChainSteps() const
{
    std::vector<KZChainStep> steps;
    if (!data.valid || m_chain.empty())
        return steps;
    const KZDomainParser parser(data.plane, data.constants);
    const bool polar = bits.kind == KZFK_POINTS_MARKED;
    // Without a plane the angle is taken as it stands, in radians. A factor of 180/pi would turn
    // the pair 2, 90 into the point (0, 2).
    const double factor = data.plane ? data.plane->GetAngleFactor() : 1.0;
    ChainMode mode = ChainMode::Start;
    KZPoint running(0.0, 0.0);
    bool ended = false; // the last item had no number: nothing joins on to it
    for (const ChainItem &item : m_chain) {
        if (item.kind == KZFB_OPERATION) {
            if (item.sign != 0)
                mode = item.sign > 0 ? ChainMode::Adding : ChainMode::Subtracting;
            continue;
        }
        // This also cancels an operator read since the failed item, so the next one does not join
        // on to the older position still in running.
        if (ended)
            mode = ChainMode::Start;
        double a = 0.0, b = 0.0;
        KZPoint value(kUndefinedValue, kUndefinedValue);
        if (parser.ReadPair(item.program, a, b) && HasValue(a) && HasValue(b))
            value =
                polar ? KZPoint(a * std::cos(b / factor), a * std::sin(b / factor)) : KZPoint(a, b);
        KZChainStep step;
        step.isVector = item.kind == KZFB_VECTOR;
        step.joined = !step.isVector && mode == ChainMode::Adding;
        step.from = step.isVector && mode == ChainMode::Start ? KZPoint(0.0, 0.0) : running;
        const KZVector v = value - KZPoint(0.0, 0.0);
        // A point is an absolute place even after "+", while a vector is an offset. From (1, 2),
        // adding the vector (3, 1) ends at (4, 3) and subtracting it ends at (-2, 1).
        step.to = !step.isVector || mode == ChainMode::Start ? value
                  : mode == ChainMode::Adding                ? running + v
                                                             : running - v;
        // An item without a number, or a sum that overflows, ends the chain there.
        ended = !HasValue(value.x) || !HasValue(value.y) || !HasValue(step.to.x) ||
                !HasValue(step.to.y);
        if (ended)
            continue;
        if (step.isVector || mode == ChainMode::Adding)
            mode = ChainMode::Start;
        running = step.to;
        steps.push_back(step);
    }
    return steps;
}

void KZFunction3::FindChainPoints()
{
    // Polar chains are drawn only: their points are not offered.
    if (bits.kind != KZFK_POINTS)
        return;
    for (const KZChainStep &step : ChainSteps())
        AddPointOfInterest(step.to.x, step.to.y, true, KZPOI_CHAINPOINT);
}

// Needs data.plane to be set: it is dereferenced here before ChainSteps makes its own checks.
void KZFunction3::DrawChain(KZDC &dc)
{
    const KZFunctionPlane &plane = *data.plane;
    const KZOptionFunction3 &options = data.options;
    const double scale = options.drawingScale;
    const KZLogPen curve = CurvePen();
    KZLogPen markPen = curve;
    // The marks get the scale through their pen width, whereas the line pen below is given the
    // unscaled curve pen and the scale separately.
    markPen.width *= scale;
    KZLogBrush brush;
    brush.style = KZFS_SOLID;
    brush.colour = curve.colour;
    KZPointMark1 points;
    points.SetPen(markPen);
    points.SetBrush(brush);
    KZArrowMark1 arrows;
    arrows.SetPen(markPen);
    arrows.SetBrush(brush);
    const int pointSize = int(options.PointSize.GetValue() * scale);
    const int arrowSize = int(options.EndCircleSize.GetValue() * scale);

    KZPen pen(curve, scale);
    pen.Select(dc);
    for (const KZChainStep &step : ChainSteps()) {
        // Tested on the true end, before clipping. A line that leaves the window is drawn up to
        // the edge but gets no mark there.
        const bool shown = plane.ContainsValue(step.to.x, step.to.y);
        KZPoint from = step.from, to = step.to;
        if ((step.isVector || step.joined) && ClipToWindow(plane, from, to)) {
            const QPoint a = plane.WorldToPixel(from, false, false);
            const QPoint b = plane.WorldToPixel(to, false, false);
            dc.MoveTo(a.x(), a.y());
            dc.LineTo(b.x(), b.y());
        }
        if (!shown)
            continue;
        if (step.isVector)
            arrows.DrawArrowMark(dc, Device(plane, step.to), Device(plane, from), KZEM_TRIANGLE,
                                 arrowSize, false);
        else
            points.DrawPointMark(dc, Device(plane, step.to), KZPT_CIRCLE, pointSize);
    }
    pen.Release(dc);
}
