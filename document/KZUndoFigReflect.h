#pragma once

#include "document/KZUndoFig.h"
#include "model/GADLine.h"

// A reflection of a figure in a mirror line; reflecting again is its own inverse.
class KZUndoFigReflect : public KZUndoFig
{
public:
    KZUndoFigReflect(KZFigure *figure, const GADLine &mirror);

    // Both reflect the figure in the stored line.
    void Undo() override;
    void Redo() override;

private:
    void ReflectAgain();

    GADLine m_mirror;
};
