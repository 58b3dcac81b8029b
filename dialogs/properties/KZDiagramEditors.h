#pragma once

class KZFigure;
class KZPoint;

// The property editors of the teaching diagrams, entered by RegisterPropertyEditors. Each
// opens its dialog over the figure and returns what KZFigure::EditProperties returns.
int EditGridDotProperties(KZFigure &figure, const KZPoint &pagePoint);
int EditUnitCircleProperties(KZFigure &figure, const KZPoint &pagePoint);

// The tree diagram's dialogs, entered by its type id: the one that describes a new tree, and
// the one that offers to ungroup a finished tree. Each returns the dialog's result.
int RunTreeCreationDialog(KZFigure &figure);
int RunTreeUngroupDialog(KZFigure &figure);
