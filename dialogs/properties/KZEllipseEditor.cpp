/*
 * Edits the centre mark of an ellipse in the dialog that circles use too, and writes it back just
 * on OK.
 */
#include "dialogs/properties/KZEllipseEditor.h"

#include "dialogs/properties/KZPropCircle.h"
#include "figures/geometry/KZFigEllipseBase.h"
#include "platform/KZMessageBox.h"

int EditEllipseProperties(KZFigure &figure, const KZPoint &)
{
    auto &ellipse = dynamic_cast<KZFigEllipseBase &>(figure);
    KZPropCircle dialog;
    // Has to be set before DoModal, since it tells the shared dialog that the figure is an
    // ellipse.
    dialog.ellipse = true;
    dialog.centreMark = ellipse.GetCircleData().centreMark;
    if (dialog.DoModal() == kzIDOK)
        ellipse.GetCircleData().centreMark = dialog.centreMark;
    return 0;
}
