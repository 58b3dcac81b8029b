/*
 * Turns a function's programs into the sample arrays that represent its curve on the plane, and
 * maps results to plane and device coordinates. Resample drives the work: a pass for
 * discontinuities, then the main program, then the second branch if there is one, with Sample
 * choosing a method by the function's kind. Samples of explicit functions hold the raw variable
 * and value until TransformSamples rewrites them in place as x and y. The steps share the selected
 * program and array, so their order matters and each detour ends by selecting the main ones again.
 */
#include "algebra/KZFunction3.h"

#include "algebra/KZContourTracer.h"
#include "algebra/KZFunctionPlane.h"

#include <algorithm>

#include <cmath>
#include <utility>

namespace {

// Ranges of the variable and the value of a function on its plane.
struct Ranges
{
    // Copies the limits, so a later change of the plane is not followed. For a plane with x from 0
    // to 10 and y from -5 to 5, an inverse function gets variables -5 to 5 and values 0 to 10.
    Ranges(const KZFunctionPlane &plane, bool inverse)
    {
        const double xmin = plane.GetXMinimum(), xmax = plane.GetXMaximum();
        const double ymin = plane.GetYMinimum(), ymax = plane.GetYMaximum();
        variableMin = inverse ? ymin : xmin;
        variableMax = inverse ? ymax : xmax;
        valueMin = inverse ? xmin : ymin;
        valueMax = inverse ? xmax : ymax;
    }
    bool ValueInside(double v) const { return v >= valueMin && v <= valueMax; }
    bool VariableInside(double v) const { return v >= variableMin && v <= variableMax; }

