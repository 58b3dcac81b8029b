#pragma once

#include "model/GADAttractedPoint.h"

#include <vector>

// A list of snap candidates. Only the entries below the used count are candidates; entries
// above it stay allocated for later additions.
class GADAttractedPointArray
{
public:
    // Stores a copy at the used count, growing the storage when it is full.
    void Add(const GADAttractedPoint &point);
    // A default candidate at the used count, built where it is stored: a point filled field by
    // field and then copied stalls on every wide load of the fields just written.
    GADAttractedPoint &AddNew();
    // Storage and used count both to 0; the memory stays for the next filling, since the
    // engine empties and refills its lists on every mouse move.
    void RemoveAll();

    // The candidate that attracts the position most strongly, if it scores strictly above
    // bestStrength: it is copied into result and its score into bestStrength, so that lists
    // searched in a row keep the first of equal candidates. Candidates of the excluded figure
    // never win.
    void FindStrongestAttraction(const KZPoint &position, GADAttractedPoint &result,
                                 double &bestStrength, const KZFigure *excluded) const;

    int GetCount() const { return m_used; }
    // Any allocated entry; std::out_of_range past the storage.
    GADAttractedPoint &operator[](int i);
    const GADAttractedPoint &operator[](int i) const;

    // The candidates, for range loops.
    GADAttractedPoint *begin() { return m_points.data(); }
    GADAttractedPoint *end() { return m_points.data() + m_used; }
    const GADAttractedPoint *begin() const { return m_points.data(); }
    const GADAttractedPoint *end() const { return m_points.data() + m_used; }

private:
    static constexpr size_t kFirstCapacity = 4;

    void ReserveFirst();

    std::vector<GADAttractedPoint> m_points;
    int m_used = 0;
};
