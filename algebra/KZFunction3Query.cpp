/*
 * Answers questions about a function that has already been set up: its value at an x, whether an
 * inequality holds at a point, where two curves meet, and what lies near a device pixel. The
 * numeric searches run on ValueOf and Derivative and report failure through marker values, which
 * callers must test with HasValue before using a result. Evaluation depends on the program
 * currently selected in data, so a method that switches programs affects whatever is evaluated
 * next. HitTest puts the main program and first array back after looking at the second branch,
 * while the inequality tests leave one of their sides selected.
 */
#include "algebra/KZFunction3.h"

#include "algebra/ASTokenCodes.h"
#include "algebra/KZFunctionPlane.h"

#include <QPoint>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr double kNewtonRounds = 10;
constexpr double kInequalityTolerance = 0.0001;
constexpr int kIntersectionRounds = 30;
constexpr double kIntersectionTolerance = 1e-8;
constexpr double kIntersectionReach = 100.0;

// Refuses zero, NaN and infinity. A tiny divisor still passes, so a quotient can be huge and the
// searches check their final point again.
bool Usable(double divisor)
{
    return divisor != 0.0 && std::isfinite(divisor);
}

// Either marker fails, so a restricted inequality holds only inside its domain.
bool RelationHolds(int relation, double left, double right)
{
    if (!HasValue(left) || !HasValue(right))
        return false;
    switch (relation) {
    // Strict and non-strict relations share one test, so the boundary itself counts for both. With
    // left 1.99995 and right 2 the gap is 0.00005, within the tolerance, and "greater" holds.
    case AS_GREATER:
    case AS_GREATER_EQUAL:
        return left >= right || right - left <= kInequalityTolerance;
    case AS_LESS:
    case AS_LESS_EQUAL:
        return left <= right || std::fabs(left - right) <= kInequalityTolerance;
    default:
        return false;
    }
}

} // namespace

// An inverse function gives x from y, so its y at a given x is found by Newton steps from y = 0.
// For a value of 2y and x = 6, the first step is (6 - 0) / 2 = 3 and the later steps stay there.
long double KZFunction3::ValueAt(double x)
{
    if (!data.valid || bits.kind != KZFK_EXPLICIT || bits.isPolar)
        return kNoValue;
    if (!bits.isInverse) {
        const double value = ValueOf(x);
        return HasValue(value) ? value : kNoValue;
    }
    double y = 0.0;
    for (int round = 0; round < kNewtonRounds; ++round) {
        // Narrowing to float turns a slope too small for float into zero, so it takes the
        // substitute below as well and the step never divides by zero.
        float slope = static_cast<float>(Derivative(y));
        if (slope == 0.0f)
            slope = 0.0001f;
        const double value = ValueOf(y);
        if (!Usable(slope) || !HasValue(value))
            return kNoValue;
        y += (x - value) / slope;
    }
    const double value = ValueOf(y);
    // The 0.1 is measured in x, not in y: on a flat stretch an accepted y may be further off than
    // that.
    return HasValue(value) && std::fabs(x - value) < 0.1 ? y : kNoValue;
}

// Both sides see the same point, converted to angle and radius first if the function is polar. The
// right-hand program stays selected afterwards.
bool KZFunction3::SatisfiesInequality(double x, double y)
{
    if (bits.isPolar && data.plane) {
        const double factor = data.plane->GetAngleFactor();
        const double radius = std::hypot(x, y);
        // The negative x axis is given the angle -pi, where atan2 would return +pi for a y of
        // positive zero. The factor turns radians into the plane's angle unit: at 180/pi the axis
        // reads -180.
        const double angle = y == 0.0 ? (x >= 0.0 ? 0.0 : -M_PI * factor)
                                      : std::atan2(y, x) * factor;
        x = angle;
        y = radius;
    }
    data.SetCurrentProgram(KZFP_LEFT);
    const double left = EvaluateAt(x, y).y;
    data.SetCurrentProgram(KZFP_RIGHT);
    const double right = EvaluateAt(x, y).y;
    return RelationHolds(data.relation, left, right);
}

