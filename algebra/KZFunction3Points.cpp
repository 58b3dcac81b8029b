/*
 * Finds the notable points of a function and keeps them in pointsOfInterest. The work has two
 * stages: scanning the samples adds rough, unconfirmed candidates, then a Refine method moves each
 * to its exact place or sets its kind to KZPOI_NONE. Discontinuities take a separate road:
 * FindDiscontinuities looks for zeros of the current program, and ClassifyDiscontinuities sorts
 * them into holes and asymptotes by the values on both sides. All of it evaluates the current
 * program, so that must match the current samples while scanning.
 */
#include "algebra/KZFunction3.h"

#include "algebra/KZFunctionPlane.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kPoleValue = 10000.0;
constexpr int kRootRounds = 30;
constexpr int kPoleWalkRounds = 100;
constexpr int kTurningRounds = 50;
constexpr int kInflectionHalvings = 30;
constexpr double kRootTolerance = 1e-8;
constexpr double kSlopeTolerance = 0.0001;
// Much looser than the tolerance for roots, because a second difference is divided by the square
// of a small step, which magnifies round-off.
constexpr double kInflectionTolerance = 0.01;
constexpr double kFarAway = 100000.0;

// Guards the Newton steps: a zero or infinite divisor would throw the argument away or stall it.
bool Usable(double divisor)
{
    return divisor != 0.0 && std::isfinite(divisor);
}

} // namespace

// Appends a record, with index equal to its slot. The spare record lies outside count, so no later
// loop reaches a point that was added to a full table.
void KZFunction3::AddPointOfInterest(double x, double y, bool confirmed, int16_t kind)
{
    KZPointOfInterestTable &table = pointsOfInterest;
    KZPointOfInterest &point = table.points[static_cast<size_t>(table.count)];
    point = KZPointOfInterest();
    point.x = x;
    point.y = y;
    point.confirmed = confirmed;
    point.kind = kind;
    point.index = table.count;
    // Beyond the kept points the spare record after them takes each new one.
    if (table.count < KZPointOfInterestTable::kKept)
        ++table.count;
}

bool KZFunction3::IsAwayFromAsymptotes(double x, double tolerance) const
{
    for (int i = 0; i < pointsOfInterest.count; ++i) {
        const KZPointOfInterest &point = pointsOfInterest.points[static_cast<size_t>(i)];
        if (point.kind == KZPOI_VERTICALASYMPTOTE && std::fabs(point.x - x) <= tolerance)
            return false;
    }
    return true;
}

// Samples and program are switched together for the second branch, and the first is made current
// again for whoever comes next.
void KZFunction3::FindAllPointsOfInterest()
{
    SetCurrentArray(0);
    data.SetCurrentProgram(KZFP_MAIN);
    FindPointsOfInterest();
    if (hasSecondBranch) {
        SetCurrentArray(1);
        data.SetCurrentProgram(KZFP_SECOND);
        FindPointsOfInterest();
        SetCurrentArray(0);
        data.SetCurrentProgram(KZFP_MAIN);
    }
}

void KZFunction3::FindPointsOfInterest()
{
    if (!data.valid || !data.plane)
        return;
    if (bits.kind == KZFK_POINTS) {
        FindChainPoints();
        return;
    }
    if (bits.kind != KZFK_EXPLICIT)
        return;
    // Only points added from here on are refined below. Earlier ones may belong to the other
    // branch, whose program is no longer current.
    const int entry = pointsOfInterest.count;
    const bool plain = !bits.isInverse && !bits.isPolar;

    const double atZero = ValueOf(0.0);
    // Without a value at 0 the record is still added, but with the kind KZPOI_NONE.
    AddPointOfInterest(0.0, atZero, true, HasValue(atZero) ? KZPOI_YINTERCEPT : KZPOI_NONE);
    const KZDomainBounds &domain = data.domain;
    const auto domainEnd = [&](double bound, int endKind, int16_t kind) {
        if (endKind != KZDE_CLOSED && endKind != KZDE_OPEN)
            return;
        const double value = ValueOf(bound);
        AddPointOfInterest(bound, value, true, HasValue(value) ? kind : int16_t(KZPOI_NONE));
    };
    domainEnd(domain.lower, domain.lowerKind, KZPOI_DOMAINLOW);
    domainEnd(domain.upper, domain.upperKind, KZPOI_DOMAINHIGH);

    std::vector<KZFunctionSample> &array = CurrentSamples();
    ScanSamples(array);
    // Both searches read x as the argument, which holds only for plain y of x. The first also
    // needs the derivatives that ScanSamples has just stored.
    if (plain) {
        FindExcursions(array);
        FindHorizontalAsymptote();
    }

    for (int i = entry; i < pointsOfInterest.count; ++i) {
        switch (pointsOfInterest.points[static_cast<size_t>(i)].kind) {
        case KZPOI_ROOT:
            RefineRoot(i, 0.0);
            break;
        case KZPOI_STATIONARY:
            RefineTurningPoint(i, 0.0);
            break;
        case KZPOI_INFLECTION:
            RefineInflection(i, 0.0);
            break;
        default:
            break;
        }
    }
}

