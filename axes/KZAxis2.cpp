/*
 * Turns the data range and options of one graph axis into its end points, value range, steps and
 * label space, and then converts between values and positions along it. Layout must run first, and
 * its order matters: bounds, break, ends, steps, margins, logarithm bounds, label size and tick
 * limits, where later stages read members set by earlier ones. FitToScale then changes the range
 * or the ends to reach a wanted scale, and the conversions use whatever stands at that time.
 */
#include "axes/KZAxis2.h"

#include "axes/KZAxesText.h"
#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "platform/KZDC.h"
#include "typeset/KZMathStrDisplay.h"

#include <algorithm>
#include <cmath>

namespace {

// Bounds are held within this magnitude, so that spans, margins and products stay finite.
constexpr double kMaxBound = 1e100;
constexpr double kMaxStepTarget = 1e8;
constexpr double kBreakUnits = 9.0; // the break takes nine BreakWidth units
constexpr double kMarginFraction = 1.0 / 16.0;
constexpr double kLogTopMargin = 1.5;
constexpr double kUnsetLogLower = -4.0;
constexpr double kLogLowerMargin = 0.4;
constexpr int kNumberDecimals = 8;
constexpr int kMaxSampleSteps = 1600;
constexpr int kMaxVerticalPositions = 1601;

double Bounded(double value)
{
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, -kMaxBound, kMaxBound);
}

} // namespace

// A typed bound stands unless adjust is on and the data reach past it: with data from -1, a typed
// minimum of 2 gives -1, but a typed -5 stays -5. NaN counts as 0.
double KZAxis2::EffectiveBound(bool automatic, bool adjust, double data, const QString &shown,
                               bool lower)
{
    if (automatic)
        return Bounded(data);
    const double value = Bounded(ParseNumber(KZNumberFormat(), shown));
    const double bounded = Bounded(data);
    if (adjust && (lower ? bounded < value : bounded > value))
        return bounded;
    return value;
}

void KZAxis2::SetAlong(QPoint &p, int value) const
{
    if (isHorizontal)
        p.setX(value);
    else
        p.setY(value);
}

// Returns the space the labels need beside the axis; the other results stay in members. Equal x
// coordinates make the axis vertical, even when its length is zero.
int KZAxis2::Layout(int startX, int startY, int endX, int endY, double lo, double hi,
                    bool labelZeroFlag, bool logFlag, KZDC &dc, const KZOptionAxes2 &opts)
{
    options.CopyFrom(opts);
    const double f = options.SizeFactor;
    breakType = options.BreakType.GetValue();
    const int pip = SaturateToInt(options.AxisPipSize.GetValue() * f);
    const int gap = SaturateToInt(options.StandardGap.GetValue() * f);

    isHorizontal = startX != endX;
    givenStart = QPoint(startX, startY);
    givenEnd = QPoint(endX, endY);
    const bool h = isHorizontal;

    const bool adjust = options.AdjustScaleToIncludeData.GetValue();
    const bool autoMin = (h ? options.AutoMinx : options.AutoMiny).GetValue();
    const bool autoMax = (h ? options.AutoMaxx : options.AutoMaxy).GetValue();
    double lower = EffectiveBound(autoMin, adjust, lo,
                                  (h ? options.xMinShowS : options.yMinShowS).GetValue(), true);
    double upper = EffectiveBound(autoMax, adjust, hi,
                                  (h ? options.xMaxShowS : options.yMaxShowS).GetValue(), false);
    shownMaxText = (h ? options.xMaxShowS : options.yMaxShowS).GetValue();
    axisStart = givenStart;
    axisEnd = givenEnd;

    // The factor goes in before anything is derived from the bounds, so range, steps and labels
    // agree on it: a typed 5 is laid out as 5000.
    if (options.ScaleRestriction.GetValue() == KZSR_FIXED_SCALE) {
        lower *= 1000.0;
        upper *= 1000.0;
    }

    requestedMin = lower;
    requestedMax = upper;
    isLog = logFlag;
    labelZero = labelZeroFlag;
    if (lower > upper)
        upper = lower;
    if (lower == upper) {
        // A single value needs a range of some width: 0 gives 0 to 1.1, and 5 gives 5 to 6.6. From
        // -11 down the product is no larger than the value, so -20 takes the second rule and ends
        // at -18.
        upper = (upper + 1.0) * 1.1;
        // Far below zero that rule gives no larger bound.
        if (upper <= lower)
            upper = lower + std::max(1.0, 0.1 * std::fabs(lower));
        requestedMax = upper;
    }

    // The break is decided first because PlaceEnds leaves room for it. Both need the bounds as
    // they are before zero is included.
    DecideBreak(lower, upper, autoMin);
    PlaceEnds(upper, gap, dc);

    // Kept from before zero is included, since the decades and the logarithm bounds need the
    // smallest value: 40 to 100 unbroken is drawn from 0, but dataMin stays 40.
    dataMin = lower;
    if (!isBroken) {
        if (lower > 0)
            lower = 0;
        else if (upper < 0)
            upper = 0;
    }

    // Steps are chosen from the bounds as they now stand, before the margins.
    rangeMin = lower;
    rangeMax = upper;
    ChooseSteps();

    SetDecades(upper);

    niceMin = lower;
    niceMax = upper;
    // An end at zero gets no margin, so 0 to 100 becomes 0 to 106.25. On a log axis the top is
    // then 159.375, while rangeMin stays exactly 0 for positive data, which the log branches of
    // the conversions test for.
    const double margin = (niceMax - niceMin) * kMarginFraction;
    if (lower < 0)
        lower -= margin;
    if (upper > 0)
        upper += margin;
    if (isLog)
        upper *= kLogTopMargin;
    rangeMin = lower;
    rangeMax = upper;
    UpdateLogBounds();

    const int labelSpace = MeasureLabelSpace(dc, pip, gap);

    deviceStart = dc.LPtoDP(axisStart);
    deviceEnd = dc.LPtoDP(axisEnd);
    UpdateTickLimits();
    return labelSpace;
}