// Works out once which sides depend on y, so that a side of x alone can be reused down a column of
// points. The plane is part of the polar test because SatisfiesInequality converts only when there
// is one.
KZFunction3::InequalityScan::InequalityScan(KZFunction3 &function) : m_function(function)
{
    m_sides[0].program = KZFP_LEFT;
    m_sides[1].program = KZFP_RIGHT;
    // A polar inequality reads both variables through the angle and the radius.
    for (Side &side : m_sides)
        side.readsY = (function.bits.isPolar && function.data.plane) ||
                      function.data.programs[size_t(side.program)].IndexOfOpcode(AS_Y) >= 0;
    // y alone against a side of x alone: the tolerant order tests of RelationHolds pass on
    // one side of a single y, and it fails every other relation throughout.
    const auto yAlone = [&](const Side &side) {
        const ASExecArray &program = function.data.programs[size_t(side.program)];
        return program.count() == 1 && program[0].opcode == AS_Y;
    };
    // If neither side reads y, the answer is constant for a given x, which also fits "at most one
    // change". A polar inequality with a plane marks both sides as reading y and so never
    // qualifies.
    m_changesOnce = (yAlone(m_sides[0]) && !m_sides[1].readsY) ||
                    (yAlone(m_sides[1]) && !m_sides[0].readsY) ||
                    (!m_sides[0].readsY && !m_sides[1].readsY);
}

bool KZFunction3::InequalityScan::Holds(double x, double y)
{
    // Besides having nothing to reuse, this route is required for polar inequalities: the
    // conversion to angle and radius happens only in SatisfiesInequality, while ValueOf below
    // passes x and y on as they are.
    if (m_sides[0].readsY && m_sides[1].readsY)
        return m_function.SatisfiesInequality(x, y);
    const double left = ValueOf(m_sides[0], x, y);
    const double right = ValueOf(m_sides[1], x, y);
    return RelationHolds(m_function.data.relation, left, right);
}

// Keeps one value per side, for the last x only, so the saving depends on callers staying on one x
// while y varies. A reused value leaves the selected program untouched; a fresh one selects the
// side's own.
double KZFunction3::InequalityScan::ValueOf(Side &side, double x, double y)
{
    // Comparing bits keeps 0.0 and -0.0 apart, since 1/x differs between them, and lets a NaN x
    // match itself, which == would not.
    const uint64_t bitsOfX = std::bit_cast<uint64_t>(x);
    if (!side.readsY && side.known && side.x == bitsOfX)
        return side.value;
    m_function.data.SetCurrentProgram(side.program);
    const double value = m_function.EvaluateAt(x, y).y;
    if (!side.readsY) {
        side.known = true;
        side.x = bitsOfX;
        side.value = value;
    }
    return value;
}

// Finds the variable near start at which the function takes the target value, by bisecting a
// bracket built from the tangent. For a value of 2u, start 1 and target 6, the far end is 1 + 3 *
// (6 - 2) / 2 = 7, and halving 1 to 7 closes in on 3. The function should rise or fall steadily
// across the bracket.
long double KZFunction3::SolveForValue(double start, double target)
{
    double slope = Derivative(start);
    if (slope == 0.0)
        slope = 0.001;
    const double value = ValueOf(start);
    if (!Usable(slope) || !HasValue(value))
        return kOutsideDomain;
    double high = start;
    // Three tangent steps leave room for a curve that flattens on the way. If the target already
    // equals the value, both ends are start and start is returned.
    double low = start + 3.0 * (target - value) / slope;
    // The ends are ordered by value, not by position, so the same loop serves falling functions.
    if (ValueOf(low) > ValueOf(high))
        std::swap(low, high);
    double middle = start;
    for (int round = 0; round < kIntersectionRounds; ++round) {
        middle = (high + low) / 2.0;
        if (target < ValueOf(middle))
            high = middle;
        else
            low = middle;
    }
    // Thirty halvings narrow the bracket about a billion times whether or not it held a solution,
    // so only this check tells a solution from a mere end point. A very wide bracket or steep
    // curve can fail it too.
    const double atMiddle = ValueOf(middle);
    return HasValue(atMiddle) && std::fabs(target - atMiddle) < kIntersectionTolerance
               ? middle
               : kOutsideDomain;
}

