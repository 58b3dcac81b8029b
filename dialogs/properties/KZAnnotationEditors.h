#pragma once

class KZFigure;
class KZPoint;

// The property editors of the annotation figures, entered by RegisterPropertyEditors. Each
// opens its dialog over the figure and returns what KZFigure::EditProperties returns.
int EditAngleProperties(KZFigure &figure, const KZPoint &pagePoint);
int EditAnnotatedPointProperties(KZFigure &figure, const KZPoint &pagePoint);
int EditAnnotationProperties(KZFigure &figure, const KZPoint &pagePoint);
