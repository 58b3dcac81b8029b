/*
 * Draws the rectangle with a mark on each edge and answers questions about its size, bounds and
 * edges. Corner handling and creation come from the base class; this code adds a record holding
 * one mark per side, which DrawFigure and GetBoundingRect both read through m_rectData. Drawing
 * uses the scaled control points, the measures use the unscaled ones, and EdgeAt uses the edges of
 * the shape the base class last recalculated.
 */
#include "figures/geometry/KZFigRectangle.h"

#include "core/KZArrowMark1.h"
#include "core/KZNumeric.h"
#include "figures/geometry/GeometryStrings.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZMeasurementUnit.h"
#include "model/KZModelSettings.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"

#include <algorithm>
#include <array>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigRectangle, KZFigRectBase, 1)

namespace {

// The order is the index order of GetVariableName, and the spellings must match those compared in
// GetVariableValue.
constexpr std::array<const char *, 4> kVariableNames = {"$height", "$width", "$perimeter",
                                                        "$area"};

// Each edge's from and to corner; a reversed mark swaps them. Edges 1 and 3, and 2 and 4,
// point the same way.
constexpr std::array<std::array<int, 2>, 4> kEdgeCorners = {{{0, 1}, {1, 2}, {3, 2}, {0, 3}}};

std::array<QPoint, 4> ScaledCorners(KZControlPointArray &points)
{
    std::array<QPoint, 4> corners;
    for (int i = 0; i < 4; ++i) {
        const KZPoint p = points.GetScaledPoint(i);
        corners[size_t(i)] = QPoint(SaturateToInt(p.x), SaturateToInt(p.y));
    }
    return corners;
}

// Distance from p to the piece between a and b, not to the endless line through them.
double SegmentDistance(const KZPoint &a, const KZPoint &b, const KZPoint &p)
{
    const KZVector d = b - a;
    const double squared = d.dx * d.dx + d.dy * d.dy;
    // Without length there is no direction to project on, and the division below would be by zero.
    if (squared == 0.0)
        return PointDistance(a, p);
    const KZVector w = p - a;
    // t is the place of the foot along the piece, held between its ends. For a = (0,0), b = (10,0)
    // and p = (13,4), t is 1.3 and becomes 1, so the distance is measured from b and is 5.
    const double t = std::clamp((w.dx * d.dx + w.dy * d.dy) / squared, 0.0, 1.0);
    return PointDistance(a + d * t, p);
}

} // namespace

KZFigRectangle::KZFigRectangle()
{
    GetControlPoints().SetCount(kCorners);
    SetPointCount(kCorners);
    SetTypeId(kTypeId);
    SetTypeText(QStringLiteral("Rectangle"));
    auto data = std::make_unique<KZEditDataRect>();
    ReadCurrentStyle(*data);
    // Set after the style has been read, so a new mark starts at this size whatever the style
    // holds.
    for (KZEditDataSideMark &side : data->sides)
        side.size = kDefaultMarkSize;
    // The typed pointer is taken before the move empties data. It owns nothing and is good only as
    // long as the figure keeps this record.
    m_rectData = data.get();
    SetEditData(std::move(data));
}

void KZFigRectangle::DrawFill(KZDC &dc)
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kCorners)
        return;
    const std::array<QPoint, 4> corners = ScaledCorners(points);
    // Without a pen the polygon paints only its inside; the outline is left to DrawFigure. The
    // former pen is put back afterwards.
    const KZGdiPen previous = dc.SelectObject(StockPen(NULL_PEN));
    dc.Polygon(corners.data(), kCorners);
    dc.SelectObject(previous);
}

void KZFigRectangle::DrawFigure(KZDC &dc, int)
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kCorners)
        return;
    const std::array<QPoint, 4> corners = ScaledCorners(points);
    // A polyline does not close itself, so the first corner is repeated as the fifth point.
    const QPoint outline[] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
    dc.Polyline(outline, 5);

    KZArrowMark1 marks;
    marks.SetPen(GetPen());
    marks.SetBrush(GetBrush());
    const double scale = points.GetScale();
    for (size_t edge = 0; edge < kEdgeCorners.size(); ++edge) {
        const KZEditDataSideMark &side = m_rectData->sides[edge];
        int from = kEdgeCorners[edge][0];
        int to = kEdgeCorners[edge][1];
        // The middle is the same from either end, so swapping changes only the second point handed
        // to the mark, and with it the mark's direction.
        if (side.reverse)
            std::swap(from, to);
        const KZPoint a = points.GetScaledPoint(from);
        const KZPoint middle = a + (points.GetScaledPoint(to) - a) * 0.5;
        // The size grows with the zoom: a stored 12 at a scale of 0.1 gives 20 * 12 * 0.1 = 24.
        marks.DrawArrowMark(dc, middle, a, side.kind,
                            SaturateToInt(double(kMarkSizeStep) * side.size * scale), true);
    }
}