// Newton steps serve two curves that share their variable; a bisection serves one curve in x
// against one in y. Unsupported pairs, and curves with equal value and slope at the start, return
// kOutsideDomain in both coordinates. A failed search has kOutsideDomain in x and kUndefinedValue
// in y, and a point out of reach keeps its x but gets kUndefinedValue in y.
KZPoint KZFunction3::FindIntersection(KZFunction3 &other, double x0, double y0)
{
    KZPoint result(kOutsideDomain, kOutsideDomain);
    const bool explicitBoth = bits.kind == KZFK_EXPLICIT && other.bits.kind == KZFK_EXPLICIT &&
                              !bits.isPolar && !other.bits.isPolar;
    if (!explicitBoth)
        return result;
    const auto difference = [&](double u) { return ValueOf(u) - other.ValueOf(u); };

    if (bits.isInverse == other.bits.isInverse) {
        const double t0 = bits.isInverse ? y0 : x0;
        double f1 = ValueOf(t0), f2 = other.ValueOf(t0);
        const double s1 = Derivative(t0), s2 = other.Derivative(t0);
        if (f1 == f2 && s1 == s2)
            return result;
        // Dividing the slope gap by 1.1 makes the step ten percent longer than the one to the
        // tangents' crossing. With a difference of 2 and slopes 1 and 3, the tangents meet at t0 +
        // 1 and t1 is t0 + 1.1.
        const double g = std::fabs(s1 - s2) / 1.1;
        const double t1 =
            g == 0.0 ? t0 : (s1 <= s2 ? t0 + (f1 - f2) / g : t0 - (f1 - f2) / g);
        double u = f1 - f2 < difference(t1) ? t1 : t0;
        for (int round = 0; round < kIntersectionRounds; ++round) {
            f1 = ValueOf(u);
            f2 = other.ValueOf(u);
            if (!HasValue(f1) || !HasValue(f2) || std::fabs(f1 - f2) < kIntersectionTolerance)
                break;
            const double m1 = Derivative(u), m2 = other.Derivative(u);
            if (!Usable(m1 - m2))
                break;
            // The next u is where the two tangents cross, from their intercepts and slopes. For 2u
            // + 1 against a constant 5 at u = 0 this gives (5 - 1) / (2 - 0) = 2, where both are
            // 5.
            u = ((f2 - u * m2) - (f1 - u * m1)) / (m1 - m2);
        }
        // The loop also ends on parallel tangents, on a missing value or after its last round, so
        // closeness is tested again here. For two inverse functions u is the y and the value is
        // the x.
        const double value = ValueOf(u);
        if (HasValue(value) && HasValue(other.ValueOf(u)) &&
            std::fabs(difference(u)) < kIntersectionTolerance)
            result = bits.isInverse ? KZPoint(value, u) : KZPoint(u, value);
    } else {
        // The function of x is f; the other's inverse is found by solving it for a value.
        KZFunction3 &f = bits.isInverse ? other : *this;
        KZFunction3 &g = bits.isInverse ? *this : other;
        const double gSlope = g.Derivative(y0);
        // A zero slope is treated as a vertical line through g's value at y0: for x = 3 the answer
        // is (3, f(3)), with no search.
        if (gSlope == 0.0) {
            const double x = g.ValueOf(y0);
            result = KZPoint(x, f.ValueOf(x));
        } else if (std::isfinite(gSlope)) {
            // Height of f above g's curve at the same x, zero where they meet. The search for g's
            // y starts from f's own height, so near a crossing it starts close to its answer.
            const auto h = [&](double x) {
                return f.ValueOf(x) - static_cast<double>(g.SolveForValue(f.ValueOf(x), x));
            };
            // Seen as a function of x, g's curve has the reciprocal of its slope in y, which makes
            // the two slopes comparable.
            const double s1 = f.Derivative(x0), s2 = 1.0 / gSlope;
            const double f1 = f.ValueOf(x0);
            const double f2 = static_cast<double>(g.SolveForValue(f1, x0));
            const double slopeGap = std::fabs(s1 - s2) / 1.1;
            double a = x0;
            double b = slopeGap == 0.0 ? x0
                       : s1 <= s2      ? x0 + (f1 - f2) / slopeGap
                                       : x0 - (f1 - f2) / slopeGap;
            double m = a;
            const double ha = h(a);
            for (int round = 0; round < kIntersectionRounds; ++round) {
                m = (a + b) / 2.0;
                // The sign at the first end is computed once, since a only moves to points with
                // that same sign. A bracket without a sign change is not detected here and is left
                // to the tolerance test after the loop.
                if ((h(m) >= 0.0) == (ha >= 0.0))
                    a = m;
                else
                    b = m;
            }
            if (std::fabs(h(m)) < kIntersectionTolerance)
                result = KZPoint(m, f.ValueOf(m));
        }
    }
    if (!HasValue(result.x) || !HasValue(result.y))
        return KZPoint(kOutsideDomain, kUndefinedValue);
    // Too far from where the user asked: the point stays, its y marks it as not found.
    if (std::fabs(result.x - x0) > kIntersectionReach ||
        std::fabs(result.y - y0) > kIntersectionReach)
        result.y = kUndefinedValue;
    return result;
}

