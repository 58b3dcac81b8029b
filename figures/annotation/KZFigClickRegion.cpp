#include "figures/annotation/KZFigClickRegion.h"

#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigClickRegion, KZFigure, 1)

namespace {

constexpr int kRegionStringId = 18;
constexpr int kPage = 30000;
constexpr int kCells = kPage / KZFigClickRegion::kStep;
constexpr KZColorRef kWhite = 0xFFFFFF;
constexpr KZColorRef kGridDotGrey = 0x656565;
// The first and last rows of a polygon reach this many rows beyond their spans.
constexpr double kRowReach = 1.25;

int Cell(int coordinate)
{
    return std::clamp(coordinate / KZFigClickRegion::kStep, 0, kCells - 1);
}

} // namespace

KZFigClickRegion::KZFigClickRegion()
{
    SetShape(&m_point);
    GetControlPoints().SetCount(1);
    SetPointCount(1);
    SetTypeId(kTypeId);
    ReadCurrentStyle(GetEditData());
}

bool KZFigClickRegion::IsEmptyColour(KZColorRef colour)
{
    return colour == kWhite || colour == kGridDotGrey;
}

bool KZFigClickRegion::IsEmptyAt(const KZDC &dc, int x, int y) const
{
    return IsEmptyColour(dc.GetPixel(x, y));
}

bool KZFigClickRegion::IsVisited(int x, int y) const
{
    return m_visited.GetBit(Cell(y), Cell(x));
}

void KZFigClickRegion::Visit(int x, int y)
{
    m_visited.SetBit(Cell(y), Cell(x), true);
}

bool KZFigClickRegion::ScanSpan(const KZDC &dc, int x, int y, Span &span)
{
    Visit(x, y);
    span.y = y;
    span.left = x;
    for (;;) {
        const int next = span.left - kStep;
        if (next <= 0)
            return false;
        if (!IsEmptyAt(dc, next, y)) {
            int edge = next;
            while (edge < kPage && !IsEmptyAt(dc, edge, y))
                ++edge;
            span.left = edge;
            break;
        }
        span.left = next;
        if (IsVisited(next, y))
            break;
        Visit(next, y);
    }
    span.right = x;
    for (;;) {
        const int next = span.right + kStep;
        if (next >= kPage)
            return false;
        if (!IsEmptyAt(dc, next, y)) {
            int edge = next;
            while (edge > 0 && !IsEmptyAt(dc, edge, y))
                --edge;
            span.right = edge;
            break;
        }
        span.right = next;
        if (IsVisited(next, y))
            break;
        Visit(next, y);
    }
    return true;
}

void KZFigClickRegion::FillSpans(const KZDC &dc, int x, int y)
{
    // The spans are searched depth first, as a recursion would, with the pending scans on a
    // stack of their own: each span looks up and then down at every step along it.
    struct Pending
    {
        Span span;
        int x;
        bool down;    // the upward look at x is done
        bool started; // a span was found from this one
    };
    std::vector<Pending> stack;
    bool stopped = false;
    const auto enter = [&](int atX, int atY) {
        Span span{};
        if (!ScanSpan(dc, atX, atY, span)) {
            // Open to a page edge: no area, and nothing still pending adds spans again.
            m_spans.clear();
            m_runEnds.clear();
            stopped = true;
            return;
        }
        if (span.left != span.right) {
            m_spans.push_back(span);
            if (int(m_spans.size()) >= kMaxSpans) {
                m_runEnds.push_back(int(m_spans.size()));
                stopped = true;
                return;
            }
        }
        stack.push_back({span, span.left + kStep, false, false});
    };
    enter(x, y);
    while (!stopped && !stack.empty()) {
        Pending &top = stack.back();
        if (top.x > top.span.right - kStep) {
            if (!top.started) {
                m_runEnds.push_back(int(m_spans.size()));
                stopped = int(m_runEnds.size()) >= kMaxRuns;
            }
            stack.pop_back();
            continue;
        }
        const int atX = top.x;
        const int rowY = top.span.y;
        int nextY = rowY;
        if (!top.down) {
            top.down = true;
            nextY = rowY - kStep;
            if (rowY <= 0)
                continue;
        } else {
            top.down = false;
            top.x += kStep;
            nextY = rowY + kStep;
            if (rowY >= kPage)
                continue;
        }
        if (IsEmptyAt(dc, atX, nextY) && !IsVisited(atX, nextY)) {
            top.started = true;
            enter(atX, nextY);
        }
    }
}

