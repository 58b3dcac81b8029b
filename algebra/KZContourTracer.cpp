/*
 * Traces the curve g(x, y) = 0 by walking from cell to cell of a grid. Trace picks the start
 * cells, TraceContour follows the line from each, and CrossCell finds where it enters and leaves a
 * cell by comparing signs at the corners and bisecting along the edges. The visited marks are
 * shared by all walks and keep a stretch from being traced twice. Trace moves the points out and
 * leaves the marks set, so one tracer serves one call.
 */
#include "algebra/KZContourTracer.h"

#include "algebra/KZFunction3.h"

#include <cmath>
#include <utility>

namespace {

// 150 cells in a row have 151 corners, so corner arrays use a stride of 151 while the visited
// marks use 150.
constexpr int kCorners = KZContourTracer::kCells + 1;
// A larger jump across an edge is a pole, not a crossing.
constexpr double kPoleJump = 1000.0;
// Six halvings shrink an edge to 1/64 of its length, so the midpoint returned is within 1/128 of
// the edge from the sign change.
constexpr int kHalvings = 6;

// Zero counts as positive: 0 and -5 make a crossing, 0 and 5 do not. With 600 and -600 the jump is
// 1200, which is taken for a pole. A corner without a value rules out both of its edges.
bool Changes(double a, double b)
{
    return HasValue(a) && HasValue(b) && (a >= 0.0) != (b >= 0.0) && std::fabs(a - b) < kPoleJump;
}

// The exit edge of one cell is the entry edge of its neighbour. The table is indexed by the Edge
// values, so the two must change together.
int Opposite(int edge)
{
    static constexpr int opposite[] = {0, 2, 1, 4, 3};
    return opposite[edge];
}

} // namespace

KZContourTracer::KZContourTracer(double x1, double y1, double x2, double y2, Relation relation)
    : m_x1(x1), m_y1(y1), m_width((x2 - x1) / kCells), m_height((y2 - y1) / kCells),
      m_relation(std::move(relation)), m_values(kCorners * kCorners),
      m_evaluated(kCorners * kCorners), m_visited(kCells * kCells)
{
    m_points.reserve(kMaxPoints);
}

std::vector<KZFunctionSample> KZContourTracer::Trace()
{
    for (int column = 0; column < kCells; ++column)
        TraceContour(column, 0, kBottom, false);
    for (int column = 0; column < kCells; ++column)
        TraceContour(column, kCells - 1, kTop, false);
    // A curve that reaches the border is picked up at its end here, before the interior scan could
    // start in the middle of it.
    for (int row = 0; row < kCells; ++row)
        TraceContour(0, row, kLeft, false);
    for (int row = 0; row < kCells; ++row)
        TraceContour(kCells - 1, row, kRight, false);
    for (int row = 1; row < kCells - 1; ++row) {
        for (int column = 1; column < kCells - 1; ++column) {
            const size_t before = m_points.size();
            TraceContour(column, row, kNone, false);
            if (m_points.size() == before)
                continue;
            // The start cell is already marked by the forward walk; without clearing it CrossCell
            // would refuse the reverse one.
            m_visited[static_cast<size_t>(column * kCells + row)] = 0;
            TraceContour(column, row, kNone, true);
        }
    }
    return std::move(m_points);
}

// Neighbouring cells share corners, so each value is kept after its first use, and corners of
// cells that are not examined are not evaluated.
double KZContourTracer::Value(int column, int row)
{
    const size_t index = static_cast<size_t>(column * kCorners + row);
    if (!m_evaluated[index]) {
        m_values[index] = m_relation(X(column), Y(row));
        m_evaluated[index] = 1;
    }
    return m_values[index];
}

// Keeps the end whose sign matches g1 in x1. From 0 to 1 with the zero at 0.3, the interval
// narrows to 0.296875..0.3125 and the result is 0.3046875.
double KZContourTracer::BisectAlongX(double x1, double x2, double y, double g1) const
{
    for (int i = 0; i < kHalvings; ++i) {
        const double middle = (x1 + x2) / 2.0;
        if ((m_relation(middle, y) >= 0.0) == (g1 >= 0.0))
            x1 = middle;
        else
            x2 = middle;
    }
    return (x1 + x2) / 2.0;
}

