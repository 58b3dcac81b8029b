/*
 * Moves the settings of a normal curve or a number line between the figure's record and a modal
 * dialog. Both functions fill the dialog first, run it, and write to the record only when it
 * closes with kzIDOK. The figure is told last, through PropertiesChanged or Recalculate, so that
 * it works from the complete new record.
 */
#include "dialogs/properties/KZPlotDiagramEditors.h"

#include "dialogs/properties/KZPropNormDist.h"
#include "dialogs/properties/KZPropNumberLine.h"
#include "figures/annotation/KZFigNorm.h"
#include "figures/annotation/KZFigNumberLine.h"
#include "platform/KZMessageBox.h"

int EditNormalCurveProperties(KZFigure &figure, const KZPoint &)
{
    // The reference cast throws std::bad_cast for another kind of figure, so the caller must pass
    // a KZFigNorm.
    auto &curve = dynamic_cast<KZFigNorm &>(figure);
    KZEditDataNorm &data = curve.GetNormData();
    KZPropNormDist dialog;
    dialog.low = data.low;
    dialog.high = data.high;
    // The record's two flags become one choice of three. Without shade the inverse flag is not
    // looked at: shade false shows kNoShading whatever inverse holds.
    dialog.shading = !data.shade     ? KZPropNormDist::kNoShading
                     : data.inverse ? KZPropNormDist::kShadedInverse
                                    : KZPropNormDist::kShaded;
    dialog.showxAxis = data.showxAxis;
    dialog.showxScale = data.showxScale;
    dialog.showyAxis = data.showyAxis;
    dialog.showyScale = data.showyScale;
    dialog.xMinimum = data.xMinShowS;
    dialog.xMaximum = data.xMaxShowS;
    dialog.xMinor = data.xMinorS;
    dialog.xMajor = data.xMajorS;
    dialog.yMinimum = data.yMinShowS;
    dialog.yMaximum = data.yMaxShowS;
    dialog.yMinor = data.yMinorS;
    dialog.yMajor = data.yMajorS;
    dialog.font.Copy(data.font);
    if (dialog.DoModal() != kzIDOK)
        return 0;
    data.low = dialog.low;
    data.high = dialog.high;
    data.shade = dialog.shading == KZPropNormDist::kShaded ||
                 dialog.shading == KZPropNormDist::kShadedInverse;
    // Both flags come from the one choice, so inverse is set only together with shade.
    data.inverse = dialog.shading == KZPropNormDist::kShadedInverse;
    data.showxAxis = dialog.showxAxis;
    data.showxScale = dialog.showxScale;
    data.showyAxis = dialog.showyAxis;
    data.showyScale = dialog.showyScale;
    data.xMinShowS = dialog.xMinimum;
    data.xMaxShowS = dialog.xMaximum;
    data.xMinorS = dialog.xMinor;
    data.xMajorS = dialog.xMajor;
    data.yMinShowS = dialog.yMinimum;
    data.yMaxShowS = dialog.yMaximum;
    data.yMinorS = dialog.yMinor;
    data.yMajorS = dialog.yMajor;
    data.font.Copy(dialog.font);
    curve.PropertiesChanged();
    return 0;
}

int EditNumberLineProperties(KZFigure &figure, const KZPoint &)
{
    auto &line = dynamic_cast<KZFigNumberLine &>(figure);
    KZEditDataNumberLine &data = line.GetLineData();
    KZPropNumberLine dialog;
    dialog.minimum = data.min;
    dialog.maximum = data.max;
    dialog.minorTicks = data.minor;
    dialog.majorTicks = data.major;
    dialog.showScale = data.showScale;
    dialog.showTicks = data.showTicks;
    dialog.showAxis = data.showAxis;
    dialog.scaleMode = data.fixed ? 1 : 0;
    dialog.unitLength = data.scale;
    dialog.font.Copy(data.font);
    // Functions and pens are parallel arrays: one index joins a function to its pen, here and in
    // the loop that writes back.
    for (int i = 0; i < KZEditDataNumberLine::kSetCount; ++i) {
        dialog.functions[size_t(i)] = data.sets[size_t(i)];
        dialog.pens[size_t(i)] = KZPenValues::FromPen(data.pens[size_t(i)]);
    }
    if (dialog.DoModal() != kzIDOK)
        return 0;
    data.min = dialog.minimum;
    data.max = dialog.maximum;
    data.minor = dialog.minorTicks;
    data.major = dialog.majorTicks;
    data.showScale = dialog.showScale != 0;
    data.showTicks = dialog.showTicks != 0;
    data.showAxis = dialog.showAxis != 0;
    // Mode 1 alone means fixed; another value reads back as not fixed.
    data.fixed = dialog.scaleMode == 1;
    data.scale = dialog.unitLength;
    data.font.Copy(dialog.font);
    for (int i = 0; i < KZEditDataNumberLine::kSetCount; ++i) {
        data.sets[size_t(i)] = dialog.functions[size_t(i)];
        // ToPen builds a new pen from the colour, width text and style code, so the stored width
        // follows the text in the dialog.
        data.pens[size_t(i)].Copy(dialog.pens[size_t(i)].ToPen());
    }
    line.Recalculate();
    return 0;
}
