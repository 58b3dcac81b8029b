#include "model/GADCandidateSpots.h"

#include "model/GADAttractedPointArray.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this many candidates a pass over all of them is as quick as the grid.
constexpr size_t kGriddedFrom = 128;
// The grid has at most this many columns and rows.
constexpr int kMaxSide = 1024;
// The grid covers the candidates between these fractions of their places on each axis, grown
// by a quarter of that span each way: a few far candidates (the centre of a flat arc) leave
// it and are scored by every search, rather than spreading it thin.
constexpr size_t kOutlierShare = 200; // one in 200 at each end
constexpr double kGrowth = 0.25;
// Places beyond this size get no grid: their squares would overflow.
constexpr double kLargestPlace = 1e150;
// A bound on a score is raised by this much before it rules candidates out, for the rounding
// of the score itself.
constexpr double kBoundSlack = 1e-9;

double Score(double x, double y, int strength, const KZPoint &at)
{
    return GADAttractedPoint::Score({x, y}, strength, at.x, at.y);
}

} // namespace

void GADCandidateSpots::Build(const GADAttractedPointArray &points)
{
    m_spots.clear();
    m_spots.reserve(size_t(points.GetCount()));
    for (const GADAttractedPoint &point : points)
        m_spots.push_back({point.position, point.strength, point.firstFigure, point.secondFigure});
    m_gridded = false;
}

void GADCandidateSpots::SwitchOff(GADAttractedPointArray &points, int i)
{
    points[i].strength = 0;
    m_spots[size_t(i)].strength = 0;
    if (m_gridded && !m_linearOnly)
        m_entries[size_t(m_entryOf[size_t(i)])].strength = 0;
}

int GADCandidateSpots::LinearStrongest(const KZPoint &position, double &bestStrength,
                                       const KZFigure *excluded) const
{
    int winner = -1;
    for (size_t i = 0; i < m_spots.size(); ++i) {
        const Spot &spot = m_spots[i];
        const double score =
            GADAttractedPoint::Score(spot.position, spot.strength, position.x, position.y);
        if (score <= bestStrength)
            continue;
        if (excluded && spot.firstFigure == excluded)
            continue;
        bestStrength = score;
        winner = int(i);
    }
    return winner;
}

void GADCandidateSpots::BuildGrid()
{
    m_gridded = true;
    m_linearOnly = true;
    m_entries.clear();
    m_cellStart.clear();
    m_entryOf.assign(m_spots.size(), -1);
    m_strongest = 0.0;
    if (m_spots.size() < kGriddedFrom)
        return;

    std::vector<double> xs;
    std::vector<double> ys;
    xs.reserve(m_spots.size());
    ys.reserve(m_spots.size());
    for (const Spot &spot : m_spots) {
        // A place that is no number scores no number, which a pass in order treats apart.
        if (!(std::fabs(spot.position.x) <= kLargestPlace) ||
            !(std::fabs(spot.position.y) <= kLargestPlace))
            return;
        const double s = spot.strength;
        m_strongest = std::max(m_strongest, s * s);
        xs.push_back(spot.position.x);
        ys.push_back(spot.position.y);
    }
    const size_t low = xs.size() / kOutlierShare;
    const size_t high = xs.size() - 1 - low;
    const auto span = [&](std::vector<double> &values, double &from, double &to) {
        std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(low), values.end());
        from = values[low];
        std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(high), values.end());
        to = values[high];
        const double grow = std::max((to - from) * kGrowth, 1.0);
        from -= grow;
        to += grow;
    };
    double minX, maxX, minY, maxY;
    span(xs, minX, maxX);
    span(ys, minY, maxY);
    const double width = maxX - minX;
    const double height = maxY - minY;

    // About one cell per candidate.
    m_cellSize = std::max({std::sqrt(width * height / double(m_spots.size())),
                           width / (kMaxSide - 1), height / (kMaxSide - 1), 1.0});
    m_originX = minX;
    m_originY = minY;
    m_columns = std::min(int(width / m_cellSize) + 1, kMaxSide);
    m_rows = std::min(int(height / m_cellSize) + 1, kMaxSide);
    const size_t cells = size_t(m_columns) * size_t(m_rows);

    // Cell by cell, each in the list's order; those outside after every cell.
    std::vector<int> cellOf(m_spots.size());
    m_cellStart.assign(cells + 2, 0);
    for (size_t i = 0; i < m_spots.size(); ++i) {
        const KZPoint &p = m_spots[i].position;
        const bool inside = p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
        cellOf[i] = inside ? Row(p.y) * m_columns + Column(p.x) : int(cells);
        ++m_cellStart[size_t(cellOf[i]) + 1];
    }
    for (size_t c = 1; c < m_cellStart.size(); ++c)
        m_cellStart[c] += m_cellStart[c - 1];
    m_entries.resize(m_spots.size());
    std::vector<int> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (size_t i = 0; i < m_spots.size(); ++i) {
        const int at = next[size_t(cellOf[i])]++;
        const Spot &spot = m_spots[i];
        m_entries[size_t(at)] = {spot.position.x, spot.position.y, spot.strength, int(i)};
        m_entryOf[i] = at;
    }
    m_linearOnly = false;
}

int GADCandidateSpots::Column(double x) const
{
    // Clamped before it becomes an int: a place far off the grid may not fit one.
    return int(std::clamp((x - m_originX) / m_cellSize, 0.0, double(m_columns - 1)));
}