namespace {

// Squared distances in device units: 40000 is a reach of 200, and 5000 one of about 71.
// kNoDistance lies above both, so a point that cannot be measured never counts as a hit.
constexpr long double kCurveTolerance = 40000;
constexpr long double kPointTolerance2 = 5000;
constexpr long double kNoDistance = 1000000;

long double DistanceSquared(const QPoint &p, int x, int y)
{
    // Widened first: a point off the window sits at the ends of the int range.
    const long double dx = static_cast<long double>(p.x()) - x;
    const long double dy = static_cast<long double>(p.y()) - y;
    return dx * dx + dy * dy;
}

} // namespace

// Measures to the curve point with the same variable as the given position, not to the nearest
// point, so for y = f(x) the distance is purely vertical. The caller selects the program first. In
// polar form a is the radius and b the angle, which is why the plain case evaluates at b.
long double KZFunction3::PixelDistanceSquared(int deviceX, int deviceY, double a, double b)
{
    if (!data.plane)
        return kNoDistance;
    const KZFunctionPlane &plane = *data.plane;
    KZPoint point;
    bool polar = false;
    if (bits.isPolar) {
        polar = true;
        point = bits.isInverse ? KZPoint(a, ValueOf(a)) : KZPoint(ValueOf(b), b);
    } else {
        point = bits.isInverse ? KZPoint(ValueOf(b), b) : KZPoint(a, ValueOf(a));
    }
    if (!HasValue(point.x) || !HasValue(point.y))
        return kNoDistance;
    return DistanceSquared(plane.WorldToPixel(point, polar, false), deviceX, deviceY);
}

