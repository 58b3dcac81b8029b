#include "dialogs/properties/KZAnnotationEditors.h"

#include "dialogs/properties/KZPropAngle.h"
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
