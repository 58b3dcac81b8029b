#pragma once

class KZFigure;
class KZPoint;

// The property editors of the teaching diagrams, entered by RegisterPropertyEditors. Each
// opens its dialog over the figure and returns what KZFigure::EditProperties returns.
int EditGridDotProperties(KZFigure &figure, const KZPoint &pagePoint);
int EditUnitCircleProperties(KZFigure &figure, const KZPoint &pagePoint);
