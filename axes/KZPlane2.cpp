/*
 * Lays out two crossing axes in a plot rectangle and converts between values and pixels through
 * them. Layout must run first: it copies the options, places the axes, fits their scales if asked
 * to and sets the grid extents, and the other methods work from that state. Conversions treat the
 * axes separately, after turning polar input into x and y. Snapping works on values alone and uses
 * the minor steps of the axes.
 */
#include "axes/KZPlane2.h"

#include "axes/KZAxesDrawing.h"

#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "platform/KZDC.h"
#include "typeset/KZMathStrDisplay.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185308;
constexpr double kPi = 3.141592654;
// Halves go up, also below zero: 2.5 becomes 3 and -2.5 becomes -2.
double Round(double v)
{
    return std::floor(v + 0.5);
}

// Moves an axis across its direction by the shift: its given and drawn ends and its device
// copies; its break point goes with the drawn end.
void MoveAcross(KZAxis2 &axis, int shift, KZDC &dc)
{
    // Changes just the coordinate across the axis. The sum is made in double and then saturated,
    // because an int sum could overflow.
    auto move = [&](QPoint &p) {
        if (axis.isHorizontal)
            p.setY(SaturateToInt(double(p.y()) + shift));
        else
            p.setX(SaturateToInt(double(p.x()) + shift));
    };
    move(axis.givenStart);
    move(axis.givenEnd);
    move(axis.axisStart);
    move(axis.axisEnd);
    axis.deviceStart = dc.LPtoDP(axis.axisStart);
    axis.deviceEnd = dc.LPtoDP(axis.axisEnd);
    if (axis.isHorizontal)
        axis.breakPoint.setY(axis.axisEnd.y());
    else
        axis.breakPoint.setX(axis.axisEnd.x());
}

// Device units per value unit of a laid-out axis.
double UnitsPerValue(const KZAxis2 &axis)
{
    // An axis 1000 long for values from -10 to 10 gives 1000 / 20 = 50. The range must not be
    // empty, as its length is the divisor.
    const QPoint d = axis.axisEnd - axis.axisStart;
    return std::fabs(double(axis.isHorizontal ? d.x() : d.y())) /
           std::fabs(axis.rangeMax - axis.rangeMin);
}

} // namespace

