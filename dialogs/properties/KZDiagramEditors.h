#pragma once

class KZFigure;
class KZLogPen;
class KZPoint;

// The property editors of the teaching diagrams, entered by RegisterPropertyEditors. Each
// opens its dialog over the figure and returns what KZFigure::EditProperties returns.
int EditGridDotProperties(KZFigure &figure, const KZPoint &pagePoint);

// The line-style code of the dialogs' style pickers that draws as the pen's style.
int LineStyleCode(const KZLogPen &pen);
