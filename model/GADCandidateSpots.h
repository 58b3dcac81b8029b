#pragma once

#include "core/KZPoint.h"

#include <vector>

class GADAttractedPointArray;
class KZFigure;

// What a search reads of each candidate of a long rebuilt list (its place, strength and
// figures), kept beside the list, with a uniform grid of the places: a search scores only the
// candidates near enough to beat the best found, and chooses exactly as a pass over the whole
// list would. Strengths change only through SwitchOff, so the list, the spots and the grid
// stay alike. The grid is laid at the first search: many rebuilds are never searched.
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
    int FindStrongest(const KZPoint &position, double &bestStrength, const KZFigure *excluded);
    // The candidates of strength above 0 equal to the position (KZPoint's ==), ascending.
    const std::vector<int> &FindAt(const KZPoint &position);

    int GetCount() const { return int(m_spots.size()); }
    const Spot &operator[](int i) const { return m_spots[size_t(i)]; }

private:
    // A candidate as the grid holds it, in the order of the cells.
    struct Entry
    {
        double x;
        double y;
        int strength;
        int index;
    };

    int LinearStrongest(const KZPoint &position, double &bestStrength,
                        const KZFigure *excluded) const;
    void BuildGrid();
    int Column(double x) const;
    int Row(double y) const;

    std::vector<Spot> m_spots;
    bool m_gridded = false;       // the fields below are laid out for m_spots
    bool m_linearOnly = false;    // too few candidates, or a place that is not a number
    std::vector<Entry> m_entries; // cell by cell, then those outside the grid
    // The entries of cell c are m_entries[m_cellStart[c] .. m_cellStart[c + 1]); those from
    // m_cellStart[cells] on lie outside the grid and are scored by every search.
    std::vector<int> m_cellStart;
    std::vector<int> m_entryOf; // per candidate, its entry
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_cellSize = 1.0;
    int m_columns = 0;
    int m_rows = 0;
    double m_strongest = 0.0; // the largest strength squared
    std::vector<int> m_found;
};
