/*
 * Puts a figure's control points back at recorded positions and then rebuilds what depends on
 * them. PositionsOf takes the snapshots on either side of a step, and Place writes one of them
 * back.
 */
#include "document/KZUndoFigPoints.h"

#include "model/KZFigure.h"

#include <algorithm>

KZUndoFigPoints::KZUndoFigPoints(KZFigure *figure, KZPointPositions before, KZPointPositions after)
    : KZUndoFig(figure), m_before(std::move(before)), m_after(std::move(after))
{
}

KZPointPositions KZUndoFigPoints::PositionsOf(const KZFigure &figure)
{
    const KZControlPointArray &points = figure.GetControlPoints();
    KZPointPositions positions;
    positions.reserve(size_t(points.GetCount()));
    for (int i = 0; i < points.GetCount(); ++i)
        positions.push_back(points.At(i).GetStoredPoint());
    return positions;
}

void KZUndoFigPoints::Undo()
{
    Place(m_before);
}

void KZUndoFigPoints::Redo()
{
    Place(m_after);
}

void KZUndoFigPoints::Place(const KZPointPositions &positions)
{
    KZFigure *figure = GetFigure();
    if (!figure)
        return;
    KZControlPointArray &points = figure->GetControlPoints();
    // Should the point count differ from the snapshot's, only the points both have are placed.
    const int count = std::min(points.GetCount(), int(positions.size()));
    for (int i = 0; i < count; ++i) {
        points.GetPointRef(i) = positions[size_t(i)];
        figure->ControlPointMoved(i);
    }
    // Runs after the loop so that it sees all points in place, not a mixture of old and new.
    figure->Recalculate();
    figure->RebuildOwnSnapPoints();
}
