#pragma once

#include "core/KZLogPen.h"

#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>

#include <vector>

class KZDC;

// One family of a grid in drawing order: lines or circles in one pen, or dots of one point
// mark.
struct KZGridFamily
{
    enum Shape { Lines, Circles, Dots };

    Shape shape = Lines;
    // Lines and circles: the pen and the factor its width is drawn at.
    int penKind = 0;
    int penStyle = 0;
    KZColorRef penColour = 0;
    double penWidth = 0.0;
    double penFactor = 1.0;
    // Dots: the point mark's kind, size and colour.
    int dotKind = 0;
    int dotSize = 0;
    KZColorRef dotColour = 0;
    QList<QLine> lines;
    QList<QRect> circles; // corners as Ellipse takes them
    QList<QPoint> dots;

    static KZGridFamily LinesIn(const KZLogPen &pen, double factor);
    static KZGridFamily CirclesIn(const KZLogPen &pen, double factor);
    static KZGridFamily DotsOf(int kind, int size, KZColorRef colour);
    bool operator==(const KZGridFamily &) const = default;
};

// A grid as the primitives that draw it: what decides its pixels, so that an unchanged grid
// is known without drawing it.
using KZGridPicture = std::vector<KZGridFamily>;

// Each family with its own pen or mark, lines batched; the selected objects stay.
void DrawGridPicture(KZDC &dc, const KZGridPicture &picture);