// Tries the curve, the second branch, then the first and second derivatives, and stops at the
// first one close enough. The three flags tell which it was; all stay false for the main curve.
bool KZFunction3::HitTest(int deviceX, int deviceY)
{
    hitSecondBranch = hitFirstDerivative = hitSecondDerivative = false;
    if (!data.plane)
        return false;
    const KZFunctionPlane &plane = *data.plane;
    const KZPoint variables = plane.PixelToWorld(deviceX, deviceY, bits.isPolar);
    const KZPoint world = plane.PixelToWorld(deviceX, deviceY, false);
    long double d = 2 * kCurveTolerance;
    long double d2 = 2 * kCurveTolerance;
    const auto nearest = [&](const KZFunctionSample &sample, long double &best) {
        best = std::min(best, DistanceSquared(plane.WorldToPixel(KZPoint(sample.x, sample.y),
                                                                 false, false),
                                              deviceX, deviceY));
    };

    if (bits.kind == KZFK_EXPLICIT) {
        SetCurrentArray(0);
        data.SetCurrentProgram(KZFP_MAIN);
        d = PixelDistanceSquared(deviceX, deviceY, variables.x, variables.y);
        if (hasSecondBranch) {
            SetCurrentArray(1);
            data.SetCurrentProgram(KZFP_SECOND);
            d2 = PixelDistanceSquared(deviceX, deviceY, variables.x, variables.y);
            SetCurrentArray(0);
            data.SetCurrentProgram(KZFP_MAIN);
        }
    } else if (bits.kind == KZFK_RELATION) {
        const size_t first = samples[0].size();
        const size_t n = first + (traceSpilled ? samples[1].size() : 0);
        // Tests between 100 and 200 samples of a long trace: 250 points give a stride of 2 and 125
        // tests. The index runs through both arrays as if they were one.
        const size_t stride = std::max<size_t>(1, n / 100);
        for (size_t i = 0; i < n; i += stride)
            nearest(i < first ? samples[0][i] : samples[1][i - first], d);
    } else if (bits.kind == KZFK_PARAMETRIC) {
        const std::vector<KZFunctionSample> &array = samples[0];
        const size_t stride = std::max<size_t>(1, array.size() / 200);
        for (size_t i = 0; i < array.size(); i += stride) {
            const QPoint p = plane.WorldToPixel(KZPoint(array[i].x, array[i].y), false, false);
            // Off-window points can sit at the ends of the int range, where subtracting in int
            // would overflow; hence the 64-bit difference.
            if (std::abs(int64_t(p.x()) - deviceX) < 30000 &&
                std::abs(int64_t(p.y()) - deviceY) < 30000)
                nearest(array[i], d);
        }
    }

    const bool inWindow = plane.ContainsValue(world.x, world.y);
    if (d < kCurveTolerance && data.valid && inWindow)
        return true;
    if (hasSecondBranch && d2 < kCurveTolerance && data.valid && inWindow) {
        hitSecondBranch = true;
        return true;
    }
    const auto derivativeHit = [&](bool second) {
        if (!(second ? data.showSecondDerivative : data.showFirstDerivative))
            return false;
        long double best = 100000;
        for (const KZFunctionSample &sample : CurrentSamples()) {
            const KZPoint point(sample.x, second ? sample.secondDerivative : sample.firstDerivative);
            best = std::min(best, DistanceSquared(plane.WorldToPixel(point, bits.isPolar,
                                                                     bits.isInverse),
                                                  deviceX, deviceY));
        }
        return best < kCurveTolerance;
    };
    if (derivativeHit(false)) {
        hitFirstDerivative = true;
        return true;
    }
    if (derivativeHit(true)) {
        hitSecondDerivative = true;
        return true;
    }
    return false;
}

// Appends to whatever the list already holds, so several functions can be gathered into one. Only
// the copy gets the function number. Points must already be in plane coordinates, as
// TransformSamples leaves them.
void KZFunction3::HitTestPointsOfInterest(int deviceX, int deviceY, int16_t functionNumber,
                                          KZPointOfInterestTable &list) const
{
    if (!data.plane)
        return;
    const KZFunctionPlane &plane = *data.plane;
    for (int i = 0; i < pointsOfInterest.count; ++i) {
        const KZPointOfInterest &point = pointsOfInterest.points[static_cast<size_t>(i)];
        if (point.kind == KZPOI_NONE)
            continue;
        const bool xInside = point.x >= plane.GetXMinimum() && point.x <= plane.GetXMaximum();
        const bool yInside = point.y >= plane.GetYMinimum() && point.y <= plane.GetYMaximum();
        const QPoint p = plane.WorldToPixel(KZPoint(point.x, point.y), false, false);
        const long double dx = static_cast<long double>(p.x()) - deviceX;
        const long double dy = static_cast<long double>(p.y()) - deviceY;
        long double d = dx * dx + dy * dy;
        // Only inside the window: the axes would clamp the others onto its edges.
        bool inside = xInside && yInside;
        // An asymptote is a whole line, so only the distance across it counts, and only that
        // coordinate has to be inside the window.
        if (point.kind == KZPOI_VERTICALASYMPTOTE) {
            d = dx * dx;
            inside = xInside;
        } else if (point.kind == KZPOI_HORIZONTALASYMPTOTE) {
            d = dy * dy;
            inside = yInside;
        }
        // Once the list is full, further hits are dropped without notice.
        if (!inside || d >= kPointTolerance2 || list.count >= KZPointOfInterestTable::kCapacity)
            continue;
        KZPointOfInterest &copy = list.points[static_cast<size_t>(list.count)];
        copy = point;
        copy.functionIndex = functionNumber;
        ++list.count;
    }
}