// Stores the derivatives in the samples and marks candidates in one pass. A change of sign marks a
// root. The size of the slope marks the rest: where it begins to fall there may be an inflection,
// where it stops falling a stationary point. For x^2 sampled from -2 in steps of 0.5 the slopes
// run 4, 3, 2, 1, 0, 1, so the sample at 0.5 becomes a candidate, later refined to 0.
void KZFunction3::ScanSamples(std::vector<KZFunctionSample> &array)
{
    bool haveSign = false;
    bool positive = false;
    double previousSlope = 1.0;
    bool rising = true;
    for (size_t i = 0; i < array.size(); ++i) {
        KZFunctionSample &sample = array[i];
        sample.firstDerivative = Derivative(sample.x);
        if (data.showSecondDerivative)
            sample.secondDerivative = SecondDerivative(sample.x);
        // A sample without a number changes neither the sign nor the slope.
        if (!HasValue(sample.y))
            continue;
        // Zero counts as positive, so for the values -1, 0, 1 the root is marked at the middle
        // sample.
        if (haveSign && (sample.y >= 0.0) != positive)
            AddPointOfInterest(sample.x, sample.y, false, KZPOI_ROOT);
        haveSign = true;
        positive = sample.y >= 0.0;

        const double slope = std::fabs(sample.firstDerivative);
        if (!std::isfinite(slope))
            continue;
        if ((std::fabs(slope - previousSlope) < kSlopeTolerance || slope > previousSlope) &&
            !rising) {
            // The starting slope of 1 is arbitrary, so a change in the first three samples says
            // nothing about the curve.
            if (i >= 3)
                AddPointOfInterest(sample.x, sample.y, false, KZPOI_STATIONARY);
            rising = true;
        } else if (previousSlope - slope >= kSlopeTolerance && rising) {
            if (i >= 3)
                AddPointOfInterest(sample.x, sample.y, false, KZPOI_INFLECTION);
            rising = false;
        }
        previousSlope = slope;
    }
}

// Takes a short broken stretch entered with a steep slope as a vertical asymptote. With the last
// whole sample at index 40 and the next whole one at 44, the asymptote is placed at the x of
// sample 42.
void KZFunction3::FindExcursions(const std::vector<KZFunctionSample> &array)
{
    if (array.empty())
        return;
    bool broken = array[0].broken;
    size_t start = 0;
    for (size_t i = 1; i < array.size(); ++i) {
        if (array[i].broken == broken)
            continue;
        broken = array[i].broken;
        if (broken) {
            start = i - 1;
            continue;
        }
        // A start of 0 also means that no broken stretch has begun yet. The negated comparison
        // rejects a slope that is not a number.
        if (start == 0 || i - start >= 25 || !(std::fabs(array[start].firstDerivative) > 5.0))
            continue;
        const KZFunctionSample &middle = array[start + (i - start) / 2];
        // Asymptotes already in the table are not added a second time from the coarser evidence
        // here.
        if (std::fabs(middle.x) >= 0.1 && IsAwayFromAsymptotes(middle.x, 0.1))
            AddPointOfInterest(middle.x, middle.y, false, KZPOI_VERTICALASYMPTOTE);
    }
}

