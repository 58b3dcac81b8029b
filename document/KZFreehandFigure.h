#pragma once

#include "platform/KZDC.h"

class KZPoint;

// What the document and the view ask of a freehand stroke (33001): the kind implements it
// beside KZFigure.
class KZFreehandFigure
{
public:
    virtual ~KZFreehandFigure() = default;

    // The eraser: hides (erase) or shows again the points round the position, in document
    // units. True when a point changed.
    virtual bool ApplyEraser(const KZPoint &position, bool erase) = 0;
    // While the stroke is drawn, a creation step changes it only near its end: the rectangle
    // of those points in display units, for the view to repaint before and after the step.
    virtual KZRect GetGrowingEndRect() = 0;

protected:
    KZFreehandFigure() = default;
    KZFreehandFigure(const KZFreehandFigure &) = default;
    KZFreehandFigure &operator=(const KZFreehandFigure &) = default;
};
