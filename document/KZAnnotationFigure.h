#pragma once

class KZDC;
class KZTipInfo;

// What the view asks of an annotation (32970) made from a figure's hover tip: the kind
// implements it beside KZFigure.
class KZAnnotationFigure
{
public:
    virtual ~KZAnnotationFigure() = default;

    // The tip's text and template become the annotation's, pointing at the figure.
    virtual void TakeTip(const KZTipInfo &tip, int figureId) = 0;
    // The box takes the size of the text as the context measures it.
    virtual void FitToText(KZDC *dc) = 0;

protected:
    KZAnnotationFigure() = default;
    KZAnnotationFigure(const KZAnnotationFigure &) = default;
    KZAnnotationFigure &operator=(const KZAnnotationFigure &) = default;
};
