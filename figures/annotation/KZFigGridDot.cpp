/*
 * Draws a rectangle of graph paper with a square, triangular, circular or hexagonal lattice, and
 * offers lattice points for snapping. DrawFigure orders the corners into a box and hands it to a
 * short-lived Painter, which turns the spacing texts into scaled steps and walks the steps near
 * the clip. Snapping works in document units: Origin gives the lattice's anchor, SnapOffset rounds
 * the distance from it, and the link keeps that offset so that PointAtParameter can rebuild the
 * point. Painter and SnapOffset each compute the lattice on their own, so a change to its geometry
 * has to be made in both. In boxes and clips alike, top is the larger y.
 */
#include "figures/annotation/KZFigGridDot.h"

#include "core/KZLengthValue.h"
#include "core/KZNumeric.h"
#include "core/KZPen.h"
#include "core/KZPointMark1.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "model/GADAttractedPoint.h"
#include "model/GADRelationship.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

KZ_IMPLEMENT_SERIAL(KZFigGridDot, KZFigNoRotateRectBase, 1)

namespace {

const QString kSection = QStringLiteral("GridDot");
constexpr int kStatusString = 21;
constexpr double kDegreesPerRadian = 57.29577951;
// Half the square root of three: a move of this many spacings sideways and half a spacing up is
// again one spacing long, as 0.75 + 0.25 = 1.
constexpr double kRowRatio = 0.866025403;
constexpr double kNoPoint = 1000000000001.2;
// Lets nodes that rounding pushes just past an edge still count as inside.
constexpr double kEdgeTolerance = 1e-6;

// An inclusive run of step numbers. As initialised, last lies below first, so a loop over it does
// nothing.
struct Range
{
    long long first = 0;
    long long last = -1;
};

// The multiples k = 0 ... extent / step of a step from an origin that fall in [low, high]
// (widened by one step), so that loops visit only the visible part of the lattice.
Range VisibleSteps(double origin, double step, double extent, double low, double high)
{
    Range range;
    // With origin 0, step 10, extent 100 and a window from 35 to 62, count is 10, first is 4 - 1 =
    // 3 and last is 6 + 1 = 7.
    const double count = std::floor(extent / step);
    const double first = std::max(0.0, std::ceil((low - origin) / step) - 1.0);
    const double last = std::min(count, std::floor((high - origin) / step) + 1.0);
    // Bounds that are not finite, or a window that misses the extent, give the empty range before
    // anything is cast to an integer.
    if (!std::isfinite(first) || !std::isfinite(last) || last < first)
        return range;
    range.first = static_cast<long long>(first);
    range.last = static_cast<long long>(last);
    return range;
}

QPoint Truncated(double x, double y)
{
    return {SaturateToInt(x), SaturateToInt(y)};
}

} // namespace

// Draws one lattice into the device context: the paper's pens and marks, the box and the
// part of it the clip leaves visible.
class KZFigGridDot::Painter
{
public:
    Painter(KZDC &dc, const KZFigGridDot &paper, const Box &box, double zoom)
        : m_dc(dc), m_data(*paper.m_gridData), m_box(box), m_zoom(zoom)
    {
        // Both steps are scaled once here, so the drawing methods work in the same units as the
        // box and the clip. A spacing that yields no finite value is 0, and its family is left
        // out.
        m_major = SpacingValue(m_data.majorSize) * zoom;
        m_minor = SpacingValue(m_data.minorSize) * zoom;
        m_marks.SetPen(paper.GetPen());
        m_marks.SetBrush(paper.GetBrush());
        m_lineColour = paper.GetEditData().lineColour;
        // The clip's sides can come in either order, so they are sorted to match the box: left
        // below right, bottom below top.
        KZRect clip = dc.GetClipBox();
        m_clip = {double(std::min(clip.left, clip.right)), double(std::max(clip.left, clip.right)),
                  double(std::max(clip.top, clip.bottom)),
                  double(std::min(clip.top, clip.bottom))};
        // A long probe measures the mapping with little rounding: if 100000 logical units cover
        // 25000 pixels, a pixel is 4 units. The lower bound of 1 avoids a division by zero.
        const QSize probe = dc.LPtoDP(QSize(kProbe, kProbe));
        m_pixel = double(kProbe) / std::max(1, std::abs(probe.width()));
    }