// With an automatic minimum, a positive range breaks only if its lower bound exceeds half the
// upper: 60 to 100 breaks, 40 to 100 does not. A typed positive minimum breaks without that test,
// and an all-negative range breaks only with a typed minimum. The 1e9 limit refuses spans tiny
// beside their distance from zero.
void KZAxis2::DecideBreak(double lower, double upper, bool autoMin)
{
    isBroken = false;
    if (!options.AllowBreakScales.GetValue() || isLog)
        return;
    if (lower > 0 && upper > 0 && lower / (upper - lower) < 1e9 &&
        (upper * 0.5 > upper - lower || !autoMin)) {
        isBroken = true;
        breakPoint = givenStart;
    } else if (lower < 0 && upper < 0 && !autoMin) {
        isBroken = true;
        breakPoint = givenEnd;
    }
}

// Shortens the axis by the title's room, then by the break's at the opposite end. The direction
// sign makes both work for axes that run towards smaller coordinates: an axis from 100 to 10 with
// 25 units of title room ends at 35.
void KZAxis2::PlaceEnds(double upper, int gap, KZDC &dc)
{
    const bool h = isHorizontal;
    const double f = options.SizeFactor;
    titleSize = KZAxesText::Extent(dc, options.AxisFont.GetValue(), f,
                                   (h ? options.xNotate : options.yNotate).GetValue());
    midTitleSize = KZAxesText::Extent(dc, options.MidAxisFont.GetValue(), f,
                                      (h ? options.xNotateMid : options.yNotateMid).GetValue());
    // The title sits beyond the positive end.
    const double titleRoom = double(h ? titleSize.width() : titleSize.height()) + gap;
    const int direction = Along(givenEnd) >= Along(givenStart) ? 1 : -1;
    if (upper > 0)
        SetAlong(axisEnd, SaturateToInt(Along(axisEnd) - direction * titleRoom));
    else
        SetAlong(axisStart, SaturateToInt(Along(axisStart) + direction * titleRoom));
    gridFrom = gridTo = h ? givenStart.y() : givenStart.x();
    if (!isBroken)
        return;
    const double room = kBreakUnits * options.BreakWidth.GetValue() * f * direction;
    if (upper > 0)
        SetAlong(axisStart, SaturateToInt(Along(axisStart) + room));
    else
        SetAlong(axisEnd, SaturateToInt(Along(axisEnd) - room));
}

