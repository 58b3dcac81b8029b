#pragma once

#include <QString>

// What the document asks of a labelled point (33023) to give it the next label of the
// drawing once, while it is being drawn: the kind implements it beside KZFigure.
class KZLabelledPointFigure
{
public:
    virtual ~KZLabelledPointFigure() = default;

    // Set once the document has labelled the point.
    virtual bool IsLabelled() const = 0;
    // The label becomes the text and the point counts as labelled.
    virtual void GiveLabel(const QString &label) = 0;
    virtual QString GetLabel() const = 0;

protected:
    KZLabelledPointFigure() = default;
    KZLabelledPointFigure(const KZLabelledPointFigure &) = default;
    KZLabelledPointFigure &operator=(const KZLabelledPointFigure &) = default;
};
