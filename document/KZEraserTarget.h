#pragma once

class KZPoint;

// What the document's eraser asks of a freehand stroke (33001): to hide the points round a
// position, or to show them again. The kind implements it beside KZFigure.
class KZEraserTarget
{
public:
    virtual ~KZEraserTarget() = default;

    // position in document units; erase hides, otherwise restores. True when a point changed.
    virtual bool ApplyEraser(const KZPoint &position, bool erase) = 0;

protected:
    KZEraserTarget() = default;
    KZEraserTarget(const KZEraserTarget &) = default;
    KZEraserTarget &operator=(const KZEraserTarget &) = default;
};