    void Draw()
    {
        // Style 0 means dots on square and circular paper; Isometric tests the style itself, and
        // Hexagonal draws lines whatever the style. An unknown lattice draws nothing.
        switch (m_data.coord) {
        case kzLatticeSquare:
            m_data.style == 0 ? CartesianDots() : CartesianLines();
            break;
        case kzLatticeTriangular:
            Isometric();
            break;
        case kzLatticeCircular:
            m_data.style == 0 ? PolarDots() : PolarLines();
            break;
        case kzLatticeHexagonal:
            Hexagonal();
            break;
        default:
            break;
        }
    }

private:
    static constexpr int kProbe = 100000;

    // A family whose step is finer than a device pixel is not drawn: it would only fill the
    // paper with the pen's colour.
    bool Visible(double step) const { return step > 0.0 && step >= m_pixel; }

    // The pen a family of lines draws with, selected for its lifetime. Long lines of a solid
    // pen are cut to the clip (widened by the pen), so that a zoomed view strokes only what
    // shows; a patterned pen keeps its whole lines so that its pattern stays in place.
    class SelectedPen
    {
    public:
        // Besides selecting the pen, this sets the painter's cutting flag and margin, which Line
        // reads. Lines must therefore be drawn while their own pen is the latest one selected.
        SelectedPen(Painter &painter, const KZLogPen &logPen)
            : m_painter(painter), m_pen(logPen, painter.m_zoom)
        {
            m_pen.Select(painter.m_dc);
            painter.m_cutLines = (logPen.style & PS_STYLE_MASK) == PS_SOLID;
            // The margin exceeds half the pen's width, so the ends made by cutting lie outside the
            // visible part.
            painter.m_lineMargin = logPen.width * painter.m_zoom + 2 * painter.m_pixel;
        }
        ~SelectedPen() { m_pen.Release(m_painter.m_dc); }
        // A copy would release the same selection twice.
        SelectedPen(const SelectedPen &) = delete;
        SelectedPen &operator=(const SelectedPen &) = delete;

    private:
        Painter &m_painter;
        KZPen m_pen;
    };

