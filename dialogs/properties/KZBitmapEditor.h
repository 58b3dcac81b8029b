#pragma once

class KZFigure;
class KZPoint;

// The property editor of pictures, entered by RegisterPropertyEditors: the effects from the
// dialog, applied again on OK.
int EditBitmapProperties(KZFigure &figure, const KZPoint &pagePoint);
