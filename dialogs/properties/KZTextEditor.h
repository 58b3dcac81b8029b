#pragma once

class KZFigure;
class KZPoint;

// The property editor of text boxes, entered by RegisterPropertyEditors: the margin shown and
// read back as a length in the user's unit.
int EditTextProperties(KZFigure &figure, const KZPoint &pagePoint);
