/*
 * Edits arcs, rulers and full-circle protractors through their dialogs, copying the record in and,
 * on OK, back out. An arc also has angles that are not plain record fields: they are asked of the
 * figure and set through a method of it. Arcs are recalculated even after Cancel, while the ruler
 * and protractor editors just store their values and return.
 */
#include "dialogs/properties/KZInstrumentEditors.h"

#include "core/KZNumeric.h"
#include "dialogs/properties/KZPropArc.h"
#include "dialogs/properties/KZPropProtractor360.h"
#include "dialogs/properties/KZPropRuler.h"
#include "figures/geometry/KZFigArcBase.h"
#include "figures/geometry/KZFigProtractor360.h"
#include "figures/geometry/KZFigRuler.h"
#include "platform/KZMessageBox.h"

#include <cstdint>

int EditArcProperties(KZFigure &figure, const KZPoint &)
{
    auto &arc = dynamic_cast<KZFigArcBase &>(figure);
    KZEditDataArc &data = arc.GetArcData();
    // A pair of angles rather than a place: x carries the rotation and y the central angle.
    const KZPoint measures = arc.GetAngleMeasures();
    KZPropArc dialog;
    dialog.startMark = data.startMark;
    dialog.midMark = data.midMark;
    dialog.endMark = data.stopMark;
    dialog.startSize = data.startSize / 2;
    dialog.midSize = data.midSize / 2;
    dialog.endSize = data.stopSize / 2;
    // The record keeps the middle mark's place as a fraction and the dialog as a position, so the
    // matching call after OK must be the exact counterpart.
    dialog.midPosition = KZPropertyDialog::PositionFromFraction(data.midPosition);
    dialog.closeType = data.closeType;
    dialog.centreMark = data.centreMark;
    dialog.rotation = measures.x;
    dialog.centralAngle = measures.y;
    dialog.rotationFixed = arc.IsRotationFixed();
    if (dialog.DoModal() == kzIDOK) {
        data.startMark = dialog.startMark;
        data.midMark = dialog.midMark;
        data.stopMark = dialog.endMark;
        data.startSize = uint8_t(dialog.startSize * 2);
        data.midSize = uint8_t(dialog.midSize * 2);
        data.stopSize = uint8_t(dialog.endSize * 2);
        data.midPosition = KZPropertyDialog::FractionFromPosition(dialog.midPosition);
        data.closeType = dialog.closeType;
        data.centreMark = dialog.centreMark;
        const KZPoint now = arc.GetAngleMeasures();
        // The angles are measured afresh after the other fields are stored, and compared exactly.
        // If the dialog returns both unchanged, the arc isn't set again, so editing just a mark
        // leaves its geometry alone.
        if (dialog.rotation != now.x || dialog.centralAngle != now.y)
            arc.SetStartAndSweep(KZPoint(dialog.rotation, dialog.centralAngle));
    }
    arc.Recalculate();
    return 0;
}

int EditRulerProperties(KZFigure &figure, const KZPoint &)
{
    auto &ruler = dynamic_cast<KZFigRuler &>(figure);
    KZEditDataRuler &data = ruler.GetRulerData();
    KZPropRuler dialog;
    // Height and offset pass through SaturateToInt on the way in, while the margin goes in as it
    // is. After OK the record therefore holds the converted numbers.
    dialog.height = SaturateToInt(data.height);
    dialog.margin = data.margin;
    dialog.offset = SaturateToInt(data.offset);
    dialog.showScale = data.scaleShown;
    dialog.startValue = data.startValue;
    dialog.reverseScale = data.reversed;
    dialog.scaleAtTop = data.scaleAtTop;
    dialog.scaleFactor = data.scaleFactor;
    dialog.scaleUnit = data.scaleUnit;
    dialog.font.Copy(data.font);
    if (dialog.DoModal() != kzIDOK)
        return 0;
    data.height = dialog.height;
    data.margin = dialog.margin;
    data.offset = dialog.offset;
    data.scaleShown = dialog.showScale;
    // Converted in the opposite direction to height and offset: the start value enters the dialog
    // as it is and is turned into an int on return.
    data.startValue = SaturateToInt(dialog.startValue);
    data.reversed = dialog.reverseScale;
    data.scaleAtTop = dialog.scaleAtTop;
    data.scaleFactor = dialog.scaleFactor;
    data.scaleUnit = dialog.scaleUnit;
    data.font.Copy(dialog.font);
    return 0;
}

int EditProtractor360Properties(KZFigure &figure, const KZPoint &)
{
    auto &protractor = dynamic_cast<KZFigProtractor360 &>(figure);
    KZEditDataProtractor360 &data = protractor.GetProtractorData();
    KZPropProtractor360 dialog;
    // The direction is the one setting this dialog exchanges, and Cancel leaves it as it was.
    dialog.direction = data.direction;
    if (dialog.DoModal() == kzIDOK)
        data.direction = dialog.direction;
    return 0;
}
