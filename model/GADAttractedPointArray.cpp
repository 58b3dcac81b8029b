/*
 * Keeps a growing list of snap candidates and picks the one that pulls hardest on a position. An
 * addition goes into the slot at the used count, which then moves up by one, and the search stops
 * at that count. Emptying keeps the vector's capacity, so a refill allocates only once it outgrows
 * the earlier size.
 */
#include "model/GADAttractedPointArray.h"

#include <stdexcept>

void GADAttractedPointArray::Add(const GADAttractedPoint &point)
{
    if (size_t(m_used) < m_points.size()) {
        m_points[size_t(m_used)] = point;
    } else {
        ReserveFirst();
        m_points.push_back(point);
    }
    ++m_used;
}

// The reference points into the vector and dies when a later addition makes the storage grow, so
// fill the candidate before adding another.
GADAttractedPoint &GADAttractedPointArray::AddNew()
{
    if (size_t(m_used) < m_points.size()) {
        m_points[size_t(m_used)] = GADAttractedPoint();
    } else {
        ReserveFirst();
        m_points.emplace_back();
    }
    return m_points[size_t(m_used++)];
}

void GADAttractedPointArray::ReserveFirst()
{
    // A figure gives a handful of candidates: one allocation rather than a doubling run.
    if (m_points.capacity() == 0)
        m_points.reserve(kFirstCapacity);
}

void GADAttractedPointArray::RemoveAll()
{
    m_points.clear();
    m_used = 0;
}

void GADAttractedPointArray::FindStrongestAttraction(const KZPoint &position,
                                                     GADAttractedPoint &result,
                                                     double &bestStrength,
                                                     const KZFigure *excluded) const
{
    const GADAttractedPoint *winner = nullptr;
    for (const GADAttractedPoint &point : *this) {
        const double score = point.AttractionStrength(position.x, position.y);
        // With bestStrength at 0, a switched-off candidate scores 0 and cannot win; on equal
        // scores the earlier one stays.
        if (score <= bestStrength)
            continue;
        if (excluded && point.firstFigure == excluded)
            continue;
        bestStrength = score;
        winner = &point;
    }
    if (winner)
        result = *winner;
}

GADAttractedPoint &GADAttractedPointArray::operator[](int i)
{
    if (i < 0 || size_t(i) >= m_points.size())
        throw std::out_of_range("attracted point index out of range");
    return m_points[size_t(i)];
}

const GADAttractedPoint &GADAttractedPointArray::operator[](int i) const
{
    if (i < 0 || size_t(i) >= m_points.size())
        throw std::out_of_range("attracted point index out of range");
    return m_points[size_t(i)];
}