// The top is the last table entry not above upper, the bottom the first one above a tenth of
// dataMin: for dataMin 50, the first above 5. If no entry qualifies, the first and last index
// stand in.
void KZAxis2::SetDecades(double upper)
{
    topDecade = 0;
    for (int i = 0; i < kLogPowerCount; ++i)
        if (kLogPowerValues[i] <= upper)
            topDecade = i;
    bottomDecade = kLogPowerCount - 1;
    for (int i = 0; i < kLogPowerCount; ++i)
        if (kLogPowerValues[i] > dataMin / 10) {
            bottomDecade = i;
            break;
        }
}

// Runs after ChooseSteps, since pi labels count as two lines high. On a vertical axis, numbers 40
// wide with a pip of 8 give a block of 48; a middle title 12 high and a gap of 3 make 63, but a
// title 150 wide raises the result to its half, 75.
int KZAxis2::MeasureLabelSpace(KZDC &dc, int pip, int gap)
{
    const double f = options.SizeFactor;
    m_numbers.Use(options.ScaleFont.GetValue(), f, options.BlankUnderScale.GetValue());
    const KZNumberFormat format;
    const int wMax = m_numbers.Measure(dc, FormatNumber(format, niceMax, kNumberDecimals)).width();
    const int wMin = m_numbers.Measure(dc, FormatNumber(format, niceMin, kNumberDecimals)).width();
    int lineHeight =
        KZAxesText::Extent(dc, options.ScaleFont.GetValue(), f, FormatNumber(format, rangeMax, -1))
            .height();
    if (piSteps)
        lineHeight *= 2;
    const int breakHeight = options.BreakHeight.GetValue();
    if (isHorizontal)
        return SaturateToInt(1.3 * lineHeight +
                             std::max(options.AxisPipSize.GetValue(), breakHeight) +
                             double(midTitleSize.height()));
    double s = double(std::max(pip, breakHeight)) + std::max(wMax, wMin);
    labelBlockWidth = SaturateToInt(s);
    s += double(midTitleSize.height()) + gap;
    if (titleSize.width() / 2 >= s)
        s = titleSize.width() / 2;
    return SaturateToInt(s);
}

void KZAxis2::ChooseSteps()
{
    // Aims at about eight major steps: a range of 0 to 100 asks for 12.5.
    const double target = std::min((rangeMax - rangeMin) / 8, kMaxStepTarget);
    degreeSteps = false;
    piSteps = false;
    const KZStepTable *table = &DecimalSteps();
    if (shownMaxText.contains(QLatin1String("pi"))) {
        table = &PiSteps();
        piSteps = true;
    } else if (QString::fromLatin1(kDegreeMaxima)
                   .contains(QLatin1Char(' ') + shownMaxText + QLatin1Char(','))) {
        // The space and comma around the text make it match a whole list entry, so 36 is not found
        // inside 360.
        table = &DegreeSteps();
        degreeSteps = true;
    }
    const int m = table->MajorIndex(std::isnan(target) ? 0.0 : target);
    majorText = table->texts[m];
    // The minor step lies two table entries below the major one, so MajorIndex has to return at
    // least 2.
    minorText = table->texts[m - 2];
    if (!(isHorizontal ? options.AutoxMajor : options.AutoyMajor).GetValue())
        majorText = (isHorizontal ? options.xMajorS : options.yMajorS).GetValue();
    if (!(isHorizontal ? options.AutoxMinor : options.AutoyMinor).GetValue())
        minorText = (isHorizontal ? options.xMinorS : options.yMinorS).GetValue();
    minorValue = MathStrToValue(minorText);
}

// Needed after each change of rangeMax or dataMin. The lower bound is a natural logarithm no
// higher than 0, so the axis reaches down to 1 or below: dataMin 100 gives 0, and 0.1 gives about
// -2.7.
void KZAxis2::UpdateLogBounds()
{
    if (!isLog)
        return;
    logUpper = std::log(rangeMax);
    logLower = dataMin == 0 ? kUnsetLogLower : std::min(std::log(dataMin) - kLogLowerMargin, 0.0);
}

