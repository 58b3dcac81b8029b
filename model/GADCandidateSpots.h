#pragma once

#include "core/KZPoint.h"

#include <vector>

class GADAttractedPointArray;
class KZFigure;

// What a search reads of each candidate of a long rebuilt list (its place, strength and
// figures), kept beside the list: a pass over many thousands of candidates then touches a
// fraction of their memory. Strengths change only through SwitchOff, so both stay alike.
class GADCandidateSpots
{
public:
    struct Spot
    {
        KZPoint position;
        int strength = 0;
        const KZFigure *firstFigure = nullptr;
        const KZFigure *secondFigure = nullptr;
    };

    void Build(const GADAttractedPointArray &points);
    // Sets the strength of candidate i to 0, in the list and here.
    void SwitchOff(GADAttractedPointArray &points, int i);
    // As the list's FindStrongestAttraction: the first candidate scoring strictly above
    // bestStrength that is not the excluded figure's, whose score goes to bestStrength; -1 if
    // none.
    int FindStrongest(const KZPoint &position, double &bestStrength,
                      const KZFigure *excluded) const;

    int GetCount() const { return int(m_spots.size()); }
    const Spot &operator[](int i) const { return m_spots[size_t(i)]; }

private:
    std::vector<Spot> m_spots;
};