void KZFigClickRegion::BuildPolygons(std::vector<Span> &spans)
{
    m_polygons.clear();
    int points = 0;
    size_t start = 0;
    for (const int endCount : m_runEnds) {
        const size_t end = size_t(endCount);
        if (end <= start || end > spans.size()) {
            start = std::max(start, end);
            continue;
        }
        const int d = start + 1 < spans.size()
                          ? int(std::trunc((spans[start].y - spans[start + 1].y) * kRowReach))
                          : 0;
        spans[start].y += d;
        spans[end - 1].y -= d;
        QPolygon polygon;
        for (size_t i = start; i < end && points < kMaxPolygonPoints; ++i, ++points)
            polygon << QPoint(spans[i].left, spans[i].y);
        for (size_t i = end; i > start && points < kMaxPolygonPoints; --i, ++points)
            polygon << QPoint(spans[i - 1].right, spans[i - 1].y);
        m_polygons.push_back(polygon);
        start = end;
    }
}

void KZFigClickRegion::TraceRegionBoundary(KZDC &dc)
{
    m_visited.Create(kCells, kCells, false);
    m_spans.clear();
    m_runEnds.clear();
    const KZPoint p = GetControlPoints().GetScaledPoint(0);
    FillSpans(dc, SaturateToInt(p.x), SaturateToInt(p.y));
    BuildPolygons(m_spans);
    m_spans.clear();
    m_spans.shrink_to_fit();
}

void KZFigClickRegion::DrawFigure(KZDC &dc, int outputKind)
{
    if (outputKind == kzOutputPrinting || outputKind == kzOutputImage) {
        const KZGdiPen previous = dc.SelectObject(StockPen(NULL_PEN));
        if (outputKind == kzOutputImage && dc.GetMapMode() == MM_HIMETRIC)
            TraceRegionBoundary(dc);
        for (const QPolygon &polygon : m_polygons)
            dc.Polygon(polygon);
        dc.SelectObject(previous);
        return;
    }
    const KZPoint p = GetControlPoints().GetScaledPoint(0);
    dc.ExtFloodFill(SaturateToInt(p.x), SaturateToInt(p.y), kWhite, FLOODFILLSURFACE);
}

int KZFigClickRegion::EditProperties(const KZPoint &)
{
    return 0;
}

void KZFigClickRegion::AddSnapPoints(GADAttractedPointArray &, int) {}

void KZFigClickRegion::AddRelationshipsWith(KZFigure *, GADRelationshipArray &, int) {}

void KZFigClickRegion::AddPointsFromExternalPoint(const KZPoint &, GADAttractedPointArray &,
                                                  KZFigure *, int)
{
}

void KZFigClickRegion::AddPairPointsWith(KZFigure *, GADAttractedPointArray &, int) {}

void KZFigClickRegion::AddGeometryTo(GADRelationshipArray &, int) {}

std::unique_ptr<GADBase> KZFigClickRegion::CreateGeometry() const
{
    auto point = std::make_unique<GADPoint>();
    point->CopyFrom(m_point);
    return point;
}

KZRect KZFigClickRegion::GetBoundingRect(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    const KZPoint p = documentUnits ? points.GetPoint(0) : points.GetScaledPoint(0);
    const int x = SaturateToInt(p.x);
    const int y = SaturateToInt(p.y);
    return {x, y, x + 1, y + 1};
}

void KZFigClickRegion::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                       const KZPoint &previous, bool link, bool force)
{
    if (index != 0 || !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    GetControlPoints().GetPointRef(0) = attracted.position;
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

void KZFigClickRegion::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    KZFigure::PlaceCreationPoint(attracted);
    GetControlPoints().GetPointRef(0) = attracted.position;
    Recalculate();
}

bool KZFigClickRegion::NextCreationStep()
{
    Recalculate();
    SetCreationStep(1);
    return true;
}

void KZFigClickRegion::Recalculate()
{
    m_point.position = GetControlPoints().GetPoint(0);
}

KZPoint KZFigClickRegion::GetEndPoint(int)
{
    return KZPoint(kEmptyValue, kEmptyValue);
}

int KZFigClickRegion::OtherEnd(int) const
{
    return 0;
}

QString KZFigClickRegion::GetStatusText() const
{
    return KZString(kRegionStringId);
}
