/*
 * Finds the empty area round one clicked point by scanning the page in horizontal spans and
 * joining them into polygons, or floods it directly on a screen context. Trace leads the polygon
 * path: it clears the visited bits, FillSpans goes from span to span through ScanSpan, and
 * BuildPolygons turns each run of spans into one outline. The bits, spans and run ends are working
 * state that each Trace rebuilds, while the polygons stay for drawing until the next one. Printing
 * draws the polygons of an earlier trace, so one has to be made first.
 */
#include "figures/annotation/KZFigClickRegion.h"

#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "figures/annotation/KZRegionPixels.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"

#include <algorithm>
#include <bit>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigClickRegion, KZFigure, 1)

namespace {

constexpr int kRegionStringId = 18;
constexpr int kPage = 30000;
constexpr int kCells = kPage / KZFigClickRegion::kStep;
// Rounded up to whole words: 3000 cells take 47 words, whose 3008 bits leave 8 unused at the end
// of each row.
constexpr int kVisitedWords = (kCells + 63) / 64;
constexpr KZColorRef kWhite = 0xFFFFFF;
// The first and last rows of a polygon reach this many rows beyond their spans.
constexpr double kRowReach = 1.25;

int Cell(int coordinate)
{
    // Coordinate 30000 would give cell 3000, one past the row; the clamp makes it 2999. The search
    // may ask for a row just beyond the page, such as y = -5, and that must still index a real
    // row.
    return std::clamp(coordinate / KZFigClickRegion::kStep, 0, kCells - 1);
}

// The first set bit of a row of bits in [from, to], or to + 1.
int FirstSet(const uint64_t *row, int from, int to)
{
    for (int word = from / 64; word <= to / 64; ++word) {
        uint64_t bits = row[word];
        // Drops the bits below from: for from = 70 the mask keeps bit 6 and up of the second word.
        if (word == from / 64)
            bits &= ~uint64_t(0) << (from % 64);
        // The word can also hold bits past to, so such a hit is cut back to to + 1, the same
        // answer as finding none.
        if (bits)
            return std::min(word * 64 + std::countr_zero(bits), to + 1);
    }
    return to + 1;
}

// The last set bit in [from, to], or from - 1.
int LastSet(const uint64_t *row, int from, int to)
{
    for (int word = to / 64; word >= from / 64; --word) {
        uint64_t bits = row[word];
        // Drops the bits above to: for to = 70 the shift is 57, which leaves bits 0 to 6.
        if (word == to / 64)
            bits &= ~uint64_t(0) >> (63 - to % 64);
        if (bits)
            return std::max(word * 64 + 63 - std::countl_zero(bits), from - 1);
    }
    return from - 1;
}

// Works a word at a time: 60 to 70 sets bits 60 to 63 of one word, then bits 0 to 6 of the next. A
// range with from above to changes nothing.
void SetRange(uint64_t *row, int from, int to)
{
    for (int bit = from; bit <= to;) {
        const int word = bit / 64;
        const int last = std::min(to, word * 64 + 63);
        const int count = last - bit + 1;
        // Shifting a 64-bit value by 64 is undefined, so a full word takes its mask directly.
        row[word] |= (count == 64 ? ~uint64_t(0) : ((uint64_t(1) << count) - 1)) << (bit % 64);
        bit = last + 1;
    }
}

} // namespace

KZFigClickRegion::KZFigClickRegion()
{
    SetShape(&m_point);
    // The slot must exist before anything reads the point, since the methods here index 0 without
    // a check.
    GetControlPoints().SetCount(1);
    SetPointCount(1);
    SetTypeId(kTypeId);
    ReadCurrentStyle(GetEditData());
}

bool KZFigClickRegion::IsEmptyColour(KZColorRef colour)
{
    return KZRegionPixels::IsEmptyColour(colour);
}

// Valid only during a trace: Trace sizes the bits and empties them again at its end.
bool KZFigClickRegion::IsVisited(int x, int y) const
{
    const int column = Cell(x);
    return (m_visited[size_t(Cell(y) * kVisitedWords + column / 64)] >> (column % 64)) & 1;
}

