/*
 * Runs the dialogs of grid paper, unit circles and tree diagrams. The first two editors fill a
 * dialog from the figure's record, and after OK write it back and recalculate; Cancel returns
 * before either step. Their pens sit in tables whose order ties each dialog row to one pen of the
 * record, and the loops in both directions share that table. The tree functions hand the dialog's
 * result to the caller instead of 0, and recalculate nothing.
 */
#include "dialogs/properties/KZDiagramEditors.h"

#include "core/KZLogPen.h"
#include "core/KZNumberFormat.h"
#include "dialogs/properties/KZPropGridDot.h"
#include "dialogs/properties/KZPropTree.h"
#include "dialogs/properties/KZPropUnitCircle.h"
#include "figures/annotation/KZFigGridDot.h"
#include "figures/annotation/KZFigTreeDiagram.h"
#include "figures/annotation/KZFigUnitCircle.h"
#include "platform/KZMessageBox.h"

#include <array>
#include <cmath>

namespace {

// The width in points to the nearest quarter point, without a unit.
QString QuarterPoints(double width)
{
    // Multiplying by four counts quarter points, and adding one half before the floor rounds to
    // the nearest. A width of 1.3 points is 5.2 quarters, becomes 5.7, is cut to 5 and gives 1.25.
    const double points = std::floor(width * 4 / kPenUnitsPerPoint + 0.5) * 0.25;
    return FormatNumber(KZNumberFormat(), points, -1);
}

} // namespace

int EditGridDotProperties(KZFigure &figure, const KZPoint &)
{
    auto &paper = dynamic_cast<KZFigGridDot &>(figure);
    KZEditDataGridDot &data = paper.GetGridData();
    // Pointers into the record itself, so copying to pens[i] changes the figure. The order (x
    // major, y major, x minor, y minor) must match the dialog's rows, or pens would trade places.
    const std::array<KZLogPen *, KZPropGridDot::kPenRows> pens{
        &data.xGridMajorPen, &data.yGridMajorPen, &data.xGridMinorPen, &data.yGridMinorPen};
    const KZNumberFormat format;
    KZPropGridDot dialog;
    // The names cross over here: the dialog's style is the record's coord, and the dialog's type
    // is the record's style. The code after OK has to cross them the same way.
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
    // The angles travel as text, so they are parsed with the same format object that wrote them.
    data.majorAngle = ParseNumber(format, dialog.majorAngle);
    data.minorAngle = ParseNumber(format, dialog.minorAngle);
    data.pointType = dialog.dotType;
    for (size_t i = 0; i < pens.size(); ++i)
        pens[i]->Copy(KZPropGridDot::PenFrom(dialog.pens[i]));
    paper.Recalculate();
    return 0;
}

int EditUnitCircleProperties(KZFigure &figure, const KZPoint &)
{
    auto &circle = dynamic_cast<KZFigUnitCircle &>(figure);
    KZEditDataUnitCircle &data = circle.GetCircleData();
    using Data = KZEditDataUnitCircle;
    // The dialog's rows and the record's pens, in the dialog's order.
    constexpr std::array<Data::Pen, KZPropUnitCircle::kRowCount> kPens = {
        Data::kAngleLinePen, Data::kAxisPen,    Data::kSinePen,
        Data::kCosinePen,    Data::kTangentPen, Data::kCotangentPen};
    KZPropUnitCircle dialog;
    // The index i is the dialog's row and kPens[i] the record's slot; the two orders are
    // independent, so neither may stand in for the other.
    for (size_t i = 0; i < kPens.size(); ++i) {
        const Data::PenText &pen = data.pens[size_t(kPens[i])];
        dialog.pens[i] = {pen.style, pen.width, pen.colour};
    }
    dialog.showAxes = data.showAxes;
    dialog.showScale = data.showScale;
    dialog.showSine = data.showSine;
    dialog.showCosine = data.showCosine;
    dialog.showTangent = data.showTangent;
    dialog.showCotangent = data.showCotangent;
    dialog.angleMark = data.arcType;
    if (dialog.DoModal() != kzIDOK)
        return 0;
    for (size_t i = 0; i < kPens.size(); ++i) {
        const KZPropUnitCircle::PenValues &pen = dialog.pens[i];
        // The record's braces take style, colour, width, while the dialog's row above takes style,
        // width, colour. Swapping the last two would put a colour into the width.
        data.pens[size_t(kPens[i])] = {pen.styleCode, pen.colour, pen.weight};
    }
    data.showAxes = dialog.showAxes != 0;
    data.showScale = dialog.showScale != 0;
    data.showSine = dialog.showSine != 0;
    data.showCosine = dialog.showCosine != 0;
    data.showTangent = dialog.showTangent != 0;
    data.showCotangent = dialog.showCotangent != 0;
    // The arc type is copied as it stands, whereas the show flags above are turned into bool by
    // comparing with 0.
    data.arcType = dialog.angleMark;
    circle.Recalculate();
    return 0;
}

int RunTreeCreationDialog(KZFigure &figure)
{
    // A reference to the figure's own settings, so nothing may be written through it until the
    // dialog ends with OK.
    KZTreeSettings &settings = dynamic_cast<KZFigTreeDiagram &>(figure).Settings();
    KZPropTree dialog;
    dialog.description = settings.description;
    dialog.spacePosition = settings.spacePosition;
    dialog.startMark = settings.startMark;
    dialog.middleMark = settings.middleMark;
    dialog.endMark = settings.stopMark;
    dialog.startSize = settings.startSize / 2;
    dialog.middleSize = settings.middleSize / 2;
    dialog.endSize = settings.stopSize / 2;
    dialog.font.Copy(settings.font);
    const int result = dialog.DoModal();
    // A result other than OK goes back unchanged and leaves the settings as they were, so the
    // caller can tell a cancelled tree from a described one.
    if (result != kzIDOK)
        return result;
    settings.description = dialog.description;
    settings.spacePosition = dialog.spacePosition;
    settings.startMark = dialog.startMark;
    settings.middleMark = dialog.middleMark;
    settings.stopMark = dialog.endMark;
    // Undoes the halving done when the dialog was filled: a size of 6 is shown as 3 and returns as
    // 6.
    settings.startSize = 2 * dialog.startSize;
    settings.middleSize = 2 * dialog.middleSize;
    settings.stopSize = 2 * dialog.endSize;
    settings.branchProbabilities = dialog.branchProbabilities != 0;
    settings.vertexProbabilities = dialog.vertexProbabilities != 0;
    settings.fractions = dialog.fractions != 0;
    settings.font.Copy(dialog.font);
    return result;
}

// The figure is left alone: the caller gets just the answer, and any ungrouping is up to it.
int RunTreeUngroupDialog(KZFigure &)
{
    KZPropTreeRC dialog;
    return dialog.DoModal();
}