// Adds at most one asymptote: one shared by both sides first, then the left, then the right. A
// side counts only if its end has no bound, the curve is flat there and the value is inside the
// window. For (2x+1)/x the values at both far ends differ from 2 by 0.00001, so the mean 2 is
// stored.
void KZFunction3::FindHorizontalAsymptote()
{
    const KZFunctionPlane &plane = *data.plane;
    const double left = ValueOf(-kFarAway), right = ValueOf(kFarAway);
    const auto inside = [&](double v) {
        return HasValue(v) && v > plane.GetYMinimum() && v < plane.GetYMaximum();
    };
    const auto flat = [&](double x) { return std::fabs(Derivative(x)) <= 1e-8; };
    const bool lowerOpen = data.domain.lowerKind == KZDE_DEFAULT;
    const bool upperOpen = data.domain.upperKind == KZDE_DEFAULT;
    if (lowerOpen && upperOpen && std::fabs(left - right) < 0.005 && flat(-kFarAway) &&
        flat(kFarAway) && inside(left) && inside(right))
        AddPointOfInterest(0.0, (left + right) / 2.0, false, KZPOI_HORIZONTALASYMPTOTE);
    else if (lowerOpen && std::fabs(left - ValueOf(-95000.0)) < 0.005 && flat(-kFarAway) &&
             inside(left))
        AddPointOfInterest(0.0, left, false, KZPOI_HORIZONTALASYMPTOTE);
    else if (upperOpen && std::fabs(right - ValueOf(95000.0)) < 0.005 && flat(kFarAway) &&
             inside(right))
        AddPointOfInterest(0.0, right, false, KZPOI_HORIZONTALASYMPTOTE);
}

// Newton's method from the candidate towards the argument where the function equals target. If the
// value at the candidate or at the estimate x1 is beyond the pole limit, a walk in shrinking steps
// replaces it.
void KZFunction3::RefineRoot(int index, double target)
{
    KZPointOfInterest &point = pointsOfInterest.points[static_cast<size_t>(index)];
    const double x0 = point.x;
    double d = Derivative(x0);
    if (d == 0.0)
        d = 0.001;
    const double y0 = ValueOf(x0);
    double x1 = x0 - 0.1;
    if (y0 < kPoleValue) {
        // The candidate is the first sample after the change of sign, so the root lies to its
        // left. Turning d puts x1 on that side: with y0 = 2, target 0 and a slope of 4 or -4, x1
        // is x0 - 1.5.
        if ((y0 > target && d < 0.0) || (y0 < target && d > 0.0))
            d = -d;
        x1 = x0 + 3.0 * (target - point.y) / d;
    }
    // Beside a pole the walk keeps to where the value stays below it.
    const auto walk = [&](double from, double sign) {
        double t = from;
        // The step is halved only when the next place would reach the pole limit, so the walk
        // closes in on the pole without crossing that value.
        double half = (x0 - x1) / 2.0;
        for (int round = 0; round < kPoleWalkRounds; ++round) {
            const double next = t + sign * half;
            if (ValueOf(next) >= kPoleValue)
                half /= 2.0;
            else
                t = next;
        }
        return t;
    };
    double t = x0;
    if (y0 > kPoleValue) {
        t = walk(x1, 1.0);
    } else if (ValueOf(x1) > kPoleValue) {
        t = walk(x0, -1.0);
    } else {
        for (int round = 0; round < kRootRounds; ++round) {
            const double value = ValueOf(t);
            if (!HasValue(value) || std::fabs(target - value) <= kRootTolerance)
                break;
            const double slope = Derivative(t);
            if (!Usable(slope))
                break;
            t -= (value - target) / slope;
        }
    }
    const double value = ValueOf(t);
    point.x = t;
    point.y = value;
    // However the search ended, only a value that really meets the target confirms the point.
    if (HasValue(value) && std::fabs(target - value) < kRootTolerance)
        point.confirmed = true;
    else
        point.kind = KZPOI_NONE;
}

// Looks for a zero of the slope to the left of the candidate. For x^2 from 0.5 the slope is 1 and
// the curvature 2, so x1 is -1.5 with slope -3; the signs differ, and the first Newton step lands
// on 0.
void KZFunction3::RefineTurningPoint(int index, double target)
{
    KZPointOfInterest &point = pointsOfInterest.points[static_cast<size_t>(index)];
    const double x0 = point.x;
    const double slope0 = Derivative(x0);
    double s = SecondDerivative(x0);
    if (s == 0.0)
        s = 0.001;
    if ((slope0 > target && s < 0.0) || (slope0 < target && s > 0.0))
        s = -s;
    const double x1 = x0 + 4.0 * (target - slope0) / s;
    if (!std::isfinite(x1)) {
        point.kind = KZPOI_NONE;
        return;
    }
    // RefineInflection starts from the stored x, so the estimate has to be written before the call
    // below.
    point.x = x1;
    double a = x0, b = x1;
    if (Derivative(b) > Derivative(a))
        std::swap(a, b);
    // Slopes of the same sign at both ends mean no turn between them, so the flattening is tried
    // as an inflection instead.
    if ((Derivative(a) >= 0.0) == (Derivative(b) >= 0.0)) {
        RefineInflection(index, target);
        if (point.kind != KZPOI_NONE)
            point.kind = KZPOI_FLATINFLECTION;
        return;
    }
    double t = a;
    // A starting residual above the tolerance makes the loop run, and leaves the point unconfirmed
    // if the first round breaks off.
    double residual = 100.0;
    for (int round = 0; round < kTurningRounds && residual > kSlopeTolerance; ++round) {
        const double curvature = SecondDerivative(t);
        if (!Usable(curvature))
            break;
        t -= Derivative(t) / curvature;
        residual = std::fabs(Derivative(t) - target);
        if (!std::isfinite(residual))
            break;
    }
    const double curvature = SecondDerivative(x1);
    if (curvature > 0.0)
        point.kind = KZPOI_MINIMUM;
    else if (curvature < 0.0)
        point.kind = KZPOI_MAXIMUM;
    const double value = ValueOf(t);
    point.x = t;
    point.y = value;
    if (residual < kSlopeTolerance && HasValue(value))
        point.confirmed = true;
    else
        point.kind = KZPOI_NONE;
}

