#include "axes/KZPlane2.h"

#include "axes/KZAxesDrawing.h"

#include "core/KZLogBrush.h"
#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "core/KZPointMark1.h"
#include "platform/KZDC.h"
#include "typeset/KZMathStrDisplay.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185308;
constexpr double kNotMultiple = 0.00001;
constexpr double kOnAxis = 1e-8;
constexpr double kDotPenWidth = 8.819443875; // 0.25 pt

// The steps and switches of the grid of one plane.
struct GridSteps
{
    double xMinor, xMajor, yMinor, yMajor;
    bool xMinorOn, xMajorOn;
};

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
    return std::fabs(std::fmod(v, step)) <= kNotMultiple;
}

// A point mark kind, size and colour of the grid dots.
class GridDot
{
public:
    GridDot(int kind, int size, KZColorRef colour) : m_kind(kind), m_size(size)
    {
        KZLogPen pen;
        pen.kind = KZPK_GEOMETRIC;
        pen.style = kSolidPenStyle;
        pen.width = kDotPenWidth;
        pen.colour = colour;
        m_mark.SetPen(pen);
        KZLogBrush brush;
        brush.colour = colour;
        m_mark.SetBrush(brush);
    }
    void Draw(KZDC &dc, const QPoint &p)
    {
        m_mark.DrawPointMark(dc, KZPoint(p.x(), p.y()), m_kind, m_size);
    }

private:
    KZPointMark1 m_mark;
    int m_kind;
    int m_size;
};

// Radii k x step up to R; none when there are more than limit.
double CircleCount(double step, double radius, double limit)
{
    if (!(step > 0 && step <= radius))
        return 0;
    const double count = std::floor(radius / step);
    return count <= limit ? count : 0;
}

} // namespace

void KZPlane2::Draw(KZDC &dc)
{
    DrawGrid(dc);
    xAxis.options.SizeFactor = options.SizeFactor;
    yAxis.options.SizeFactor = options.SizeFactor;
    xAxis.Draw(dc);
    yAxis.Draw(dc);
    if (!options.ShowOrigin.GetValue())
        return;
    const int r = options.ShowOriginRadius.GetValue();
    const QPoint centre(xAxis.ValueToPixel(0), yAxis.ValueToPixel(0));
    KZSelectedPen pen(dc, options.ShowOriginPen.GetValue(), 1.0);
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
    const bool polar = options.UsePolarGrid.GetValue();
    const bool dots = options.ShowGridDots.GetValue();
    if (!polar && !dots) {
        xAxis.DrawGridLines(dc);
        yAxis.DrawGridLines(dc);
        return;
    }
    if (!options.ShowGrid.GetValue())
        return;
    if (polar && !dots)
        DrawPolarLines(dc);
    else if (dots && !polar)
        DrawRectangularDots(dc);
    else
        DrawPolarDots(dc);
}

double KZPlane2::PolarRadius() const
{
    return std::min({-yAxis.niceMin, yAxis.niceMax, -xAxis.niceMin, xAxis.niceMax});
}

void KZPlane2::DrawPolarLines(KZDC &dc)
{
    const GridSteps steps = StepsOf(*this);
    const double R = PolarRadius();
    const double f = options.SizeFactor;
    const KZGdiBrush previous = dc.SelectObject(StockBrush(NULL_BRUSH));
    auto circle = [&](double radius) {
        const QPoint a = WorldToPixel(-radius, radius);
        const QPoint b = WorldToPixel(radius, -radius);
        dc.Ellipse(a.x(), a.y(), b.x(), b.y());
    };
    if (steps.xMinorOn) {
        KZSelectedPen pen(dc, options.xGridMinorPen.GetValue(), f);
        const double count = CircleCount(steps.xMinor, R, KZAxis2::kMaxGridLines);
        for (double k = 1; k <= count; ++k)
            if (!Multiple(k * steps.xMinor, steps.xMajor))
                circle(k * steps.xMinor);
    }
    KZSelectedPen pen(dc, options.xGridMajorPen.GetValue(), f);
    if (steps.xMajorOn) {
        const double count = CircleCount(steps.xMajor, R, KZAxis2::kMaxGridLines);
        for (double k = 1; k <= count; ++k)
            circle(k * steps.xMajor);
    }
    const int n = options.PolarRays.GetValue();
    const QPoint origin = WorldToPixel(0, 0);
    QList<QLine> rays;
    for (int i = 0; i < n; ++i) {
        const double angle = i * (kTwoPi / n);
        rays.append(QLine(origin, WorldToPixel(R * std::cos(angle), R * std::sin(angle))));
    }
    dc.DrawLines(rays);
    dc.SelectObject(previous);
}

void KZPlane2::DrawRectangularDots(KZDC &dc)
{
    const GridSteps steps = StepsOf(*this);
    auto family = [&](double sx, double sy, bool major, GridDot dot) {
        if (!(sx > 0 && sy > 0))
            return;
        const KZMultiples xs(xAxis.rangeMin, xAxis.rangeMax, sx, kMaxGridDots);
        const KZMultiples ys(yAxis.rangeMin, yAxis.rangeMax, sy, kMaxGridDots);
        if (double(xs.count) * double(ys.count) > kMaxGridDots)
            return;
        for (int64_t k = 0; k < xs.count; ++k) {
            const double i = xs.first + k;
            const double x = i * sx;
            const int px = xAxis.ValueToPixel(x);
            if (i == 0 || !xAxis.Inside(px))
                continue;
            for (int64_t l = 0; l < ys.count; ++l) {
                const double j = ys.first + l;
                const double y = j * sy;
                const int py = yAxis.ValueToPixel(y);
                if (j == 0 || !yAxis.Inside(py))
                    continue;
                if (!major && Multiple(x, steps.xMajor) && Multiple(y, steps.yMajor))
                    continue;
                dot.Draw(dc, QPoint(px, py));
            }
        }
    };
    family(steps.xMinor, steps.yMinor, false,
           GridDot(options.MinorDot.GetValue(), options.MinorDotSize.GetValue(),
                   options.MinorDotColor.GetValue()));
    family(steps.xMajor, steps.yMajor, true,
           GridDot(options.MajorDot.GetValue(), options.MajorDotSize.GetValue(),
                   options.MajorDotColor.GetValue()));
}

void KZPlane2::DrawPolarDots(KZDC &dc)
{
    const GridSteps steps = StepsOf(*this);
    const double R = PolarRadius();
    const int n = options.PolarRays.GetValue();
    if (n < 1)
        return;
    const double angleStep = kTwoPi / n;
    auto family = [&](double step, bool major, GridDot dot) {
        const double count = CircleCount(step, R, kMaxGridDots / n);
        for (double k = 1; k <= count; ++k) {
            const double radius = k * step;
            if (!major && !(std::fabs(std::fmod(radius, steps.xMajor)) > kNotMultiple))
                continue;
            for (int i = 0; i < n; ++i) {
                const double x = radius * std::cos(i * angleStep);
                const double y = radius * std::sin(i * angleStep);
                if (std::fabs(x) > kOnAxis && std::fabs(y) > kOnAxis)
                    dot.Draw(dc, WorldToPixel(x, y));
            }
        }
    };
    if (steps.xMinorOn)
        family(steps.xMinor, false,
               GridDot(options.MinorDot.GetValue(), options.MinorDotSize.GetValue(),
                       options.MinorDotColor.GetValue()));
    if (steps.xMajorOn)
        family(steps.xMajor, true,
               GridDot(options.MajorDot.GetValue(), options.MajorDotSize.GetValue(),
                       options.MajorDotColor.GetValue()));
}
