#pragma once

class KZFigure;
class KZPoint;

// The property editors of the diagrams drawn on axes of their own, entered by
// RegisterPropertyEditors. Each opens its dialog over the figure and returns 0.
int EditNormalCurveProperties(KZFigure &figure, const KZPoint &pagePoint);
int EditNumberLineProperties(KZFigure &figure, const KZPoint &pagePoint);