// Brackets the place where the second derivative passes target, then halves. For x^3 from 0.5 the
// second derivative is 3 and its rate 6, so step is -2; at 2.5 the sign is still the same, so the
// bracket runs from 0.5 to -1.5 and closes on 0.
void KZFunction3::RefineInflection(int index, double target)
{
    KZPointOfInterest &point = pointsOfInterest.points[static_cast<size_t>(index)];
    const double x0 = point.x;
    const double curvature0 = SecondDerivative(x0);
    const double s = (SecondDerivative(x0 + 0.001) - curvature0) / 0.001;
    // A flat f'' gives no step to bracket with.
    if (!Usable(s) || !std::isfinite(curvature0)) {
        point.kind = KZPOI_NONE;
        return;
    }
    const double step = 4.0 * (target - curvature0) / s;
    const bool changesBehind = (SecondDerivative(x0 - step) > target) != (curvature0 > target);
    double a = x0, b = changesBehind ? x0 - step : x0 + step;
    // Keeps the larger second derivative at a, which the choice of half in the loop depends on.
    if (SecondDerivative(b) > SecondDerivative(a))
        std::swap(a, b);
    for (int round = 0; round < kInflectionHalvings; ++round) {
        const double m = (a + b) / 2.0;
        if (SecondDerivative(m) <= target)
            b = m;
        else
            a = m;
    }
    const double m = (a + b) / 2.0;
    const double value = ValueOf(m);
    point.x = m;
    point.y = value;
    if (HasValue(value) && std::fabs(target - SecondDerivative(m)) < kInflectionTolerance)
        point.confirmed = true;
    else
        point.kind = KZPOI_NONE;
}

// Marks the sign changes of the current program as denominator zeros and refines them at once.
// This is meant for the divisors of the function, with samples taken from the same program.
void KZFunction3::FindDiscontinuities()
{
    if (!data.valid || bits.kind != KZFK_EXPLICIT || data.CurrentProgram().isEmpty())
        return;
    const int entry = pointsOfInterest.count;
    bool haveSign = false;
    bool positive = false;
    for (const KZFunctionSample &sample : CurrentSamples()) {
        if (!HasValue(sample.y))
            continue;
        if (haveSign && (sample.y >= 0.0) != positive)
            AddPointOfInterest(sample.x, sample.y, false, KZPOI_DENOMINATORZERO);
        haveSign = true;
        positive = sample.y >= 0.0;
    }
    for (int i = entry; i < pointsOfInterest.count; ++i)
        RefineRoot(i, 0.0);
}

// Needs the function's own program to be current again, not the divisors. Missing on one side, of
// opposite signs or beyond 1000, the values mean an asymptote. For (x^2-1)/(x-1) at 1 they are
// 1.99999 and 2.00001, so a hole is stored at height 2. Zeros that failed refinement no longer
// have the kind tested here.
void KZFunction3::ClassifyDiscontinuities()
{
    for (int i = 0; i < pointsOfInterest.count; ++i) {
        KZPointOfInterest &point = pointsOfInterest.points[static_cast<size_t>(i)];
        if (point.kind != KZPOI_DENOMINATORZERO)
            continue;
        const double u = ValueOf(point.x - 1e-5), v = ValueOf(point.x + 1e-5);
        if (!HasValue(u) && !HasValue(v))
            point.kind = KZPOI_NONE;
        else if (!HasValue(u) || !HasValue(v) || (u >= 0.0) != (v >= 0.0) ||
                 std::fabs(u) > 1000.0)
            point.kind = KZPOI_VERTICALASYMPTOTE;
        else {
            point.kind = KZPOI_HOLE;
            point.y = (u + v) / 2.0;
        }
    }
}
