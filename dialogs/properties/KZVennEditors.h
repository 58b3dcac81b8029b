#pragma once

class KZFigure;
class KZPoint;

// The property editors of the Venn diagrams, entered by RegisterPropertyEditors: every text,
// every shade flag and the font, copied back on OK.
int EditVenn2Properties(KZFigure &figure, const KZPoint &pagePoint);
int EditVenn3Properties(KZFigure &figure, const KZPoint &pagePoint);