bool KZPlane2::Layout(int left, int top, int right, int bottom, double xmin, double xmax,
                      double ymin, double ymax, const KZOptionAxes2 &opts, KZDC *dc)
{
    KZLayoutContext context(dc);
    dc = &context.dc();
    // The plane keeps its own copy, so later conversions and snapping use the settings of this
    // layout even if the caller's options change.
    options.CopyFrom(opts);
    plotRect = {left, top, right, bottom};
    const double gap = options.StandardGap.GetValue();
    const bool adjust = options.AdjustScaleToIncludeData.GetValue();
    const double x0 = KZAxis2::EffectiveBound(options.AutoMinx.GetValue(), adjust, xmin,
                                              options.xMinShowS.GetValue(), true);
    const double x1 = KZAxis2::EffectiveBound(options.AutoMaxx.GetValue(), adjust, xmax,
                                              options.xMaxShowS.GetValue(), false);
    const double y0 = KZAxis2::EffectiveBound(options.AutoMiny.GetValue(), adjust, ymin,
                                              options.yMinShowS.GetValue(), true);
    const double y1 = KZAxis2::EffectiveBound(options.AutoMaxy.GetValue(), adjust, ymax,
                                              options.yMaxShowS.GetValue(), false);

    // If zero is not strictly inside the y range, the x axis lies at an edge and its numbers need
    // room there. With y from 0 to 10, bottom 0, top 5000, gap 150 and a label space of 400, the y
    // axis runs from 400 to 4850.
    const bool xNumbersOutside = y0 >= 0 || y1 <= 0;
    const double horizontalSpace =
        xNumbersOutside ? KZAxis2::MeasureHorizontalLabelSpace(x0, x1, *dc, options) : 0.0;
    const int lowerEnd = SaturateToInt(double(bottom) + (y0 >= 0 ? horizontalSpace : gap));
    const int upperEnd = SaturateToInt(double(top) - (y1 <= 0 ? horizontalSpace : gap));
    const double verticalSpace = KZAxis2::MeasureVerticalLabelSpace(y0, y1, *dc, options);
    const int yAxisX = SaturateToInt(left + gap + verticalSpace);

    const bool yLog = options.yLogScale.GetValue();
    // Each axis crosses the other at its zero, so neither can be placed first for good. This first
    // pass at a provisional x finds the height of y = 0; the x axis is laid there, and the y axis
    // is laid out again at x = 0.
    yAxis.Layout(yAxisX, lowerEnd, yAxisX, upperEnd, y0, y1, false, yLog, *dc, options);
    const int zy = yAxis.ValueToPixel(0);

    // With no positive x values the y axis stands at the right, so its breaks or pips need room
    // too: at the defaults of 150 each, the end is 150 + 150 = 300 from the edge.
    const int rightEnd = SaturateToInt(
        x1 <= 0 ? double(right) -
                      std::max(options.BreakHeight.GetValue(), options.AxisPipSize.GetValue()) - gap
                : double(right) - gap);
    const int leftEnd = SaturateToInt(double(left) + gap + (x0 >= 0 ? verticalSpace : 0.0));
    const int xSpace = xAxis.Layout(leftEnd, zy, rightEnd, zy, x0, x1, false,
                                    options.xLogScale.GetValue(), *dc, options);
    // The result tells whether either label space differs from the previous layout; the
    // provisional y pass does not count.
    bool changed = xSpace != xLabelSpace;
    xLabelSpace = xSpace;
    const int zx = xAxis.ValueToPixel(0);

    const int ySpace = yAxis.Layout(zx, lowerEnd, zx, upperEnd, y0, y1, false, yLog, *dc, options);
    changed = changed || ySpace != yLabelSpace;
    yLabelSpace = ySpace;

    const int restriction = options.ScaleRestriction.GetValue();
    if (restriction == KZSR_EQUAL_ASPECT &&
        (!options.RadiansOnlyAspect || options.AngleSystem.GetValue() == KZAS_RADIANS))
        ApplyEqualAspect(*dc);
    if (restriction == KZSR_FIXED_SCALE) {
        int shift = 0;
        const bool bias = options.RectBias.GetValue();
        xAxis.FitToScale(options.xScaleMeasurement.GetValue(), bias, shift, options.SizeFactor);
        yAxis.FitToScale(options.yScaleMeasurement.GetValue(), bias, shift, options.SizeFactor);
    }

    // Comes after any fitting, so that the grid lines reach exactly between the final outer ticks
    // of the other axis.
    xAxis.SetGridExtent(yAxis.firstTickPos, yAxis.lastTickPos);
    yAxis.SetGridExtent(xAxis.firstTickPos, xAxis.lastTickPos);
    return changed;
}

// The axis with more units per value is reduced to the scale of the other, so both still fit: at
// 50 and 30 units per value, both end up at 30. The other axis then moves by the same shift to
// keep crossing at the right place.
void KZPlane2::ApplyEqualAspect(KZDC &dc)
{
    const double px = UnitsPerValue(xAxis);
    const double py = UnitsPerValue(yAxis);
    const bool bias = options.RectBias.GetValue();
    int shift = 0;
    if (px > py) {
        // The scale was measured on the laid-out axis, so it is passed with factor 1 instead of
        // SizeFactor.
        xAxis.FitToScale(py, bias, shift, 1.0);
        MoveAcross(yAxis, shift, dc);
        xAxis.breakPoint.setX(SaturateToInt(double(xAxis.breakPoint.x()) + shift));
    } else {
        yAxis.FitToScale(px, bias, shift, 1.0);
        MoveAcross(xAxis, shift, dc);
        yAxis.breakPoint.setY(SaturateToInt(double(yAxis.breakPoint.y()) + shift));
    }
}

double KZPlane2::GetAngleFactor() const
{
    switch (options.AngleSystem.GetValue()) {
    case KZAS_RADIANS:
        return 1.0;
    case KZAS_GRADS:
        return kGradsPerRadian;
    default:
        return kDegreesPerRadian;
    }
}

QPoint KZPlane2::WorldToPixel(double x, double y, bool polar, bool swapped) const
{
    // Swapping comes before the polar step, so swapped polar input is angle first, then radius. In
    // degrees, radius 2 and angle 90 give about (0, 2).
    double X = swapped ? y : x;
    double Y = swapped ? x : y;
    if (polar) {
        const double r = X;
        const double theta = Y / GetAngleFactor();
        X = r * std::cos(theta);
        Y = r * std::sin(theta);
    }
    return {xAxis.ValueToPixel(X), yAxis.ValueToPixel(Y)};
}

