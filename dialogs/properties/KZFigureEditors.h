#pragma once

#include "core/KZPoint.h"

class KZFigure;

// The figures' halves of their property dialogs: each fills its dialog from the figure's
// record, runs it, and after OK writes the values back in the record's own units. Cancel
// leaves the figure as it was. They return what KZFigure::EditProperties returns.

// Segments and arrow lines (KZFigLine and its kinds): marks, label and the length.
int EditLineProperties(KZFigure &figure, const KZPoint &pagePoint);
// Every circle kind: the centre mark.
int EditCircleProperties(KZFigure &figure, const KZPoint &pagePoint);
// Rectangles: the mark of the edge nearest the page point.
int EditRectangleProperties(KZFigure &figure, const KZPoint &pagePoint);
// Rounded rectangles: the corner radius; the radius handle follows it, also after Cancel.
int EditRoundRectProperties(KZFigure &figure, const KZPoint &pagePoint);
// Point figures: the mark and its size, four times the slider position.
int EditPointProperties(KZFigure &figure, const KZPoint &pagePoint);
// Polygons: at a vertex of four or more, deleting it; elsewhere the nearest edge's mark, or a
// vertex added after that edge at the point.
int EditPolygonProperties(KZFigure &figure, const KZPoint &pagePoint);
// Both regular polygon kinds: the nearest side's mark and the number of sides.
int EditRegPolyProperties(KZFigure &figure, const KZPoint &pagePoint);
// Triangles: three of the six measurements given; after OK vertex A stays, AC keeps its
// direction and B its side.
int EditTriangleProperties(KZFigure &figure, const KZPoint &pagePoint);