double KZContourTracer::BisectAlongY(double y1, double y2, double x, double g1) const
{
    for (int i = 0; i < kHalvings; ++i) {
        const double middle = (y1 + y2) / 2.0;
        if ((m_relation(x, middle) >= 0.0) == (g1 >= 0.0))
            y1 = middle;
        else
            y2 = middle;
    }
    return (y1 + y2) / 2.0;
}

bool KZContourTracer::CrossCell(int column, int row, int entryEdge, Crossing &entry,
                                Crossing &exit)
{
    char &visited = m_visited[static_cast<size_t>(column * kCells + row)];
    if (visited)
        return false;
    // Marked even when no crossing is found, so a cell is examined once unless Trace clears its
    // mark.
    visited = 1;
    const double x1 = X(column), x2 = X(column + 1), y1 = Y(row), y2 = Y(row + 1);
    const double lowerLeft = Value(column, row), upperLeft = Value(column, row + 1);
    const double lowerRight = Value(column + 1, row), upperRight = Value(column + 1, row + 1);

    Crossing crossings[4];
    int found = 0;
    if (Changes(lowerLeft, lowerRight))
        crossings[found++] = {{BisectAlongX(x1, x2, y1, lowerLeft), y1}, kBottom};
    if (Changes(upperLeft, upperRight))
        crossings[found++] = {{BisectAlongX(x1, x2, y2, upperLeft), y2}, kTop};
    if (Changes(lowerLeft, upperLeft))
        crossings[found++] = {{x1, BisectAlongY(y1, y2, x1, lowerLeft)}, kLeft};
    if (Changes(lowerRight, upperRight))
        crossings[found++] = {{x2, BisectAlongY(y1, y2, x2, lowerRight)}, kRight};
    if (found == 0)
        return false;

    // With kNone, or when the wanted edge has no crossing, the first one found serves as the
    // entry. The order bottom, top, left, right therefore decides where such a walk starts.
    int entryIndex = 0;
    for (int i = 0; i < found; ++i) {
        if (crossings[i].edge == entryEdge)
            entryIndex = i;
    }
    entry = crossings[entryIndex];
    // With a single crossing the exit equals the entry. The walk then steps back towards the cell
    // it came from, finds it visited and stops.
    exit = entry;
    for (int i = 0; i < found; ++i) {
        if (i != entryIndex) {
            exit = crossings[i];
            break;
        }
    }
    return true;
}

void KZContourTracer::Store(const KZPoint &point, bool broken)
{
    KZFunctionSample sample;
    sample.x = point.x;
    sample.y = point.y;
    sample.visible = true;
    sample.broken = broken;
    // When the store is full the newest point replaces the last one, so the size stays within
    // kMaxPoints.
    if (m_points.size() < static_cast<size_t>(kMaxPoints))
        m_points.push_back(sample);
    else
        m_points.back() = sample;
}

void KZContourTracer::TraceContour(int column, int row, int entryEdge, bool reverse)
{
    const size_t before = m_points.size();
    Crossing entry, exit;
    if (!CrossCell(column, row, entryEdge, entry, exit))
        return;
    // The reverse walk leaves the start cell by its entry side, which the forward one skipped.
    if (reverse)
        std::swap(entry, exit);
    const KZPoint first = entry.point;
    Store(entry.point, true);
    Store(exit.point, false);
    int edge = exit.edge;
    KZPoint last = exit.point;
    // Each pass marks a cell that was unvisited, so the loop ends. It also ends outside columns
    // and rows 0 to 148; the last row and column serve only as start cells.
    for (;;) {
        column += edge == kLeft ? -1 : edge == kRight ? 1 : 0;
        row += edge == kBottom ? -1 : edge == kTop ? 1 : 0;
        if (column < 0 || column > kCells - 2 || row < 0 || row > kCells - 2 ||
            m_visited[static_cast<size_t>(column * kCells + row)])
            break;
        Crossing cellEntry, cellExit;
        if (CrossCell(column, row, Opposite(edge), cellEntry, cellExit)) {
            Store(cellExit.point, false);
            last = cellExit.point;
            edge = cellExit.edge;
        }
    }
    // A closed curve ends on the edge where it began; repeating the first point closes the gap.
    if (std::fabs(last.x - first.x) <= kPointTolerance &&
        std::fabs(last.y - first.y) <= kPointTolerance)
        Store(first, false);
    if (m_points.size() - before < 4) {
        // Drops the points but not the visited marks, so these cells are not tried again.
        m_points.resize(before);
        return;
    }
    m_points.back().broken = true;
}