bool KZFigClickRegion::ScanSpan(KZRegionPixels &pixels, int x, int y, Span &span)
{
    // Off the page the scan meets an edge on one side or the other.
    if (x <= 0 || x >= kPage)
        return false;
    KZRegionPixels::Line line = pixels.Along(y);
    uint64_t *visited = &m_visited[size_t(Cell(y) * kVisitedWords)];
    // Inside the page step k from x is cell Cell(x) + k in its direction.
    const int cell = Cell(x);
    // Marked before the scans, which set only the cells on either side of it.
    visited[cell / 64] |= uint64_t(1) << (cell % 64);
    // Steps out from x until a wall, found to the unit, a visited cell or a page edge; the
    // cells stepped on are visited.
    const auto scan = [&](int direction, int &found) {
        // Counts the steps that stay strictly inside the page: from x = 25 two go left, to 15 and
        // 5, and 2997 go right, to 29995.
        const int steps = direction < 0 ? (x - 1) / kStep : (kPage - 1 - x) / kStep;
        if (steps == 0)
            return false;
        // The distance in steps to the nearest visited cell, or steps + 1 when there is none, as
        // the searches then answer one past their range.
        const int seen = direction < 0 ? cell - LastSet(visited, cell - steps, cell - 1)
                                       : FirstSet(visited, cell + 1, cell + steps) - cell;
        // Step k is where the run of empty steps ends, at the visited cell at the latest. If k
        // lies past the last step, nothing stopped the scan and the area is open to the page edge.
        const int k = 1 + line.EmptyRun(x, direction * kStep, seen - 1);
        if (k > steps)
            return false;
        const int next = x + direction * k * kStep;
        int end = next;
        // A stop on a visited cell with an empty pixel leaves the end there. Otherwise the end
        // walks back by units: from x = 100 with a wall over 137 to 143, steps 110 to 130 are
        // empty, k is 4, and the end goes from 140 back to 136.
        if (k < seen || !line.IsEmptyAt(next)) {
            while ((direction < 0 ? end < kPage : end > 0) && !line.IsEmptyAt(end))
                end -= direction;
        }
        // The cell of the stopping step is not marked here: in the same example cells 11 to 13 are
        // set and cell 14 is left as it was.
        if (k > 1) {
            if (direction < 0)
                SetRange(visited, cell - (k - 1), cell - 1);
            else
                SetRange(visited, cell + 1, cell + (k - 1));
        }
        found = end;
        return true;
    };
    span.y = y;
    // The left scan comes first and its failure skips the right one, so the span is complete only
    // when the result is true.
    return scan(-1, span.left) && scan(1, span.right);
}

int KZFigClickRegion::NextOpenStep(int x, int last, int y, bool up, bool down) const
{
    // Steps along a span lie inside the page, so step k is cell Cell(x) + k.
    const int first = Cell(x);
    const int end = first + (last - x) / kStep;
    const uint64_t *above = up ? &m_visited[size_t(Cell(y - kStep) * kVisitedWords)] : nullptr;
    const uint64_t *below = down ? &m_visited[size_t(Cell(y + kStep) * kVisitedWords)] : nullptr;
    // Looks at 64 cells at once. A row that is not to be looked at counts as fully visited and so
    // offers no step. With x = 110 and cell 17 the first open one, the result is 110 + (17 - 11) *
    // 10 = 170.
    for (int word = first / 64; word <= end / 64; ++word) {
        const uint64_t shut =
            (above ? above[word] : ~uint64_t(0)) & (below ? below[word] : ~uint64_t(0));
        uint64_t open = ~shut;
        if (word == first / 64)
            open &= ~uint64_t(0) << (first % 64);
        if (open) {
            const int cell = word * 64 + std::countr_zero(open);
            return cell <= end ? x + (cell - first) * kStep : last + kStep;
        }
    }
    return last + kStep;
}