    // Cuts the segment to the widened clip (Liang-Barsky); false when none of it shows.
    bool CutToClip(double &x1, double &y1, double &x2, double &y2) const
    {
        const double dx = x2 - x1;
        const double dy = y2 - y1;
        double t0 = 0.0;
        double t1 = 1.0;
        // Each pair states one edge as p * t <= q along the segment. Negative p means the line
        // enters at q / p, positive p that it leaves there, and zero that it runs parallel to the
        // edge.
        const std::array<std::pair<double, double>, 4> edges = {
            std::pair{-dx, x1 - (m_clip.left - m_lineMargin)},
            {dx, (m_clip.right + m_lineMargin) - x1},
            {-dy, y1 - (m_clip.bottom - m_lineMargin)},
            {dy, (m_clip.top + m_lineMargin) - y1}};
        for (const auto &[p, q] : edges) {
            if (p == 0.0) {
                if (q < 0.0)
                    return false;
                continue;
            }
            // A level line from x = 0 to 100 with widened edges at 20 and 60 gets t0 = -20 / -100
            // = 0.2 and t1 = 60 / 100 = 0.6, so 20 to 60 remains.
            const double r = q / p;
            if (p < 0.0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
            if (t0 > t1)
                return false;
        }
        // A patterned pen gets its segment back whole, but only after the test above, so lines
        // wholly outside are still dropped.
        if (!m_cutLines)
            return true;
        // The start is saved because x1 and y1 are overwritten before the end is computed from
        // them.
        const double sx = x1;
        const double sy = y1;
        x1 = sx + t0 * dx;
        y1 = sy + t0 * dy;
        x2 = sx + t1 * dx;
        y2 = sy + t1 * dy;
        return true;
    }

    void Line(double x1, double y1, double x2, double y2)
    {
        if (!CutToClip(x1, y1, x2, y2))
            return;
        const QPoint a = Truncated(x1, y1);
        const QPoint b = Truncated(x2, y2);
        m_dc.MoveTo(a.x(), a.y());
        m_dc.LineTo(b.x(), b.y());
    }
    void Dot(double x, double y)
    {
        // The position is truncated before the mark is drawn, and the mark's size grows with the
        // zoom and is truncated too.
        const QPoint p = Truncated(x, y);
        m_marks.DrawPointMark(m_dc, KZPoint(p.x(), p.y()), m_data.pointType,
                              int(m_zoom * m_data.dotSize));
    }
    bool Inside(double x, double y) const
    {
        return x >= m_box.left - kEdgeTolerance && x <= m_box.right + kEdgeTolerance &&
               y >= m_box.bottom - kEdgeTolerance && y <= m_box.top + kEdgeTolerance;
    }
    double Width() const { return m_box.right - m_box.left; }
    double Height() const { return m_box.top - m_box.bottom; }
    Range Columns(double step) const
    {
        return VisibleSteps(m_box.left, step, Width(), m_clip.left, m_clip.right);
    }
    Range Rows(double step) const
    {
        return VisibleSteps(m_box.bottom, step, Height(), m_clip.bottom, m_clip.top);
    }

    // Dots stand at the major spacing only; the minor spacing plays no part here.
    void CartesianDots()
    {
        if (!Visible(m_major))
            return;
        const Range columns = Columns(m_major);
        const Range rows = Rows(m_major);
        for (long long i = columns.first; i <= columns.last; ++i)
            for (long long j = rows.first; j <= rows.last; ++j)
                Dot(m_box.left + double(i) * m_major, m_box.bottom + double(j) * m_major);
    }

    void Vertical(double x) { Line(x, m_box.top, x, m_box.bottom); }
    void Horizontal(double y) { Line(m_box.left, y, m_box.right, y); }

    // The lines of one axis: minor lines, or per decade the lines at log10 2 ... log10 9.
    template <typename DrawAt>
    void MinorLines(bool logarithmic, const Range &decades, const Range &minors, double origin,
                    double end, DrawAt drawAt)
    {
        if (logarithmic) {
            if (!Visible(m_major))
                return;
            for (long long k = decades.first; k <= decades.last; ++k)
                for (int n = 2; n <= 9; ++n) {
                    // With a major step of 100, decade 1 and n = 2 the line stands at (0.301 + 1)
                    // * 100 = 130.1 from the origin.
                    const double at = origin + (std::log10(double(n)) + double(k)) * m_major;
                    // The last decade may reach past the edge of the box, so each of its lines is
                    // tested. The even minor lines below need no such test, as their range already
                    // ends at the box.
                    if (at <= end)
                        drawAt(at);
                }
            return;
        }
        if (!Visible(m_minor))
            return;
        for (long long k = minors.first; k <= minors.last; ++k)
            drawAt(origin + double(k) * m_minor);
    }

    void CartesianLines()
    {
        const bool majorOn = m_major > 0.0;
        // The ranges divide by the step, so they are computed only for positive steps; otherwise
        // they stay empty.
        const Range majorColumns = majorOn ? Columns(m_major) : Range{};
        const Range majorRows = majorOn ? Rows(m_major) : Range{};
        const Range minorColumns = m_minor > 0.0 ? Columns(m_minor) : Range{};
        const Range minorRows = m_minor > 0.0 ? Rows(m_minor) : Range{};
        {
            // The y-grid pens draw the vertical lines and the x-grid pens the horizontal ones.
            // Each block ends its pen's selection before the next begins, and the minor lines come
            // first so that the major ones lie on top.
            SelectedPen pen(*this, m_data.yGridMinorPen);
            MinorLines(m_data.xLog, majorColumns, minorColumns, m_box.left, m_box.right,
                       [this](double x) { Vertical(x); });
        }
        {
            SelectedPen pen(*this, m_data.xGridMinorPen);
            MinorLines(m_data.yLog, majorRows, minorRows, m_box.bottom, m_box.top,
                       [this](double y) { Horizontal(y); });
        }
        if (!Visible(m_major))
            return;
        // This pen stays selected until the second one replaces it, so the vertical lines must be
        // finished first. The two are released in reverse order at the end.
        SelectedPen vertical(*this, m_data.yGridMajorPen);
        for (long long k = majorColumns.first; k <= majorColumns.last; ++k)
            Vertical(m_box.left + double(k) * m_major);
        SelectedPen horizontal(*this, m_data.xGridMajorPen);
        for (long long k = majorRows.first; k <= majorRows.last; ++k)
            Horizontal(m_box.bottom + double(k) * m_major);
    }

    void Isometric()
    {
        if (!Visible(m_major))
            return;
        const double half = m_major * 0.5;
        const double s = m_major * kRowRatio;
        // Nodes of odd rows stand s to the right of their column's start, so the window is widened
        // by s on the left to keep a column whose odd nodes alone show.
        const Range columns = VisibleSteps(m_box.left, 2 * s, Width(), m_clip.left - s,
                                           m_clip.right);
        const Range rows = Rows(half);
        // Whether a pen exists also decides between dots and lines in the loop.
        std::optional<SelectedPen> pen;
        if (m_data.style != 0) {
            pen.emplace(*this, m_data.xGridMajorPen);
        }
        for (long long c = columns.first; c <= columns.last; ++c)
            for (long long r = rows.first; r <= rows.last; ++r) {
                // Rows lie half a spacing apart and odd ones are shifted. At a spacing of 10 a
                // node at (0, 0) has neighbours at (8.66, 5) and (0, 10), both 10 away.
                const double x = m_box.left + double(c) * 2 * s + (r % 2 ? s : 0.0);
                const double y = m_box.bottom + double(r) * half;
                if (!pen) {
                    if (x <= m_box.right)
                        Dot(x, y);
                    continue;
                }
                if (!Inside(x, y))
                    continue;
                // Each node draws only its three upward edges, so an edge shared by two nodes is
                // drawn once. Edges whose far end leaves the box are omitted, not cut.
                for (const auto &[dx, dy] : {std::pair{-s, half}, {0.0, m_major}, {s, half}})
                    if (Inside(x + dx, y + dy))
                        Line(x, y, x + dx, y + dy);
            }
    }

    void Hexagonal()
    {
        if (!Visible(m_major))
            return;
        const double half = m_major * 0.5;
        const double s = m_major * kRowRatio;
        const long long ncols = static_cast<long long>(std::trunc(Width() / (2 * s)));
        const long long nrows = static_cast<long long>(std::floor(Height() / half));
        const Range columns = VisibleSteps(m_box.left, 2 * s, Width(), m_clip.left - s,
                                           m_clip.right);
        // Rows count down from the top edge.
        const Range rows = VisibleSteps(-m_box.top, half, Height(), -m_clip.top, -m_clip.bottom);
        SelectedPen pen(*this, m_data.xGridMajorPen);
        for (long long c = columns.first; c <= std::min(columns.last, ncols); ++c)
            for (long long i = rows.first; i <= std::min(rows.last, nrows); ++i) {
                const double x = m_box.left + double(c) * 2 * s + (i % 2 ? s : 0.0);
                const double y = m_box.top - double(i) * half;
                if (!Inside(x, y))
                    continue;
                // The row number modulo 3 opens the triangular net into hexagons: 0 draws the two
                // edges slanting down, 1 the upright edge, and 2 nothing, as those nodes are the
                // hexagons' centres.
                const long long t = i % 3;
                // The tests on c and i drop slanted edges in the corners of the box, where they
                // would hang loose.
                if (t == 0 && Inside(x - s, y - half) && (c > 0 || i < nrows - 1))
                    Line(x, y, x - s, y - half);
                if (t == 1 && Inside(x, y - m_major))
                    Line(x, y, x, y - m_major);
                if (t == 0 && Inside(x + s, y - half) && (c > 0 || i > 0) &&
                    (c < ncols || i < nrows - 1))
                    Line(x, y, x + s, y - half);
            }
    }

    // The outer circle is the largest that fits the box, so an oblong box keeps empty margins.
    double Radius() const { return std::min(Width(), Height()) / 2; }
    KZPoint Centre() const { return {(m_box.left + m_box.right) / 2, (m_box.top + m_box.bottom) / 2}; }
    // How many rays or dots a step of degrees gives round the circle.
    static long long Turns(double degrees) { return (long long)(std::floor(360.0 / degrees)) + 1; }
    static KZVector Direction(long long k, double degrees)
    {
        const double a = double(k) * degrees / kDegreesPerRadian;
        return {std::cos(a), std::sin(a)};
    }
    // Whether a step of degrees at the radius is at least a device pixel along the circle.
    bool AngleVisible(double degrees, double radius) const
    {
        // The arc is the radius times the angle in radians: at radius 100 a step of 1 degree spans
        // about 1.75 units, which is compared with the pixel size.
        return degrees > 0.0 && Visible(radius * degrees / kDegreesPerRadian);
    }
    // The multiples k of step whose circles can cross the clip.
    // The first ring is a double: a major spacing a googol minor ones wide has no count.
    Range VisibleRings(double step, double first, double radius) const
    {
        const KZPoint o = Centre();
        // The clamped offset leads from the centre to the nearest point of the clip and is zero
        // when the clip contains the centre.
        const double nx = std::clamp(o.x, m_clip.left, m_clip.right) - o.x;
        const double ny = std::clamp(o.y, m_clip.bottom, m_clip.top) - o.y;
        Range range;
        // With step 10, radius 100, nearest distance 34 and farthest 57, the rings run from 3 to
        // 6.
        const double low = std::max(first, std::floor(std::hypot(nx, ny) / step));
        const double high = std::min(std::floor(radius / step), std::ceil(FarthestVisible() / step));
        if (!std::isfinite(low) || !std::isfinite(high) || high < low)
            return range;
        range.first = static_cast<long long>(low);
        range.last = static_cast<long long>(high);
        return range;
    }

    void Circles(const KZLogPen &logPen, double step, double first, double radius)
    {
        if (!Visible(step))
            return;
        const Range rings = VisibleRings(step, first, radius);
        SelectedPen pen(*this, logPen);
        const KZPoint o = Centre();
        for (long long k = rings.first; k <= rings.last; ++k) {
            const double r = double(k) * step;
            const QPoint a = Truncated(o.x - r, o.y + r);
            const QPoint b = Truncated(o.x + r, o.y - r);
            m_dc.Ellipse(a.x(), a.y(), b.x(), b.y());
        }
    }

    // How far from the centre the clip reaches.
    double FarthestVisible() const
    {
        const KZPoint o = Centre();
        // Taking the larger distance on each axis gives the farthest corner of the clip.
        return std::hypot(std::max(std::abs(m_clip.left - o.x), std::abs(m_clip.right - o.x)),
                          std::max(std::abs(m_clip.top - o.y), std::abs(m_clip.bottom - o.y)));
    }

    void Rays(const KZLogPen &logPen, double degrees, double from, double to)
    {
        // Rays are farthest apart at their outer visible end, so if they are closer than a pixel
        // there, the whole family is skipped.
        if (!AngleVisible(degrees, std::min(to, FarthestVisible())))
            return;
        SelectedPen pen(*this, logPen);
        const KZPoint o = Centre();
        const long long count = Turns(degrees);
        for (long long k = 1; k <= count; ++k) {
            const KZVector d = Direction(k, degrees);
            Line(o.x + d.dx * from, o.y + d.dy * from, o.x + d.dx * to, o.y + d.dy * to);
        }
    }

    void PolarLines()
    {
        const double radius = Radius();
        // Ellipse fills its inside with the selected brush, so without the null brush a larger
        // ring would paint over the smaller ones. The previous brush is put back at the end.
        const KZGdiBrush previous = m_dc.SelectObject(StockBrush(NULL_BRUSH));
        // Minor circles begin at the first major one: for major 50 and minor 10 the first ring is
        // 5. The check also guards the division by the minor step.
        if (m_minor > 0.0)
            Circles(m_data.xGridMinorPen, m_minor, std::trunc(m_major / m_minor), radius);
        // Minor rays start at the first major circle, or at the outer radius if that is smaller,
        // while major rays run from the centre.
        Rays(m_data.yGridMinorPen, m_data.minorAngle, std::min(radius, m_major), radius);
        Circles(m_data.xGridMajorPen, m_major, 1, radius);
        Rays(m_data.yGridMajorPen, m_data.majorAngle, 0.0, radius);
        m_dc.SelectObject(previous);
    }

    // Each ring's marks continue the turn where the previous ring's stopped.
    template <typename Mark>
    void PolarRingMarks(double degrees, Mark mark)
    {
        const double radius = Radius();
        if (!Visible(m_major) || !AngleVisible(degrees, std::min(radius, FarthestVisible())) ||
            radius / m_major < 1.0)
            return;
        const Range rings = VisibleRings(m_major, 1, radius);
        const long long perRing = Turns(degrees);
        const KZPoint o = Centre();
        for (long long k = rings.first; k <= rings.last; ++k)
            for (long long j = 1; j <= perRing; ++j) {
                // At 100 degrees Turns gives 3 + 1 = 4 marks a ring: ring 1 ends at 400 degrees
                // and ring 2 begins at 500. The number depends on k alone, so skipping hidden
                // rings does not shift the visible ones.
                const KZVector d = Direction((k - 1) * perRing + j, degrees);
                const double r = double(k) * m_major;
                mark(o.x + d.dx * r, o.y + d.dy * r);
            }
    }

    void PolarDots()
    {
        const KZPoint o = Centre();
        Dot(o.x, o.y);
        // The minor angle is marked with single pixels in the line colour on the same major rings.
        // The full marks follow, so they cover pixels that fall on the same place.
        PolarRingMarks(m_data.minorAngle, [this](double x, double y) {
            const QPoint p = Truncated(x, y);
            m_dc.SetPixel(p.x(), p.y(), m_lineColour);
        });
        PolarRingMarks(m_data.majorAngle, [this](double x, double y) { Dot(x, y); });
    }

    KZDC &m_dc;
    // Refers to the figure's own record, so a painter must not outlive the figure it draws.
    const KZEditDataGridDot &m_data;
    Box m_box;
    Box m_clip;
    double m_zoom;
    double m_major = 0.0;
    double m_minor = 0.0;
    double m_pixel = 1.0; // logical units per device pixel
    bool m_cutLines = false;
    double m_lineMargin = 0.0;
    KZColorRef m_lineColour = 0;
    KZPointMark1 m_marks;
};

KZFigGridDot::KZFigGridDot()
{
    SetEditData(std::make_unique<KZEditDataGridDot>());
    m_gridData = static_cast<KZEditDataGridDot *>(&GetEditData());
    GetControlPoints().SetCount(kCorners);
    SetPointCount(kCorners);
    SetTypeId(kTypeId);
    // With the defaults switched off the record keeps the values it was created with.
    if (!ModelSettings().newFigureDefaults)
        return;
    KZEditDataGridDot &data = *m_gridData;
    ReadCurrentStyle(data);
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    data.style = store.GetInt(kSection, QStringLiteral("Style"));
    data.coord = store.GetInt(kSection, QStringLiteral("Coord"));
    data.xLog = store.GetBool(kSection, QStringLiteral("xLog"));
    data.yLog = store.GetBool(kSection, QStringLiteral("yLog"));
    data.majorSize = store.GetString(kSection, QStringLiteral("MajorSize"));
    data.minorSize = store.GetString(kSection, QStringLiteral("MinorSize"));
    data.majorAngle = store.GetInt(kSection, QStringLiteral("MajorAngle"));
    data.minorAngle = store.GetInt(kSection, QStringLiteral("MinorAngle"));
    data.pointType = store.GetInt(kSection, QStringLiteral("PointType"));
    data.xGridMajorPen.Copy(store.GetPen(kSection, QStringLiteral("xGridMajorPen")));
    data.xGridMinorPen.Copy(store.GetPen(kSection, QStringLiteral("xGridMinorPen")));
    data.yGridMajorPen.Copy(store.GetPen(kSection, QStringLiteral("yGridMajorPen")));
    data.yGridMinorPen.Copy(store.GetPen(kSection, QStringLiteral("yGridMinorPen")));
    // The dot size comes from the constant, not from the stored preferences.
    data.dotSize = KZEditDataGridDot::kDotSize;
}

double KZFigGridDot::SpacingValue(const QString &text)
{
    // The default unit has to be set before the text is parsed. A result that is not finite
    // becomes 0, which callers treat as a spacing that has no lattice.
    KZLengthValue length;
    length.defaultUnit =
        KZPreferenceStore::Main().GetInt(QStringLiteral("Measurement"), QStringLiteral("Length"));
    length.ParseLength(text);
    return std::isfinite(length.GetValue()) ? length.GetValue() : 0.0;
}

KZFigGridDot::Box KZFigGridDot::OrderedBox(bool documentUnits) const
{
    auto &points = const_cast<KZControlPointArray &>(GetControlPoints());
    std::array<KZPoint, kCorners> c;
    for (int i = 0; i < kCorners; ++i)
        c[size_t(i)] = documentUnits ? points.GetPoint(i) : points.GetScaledPoint(i);
    // Swapping whole pairs mirrors the rectangle without breaking the order of its corners. From
    // (0, 0), (10, 0), (10, 5), (0, 5) the first swap puts (0, 5) first and (10, 0) third, giving
    // left 0, right 10, top 5, bottom 0.
    if (c[0].y < c[3].y) {
        std::swap(c[0], c[3]);
        std::swap(c[1], c[2]);
    }
    if (c[1].x < c[0].x) {
        std::swap(c[0], c[1]);
        std::swap(c[2], c[3]);
    }
    return {c[0].x, c[1].x, c[0].y, c[2].y};
}

void KZFigGridDot::DrawFigure(KZDC &dc, int)
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kCorners)
        return;
    const int mode = GetDrawMode();
    if (mode == kzDrawOutline) {
        std::array<QPoint, kCorners + 1> frame;
        // The index wraps round, so the first corner is repeated and the frame closes.
        for (int i = 0; i <= kCorners; ++i) {
            const KZPoint p = points.GetScaledPoint(i % kCorners);
            frame[size_t(i)] = Truncated(p.x, p.y);
        }
        dc.Polyline(frame.data(), int(frame.size()));
        return;
    }
    if (mode != kzDrawNormal)
        return;
    const double zoom = points.GetScale();
    // The box is in scaled units, so the painter needs the same zoom to scale the spacings to
    // match.
    Painter(dc, *this, OrderedBox(false), zoom).Draw();
}