int GADCandidateSpots::Row(double y) const
{
    return int(std::clamp((y - m_originY) / m_cellSize, 0.0, double(m_rows - 1)));
}

int GADCandidateSpots::FindStrongest(const KZPoint &position, double &bestStrength,
                                     const KZFigure *excluded)
{
    if (!m_gridded)
        BuildGrid();
    // Below 0 a candidate of strength 0 would win; the grid leaves none out then.
    if (m_linearOnly || !(bestStrength >= 0.0) || !std::isfinite(position.x) ||
        !std::isfinite(position.y))
        return LinearStrongest(position, bestStrength, excluded);

    // The candidates are scored in the order of the cells, so of equal scores the one first in
    // the list is kept whichever comes first here.
    int winner = -1;
    double best = bestStrength;
    const auto score = [&](int from, int to) {
        for (int e = from; e < to; ++e) {
            const Entry &entry = m_entries[size_t(e)];
            const double s = Score(entry.x, entry.y, entry.strength, position);
            if (s < best || (s == best && (winner < 0 || entry.index > winner)))
                continue;
            if (excluded && m_spots[size_t(entry.index)].firstFigure == excluded)
                continue;
            best = s;
            winner = entry.index;
        }
    };
    const size_t cells = size_t(m_columns) * size_t(m_rows);
    score(m_cellStart[cells], m_cellStart[cells + 1]);

    // Whether no candidate at least this far from the position can reach the best.
    const auto beyondReach = [&](double distance) {
        return m_strongest / (distance * distance + GADAttractedPoint::kNearScoreOffset) *
                   (1.0 + kBoundSlack) <
               best;
    };
    // Cells are bounded a little generously against the rounding of their places.
    const double margin = m_cellSize * 1e-6 + 1e-9 * (std::fabs(m_originX) + std::fabs(m_originY) +
                                                      m_cellSize * (m_columns + m_rows));
    const double gridMaxX = m_originX + m_columns * m_cellSize;
    const double gridMaxY = m_originY + m_rows * m_cellSize;
    const double toGrid =
        std::hypot(std::max({m_originX - position.x, position.x - gridMaxX, 0.0}),
                   std::max({m_originY - position.y, position.y - gridMaxY, 0.0}));
    const auto visit = [&](int column, int row) {
        const double left = m_originX + column * m_cellSize - margin;
        const double top = m_originY + row * m_cellSize - margin;
        const double dx =
            std::max({left - position.x, position.x - left - m_cellSize - 2 * margin, 0.0});
        const double dy =
            std::max({top - position.y, position.y - top - m_cellSize - 2 * margin, 0.0});
        if (beyondReach(std::sqrt(dx * dx + dy * dy)))
            return;
        const size_t c = size_t(row) * size_t(m_columns) + size_t(column);
        score(m_cellStart[c], m_cellStart[c + 1]);
    };

    // Rings of cells around the position's cell, until the nearest of a ring is out of reach.
    const int column = Column(position.x);
    const int row = Row(position.y);
    const int lastRing = std::max({column, m_columns - 1 - column, row, m_rows - 1 - row});
    for (int ring = 0; ring <= lastRing; ++ring) {
        if (beyondReach(std::max(std::max(toGrid, (ring - 1) * m_cellSize) - margin, 0.0)))
            break;
        const int column0 = std::max(column - ring, 0);
        const int column1 = std::min(column + ring, m_columns - 1);
        for (const int r : {row - ring, row + ring}) {
            if (r >= 0 && r < m_rows) {
                for (int c = column0; c <= column1; ++c)
                    visit(c, r);
            }
            if (ring == 0)
                break;
        }
        const int row0 = std::max(row - ring + 1, 0);
        const int row1 = std::min(row + ring - 1, m_rows - 1);
        for (const int c : {column - ring, column + ring}) {
            if (ring == 0 || c < 0 || c >= m_columns)
                continue;
            for (int r = row0; r <= row1; ++r)
                visit(c, r);
        }
    }
    if (winner >= 0)
        bestStrength = best;
    return winner;
}

const std::vector<int> &GADCandidateSpots::FindAt(const KZPoint &position)
{
    if (!m_gridded)
        BuildGrid();
    m_found.clear();
    const auto test = [&](int index, const KZPoint &at, int strength) {
        if (strength > 0 && at == position)
            m_found.push_back(index);
    };
    if (m_linearOnly || !std::isfinite(position.x) || !std::isfinite(position.y)) {
        for (size_t i = 0; i < m_spots.size(); ++i)
            test(int(i), m_spots[i].position, m_spots[i].strength);
        return m_found;
    }
    const auto entries = [&](size_t cell) {
        for (int e = m_cellStart[cell]; e < m_cellStart[cell + 1]; ++e) {
            const Entry &entry = m_entries[size_t(e)];
            test(entry.index, {entry.x, entry.y}, entry.strength);
        }
    };
    const size_t cells = size_t(m_columns) * size_t(m_rows);
    entries(cells);
    const int column0 = Column(position.x - 2 * kPointTolerance);
    const int column1 = Column(position.x + 2 * kPointTolerance);
    const int row0 = Row(position.y - 2 * kPointTolerance);
    const int row1 = Row(position.y + 2 * kPointTolerance);
    for (int r = row0; r <= row1; ++r)
        for (int c = column0; c <= column1; ++c)
            entries(size_t(r) * size_t(m_columns) + size_t(c));
    std::sort(m_found.begin(), m_found.end());
    return m_found;
}