// A run ends at a span from which no other was entered, so a branch found on the way back starts a
// new run. Reaching kMaxSpans or kMaxRuns stops the search but keeps what was found, whereas an
// opening to the left or right discards it all.
void KZFigClickRegion::FillSpans(KZRegionPixels &pixels, int x, int y)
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
        if (!ScanSpan(pixels, atX, atY, span)) {
            // Open to a page edge: no area, and nothing still pending adds spans again.
            m_spans.clear();
            m_runEnds.clear();
            stopped = true;
            return;
        }
        // A span of zero width adds no area but is still stacked. The run end it causes can repeat
        // the previous count, and BuildPolygons skips that run.
        if (span.left != span.right) {
            m_spans.push_back(span);
            if (int(m_spans.size()) >= kMaxSpans) {
                // Stopping skips the code that closes a run in the loop, so the current run is
                // closed here.
                m_runEnds.push_back(int(m_spans.size()));
                stopped = true;
                return;
            }
        }
        // The looks start one step inside the left end and stop one step short of the right, so a
        // span narrower than 20 units is popped without any.
        stack.push_back({span, span.left + kStep, false, false});
    };
    enter(x, y);
    while (!stopped && !stack.empty()) {
        // enter can grow the stack and move its entries. The state of top is therefore advanced
        // before that call, and top must not be used after it.
        Pending &top = stack.back();
        const int last = top.span.right - kStep;
        const int rowY = top.span.y;
        // Steps whose cells above and below are both visited find nothing: skip them.
        if (!top.down && top.x <= last)
            top.x = NextOpenStep(top.x, last, rowY, rowY > 0, rowY < kPage);
        if (top.x > last) {
            if (!top.started) {
                m_runEnds.push_back(int(m_spans.size()));
                stopped = int(m_runEnds.size()) >= kMaxRuns;
            }
            stack.pop_back();
            continue;
        }
        const int atX = top.x;
        int nextY = rowY;
        if (!top.down) {
            top.down = true;
            nextY = rowY - kStep;
            // The top and bottom of the page just end the search that way; they do not discard the
            // area as the sides do.
            if (rowY <= 0)
                continue;
        } else {
            top.down = false;
            top.x += kStep;
            nextY = rowY + kStep;
            if (rowY >= kPage)
                continue;
        }
        if (!IsVisited(atX, nextY) && pixels.IsEmptyAt(atX, nextY)) {
            top.started = true;
            enter(atX, nextY);
        }
    }
}

// Each polygon runs along the left ends from the first span to the last and returns along the
// right ends. The y values of the spans are changed on the way, so a list serves for one call
// only.
void KZFigClickRegion::BuildPolygons(std::vector<Span> &spans)
{
    m_polygons.clear();
    // Counted over all polygons of the trace together; once kMaxPolygonPoints is reached, further
    // points are dropped.
    int points = 0;
    size_t start = 0;
    for (const int endCount : m_runEnds) {
        const size_t end = size_t(endCount);
        if (end <= start || end > spans.size()) {
            start = std::max(start, end);
            continue;
        }
        // For rows at 500 and 490 the reach is 10 * 1.25 cut to 12, so the first row moves to 512
        // and the last one 12 the other way. In a run of one span both shifts hit the same row and
        // cancel out.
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
    KZRegionPixels pixels(dc);
    Trace(pixels);
}

void KZFigClickRegion::TraceRegionBoundary(KZDC &dc, const QImage &page)
{
    KZRegionPixels pixels(dc, page);
    Trace(pixels);
}

void KZFigClickRegion::Trace(KZRegionPixels &pixels)
{
    m_visited.assign(size_t(kCells) * kVisitedWords, 0);
    m_spans.clear();
    m_runEnds.clear();
    const KZPoint p = GetControlPoints().GetScaledPoint(0);
    FillSpans(pixels, SaturateToInt(p.x), SaturateToInt(p.y));
    BuildPolygons(m_spans);
    m_spans.clear();
    m_spans.shrink_to_fit();
    // The bits take 3000 rows of 47 words, about 1.1 MB; clear alone would keep that memory in the
    // figure.
    m_visited.clear();
    m_visited.shrink_to_fit();
}

void KZFigClickRegion::DrawFigure(KZDC &dc, int outputKind)
{
    if (outputKind == kzOutputPrinting || outputKind == kzOutputImage) {
        // Without a pen the polygons get no outline, which would otherwise also show where two
        // runs meet.
        const KZGdiPen previous = dc.SelectObject(StockPen(NULL_PEN));
        if (outputKind == kzOutputImage && dc.GetMapMode() == MM_HIMETRIC)
            TraceRegionBoundary(dc);
        // Runs meet inside the area, and a pixel row that two smoothed edges share is covered
        // by neither in full: the area is filled unsmoothed first and smoothed over that.
        const bool smooth = dc.GetAntialiasing();
        dc.SetAntialiasing(false);
        for (const QPolygon &polygon : m_polygons)
            dc.Polygon(polygon);
        dc.SetAntialiasing(smooth);
        if (smooth) {
            for (const QPolygon &polygon : m_polygons)
                dc.Polygon(polygon);
        }
        dc.SelectObject(previous);
        return;
    }
    const KZPoint p = GetControlPoints().GetScaledPoint(0);
    // The flood spreads over connected white pixels already on the surface, so the figures that
    // enclose the point have to be painted before this one.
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

// The caller gets its own copy, which does not follow later moves of the point.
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
    // m_point is refreshed before the links are handled, so that they meet the new position.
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

// m_point is a copy of the control point, so each change to that point must be followed by this
// call.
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
