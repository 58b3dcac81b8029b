#pragma once

#include "core/KZPoint.h"
#include "document/KZUndoFig.h"

#include <vector>

// The stored positions of a figure's control points, in order.
using KZPointPositions = std::vector<KZPoint>;

// Where a step left a figure's control points and where it found them: the figures the link
// solver moved with the one the user changed, and the changed one itself, whose other points
// the solver may have realigned. Solving again from where the figures stand after an undo
// would not find the old places, so these put every point back exactly, without solving, once
// the step's other records have run.
class KZUndoFigPoints : public KZUndoFig
{
public:
    KZUndoFigPoints(KZFigure *figure, KZPointPositions before, KZPointPositions after);

    static KZPointPositions PositionsOf(const KZFigure &figure);

    void Undo() override;
    void Redo() override;
    bool RunsLast() const override { return true; }

private:
    void Place(const KZPointPositions &positions);

    KZPointPositions m_before;
    KZPointPositions m_after;
};
