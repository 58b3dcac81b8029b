#include "dialogs/properties/KZDiagramEditors.h"

#include "core/KZLogPen.h"
#include "core/KZNumberFormat.h"
#include "dialogs/properties/KZPropGridDot.h"
#include "figures/annotation/KZFigGridDot.h"
#include "platform/KZMessageBox.h"

#include <array>
#include <cmath>

namespace {

// The width in points to the nearest quarter point, without a unit.
QString QuarterPoints(double width)
{
    const double points = std::floor(width * 4 / kPenUnitsPerPoint + 0.5) * 0.25;
    return FormatNumber(KZNumberFormat(), points, -1);
}

} // namespace

int EditGridDotProperties(KZFigure &figure, const KZPoint &)
{
    auto &paper = dynamic_cast<KZFigGridDot &>(figure);
    KZEditDataGridDot &data = paper.GetGridData();
    const std::array<KZLogPen *, KZPropGridDot::kPenRows> pens{
        &data.xGridMajorPen, &data.yGridMajorPen, &data.xGridMinorPen, &data.yGridMinorPen};
    const KZNumberFormat format;
    KZPropGridDot dialog;
    dialog.style = data.coord;
    dialog.type = data.style;
    dialog.xLogarithmic = data.xLog;
    dialog.yLogarithmic = data.yLog;
    dialog.majorSize = data.majorSize;
    dialog.minorSize = data.minorSize;
    dialog.majorAngle = FormatNumber(format, data.majorAngle, 1);
    dialog.minorAngle = FormatNumber(format, data.minorAngle, 1);
    dialog.dotType = data.pointType;
    for (size_t i = 0; i < pens.size(); ++i)
        dialog.pens[i] = {pens[i]->colour, QuarterPoints(pens[i]->width), pens[i]->GetLineStyle()};
    if (dialog.DoModal() != kzIDOK)
        return 0;
    data.coord = dialog.style;
    data.style = dialog.type;
    data.xLog = dialog.xLogarithmic;
    data.yLog = dialog.yLogarithmic;
    data.majorSize = dialog.majorSize;
    data.minorSize = dialog.minorSize;
    data.majorAngle = ParseNumber(format, dialog.majorAngle);
    data.minorAngle = ParseNumber(format, dialog.minorAngle);
    data.pointType = dialog.dotType;
    for (size_t i = 0; i < pens.size(); ++i)
        pens[i]->Copy(KZPropGridDot::PenFrom(dialog.pens[i]));
    paper.Recalculate();
    return 0;
}