int KZFigRectangle::GetVariableCount(const KZParameter &) const
{
    return int(kVariableNames.size());
}

QString KZFigRectangle::GetVariableName(int index, const KZParameter &) const
{
    // An index outside the table gives a null string, not a failure.
    if (index < 0 || index >= int(kVariableNames.size()))
        return QString();
    return QString::fromLatin1(kVariableNames[size_t(index)]);
}

QString KZFigRectangle::GetVariableValue(const QString &name, const KZParameter &parameter) const
{
    const KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kCorners)
        return KZFigure::GetVariableValue(name, parameter);
    const KZMeasurementUnit unit;
    const KZPoint c0 = points.GetPoint(0);
    // Measured between corners, so these are the lengths of the sides themselves. The status text,
    // in contrast, takes differences of coordinates.
    const double width = PointDistance(points.GetPoint(1), c0);
    const double height = PointDistance(points.GetPoint(3), c0);
    if (name == QLatin1String("$height"))
        return unit.LengthText(height, false, -1);
    if (name == QLatin1String("$width"))
        return unit.LengthText(width, false, -1);
    if (name == QLatin1String("$perimeter"))
        return unit.LengthText(2.0 * width + 2.0 * height, false, -1);
    // Formatting divides by the unit once; the extra factor makes square units.
    if (name == QLatin1String("$area"))
        return unit.LengthText(width * height * unit.GetScale(), false, -1);
    return KZFigure::GetVariableValue(name, parameter);
}

KZRect KZFigRectangle::GetBoundingRect(bool documentUnits)
{
    if (GetControlPoints().GetCount() < kCorners)
        return KZRect();
    KZRect rect = CornerBounds(documentUnits);
    int largest = 0;
    for (const KZEditDataSideMark &side : m_rectData->sides)
        largest = std::max(largest, side.size);
    // The marks grow with the zoom, so the margin on the screen does too.
    const double scale = documentUnits ? 1.0 : GetControlPoints().GetScale();
    // In document units a largest size of 12 gives 20 * 12 = 240, which holds unless half the pen
    // is wider.
    const int margin =
        std::max(HalfPenWidth(), SaturateToInt(double(kMarkSizeStep) * largest * scale));
    // The sum is formed in double, so a box near the limits of int cannot overflow while it grows.
    rect.left = SaturateToInt(double(rect.left) - margin);
    rect.top = SaturateToInt(double(rect.top) - margin);
    rect.right = SaturateToInt(double(rect.right) + margin);
    rect.bottom = SaturateToInt(double(rect.bottom) + margin);
    return rect;
}

QString KZFigRectangle::GetStatusText() const
{
    const KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kCorners)
        return QString();
    const KZPoint c0 = points.GetPoint(0);
    // The format text must take two floating-point values, width first. Dividing by 100 turns
    // hundredths of a millimetre into millimetres.
    return QString::asprintf(KZString(kzIDS_RECTANGLE_STATUS).toLatin1().constData(),
                             std::fabs(points.GetPoint(1).x - c0.x) / 100.0,
                             std::fabs(points.GetPoint(3).y - c0.y) / 100.0);
}

void KZFigRectangle::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

// The caller owns the result, and later changes to the figure's record do not reach it. The marks
// are copied apart from the common part.
std::unique_ptr<KZEditData> KZFigRectangle::CreateEditData() const
{
    auto snapshot = std::make_unique<KZEditDataRect>();
    snapshot->CopyCommon(*m_rectData);
    snapshot->sides = m_rectData->sides;
    return snapshot;
}

int KZFigRectangle::EdgeAt(const KZPoint &p) const
{
    const std::array<GADLine, 4> &edges = GetRectangle().edges;
    const double tolerance = ModelSettings().selectTolerance;
    int found = -1;
    int nearest = 0;
    double best = 0.0;
    for (int i = 0; i < kCorners; ++i) {
        const GADLine &edge = edges[size_t(i)];
        // No early exit: where several edges are within the tolerance, as near a corner, the one
        // with the highest index wins.
        if (edge.IsNear(p, tolerance))
            found = i;
        const double distance = SegmentDistance(edge.p1, edge.p2, p);
        // The strict comparison keeps the lower index on equal distances. The first edge always
        // sets the start value, so the fallback is a valid index.
        if (i == 0 || distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return found >= 0 ? found : nearest;
}