void KZFigGridDot::CopyStyleFrom(const KZFigure &other)
{
    KZFigNoRotateRectBase::CopyStyleFrom(other);
    // Both the type id and the record's real class must match before the pens are taken over.
    if (other.GetTypeId() == kTypeId)
        if (const auto *paper = dynamic_cast<const KZEditDataGridDot *>(&other.GetEditData()))
            m_gridData->CopyPens(*paper);
}

bool KZFigGridDot::Origin(const Box &box, KZPoint &origin) const
{
    // These anchors must agree with where the painter starts its lattices: bottom left, centre or
    // top left. For an unknown lattice the origin stays untouched and the result is false.
    switch (m_gridData->coord) {
    case kzLatticeSquare:
    case kzLatticeTriangular:
        origin = {box.left, box.bottom};
        return true;
    case kzLatticeCircular:
        origin = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        return true;
    case kzLatticeHexagonal:
        origin = {box.left, box.top};
        return true;
    default:
        return false;
    }
}

KZPoint KZFigGridDot::PointAtParameter(const KZParameter &parameter) const
{
    KZPoint origin;
    if (GetControlPoints().GetCount() < kCorners || !Origin(OrderedBox(true), origin))
        return {kNoPoint, kNoPoint};
    // Reverses AddPointOnFigure: origin (100, 200) with the stored offset (30, 40) gives (130,
    // 240). Linked points follow the paper's anchor, and the offset is not rounded again if the
    // spacing changes.
    return origin + KZVector(parameter.t, parameter.second);
}

