/*
 * Finds which of a list of bounding boxes lie near a box, a segment or a circle line, using a
 * uniform grid. Build only stores the boxes, and the first question that needs the grid makes it.
 * A question collects candidates from the cells it touches, tests their boxes, adds the boxes kept
 * outside the grid and returns ascending indices. The answers share one member vector, so a caller
 * must finish with one, or copy it, before asking the next.
 */
#include "model/GADShapeIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// The grid has at most this many columns and rows.
constexpr int kMaxSide = 1024;
// A box spread over more cells than this is asked every question instead.
constexpr int kMaxCellsPerBox = 256;

} // namespace

// Boxes that fail this have no usable cell range: stored ones join m_unbounded, and a question
// with one is answered with every index.
bool GADShapeIndex::IsBounded(const GADBounds &box)
{
    return !box.IsEmpty() && std::isfinite(box.minX) && std::isfinite(box.minY) &&
           std::isfinite(box.maxX) && std::isfinite(box.maxY);
}

bool GADShapeIndex::SegmentMeets(const KZPoint &a, const KZPoint &b, const GADBounds &shapeBox,
                                 double margin)
{
    // Liang-Barsky clipping against the grown box.
    const GADBounds box = shapeBox.Inflated(margin);
    // t0 to t1 is the stretch of the segment inside the sides handled so far. From (0, 0) to (10,
    // 0) against x 4 to 6 and y -1 to 1, the x sides give t0 = 0.4 and t1 = 0.6, so it meets.
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.minX, box.maxX - a.x, a.y - box.minY, box.maxY - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so it is either outside for its whole length or
        // not limited here. With a equal to b all four sides take this path, which makes it a
        // point test.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

bool GADShapeIndex::CircleMeets(const KZPoint &centre, double radius, const GADBounds &shapeBox,
                                double margin)
{
    // Only the circle line counts: the box's nearest point must be within the radius and its
    // farthest corner at or beyond it. Around (0, 0) with radius 10, a box from (1, 1) to (3, 3)
    // reaches only 4.24 and is rejected.
    const GADBounds box = shapeBox.Inflated(margin);
    const double nearX = std::clamp(centre.x, box.minX, box.maxX);
    const double nearY = std::clamp(centre.y, box.minY, box.maxY);
    const double farX = std::max(std::fabs(centre.x - box.minX), std::fabs(centre.x - box.maxX));
    const double farY = std::max(std::fabs(centre.y - box.minY), std::fabs(centre.y - box.maxY));
    return std::hypot(centre.x - nearX, centre.y - nearY) <= radius &&
           std::hypot(farX, farY) >= radius;
}

void GADShapeIndex::Build(std::vector<GADBounds> boxes)
{
    m_boxes = std::move(boxes);
    m_gridded = false;
}

void GADShapeIndex::BuildGrid()
{
    m_gridded = true;
    m_unbounded.clear();
    m_cellStart.clear();
    m_cellEntries.clear();
    m_columns = 0;
    m_rows = 0;
    // Marks start at 0 while Begin raises the question number to 1 before the first search, so no
    // box counts as found already.
    m_seen.assign(m_boxes.size(), 0);
    m_question = 0;

    GADBounds extent;
    int bounded = 0;
    for (const GADBounds &box : m_boxes) {
        if (!IsBounded(box))
            continue;
        extent.Include({box.minX, box.minY});
        extent.Include({box.maxX, box.maxY});
        ++bounded;
    }
    // There is no extent to divide, and the column count left at 0 makes the questions skip the
    // cells.
    if (bounded == 0) {
        for (int i = 0; i < GetCount(); ++i)
            m_unbounded.push_back(i);
        return;
    }

    // About one cell per box.
    const double width = std::max(extent.maxX - extent.minX, 1.0);
    const double height = std::max(extent.maxY - extent.minY, 1.0);
    // 100 boxes over 1000 x 1000 give cells of 100 and 11 columns, the extra one holding the far
    // edge. The width and height terms matter for long, thin extents, where square cells would
    // otherwise exceed kMaxSide in one direction.
    m_cellSize = std::max({std::sqrt(width * height / bounded), width / (kMaxSide - 1),
                           height / (kMaxSide - 1), 1.0});
    m_originX = extent.minX;
    m_originY = extent.minY;
    m_columns = std::min(int(width / m_cellSize) + 1, kMaxSide);
    m_rows = std::min(int(height / m_cellSize) + 1, kMaxSide);

    // The cells of each gridded box, worked out once for both passes.
    struct Cells
    {
        int box, column0, column1, row0, row1;
    };
    std::vector<Cells> gridded;
    gridded.reserve(m_boxes.size());
    // The additional slot lets each cell count into the one after it, so that the running sum
    // leaves every cell's start at its own index.
    std::vector<int> counts(size_t(m_columns) * size_t(m_rows) + 1, 0);
    const auto forCells = [&](const Cells &cells, auto visit) {
        for (int r = cells.row0; r <= cells.row1; ++r)
            for (int c = cells.column0; c <= cells.column1; ++c)
                visit(size_t(r) * size_t(m_columns) + size_t(c));
    };
    for (int i = 0; i < GetCount(); ++i) {
        const GADBounds &box = m_boxes[size_t(i)];
        if (!IsBounded(box)) {
            m_unbounded.push_back(i);
            continue;
        }
        const Cells cells{i, Column(box.minX), Column(box.maxX), Row(box.minY), Row(box.maxY)};
        // 16 by 16 cells still fit; 20 by 13 make 260 and go to m_unbounded.
        if ((cells.column1 - cells.column0 + 1) * (cells.row1 - cells.row0 + 1) > kMaxCellsPerBox) {
            m_unbounded.push_back(i);
            continue;
        }
        gridded.push_back(cells);
        forCells(cells, [&](size_t cell) { ++counts[cell + 1]; });
    }
    // Cells with 2, 0 and 3 entries turn 0, 2, 0, 3 into 0, 2, 2, 5, so the third cell owns
    // entries 2 to 4.
    for (size_t c = 1; c < counts.size(); ++c)
        counts[c] += counts[c - 1];
    // m_cellStart keeps the starts, while counts moves on as each cell's write position.
    m_cellStart = counts;
    m_cellEntries.resize(size_t(m_cellStart.back()));
    for (const Cells &cells : gridded)
        forCells(cells, [&](size_t cell) { m_cellEntries[size_t(counts[cell]++)] = cells.box; });
}

int GADShapeIndex::Column(double x) const
{
    const double c = std::floor((x - m_originX) / m_cellSize);
    // Clamping before the cast keeps distant coordinates within int and sends them to the border
    // columns.
    return int(std::clamp(c, 0.0, double(m_columns - 1)));
}

int GADShapeIndex::Row(double y) const
{
    const double r = std::floor((y - m_originY) / m_cellSize);
    return int(std::clamp(r, 0.0, double(m_rows - 1)));
}

void GADShapeIndex::Begin()
{
    if (!m_gridded)
        BuildGrid();
    m_found.clear();
    // A new number outdates all earlier marks without clearing them. Once it wraps to 0 old
    // numbers would come round again, so the marks are reset.
    if (++m_question == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_question = 1;
    }
}

void GADShapeIndex::AddCells(int column0, int column1, int row0, int row1)
{
    for (int r = row0; r <= row1; ++r) {
        for (int c = column0; c <= column1; ++c) {
            const size_t cell = size_t(r) * size_t(m_columns) + size_t(c);
            for (int k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
                const int i = m_cellEntries[size_t(k)];
                // A box lies in several cells but must be listed once.
                if (m_seen[size_t(i)] != m_question) {
                    m_seen[size_t(i)] = m_question;
                    m_found.push_back(i);
                }
            }
        }
    }
}

template <typename Test> const std::vector<int> &GADShapeIndex::Finish(Test accepts)
{
    m_found.erase(std::remove_if(m_found.begin(), m_found.end(),
                                 [&](int i) { return !accepts(m_boxes[size_t(i)]); }),
                  m_found.end());
    // These were never in a cell and are added untested, so callers may get boxes that are not
    // near.
    m_found.insert(m_found.end(), m_unbounded.begin(), m_unbounded.end());
    std::sort(m_found.begin(), m_found.end());
    return m_found;
}

const std::vector<int> &GADShapeIndex::NearBox(const GADBounds &box, double margin)
{
    if (!IsBounded(box))
        return All();
    Begin();
    if (m_columns > 0) {
        // The reach only chooses candidates: too wide costs extra tests, too narrow would lose
        // boxes that Meets accepts.
        const double reach = 2.0 * margin;
        AddCells(Column(box.minX - reach), Column(box.maxX + reach), Row(box.minY - reach),
                 Row(box.maxY + reach));
    }
    return Finish([&](const GADBounds &other) { return box.Meets(other, margin); });
}

const std::vector<int> &GADShapeIndex::NearSegment(const KZPoint &a, const KZPoint &b,
                                                   double margin)
{
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return All();
    Begin();
    if (m_columns > 0) {
        const double low = std::min(a.y, b.y) - margin;
        const double high = std::max(a.y, b.y) + margin;
        // Going row by row takes only the columns the segment crosses there, so a long diagonal
        // doesn't collect its whole bounding box.
        for (int r = Row(low); r <= Row(high); ++r) {
            // The part of the segment within this row's band, widened by the margin.
            const double bandLow = m_originY + r * m_cellSize - margin;
            const double bandHigh = m_originY + (r + 1) * m_cellSize + margin;
            double t0 = 0.0;
            double t1 = 1.0;
            const double dy = b.y - a.y;
            if (dy == 0.0) {
                // Row clamps to the grid, so a segment beyond it still visits a border row and is
                // dropped here.
                if (a.y < bandLow || a.y > bandHigh)
                    continue;
            } else {
                // With origin 0, cells of 10 and margin 1, the segment (0, 0) to (40, 40) has band
                // 9 to 21 in row 1, so t runs from 0.225 to 0.525 and x from 9 to 21.
                const double ta = (bandLow - a.y) / dy;
                const double tb = (bandHigh - a.y) / dy;
                t0 = std::max(t0, std::min(ta, tb));
                t1 = std::min(t1, std::max(ta, tb));
                if (t0 > t1)
                    continue;
            }
            const double x0 = a.x + (b.x - a.x) * t0;
            const double x1 = a.x + (b.x - a.x) * t1;
            AddCells(Column(std::min(x0, x1) - margin), Column(std::max(x0, x1) + margin), r, r);
        }
    }
    return Finish([&](const GADBounds &box) { return SegmentMeets(a, b, box, margin); });
}

const std::vector<int> &GADShapeIndex::NearCircle(const KZPoint &centre, double radius,
                                                  double margin)
{
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(radius))
        return All();
    Begin();
    if (m_columns > 0) {
        // The cells cover the circle's whole square; CircleMeets then drops boxes lying entirely
        // inside the circle.
        const double reach = std::fabs(radius) + margin;
        AddCells(Column(centre.x - reach), Column(centre.x + reach), Row(centre.y - reach),
                 Row(centre.y + reach));
    }
    return Finish(
        [&](const GADBounds &box) { return CircleMeets(centre, std::fabs(radius), box, margin); });
}

const std::vector<int> &GADShapeIndex::All()
{
    // Needs neither grid nor marks, so it works without Begin.
    m_found.resize(m_boxes.size());
    for (int i = 0; i < GetCount(); ++i)
        m_found[size_t(i)] = i;
    return m_found;
}
