/*
 * Gives a four-cornered box its own dotted, unfilled record and draws it as a closed polygon at
 * the current scale. The constructor sizes the control points first, and DrawFigure relies on
 * those four being there.
 */
#include "figures/geometry/KZFigSelect.h"

#include "core/KZLogBrush.h"
#include "core/KZLogPen.h"
#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZDC.h"

namespace {

KZObject *CreateSelect()
{
    return new KZFigSelect;
}

// The band's record: dotted in the current line colour, no fill, the default width.
std::unique_ptr<KZEditData> BandStyle()
{
    auto data = std::make_unique<KZEditData>();
    data->lineColour =
        KZPreferenceStore::Main().GetColour(QStringLiteral("Current"), QStringLiteral("LineColor"));
    data->lineStyle = KZLS_DOTTED;
    data->fillStyle = KZFS_NONE;
    return data;
}

} // namespace

// The class record is written out by hand with its own creator. CreateSelect returns a new object
// that the caller has to own.
const KZRuntimeClass KZFigSelect::classKZFigSelect = {"KZFigSelect", 1, &CreateSelect,
                                                      KZ_RUNTIME_CLASS(KZFigRectBase)};

KZFigSelect::KZFigSelect()
{
    GetControlPoints().SetCount(kCorners);
    SetPointCount(kCorners);
    SetTypeId(32706);
    SetEditData(BandStyle());
}

void KZFigSelect::DrawFigure(KZDC &dc, int)
{
    KZControlPointArray &points = GetControlPoints();
    QPoint corners[kCorners];
    for (int i = 0; i < kCorners; ++i) {
        const KZPoint p = points.GetScaledPoint(i);
        // The scaled corners are doubles and the device takes whole numbers, so they are converted
        // here.
        corners[i] = QPoint(SaturateToInt(p.x), SaturateToInt(p.y));
    }
    dc.Polygon(corners, kCorners);
}