void KZAxis2::UpdateTickLimits()
{
    const KZNumberFormat format;
    double step = ParseNumber(format, minorText);
    // Written this way round so that NaN also falls back to the major step.
    if (!(step > 0))
        step = ParseNumber(format, majorText);
    double first = requestedMin;
    double last = requestedMax;
    if (step > 0) {
        // Rounds inwards to whole steps: 3 to 47 with step 5 gives ticks from 5 to 45.
        first = step * std::ceil(requestedMin / step);
        last = step * std::floor(requestedMax / step);
    }
    firstTickPos = ValueToPixel(first);
    lastTickPos = ValueToPixel(last);
}

// r compares the present units per value with the wanted ones. At 10 units per value and 20
// wanted, r is 0.5 and a range of 0 to 100 shrinks to 0 to 50. At 5 wanted, r is 2, and without
// bias the ends 0 and 1000 draw in around their middle to 250 and 750. Only that second case
// writes shift, so the caller must set it beforehand.
void KZAxis2::FitToScale(double target, bool bias, int &shift, double factor)
{
    const int s = Along(axisStart);
    const int e = Along(axisEnd);
    const double current = std::fabs(double(e) - s) / std::fabs(rangeMax - rangeMin);
    const double r = current / (target * factor);
    if (current != 0 && std::isfinite(r) && r > 0) {
        if (bias || r < 1) {
            if (rangeMin <= 0 && rangeMax >= 0) {
                rangeMin *= r;
                rangeMax *= r;
                niceMin *= r;
                niceMax *= r;
            } else if (rangeMin > 0) {
                rangeMax = rangeMin + r * (rangeMax - rangeMin);
                niceMax = niceMin + r * (niceMax - niceMin);
            } else {
                rangeMin = rangeMax - r * (rangeMax - rangeMin);
                niceMin = niceMax - r * (niceMax - niceMin);
            }
        } else if (r > 1) {
            const bool zeroShown = niceMin <= 0 && niceMax >= 0;
            const int before = zeroShown ? ValueToPixel(0) : (rangeMin > 0 ? s : e);
            const int m = int((int64_t(s) + e) / 2);
            SetAlong(axisStart, m + SaturateToInt((double(s) - m) / r));
            SetAlong(axisEnd, m + SaturateToInt((double(e) - m) / r));
            const int after =
                zeroShown ? ValueToPixel(0) : (rangeMin > 0 ? Along(axisStart) : Along(axisEnd));
            shift = SaturateToInt(double(after) - before);
        }
        UpdateLogBounds();
        UpdateTickLimits();
    }
    ChooseSteps();
}

// Log values fill the upper 19/20 of the axis, with logLower at 5 percent and zero itself at the
// start. Linear values outside the range go to the given ends, beyond any title or break room.
// NaN, and log values out of range, give kNoPosition.
int KZAxis2::ValueToPixel(double v) const
{
    const double s = Along(axisStart);
    const double e = Along(axisEnd);
    if (isLog && rangeMin == 0 && v != 0) {
        const double lv = std::log(v);
        if (lv >= logLower && v <= rangeMax)
            return RoundToInt(
                ((lv - logLower) / (logUpper - logLower) * 19.0 / 20.0 + 0.05) * (e - s) + s);
        return kNoPosition;
    }
    if (v >= rangeMin && v <= rangeMax && rangeMax > rangeMin)
        return SaturateToInt(
            std::floor((v - rangeMin) / (rangeMax - rangeMin) * (e - s) + s + 0.5));
    if (v < rangeMin)
        return Along(givenStart);
    if (v > rangeMax)
        return Along(givenEnd);
    return kNoPosition;
}

// Unlike ValueToPixel it neither rounds nor clips, so values outside the range lie beyond the
// ends. NaN marks a value with no position.
double KZAxis2::ExactPixel(double v) const
{
    const double s = Along(axisStart);
    const double e = Along(axisEnd);
    if (isLog && rangeMin == 0 && v != 0)
        return v > 0 ? ((std::log(v) - logLower) / (logUpper - logLower) * 19.0 / 20.0 + 0.05) *
                               (e - s) +
                           s
                     : std::nan("");
    if (rangeMax > rangeMin && std::isfinite(v))
        return (v - rangeMin) / (rangeMax - rangeMin) * (e - s) + s;
    return std::nan("");
}

