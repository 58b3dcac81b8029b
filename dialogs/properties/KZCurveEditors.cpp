/*
 * Edits smooth lines and Bezier curves through one shared dialog. Sizes, the middle mark's place
 * and the width are converted to the dialog's units on the way in and back on OK; Cancel skips the
 * writing but not the recalculation.
 */
#include "dialogs/properties/KZCurveEditors.h"

#include "core/KZNumeric.h"
#include "dialogs/properties/KZPropSmooth.h"
#include "figures/annotation/KZFigCurve.h"
#include "platform/KZMessageBox.h"

int EditCurveProperties(KZFigure &figure, const KZPoint &)
{
    auto &curve = dynamic_cast<KZFigCurve &>(figure);
    KZEditDataSmoothLine &data = curve.GetCurveData();
    constexpr int perMillimetre = KZPropSmooth::kWidthUnitsPerMillimetre;
    KZPropSmooth dialog;
    // The pointer form of the cast gives null instead of throwing, so it serves as a test for the
    // Bezier kind.
    dialog.bezier = dynamic_cast<KZFigBezier *>(&figure) != nullptr;
    dialog.startMark = data.startMark;
    dialog.middleMark = data.middleMark;
    dialog.stopMark = data.stopMark;
    dialog.startSize = data.startSize / 2;
    dialog.middleSize = data.middleSize / 2;
    dialog.stopSize = data.stopSize / 2;
    dialog.middlePosition = KZPropertyDialog::PositionFromFraction(data.middlePosition);
    dialog.closed = data.closed ? 1 : 0;
    dialog.lineType = data.lineType;
    dialog.width = data.width / double(perMillimetre);
    if (dialog.DoModal() == kzIDOK) {
        data.startMark = dialog.startMark;
        data.middleMark = dialog.middleMark;
        data.stopMark = dialog.stopMark;
        data.startSize = uint8_t(dialog.startSize * 2);
        data.middleSize = uint8_t(dialog.middleSize * 2);
        data.stopSize = uint8_t(dialog.stopSize * 2);
        data.middlePosition = KZPropertyDialog::FractionFromPosition(dialog.middlePosition);
        data.closed = dialog.closed != 0;
        data.lineType = dialog.lineType;
        // A product in double can land just under a whole number, as 0.29 * 100 does, and a plain
        // cast would then lose a unit.
        data.width = TruncateWithTolerance(dialog.width * perMillimetre);
    }
    curve.Recalculate();
    return 0;
}
