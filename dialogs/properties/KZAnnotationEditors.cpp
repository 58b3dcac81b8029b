/*
 * Runs the property dialogs of angle marks, annotated points and annotations. Each editor casts
 * the figure to its own kind, copies the record into a dialog, runs it modally and copies the
 * fields back on OK. The record is held by reference, so those assignments change the figure at
 * once. What follows differs: angle marks and annotations are recalculated after Cancel too, while
 * an annotated point returns early and is told of its label just after OK.
 */
#include "dialogs/properties/KZAnnotationEditors.h"

#include "dialogs/properties/KZPropAngle.h"
#include "dialogs/properties/KZPropAnnotatedPoint.h"
#include "dialogs/properties/KZPropAnnotation.h"
#include "figures/annotation/KZFigAnnotation.h"
#include "model/GADFactory.h"
#include "figures/annotation/KZFigAnnotatedPoint.h"
#include "figures/annotation/KZFigAngleMark.h"
#include "platform/KZMessageBox.h"

int EditAngleProperties(KZFigure &figure, const KZPoint &)
{
    // A cast to a reference throws std::bad_cast for a figure of another kind, so each editor must
    // be entered for the kind it names.
    auto &mark = dynamic_cast<KZFigAngleMark &>(figure);
    KZEditDataAngle &data = mark.GetAngleData();
    KZPropAngle dialog;
    dialog.style = data.style;
    dialog.textType = data.textType;
    dialog.pointType = data.pointType;
    dialog.labelText = data.text;
    dialog.showPerpendiculars = data.showPerpendiculars;
    dialog.angled = data.angled;
    dialog.font.Copy(data.font);
    dialog.decimalPlaces = data.decimalPlaces;
    dialog.angleUnit = data.angleUnit;
    if (dialog.DoModal() == kzIDOK) {
        data.style = dialog.style;
        data.textType = dialog.textType;
        data.pointType = dialog.pointType;
        data.text = dialog.labelText;
        data.showPerpendiculars = dialog.showPerpendiculars;
        data.angled = dialog.angled;
        data.font.Copy(dialog.font);
        data.decimalPlaces = dialog.decimalPlaces;
        data.angleUnit = dialog.angleUnit;
    }
    mark.Recalculate();
    return 0;
}

int EditAnnotatedPointProperties(KZFigure &figure, const KZPoint &)
{
    auto &point = dynamic_cast<KZFigAnnotatedPoint &>(figure);
    KZEditDataAnnotatedPoint &data = point.GetPointData();
    KZPropAnnotatedPoint dialog;
    dialog.centreMark = data.centreMark;
    dialog.sizePosition = data.size / KZPropAnnotatedPoint::kSizeFactor;
    dialog.labelText = data.label;
    dialog.font.Copy(data.font);
    if (dialog.DoModal() != kzIDOK)
        return 0;
    // Taken before the record changes: two control points count as having had a label, and
    // LabelEdited needs that earlier state beside the new text.
    const bool hadLabel = point.GetPointCount() == 2;
    data.centreMark = dialog.centreMark;
    data.size = dialog.sizePosition * KZPropAnnotatedPoint::kSizeFactor;
    data.label = dialog.labelText;
    data.font.Copy(dialog.font);
    point.LabelEdited(hadLabel);
    return 0;
}

int EditAnnotationProperties(KZFigure &figure, const KZPoint &)
{
    auto &annotation = dynamic_cast<KZFigAnnotation &>(figure);
    KZEditDataAnnotation &data = annotation.GetAnnotationData();
    KZPropAnnotation dialog;
    dialog.font.Copy(data.font);
    // The dialog edits the template, and the result goes back through SetTemplate instead of a
    // plain assignment to the record.
    dialog.text = data.text.GetTemplate();
    dialog.justify = data.justify;
    dialog.anchorType = data.anchorType;
    dialog.anchorLineColour = data.anchorPenColour;
    dialog.anchorLineStyle = data.anchorPenStyle;
    dialog.anchorLineWidth = data.anchorPenWidth;
    // An annotation outside a table has nowhere to look up the anchored id, so the dialog then
    // gets null.
    dialog.anchoredFigure =
        annotation.GetTable() ? annotation.GetTable()->GetFigure(data.anchoredId) : nullptr;
    dialog.annotation = &annotation;
    dialog.boxPen.Copy(annotation.GetPen());
    dialog.boxBrush.Copy(annotation.GetBrush());
    if (dialog.DoModal() == kzIDOK) {
        data.font.Copy(dialog.font);
        data.justify = dialog.justify;
        data.anchorType = dialog.anchorType;
        data.anchorPenColour = dialog.anchorLineColour;
        data.anchorPenStyle = dialog.anchorLineStyle;
        data.anchorPenWidth = dialog.anchorLineWidth;
        annotation.SetTemplate(dialog.text);
        annotation.AnchorMoved(annotation.GetAnchorParameter(), nullptr);
    }
    annotation.Recalculate();
    // The anchor is placed again after Recalculate, on OK and Cancel alike, with its present
    // parameter handed back unchanged.
    annotation.AnchorMoved(annotation.GetAnchorParameter(), nullptr);
    return 0;
}
