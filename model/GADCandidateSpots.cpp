#include "model/GADCandidateSpots.h"

#include "model/GADAttractedPointArray.h"

void GADCandidateSpots::Build(const GADAttractedPointArray &points)
{
    m_spots.clear();
    m_spots.reserve(size_t(points.GetCount()));
    for (const GADAttractedPoint &point : points)
        m_spots.push_back({point.position, point.strength, point.firstFigure, point.secondFigure});
}

void GADCandidateSpots::SwitchOff(GADAttractedPointArray &points, int i)
{
    points[i].strength = 0;
    m_spots[size_t(i)].strength = 0;
}

int GADCandidateSpots::FindStrongest(const KZPoint &position, double &bestStrength,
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