    double variableMin, variableMax, valueMin, valueMax;
};

// The factor is angle units per radian and must not be zero: at 180/pi, radius 2 and angle 90 give
// about (0, 2). A negative radius lands on the opposite side of the origin.
KZPoint PolarToCartesian(double radius, double angle, double factor)
{
    const double a = angle / factor;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// Swapping the axes turns a highest point into a rightmost one, so maxima and minima become
// turning points in x. In polar form intercepts, roots and flat inflections lose their meaning and
// become KZPOI_NONE, which the hit test skips.
int16_t TransformedKind(int16_t kind, bool polar)
{
    if (polar) {
        if (kind == KZPOI_YINTERCEPT || kind == KZPOI_ROOT || kind == KZPOI_FLATINFLECTION)
            return KZPOI_NONE;
        if (kind == KZPOI_MAXIMUM || kind == KZPOI_MINIMUM)
            return KZPOI_POLARTURNING;
        return kind;
    }
    if (kind == KZPOI_YINTERCEPT)
        return KZPOI_XINTERCEPT;
    if (kind == KZPOI_FLATINFLECTION)
        return KZPOI_XFLATINFLECTION;
    if (kind == KZPOI_MAXIMUM || kind == KZPOI_MINIMUM)
        return KZPOI_XTURNING;
    return kind;
}

} // namespace

// Runs whichever program is selected. Infinity and NaN both become kUndefinedValue, so callers
// need only one kind of check.
double KZFunction3::ValueOf(double variable) const
{
    const double value = EvaluateAt(variable, kOutsideDomain).y;
    return std::isfinite(value) ? value : kUndefinedValue;
}

// Writes the visible part of the domain to the clipped bounds. The domain keeps its own limits,
// apart from an upper one that is not above the lower, but its bound kinds may be reset.
void KZFunction3::ClipDomain()
{
    if (!data.valid || !data.plane)
        return;
    const Ranges ranges(*data.plane, bits.isInverse && !bits.isPolar);
    KZDomainBounds &domain = data.domain;
    // A bound inside the window is kept, though its kind falls back to the default when the
    // curve's value there is out of view. A bound outside gives way to the window's limit. Polar
    // bounds are always kept, because their variable is not measured along a window axis. Natural
    // bounds never lose their kind.
    const auto clip = [&](double bound, int &kind, bool kept, double limit) {
        if (kept || bits.isPolar) {
            if (kind != KZDE_NATURAL && !ranges.ValueInside(ValueOf(bound)))
                kind = KZDE_DEFAULT;
            return bound;
        }
        if (kind != KZDE_NATURAL)
            kind = KZDE_DEFAULT;
        return limit;
    };
    data.clippedLower = clip(domain.lower, domain.lowerKind,
                             domain.lower >= ranges.variableMin, ranges.variableMin);
    // Keeps the span positive for the samplers: bounds 5 and 3 become 5 and 5.01. Written with a
    // negation so that a NaN bound is caught too, and placed before the upper clip, which has to
    // see the corrected value.
    if (!(domain.upper > domain.lower))
        domain.upper = domain.lower + 0.01;
    data.clippedUpper = clip(domain.upper, domain.upperKind,
                             domain.upper <= ranges.variableMax, ranges.variableMax);
}

void KZFunction3::Resample()
{
    pointsOfInterest.count = 0;
    // The new points of interest will be in raw variables again, so the next TransformSamples has
    // to convert them.
    m_poisTransformed = false;
    traceSpilled = false;
    for (std::vector<KZFunctionSample> &array : samples) {
        array.reserve(kMaxFunctionSamples);
        array.clear();
    }
    SetCurrentArray(0);
    if (bits.kind == KZFK_EXPLICIT) {
        // This pass borrows the first array, so its samples must be used before the main pass
        // below clears them.
        data.SetCurrentProgram(KZFP_DISCONTINUITY);
        Sample();
        FindDiscontinuities();
    }
    data.SetCurrentProgram(KZFP_MAIN);
    Sample();
    if (hasSecondBranch) {
        SetCurrentArray(1);
        data.SetCurrentProgram(KZFP_SECOND);
        Sample();
        SetCurrentArray(0);
        data.SetCurrentProgram(KZFP_MAIN);
    }
    ClassifyDiscontinuities();
}

// Clears the current array before any test, so a function that cannot be sampled ends up empty
// rather than with stale points. A relation is handed on before the validity and empty-program
// checks.
void KZFunction3::Sample()
{
    std::vector<KZFunctionSample> &array = CurrentSamples();
    array.clear();
    if (!data.plane)
        return;
    if (bits.kind == KZFK_RELATION) {
        TraceRelation();
        return;
    }
    if (!data.valid || data.CurrentProgram().isEmpty())
        return;
    if (bits.kind == KZFK_PARAMETRIC)
        SampleParametric();
    else if (bits.kind != KZFK_EXPLICIT)
        return;
    else if (bits.isPolar)
        SamplePolar();
    else
        SampleVariable(bits.isInverse);
    // With fewer than two samples the previous step stays in force.
    if (array.size() >= 2)
        sampleStep = array[1].x - array[0].x;
}

void KZFunction3::SampleVariable(bool inverse)
{
    const KZFunctionPlane &plane = *data.plane;
    const KZDomainBounds &domain = data.domain;
    if (inverse)
        plane.SampleYPositions(m_positions, domain.lower, domain.upper);
    else
        plane.SampleXPositions(m_positions, domain.lower, domain.upper);
    const Ranges ranges(plane, inverse);
    std::vector<KZFunctionSample> &array = CurrentSamples();
    for (double position : m_positions) {
        if (array.size() >= static_cast<size_t>(kMaxFunctionSamples))
            break;
        KZFunctionSample sample;
        sample.x = position;
        sample.y = ValueOf(position);
        sample.visible = ranges.ValueInside(sample.y) && ranges.VariableInside(position) &&
                         position >= domain.lower && position <= domain.upper;
        sample.broken = !sample.visible;
        array.push_back(sample);
    }
    RefineEdges(inverse);
}

// Moves one sample of each visible and invisible pair towards the window's edge, so the curve does
// not stop a whole step short of it. Flags are unchanged. With samples at 1 and 2 and the value
// first outside at 1.37, the earlier sample moves to 1.36; on entering, the later sample moves to
// the first point inside.
void KZFunction3::RefineEdges(bool inverse)
{
    const Ranges ranges(*data.plane, inverse);
    std::vector<KZFunctionSample> &array = CurrentSamples();
    for (size_t i = 1; i < array.size(); ++i) {
        KZFunctionSample &before = array[i - 1];
        KZFunctionSample &after = array[i];
        if (before.visible == after.visible)
            continue;
        const double start = before.x;
        const double step = (after.x - start) / 100.0;
        const bool leaving = !after.visible;
        // By index: a step below the resolution of t would never reach the later sample.
        for (int k = 0; k < 100; ++k) {
            const double t = start + k * step;
            if (!(t < after.x))
                break;
            const double value = ValueOf(t);
            if (leaving && !ranges.ValueInside(value)) {
                before.x = t - step;
                before.y = ValueOf(before.x);
                break;
            }
            if (!leaving && ranges.ValueInside(value)) {
                after.x = t;
                after.y = value;
                break;
            }
        }
    }
}

void KZFunction3::SamplePolar()
{
    const KZFunctionPlane &plane = *data.plane;
    const double factor = plane.GetAngleFactor();
    const double lower = data.domain.lower;
    const double span = data.domain.upper - lower;
    std::vector<KZFunctionSample> &array = CurrentSamples();
    for (int i = 0; i < kCountedFunctionSamples; ++i) {
        KZFunctionSample sample;
        // Dividing by the count less one puts the last sample exactly on the upper bound: five
        // samples over a span of 8 lie 2 apart and end at 8.
        sample.x = lower + i * span / (kCountedFunctionSamples - 1);
        sample.y = ValueOf(sample.x);
        // Only the visibility test uses the Cartesian point; the sample keeps its variable and
        // value for TransformSamples. When the value is missing, HasValue stops the test before
        // the meaningless point is looked at.
        const double radius = bits.isInverse ? sample.x : sample.y;
        const double angle = bits.isInverse ? sample.y : sample.x;
        const KZPoint point = PolarToCartesian(radius, angle, factor);
        sample.visible = HasValue(sample.y) && plane.ContainsValue(point.x, point.y);
        sample.broken = !sample.visible;
        array.push_back(sample);
    }
}

// The main program gives x and the second gives y, in two passes so that the program is switched
// only once. The second pass fills samples by index, which relies on the array being empty on
// entry.
void KZFunction3::SampleParametric()
{
    const KZFunctionPlane &plane = *data.plane;
    const double lower = data.domain.lower;
    const double span = data.domain.upper - lower;
    std::vector<KZFunctionSample> &array = CurrentSamples();
    for (int i = 0; i < kCountedFunctionSamples; ++i) {
        KZFunctionSample sample;
        sample.x = ValueOf(lower + i * span / kCountedFunctionSamples);
        array.push_back(sample);
    }
    data.SetCurrentProgram(KZFP_SECOND);
    for (int i = 0; i < kCountedFunctionSamples; ++i) {
        KZFunctionSample &sample = array[static_cast<size_t>(i)];
        // Must match the expression of the first pass exactly, or x and y would belong to
        // different parameters. Dividing by the full count leaves out the upper bound: four
        // samples over a span of 8 lie at 0, 2, 4 and 6.
        sample.y = ValueOf(lower + i * span / kCountedFunctionSamples);
        const bool defined = HasValue(sample.x) && HasValue(sample.y);
        sample.visible = defined && plane.ContainsValue(sample.x, sample.y);
        // Leaving the window still joins the curve; only a point without a number breaks it.
        sample.broken = !defined;
    }
    data.SetCurrentProgram(KZFP_MAIN);
}

// Draws the relation as the line where right side minus left side is zero: for x² + y² = 25 the
// point (3, 4) gives 25 - 25 = 0. The domain limits x only; y covers the whole window.
void KZFunction3::TraceRelation()
{
    const KZFunctionPlane &plane = *data.plane;
    const double x1 = std::max(plane.GetXMinimum(), data.domain.lower);
    const double x2 = std::min(plane.GetXMaximum(), data.domain.upper);
    // The negated comparisons also turn away NaN limits, leaving the arrays without a trace.
    if (!(x2 > x1) || !(plane.GetYMaximum() > plane.GetYMinimum()))
        return;
    // Selects both programs on every call and finishes on the main one, so the tracer can call it
    // at any point in any order.
    const auto relation = [this](double x, double y) {
        data.SetCurrentProgram(KZFP_SECOND);
        const double right = EvaluateAt(x, y).y;
        data.SetCurrentProgram(KZFP_MAIN);
        return right - EvaluateAt(x, y).y;
    };
    std::vector<KZFunctionSample> points =
        KZContourTracer(x1, plane.GetYMinimum(), x2, plane.GetYMaximum(), relation).Trace();
    // The first array keeps the first points; the rest go on in the second from its start.
    const auto split = points.begin() + std::min<std::ptrdiff_t>(
                                            static_cast<std::ptrdiff_t>(points.size()),
                                            kCountedFunctionSamples);
    samples[0].assign(points.begin(), split);
    samples[1].assign(split, points.end());
    traceSpilled = !samples[1].empty();
    SetCurrentArray(0);
}

// Works in place on the current array, so it must run just once per fresh sampling: a second call
// would swap an inverse function back, or convert polar points twice.
void KZFunction3::TransformSamples()
{
    if (bits.kind != KZFK_EXPLICIT || !data.plane || (!bits.isPolar && !bits.isInverse))
        return;
    const double factor = data.plane->GetAngleFactor();
    const bool polar = bits.isPolar;
    const bool inverse = bits.isInverse;
    const auto transform = [&](double &x, double &y) {
        if (!polar) {
            std::swap(x, y);
            return;
        }
        const KZPoint point = inverse ? PolarToCartesian(x, y, factor)
                                      : PolarToCartesian(y, x, factor);
        x = point.x;
        y = point.y;
    };
    for (KZFunctionSample &sample : CurrentSamples())
        transform(sample.x, sample.y);
    // The points of interest are shared by both arrays, so only the first call after a resampling
    // converts them.
    if (m_poisTransformed)
        return;
    m_poisTransformed = true;
    for (int i = 0; i < pointsOfInterest.count; ++i) {
        KZPointOfInterest &point = pointsOfInterest.points[static_cast<size_t>(i)];
        transform(point.x, point.y);
        point.kind = TransformedKind(point.kind, polar);
    }
}

// For a rect from 100 to 300 and x from 0 to 10, 5 maps to 200 and 10.5 to 310, inside the 15-unit
// margin. Anything left of the window or past the margin goes to the left edge.
long double KZFunction3::XToDevice(double x) const
{
    if (!data.plane)
        return 0;
    const KZRect rect = data.plane->GetDeviceRect();
    const double w = rect.right - rect.left;
    const double range = data.plane->GetXMaximum() - data.plane->GetXMinimum();
    const double v = range == 0.0 ? x : (x - data.plane->GetXMinimum()) * w / range;
    return v >= 0.0 && v <= w + 15.0 ? rect.left + v : rect.left;
}

// For a top of 0, a bottom of 200 and y from 0 to 10, 2.5 maps to 150. Unlike x, a y too high
// stops 15 units beyond the top edge, and so does NaN, because fmin returns its other argument.
// Values below the window go to the bottom edge.
long double KZFunction3::YToDevice(double y) const
{
    if (!data.plane)
        return 0;
    const KZRect rect = data.plane->GetDeviceRect();
    // Measured up from the bottom edge, whichever way the device's y runs.
    const double h = std::fabs(double(rect.bottom) - rect.top);
    const double up = rect.top > rect.bottom ? 1.0 : -1.0;
    const double range = data.plane->GetYMaximum() - data.plane->GetYMinimum();
    const double v = std::fmin(range == 0.0 ? y : h * (y - data.plane->GetYMinimum()) / range,
                               h + 15.0);
    return v >= 0.0 ? rect.bottom + up * v : rect.bottom;
}
