/*
 * Edits a picture's effects: the record's settings and the source image go into the dialog, and OK
 * copies the settings back and applies them to the picture.
 */
#include "dialogs/properties/KZBitmapEditor.h"

#include "dialogs/properties/KZPropBitmap.h"
#include "figures/annotation/KZFigBitmap.h"
#include "platform/KZMessageBox.h"

int EditBitmapProperties(KZFigure &figure, const KZPoint &)
{
    auto &bitmap = dynamic_cast<KZFigBitmap &>(figure);
    // Runs before the dialog opens, so it takes effect even when the user cancels.
    bitmap.ApplyImageAdjustments();
    KZEditDataBitmap &data = bitmap.GetBitmapData();
    KZPropBitmap dialog;
    dialog.grayscale = data.grayscale;
    dialog.negative = data.negative;
    dialog.rotation = data.rotation;
    dialog.brightness = data.brightness;
    dialog.contrast = data.contrast;
    dialog.sharpness = data.sharpness;
    dialog.SetSourceImage(bitmap.GetSourceImage());
    if (dialog.DoModal() != kzIDOK)
        return 0;
    data.grayscale = dialog.grayscale;
    data.negative = dialog.negative;
    data.rotation = dialog.rotation;
    data.brightness = dialog.brightness;
    data.contrast = dialog.contrast;
    data.sharpness = dialog.sharpness;
    // The new settings must be in the record first, since this call receives none of them as
    // arguments.
    bitmap.ApplyImageAdjustments();
    return 0;
}
