#pragma once

#include "core/KZPoint.h"

#include <QtCore/qnamespace.h>

class KZFigure;

// What the attraction engine reads of the drawing it works over, and the few things it writes
// back. The drawing document implements it.
class GADAttractionDocument
{
public:
    virtual ~GADAttractionDocument() = default;

    // The figures in drawing order.
    virtual int GetFigureCount() const = 0;
    virtual KZFigure *GetFigureAt(int index) const = 0;
    // Takes the figures whose references are broken out of the drawing; the rebuild runs it
    // first.
    virtual void RemoveInvalidFigures() = 0;
    // Cleared while the view drags a figure that must not attract.
    virtual bool IsAttractionOn() const = 0;
    // The snap grid's lattice point for a position.
    virtual KZPoint SnapToGrid(int x, int y) const = 0;
    // The keys held at the mouse event: Ctrl gives the mouse point itself, Alt no grid point,
    // Shift no figure attraction.
    virtual Qt::KeyboardModifiers GetKeyModifiers() const = 0;
    // Every search first forgets the figure snapped to and the figure the creation tools
    // completed last, in the document and in the application.
    virtual void ClearSnappedFigures() = 0;
};