bool KZFigGridDot::SnapOffset(const Box &, const KZVector &d, KZVector &offset) const
{
    const KZEditDataGridDot &data = *m_gridData;
    const double major = SpacingValue(data.majorSize);
    const double minor = SpacingValue(data.minorSize);
    // A step of zero or less has no nearest multiple.
    const auto linear = [](double v, double step, double &out) {
        if (step <= 0.0)
            return false;
        // Rounded in doubles: a step far below the offset would saturate an int.
        out = std::floor(v / step + 0.5) * step;
        return true;
    };
    const auto logarithmic = [major](double v, double &out) {
        if (major <= 0.0)
            return false;
        // For v = 130 and major 100, t is 1.3, e is 1 and 10 to the power 0.3 rounds to n = 2,
        // giving 130.1. The floor keeps the fraction from 0 up to 1 for negative v too, so n is at
        // least 1; n = 10 lands on the next decade.
        const double t = v / major;
        const double e = std::floor(t);
        const int n = RoundToInt(std::pow(10.0, t - e));
        out = (std::log10(double(n)) + e) * major;
        return true;
    };
    const auto triangular = [major, &offset](const KZVector &v) {
        if (major <= 0.0)
            return false;
        const double half = major * 0.5;
        const double s = major * kRowRatio;
        // The nearest row is fixed first, then the nearest node within it. For major 10 and v =
        // (9, 6), r is 1, an odd row, and c is 0; the offset becomes (9, 5), with 8.66 rounded to
        // a whole unit.
        const double r = std::floor(v.dy / half + 0.5);
        // Half of an even r is whole and equals its own rounding; for r = 3 the two differ by 0.5.
        const bool even = std::abs(std::floor(r / 2 + 0.5) - r / 2) <= 1e-8;
        const double c = even ? std::floor(v.dx / (2 * s) + 0.5)
                              : std::floor((v.dx - s) / (2 * s) + 0.5);
        offset = {std::floor(c * 2 * s + (even ? 0.0 : s) + 0.5), half * r};
        return true;
    };
    bool found = false;
    switch (data.coord) {
    case kzLatticeSquare:
        // Dotted paper snaps to the major spacing, lined paper to the minor lines or, on a
        // logarithmic axis, to the lines within the decade.
        if (data.style == 0) {
            found = major > 0.0;
            if (found)
                offset = {std::floor(d.dx / major + 0.5) * major,
                          std::floor(d.dy / major + 0.5) * major};
            break;
        }
        // When the second axis fails, offset is already half written, so callers may use it only
        // after a true result.
        found = (data.xLog ? logarithmic(d.dx, offset.dx) : linear(d.dx, minor, offset.dx)) &&
                (data.yLog ? logarithmic(d.dy, offset.dy) : linear(d.dy, minor, offset.dy));
        break;
    case kzLatticeTriangular:
    case kzLatticeHexagonal:
        // Hexagonal paper shares the triangular net, so the centres of the hexagons attract as
        // well as their corners.
        found = triangular(d);
        break;
    case kzLatticeCircular: {
        if (minor <= 0.0 || data.minorAngle <= 0.0)
            break;
        const double length = std::hypot(d.dx, d.dy);
        // The centre has no direction and is itself a lattice point.
        if (length == 0.0) {
            offset = {0.0, 0.0};
            found = true;
            break;
        }
        // Angle and distance are rounded separately: d = (40, 30) is 50 long at 36.9 degrees, and
        // with a minor step of 15 and 30 degrees it becomes 45 at 30 degrees, about (38.97, 22.5).
        const double degrees = std::atan2(d.dy, d.dx) * kDegreesPerRadian;
        const double turned = std::floor(degrees / data.minorAngle + 0.5) * data.minorAngle;
        const double rounded = std::floor(length / minor + 0.5) * minor;
        offset = {std::cos(turned / kDegreesPerRadian) * rounded,
                  std::sin(turned / kDegreesPerRadian) * rounded};
        found = true;
        break;
    }
    default:
        break;
    }
    return found && std::isfinite(offset.dx) && std::isfinite(offset.dy);
}

