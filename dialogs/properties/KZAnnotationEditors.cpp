#include "dialogs/properties/KZAnnotationEditors.h"

#include "dialogs/properties/KZPropAngle.h"
#include "dialogs/properties/KZPropAnnotatedPoint.h"
#include "figures/annotation/KZFigAnnotatedPoint.h"
#include "figures/annotation/KZFigAngleMark.h"
#include "platform/KZMessageBox.h"

int EditAngleProperties(KZFigure &figure, const KZPoint &)
{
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
    const bool hadLabel = point.GetPointCount() == 2;
    data.centreMark = dialog.centreMark;
    data.size = dialog.sizePosition * KZPropAnnotatedPoint::kSizeFactor;
    data.label = dialog.labelText;
    data.font.Copy(dialog.font);
    point.LabelEdited(hadLabel);
    return 0;
}
