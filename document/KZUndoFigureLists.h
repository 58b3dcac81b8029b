#pragma once

class KZFigure;

// The figure lists of a drawing as the creation and deletion records move figures between
// them. The drawing document implements it; the records never add or delete figures, which
// stay owned by the figure factory.
class KZUndoFigureLists
{
public:
    virtual ~KZUndoFigureLists() = default;

    // The figure list in drawing order: appended figures go on top of the z-order.
    virtual void AppendToFigures(KZFigure *figure) = 0;
    virtual void RemoveFromFigures(KZFigure *figure) = 0;
    // The figures taken out of the drawing, newest at the head.
    virtual void PushDeleted(KZFigure *figure) = 0;
    virtual void RemoveFromDeleted(KZFigure *figure) = 0;

protected:
    KZUndoFigureLists() = default;
    KZUndoFigureLists(const KZUndoFigureLists &) = default;
    KZUndoFigureLists &operator=(const KZUndoFigureLists &) = default;
};