void KZFigGridDot::AddPointOnFigure(GADAttractedPointArray &points, const KZPoint &position,
                                    int figureCount)
{
    const KZAttractOption &option = AttractOptions()[KZAK_GRAPH_PAPER_POINT];
    if (!option.IsOffered(figureCount) || GetControlPoints().GetCount() < kCorners)
        return;
    const Box box = OrderedBox(true);
    KZPoint origin;
    KZVector offset;
    // The position is taken relative to the origin, so the rounding works from the same anchor as
    // the drawn lattice.
    if (!Origin(box, origin) || !SnapOffset(box, position - origin, offset))
        return;
    GADAttractedPoint point;
    point.position = origin + offset;
    point.name = option.name;
    point.strength = option.strength;
    point.attractionKind = KZAK_GRAPH_PAPER_POINT;
    point.firstFigure = this;
    point.link.kind = KZLL_ONFIGURE;
    point.link.firstId = GetId();
    // The offset is stored instead of the position, in the order in which PointAtParameter reads
    // it back.
    point.link.parameter = KZParameter(offset.dx, offset.dy, 0);
    points.Add(point);
}

void KZFigGridDot::AddGeometryTo(GADRelationshipArray &shapes, int)
{
    if (IsNoAttraction())
        return;
    GADRelationship record;
    // The shape is a plain base object, so the record identifies the paper without describing a
    // line or curve.
    record.shape = std::make_unique<GADBase>();
    record.firstFigure = this;
    record.firstId = GetId();
    shapes.Add(record);
}

bool KZFigGridDot::IsOn(const KZPoint &)
{
    return false;
}

void KZFigGridDot::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigGridDot::CreateEditData() const
{
    // The caller receives a separate record, so later edits to the figure go to the figure's own
    // one.
    auto snapshot = std::make_unique<KZEditDataGridDot>();
    snapshot->CopyFrom(*m_gridData);
    return snapshot;
}

QString KZFigGridDot::GetStatusText() const
{
    return KZString(kStatusString);
}