KZPixelSpan KZAxis2::Span() const
{
    const double s = Along(axisStart);
    const double e = Along(axisEnd);
    return {std::min(s, e), std::max(s, e)};
}

double KZAxis2::PixelToValue(int p) const
{
    const double s = Along(axisStart);
    const double e = Along(axisEnd);
    if (e == s)
        return rangeMin;
    const double t = (p - s) / (e - s);
    if (isLog && rangeMin == 0) {
        if (p < s || p > e)
            return -1;
        // Undoes the log formula of ValueToPixel: 1.052631579 is 20/19, so at the far end 0.95
        // becomes 1 and the result is rangeMax.
        return std::exp((t - 0.05) * 1.052631579 * (logUpper - logLower) + logLower);
    }
    return t * (rangeMax - rangeMin) + rangeMin;
}

QPoint KZAxis2::PointOnAxis(double value) const
{
    if (isHorizontal)
        return {ValueToPixel(value), axisEnd.y()};
    return {axisEnd.x(), ValueToPixel(value)};
}

void KZAxis2::SetGridExtent(int from, int to)
{
    gridFrom = from;
    gridTo = to;
}

// Takes about one sample per device pixel. A horizontal axis running from pixel 0 to 399 over a
// span of 100 has n = 400 and a step of 0.25.
void KZAxis2::BuildSamplePositions(std::vector<double> &positions, double lo, double hi) const
{
    positions.clear();
    const double span = rangeMax - rangeMin;
    if (isHorizontal) {
        const int n = int(std::min<int64_t>(std::abs(int64_t(deviceStart.x()) - deviceEnd.x()) + 1,
                                            kMaxSampleSteps));
        const double step = span / n;
        if (!(step > 0) || !std::isfinite(step))
            return;
        lo = std::max(lo, rangeMin - step);
        hi = std::min(hi, rangeMax + step);
        const int limit = std::min(n + 2, kMaxSampleSteps);
        double v = lo;
        for (int i = 0; v <= hi && i <= limit; ++i, v += step)
            positions.push_back(v);
        // The upper limit closes the list even when the steps do not land on it.
        positions.push_back(hi);
        return;
    }
    const int n = int(
        std::min<int64_t>(std::abs(int64_t(deviceStart.y()) - deviceEnd.y()) + 1, kMaxSampleSteps));
    double step = span / n;
    if (!(step > 0) || !std::isfinite(step))
        return;
    const double bottom = std::max(lo, rangeMin);
    const double top = std::min(hi, rangeMax);
    if (top < bottom)
        return;
    // One unit beyond each end of the window; where that takes too many positions, one step
    // beyond each end with the step widened so that the window is still covered.
    double start = bottom - 1;
    double stop = top + 1;
    if ((stop - start) / step + 1 > kMaxVerticalPositions) {
        // Dividing by 1598 leaves room for one step beyond each end: 1600 steps, hence 1601
        // positions.
        step = std::max(step, (top - bottom) / (kMaxVerticalPositions - 3));
        start = bottom - step;
        stop = top + step;
    }
    const double count =
        std::min(std::floor((stop - start) / step) + 1, double(kMaxVerticalPositions));
    for (int i = 0; i < int(count); ++i)
        positions.push_back(start + i * step);
}

// The end points only make the axis horizontal; its length does not enter the label space. Typed
// bounds in the options still count over lo and hi.
int KZAxis2::MeasureHorizontalLabelSpace(double lo, double hi, KZDC &dc,
                                         const KZOptionAxes2 &options)
{
    KZAxis2 axis;
    return axis.Layout(10, 10, 100, 10, lo, hi, true, false, dc, options);
}

int KZAxis2::MeasureVerticalLabelSpace(double lo, double hi, KZDC &dc, const KZOptionAxes2 &options)
{
    KZAxis2 axis;
    return axis.Layout(10, 100, 10, 10, lo, hi, true, false, dc, options);
}
