/*
 * Turns the laid-out axes and the grid options into a list of grid families (lines, circles or
 * dots), then puts that list and the axes on the device. GridPicture picks ruled lines, polar
 * circles with rays, rectangular dots or polar dots; the Add functions only append to the picture
 * and need no device context. Positions come from the axes' own mapping, so the layout must be
 * done before drawing. Draw goes from back to front: grid, axes, then the origin circle.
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
constexpr double kNotMultiple = 0.00001;
constexpr double kOnAxis = 1e-8;

// The steps and switches of the grid of one plane.
struct GridSteps
{
    double xMinor, xMajor, yMinor, yMajor;
    bool xMinorOn, xMajorOn;
};

// The steps come from the axes' minor and major texts, the switches from option strings that count
// as on when they parse to something other than zero. On a polar grid the x steps serve as the
// steps of the radii.
GridSteps StepsOf(const KZPlane2 &plane)
{
    const KZNumberFormat format;
    return {MathStrToValue(plane.xAxis.minorText),
            MathStrToValue(plane.xAxis.majorText),
            MathStrToValue(plane.yAxis.minorText),
            MathStrToValue(plane.yAxis.majorText),
            ParseNumber(format, plane.options.xMinorS.GetValue()) != 0,
            ParseNumber(format, plane.options.xMajorS.GetValue()) != 0};
}

bool Multiple(double v, double step)
{
    // A step of zero makes fmod return NaN and the comparison false, so nothing is a multiple of
    // it.
    return std::fabs(std::fmod(v, step)) <= kNotMultiple;
}

// Radii k x step up to R; none when there are more than limit.
double CircleCount(double step, double radius, double limit)
{
    // The negated test also turns away a NaN step and a radius that is zero or negative. With step
    // 0.5 and radius 3.2 the count is 6, the last circle being at 3.
    if (!(step > 0 && step <= radius))
        return 0;
    const double count = std::floor(radius / step);
    return count <= limit ? count : 0;
}

} // namespace

void KZPlane2::Draw(KZDC &dc)
{
    DrawGrid(dc);
    // The axes hold options of their own, so the plane's size factor is copied to them before they
    // draw. DrawAxes does not copy it and draws with what they already hold.
    xAxis.options.SizeFactor = options.SizeFactor;
    yAxis.options.SizeFactor = options.SizeFactor;
    xAxis.Draw(dc);
    yAxis.Draw(dc);
    if (!options.ShowOrigin.GetValue())
        return;
    const int r = options.ShowOriginRadius.GetValue();
    const QPoint centre(xAxis.ValueToPixel(0), yAxis.ValueToPixel(0));
    KZSelectedPen pen(dc, options.ShowOriginPen.GetValue(), 1.0);
    // The null brush leaves the inside of the circle unpainted, so the axes crossing there stay
    // visible.
    const KZGdiBrush previous = dc.SelectObject(StockBrush(NULL_BRUSH));
    dc.Ellipse(centre.x() - r, centre.y() + r, centre.x() + r, centre.y() - r);
    dc.SelectObject(previous);
}

void KZPlane2::DrawAxes(KZDC &dc)
{
    xAxis.Draw(dc);
    yAxis.Draw(dc);
}

void KZPlane2::DrawGrid(KZDC &dc)
{
    m_gridLayer.Draw(dc, GridPicture());
}

KZGridPicture KZPlane2::GridPicture() const
{
    KZGridPicture picture;
    const bool polar = options.UsePolarGrid.GetValue();
    const bool dots = options.ShowGridDots.GetValue();
    // The ruled grid is left to the axes and returns before ShowGrid is looked at; that switch
    // governs the three other kinds here.
    if (!polar && !dots) {
        xAxis.AddGridLines(picture);
        yAxis.AddGridLines(picture);
        return picture;
    }
    if (!options.ShowGrid.GetValue())
        return picture;
    if (polar && !dots)
        AddPolarLines(picture);
    else if (dots && !polar)
        AddRectangularDots(picture);
    else
        AddPolarDots(picture);
    return picture;
}

double KZPlane2::PolarRadius() const
{
    // The lower bounds are negated to become distances from zero. With x from -5 to 8 and y from
    // -3 to 4 the radius is 3. When zero is not strictly inside both axes the result is zero or
    // less, and CircleCount then yields no circles.
    return std::min({-yAxis.niceMin, yAxis.niceMax, -xAxis.niceMin, xAxis.niceMax});
}

void KZPlane2::AddPolarLines(KZGridPicture &picture) const
{
    const GridSteps steps = StepsOf(*this);
    const double R = PolarRadius();
    const double f = options.SizeFactor;
    // Appends to the last family of the picture, so the family with the right pen must be pushed
    // before the first call.
    auto circle = [&](double radius) {
        picture.back().circles.append(
            QRect(WorldToPixel(-radius, radius), WorldToPixel(radius, -radius)));
    };
    if (steps.xMinorOn) {
        picture.push_back(KZGridFamily::CirclesIn(options.xGridMinorPen.GetValue(), f));
        const double count = CircleCount(steps.xMinor, R, KZAxis2::kMaxGridLines);
        for (double k = 1; k <= count; ++k)
            if (!Multiple(k * steps.xMinor, steps.xMajor))
                circle(k * steps.xMinor);
    }
    if (steps.xMajorOn) {
        picture.push_back(KZGridFamily::CirclesIn(options.xGridMajorPen.GetValue(), f));
        const double count = CircleCount(steps.xMajor, R, KZAxis2::kMaxGridLines);
        for (double k = 1; k <= count; ++k)
            circle(k * steps.xMajor);
    }
    // The rays take the major pen and do not depend on the circle switches. With no rays the loop
    // never runs, so n is not divided by; 12 rays stand 30 degrees apart.
    picture.push_back(KZGridFamily::LinesIn(options.xGridMajorPen.GetValue(), f));
    const int n = options.PolarRays.GetValue();
    const QPoint origin = WorldToPixel(0, 0);
    for (int i = 0; i < n; ++i) {
        const double angle = i * (kTwoPi / n);
        picture.back().lines.append(
            QLine(origin, WorldToPixel(R * std::cos(angle), R * std::sin(angle))));
    }
}

void KZPlane2::AddRectangularDots(KZGridPicture &picture) const
{
    const GridSteps steps = StepsOf(*this);
    auto family = [&](double sx, double sy, bool major, int kind, int size, KZColorRef colour) {
        if (!(sx > 0 && sy > 0))
            return;
        const KZMultiples xs(xAxis.rangeMin, xAxis.rangeMax, sx, kMaxGridDots);
        const KZMultiples ys(yAxis.rangeMin, yAxis.rangeMax, sy, kMaxGridDots);
        // The product is taken in double so that it cannot overflow. A family of 600 by 500 dots
        // exceeds the limit and is dropped whole, not thinned.
        if (double(xs.count) * double(ys.count) > kMaxGridDots)
            return;
        picture.push_back(KZGridFamily::DotsOf(kind, size, colour));
        QList<QPoint> &dots = picture.back().dots;
        for (int64_t k = 0; k < xs.count; ++k) {
            const double i = xs.first + k;
            const double x = i * sx;
            const int px = xAxis.ValueToPixel(x);
            // Dots at zero would lie on the other axis and are left out. The test for being inside
            // uses the device position, not the value.
            if (i == 0 || !xAxis.Inside(px))
                continue;
            for (int64_t l = 0; l < ys.count; ++l) {
                const double j = ys.first + l;
                const double y = j * sy;
                const int py = yAxis.ValueToPixel(y);
                if (j == 0 || !yAxis.Inside(py))
                    continue;
                // Only a point that is major in both directions belongs to the major family: with
                // major steps of 1, the minor dot (1, 0.5) stays and (1, 1) goes.
                if (!major && Multiple(x, steps.xMajor) && Multiple(y, steps.yMajor))
                    continue;
                dots.append(QPoint(px, py));
            }
        }
    };
    family(steps.xMinor, steps.yMinor, false, options.MinorDot.GetValue(),
           options.MinorDotSize.GetValue(), options.MinorDotColor.GetValue());
    family(steps.xMajor, steps.yMajor, true, options.MajorDot.GetValue(),
           options.MajorDotSize.GetValue(), options.MajorDotColor.GetValue());
}

void KZPlane2::AddPolarDots(KZGridPicture &picture) const
{
    const GridSteps steps = StepsOf(*this);
    const double R = PolarRadius();
    const int n = options.PolarRays.GetValue();
    // Both the angle step and the circle limit below divide by n.
    if (n < 1)
        return;
    const double angleStep = kTwoPi / n;
    auto family = [&](double step, bool major, int kind, int size, KZColorRef colour) {
        picture.push_back(KZGridFamily::DotsOf(kind, size, colour));
        QList<QPoint> &dots = picture.back().dots;
        // Each circle carries n dots, so the dot limit is shared out among the rays: with 36 rays,
        // at most 6944 circles.
        const double count = CircleCount(step, R, kMaxGridDots / n);
        for (double k = 1; k <= count; ++k) {
            const double radius = k * step;
            // Unlike a call of Multiple, this form also skips the radius when the remainder is
            // NaN.
            if (!major && !(std::fabs(std::fmod(radius, steps.xMajor)) > kNotMultiple))
                continue;
            for (int i = 0; i < n; ++i) {
                const double x = radius * std::cos(i * angleStep);
                const double y = radius * std::sin(i * angleStep);
                // Dots on the axes are left out. The tolerance is needed because the cosine of a
                // right angle is not exactly zero here: at radius 1 with 4 rays, ray 1 has an x of
                // about -2e-10.
                if (std::fabs(x) > kOnAxis && std::fabs(y) > kOnAxis)
                    dots.append(WorldToPixel(x, y));
            }
        }
    };
    if (steps.xMinorOn)
        family(steps.xMinor, false, options.MinorDot.GetValue(), options.MinorDotSize.GetValue(),
               options.MinorDotColor.GetValue());
    if (steps.xMajorOn)
        family(steps.xMajor, true, options.MajorDot.GetValue(), options.MajorDotSize.GetValue(),
               options.MajorDotColor.GetValue());
}