QPoint KZPlane2::WorldToPixel(const KZPoint &point, bool polar, bool swap) const
{
    return WorldToPixel(point.x, point.y, polar, swap);
}

KZPoint KZPlane2::PixelToWorld(int px, int py, bool polar) const
{
    const double x = xAxis.PixelToValue(px);
    const double y = yAxis.PixelToValue(py);
    if (!polar)
        return KZPoint(x, y);
    const double f = GetAngleFactor();
    double theta = f * std::atan2(y, x);
    // On the x axis the angle is set directly: 0 for x >= 0, the origin included, and -180 degrees
    // for negative x, where atan2 would give +180 for a positive zero.
    if (y == 0)
        theta = x >= 0 ? 0.0 : -kPi * f;
    return KZPoint(std::sqrt(x * x + y * y), theta);
}

void KZPlane2::SampleXPositions(std::vector<double> &positions, double lo, double hi) const
{
    xAxis.BuildSamplePositions(positions, lo, hi);
}

void KZPlane2::SampleYPositions(std::vector<double> &positions, double lo, double hi) const
{
    yAxis.BuildSamplePositions(positions, lo, hi);
}

bool KZPlane2::ContainsValue(double x, double y) const
{
    // Both ends count as inside. A NaN coordinate fails the comparisons and gives false.
    return xAxis.rangeMin <= x && x <= xAxis.rangeMax && yAxis.rangeMin <= y && y <= yAxis.rangeMax;
}

std::vector<QPolygon> KZPlane2::ClipToPlot(const std::vector<KZPoint> &world) const
{
    // The points stay in floating point until they are clipped; rounding or saturating distant
    // ones first would change the slope of the lines.
    std::vector<QPointF> exact;
    exact.reserve(world.size());
    for (const KZPoint &p : world)
        exact.emplace_back(xAxis.ExactPixel(p.x), yAxis.ExactPixel(p.y));
    return ClipPolyline(exact, xAxis.Span(), yAxis.Span());
}

void KZPlane2::BuildCoarseXSamples(std::vector<KZCoarseSample> &samples) const
{
    samples.clear();
    // The extra 1 counts the start, so a length of 3.5 steps gives 4 samples. The 64-bit
    // difference cannot overflow, and the cap bounds the work on very long axes.
    const int64_t count = std::min<int64_t>(
        (int64_t(xAxis.axisEnd.x()) - xAxis.axisStart.x()) / kCoarseStep + 1, kMaxCoarseSamples);
    for (int64_t i = 0; i < count; ++i) {
        const int x = SaturateToInt(double(xAxis.axisStart.x()) + double(kCoarseStep) * i);
        samples.push_back({KZPoint(xAxis.PixelToValue(x), kEmptyValue), QPoint(x, 0)});
    }
}

KZPoint KZPlane2::SnapToGrid(const KZPoint &point, bool rectangular) const
{
    // A step of 0.5 takes 1.3 to Round(2.6) * 0.5 = 1.5. A zero step would divide by zero, so it
    // rounds to whole numbers.
    auto snap = [](double v, double step) { return step == 0 ? Round(v) : Round(v / step) * step; };
    if (!options.UsePolarGrid.GetValue() || rectangular)
        return KZPoint(snap(point.x, MathStrToValue(xAxis.minorText)),
                       snap(point.y, MathStrToValue(yAxis.minorText)));
    // A zero minor step rounds the radius to whole units; without rays the angle stays.
    const double r = snap(point.x, MathStrToValue(xAxis.minorText));
    const int n = options.PolarRays.GetValue();
    if (n < 1)
        return KZPoint(r, point.y);
    // The ray spacing is in radians, and the factor turns it into the angle unit of the point: 24
    // rays are 15 degrees apart, so 50 becomes Round(3.33) * 15 = 45.
    const double a = kTwoPi / n;
    const double f = GetAngleFactor();
    return KZPoint(r, Round(point.y / (f * a)) * a * f);
}

// Snaps to the nth part of a minor step: step 1 with n = 4 takes 0.6 to 0.5. Unlike SnapToGrid, a
// zero step leaves the coordinate unchanged.
KZPoint KZPlane2::SnapToSubdivision(double x, double y, int n) const
{
    if (n <= 0)
        return KZPoint(x, y);
    const double sy = yAxis.minorValue / n;
    const double sx = xAxis.minorValue / n;
    return KZPoint(sx != 0 ? Round(x / sx) * sx : x, sy != 0 ? Round(y / sy) * sy : y);
}
