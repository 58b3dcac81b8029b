/*
 * Shows one control point as a mark and mirrors its position in a point shape used for hits,
 * bounds and geometry. Moving or placing the point writes the control point and then recalculates,
 * which copies it into the shape. Mark style and size come from a circle record that the figure
 * reaches through a typed pointer.
 */
#include "figures/geometry/KZFigPoint.h"

#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZFigCircleBase.h"
#include "model/GADRectangle.h"
#include "model/KZModelSettings.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"

KZ_IMPLEMENT_SERIAL(KZFigPoint, KZFigure, 1)

namespace {

constexpr int kPointStringId = 2;
// Half the side of the square that the bounds grow from.
constexpr double kCoreHalfSide = 5.0;

} // namespace

KZFigPoint::KZFigPoint() : KZFigure(std::make_unique<KZEditDataCircle>())
{
    // The cast holds because the initialiser has just made the record as a KZEditDataCircle. The
    // base class owns it; this pointer only borrows it.
    m_pointData = static_cast<KZEditDataCircle *>(&GetEditData());
    SetShape(&m_point);
    GetControlPoints().SetCount(1);
    SetPointCount(1);
    SetTypeId(kTypeId);
    if (!ModelSettings().newFigureDefaults)
        return;
    ReadCurrentStyle(*m_pointData);
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    // The mark and size are read after the current style, so they replace whatever the style put
    // in these two fields.
    m_pointData->centreMark = store.GetInt(QStringLiteral("Point"), QStringLiteral("Centre"));
    m_pointData->markSize = store.GetInt(QStringLiteral("Point"), QStringLiteral("Size"));
}

void KZFigPoint::DrawFigure(KZDC &dc, int)
{
    m_mark.SetPen(GetPen());
    m_mark.SetBrush(GetBrush());
    Recalculate();
    KZControlPointArray &points = GetControlPoints();
    const double scale = points.GetScale();
    // The mark grows with the drawing: a stored size of 12 at scale 0.5 is drawn at 6.
    m_mark.DrawPointMark(dc, points.GetScaledPoint(0), m_pointData->centreMark,
                         SaturateToInt(scale * m_pointData->markSize));
}

void KZFigPoint::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigPoint::CreateEditData() const
{
    return KZFigCircleBase::CreateCircleEditData(*m_pointData);
}

std::unique_ptr<GADBase> KZFigPoint::CreateGeometry() const
{
    auto point = std::make_unique<GADPoint>();
    point->CopyFrom(m_point);
    return point;
}

KZRect KZFigPoint::GetBoundingRect(bool documentUnits)
{
    // The position comes from the shape, not the control point, so Recalculate must have run since
    // the last move.
    const KZPoint &p = m_point.position;
    const double h = kCoreHalfSide;
    GADRectangle square(KZPoint(p.x - h, p.y - h), KZPoint(p.x + h, p.y - h),
                        KZPoint(p.x + h, p.y + h), KZPoint(p.x - h, p.y + h));
    square.Inflate(kBoundsReach, kBoundsReach);
    const KZRect rect = square.GetBoundingRect();
    if (documentUnits)
        return rect;
    // The scale is applied as a whole number of thousandths, so digits beyond the third decimal
    // are lost. At scale 0.25 the factor is 250, and an edge at 800 goes to 200.
    const int thousandths = SaturateToInt(GetControlPoints().GetScale() * 1000.0);
    return {MulDiv(rect.left, thousandths, 1000), MulDiv(rect.top, thousandths, 1000),
            MulDiv(rect.right, thousandths, 1000), MulDiv(rect.bottom, thousandths, 1000)};
}

bool KZFigPoint::HitTest(const KZPoint &p, double tolerance)
{
    return m_point.IsNear(p, tolerance);
}

void KZFigPoint::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                 const KZPoint &previous, bool link, bool force)
{
    if (index != 0 || !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    GetControlPoints().GetPointRef(0) = attracted.position;
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

void KZFigPoint::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    // Only step 0 places the point; once NextCreationStep has set the step to 1, further clicks
    // leave it where it is.
    if (GetCreationStep() != 0)
        return;
    KZFigure::PlaceCreationPoint(attracted);
    GetControlPoints().GetPointRef(0) = attracted.position;
    Recalculate();
}

bool KZFigPoint::NextCreationStep()
{
    Recalculate();
    SetCreationStep(1);
    return true;
}

void KZFigPoint::Recalculate()
{
    m_point.position = GetControlPoints().GetPoint(0);
}

KZPoint KZFigPoint::GetEndPoint(int)
{
    return KZPoint(kEmptyValue, kEmptyValue);
}

int KZFigPoint::OtherEnd(int) const
{
    return 0;
}

QString KZFigPoint::GetStatusText() const
{
    return KZString(kPointStringId);
}
