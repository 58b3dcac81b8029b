/*
 * Holds what the ellipse kinds share: one ellipse shape, its record with the centre mark, and the
 * drawing, measuring, hit testing and creation steps built on them. A kind's Recalculate turns its
 * control points into a centre, two semi-axes and a direction and hands them to SetEllipse, and
 * the other methods read the result from m_ellipse. Moving a point therefore has to be followed by
 * Recalculate before anything is measured or hit; the drawing methods call it themselves. A zero
 * axis marks an ellipse without an outline.
 */
#include "figures/geometry/KZFigEllipseBase.h"

#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/GeometryStrings.h"
#include "figures/geometry/KZAnchorPath.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZFigCircleBase.h"
#include "figures/geometry/KZMeasurementUnit.h"
#include "model/KZParameter.h"
#include "platform/KZString.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigEllipseBase, KZFigure, 1)

namespace {

constexpr std::array<const char *, 8> kVariableNames = {"$centre", "$majoraxis",   "$minoraxis",
                                                        "$focus1", "$focus2",      "$circumference",
                                                        "$area",   "$eccentricity"};

constexpr double kPi = 3.141592654;
// Outline points go a two-hundredth of a turn apart; more than two turns is never asked for.
constexpr double kOutlineStep = 0.005;
constexpr int kMaxOutlineSteps = 400;
// How far aside of the first two points a provisional point lies, as a part of their distance.
constexpr double kProvisionalAside = 0.2;

} // namespace

KZFigEllipseBase::KZFigEllipseBase() : KZFigure(std::make_unique<KZEditDataCircle>())
{
    // The record is the one just passed to the figure's constructor, so the cast holds; the
    // pointer does not own it.
    m_circleData = static_cast<KZEditDataCircle *>(&GetEditData());
    // The figure gets the member's address, so SetEllipse changes m_ellipse in place.
    SetShape(&m_ellipse);
    SetTypeText(QStringLiteral("Ellipse"));

    ReadCurrentStyle(*m_circleData);
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    m_circleData->centreMark = store.GetInt(QStringLiteral("Ellipse"), QStringLiteral("Centre"));
    m_circleData->markSize = store.GetInt(QStringLiteral("Ellipse"), QStringLiteral("Size"));
}

void KZFigEllipseBase::SetUpPoints(int count, int typeId)
{
    GetControlPoints().SetCount(count);
    SetPointCount(count);
    SetTypeId(typeId);
}

void KZFigEllipseBase::SetEllipse(const KZPoint &centre, double a, double b, KZVector direction)
{
    // Only the direction counts, not its length, so kinds pass a whole side or half of one.
    // Normalizing comes before the check, so that its result is tested as well.
    direction.Normalize();
    // Points too far apart for the arithmetic give no ellipse rather than one of no numbers.
    const double values[] = {centre.x, centre.y, a, b, direction.dx, direction.dy};
    if (!std::all_of(std::begin(values), std::end(values),
                     [](double v) { return std::isfinite(v); })) {
        // The zero axis is what DrawFigure and DrawFill test before they draw the outline.
        m_ellipse.centre = KZPoint();
        m_ellipse.axisRadius = m_ellipse.crossRadius = 0.0;
        m_ellipse.axis = KZVector();
        return;
    }
    m_ellipse.centre = centre;
    m_ellipse.axisRadius = a;
    m_ellipse.crossRadius = b;
    m_ellipse.axis = direction;
}

bool KZFigEllipseBase::HasPointsInUse(int count)
{
    if (GetControlPoints().GetCount() >= count)
        return true;
    // With too few points the ellipse is emptied, so that no earlier shape remains; callers must
    // then leave without reading the points.
    SetEllipse(KZPoint(), 0.0, 0.0, KZVector());
    return false;
}

bool KZFigEllipseBase::PlaceCreationLink(const GADAttractedPoint &attracted)
{
    // With three points the steps 0 to 2 pass. Kinds use the step as a point index after this
    // returns true, so this test also keeps that index in range.
    if (GetCreationStep() >= GetControlPoints().GetCount())
        return false;
    KZFigure::PlaceCreationPoint(attracted);
    return true;
}

std::array<KZPoint, 4> KZFigEllipseBase::TurnedBox() const
{
    const KZPoint &c = m_ellipse.centre;
    const KZVector e1 = m_ellipse.AxisVector();
    // The corners run in order around the box, which is turned with the ellipse's axis.
    const KZVector e2 = m_ellipse.CrossVector();
    return {c - e1 - e2, c + e1 - e2, c + e1 + e2, c - e1 + e2};
}

int KZFigEllipseBase::HalfPen() const
{
    return SaturateToInt(m_halfPen.Of(m_circleData->lineThickness));
}

KZRect KZFigEllipseBase::Scaled(const KZRect &rect, bool documentUnits)
{
    if (documentUnits)
        return rect;
    // The scale is taken in whole thousandths: 0.25 becomes 250, and an edge at 400 lands at 100.
    // Finer differences in scale are lost here.
    const int thousandths = SaturateToInt(GetControlPoints().GetScale() * 1000.0);
    return {MulDiv(rect.left, thousandths, 1000), MulDiv(rect.top, thousandths, 1000),
            MulDiv(rect.right, thousandths, 1000), MulDiv(rect.bottom, thousandths, 1000)};
}

void KZFigEllipseBase::DrawOutline(KZDC &dc, bool fill)
{
    const KZPoint &c = m_ellipse.centre;
    const KZVector e1 = m_ellipse.AxisVector();
    const KZVector e2 = m_ellipse.CrossVector();
    // The ends of the two axes alternate, so the four anchors follow each other around the ellipse
    // in document units; the scale is passed along for the drawing.
    DrawThroughAnchors(dc, {c + e1, c + e2, c - e1, c - e2}, GetControlPoints().GetScale(), fill);
}

void KZFigEllipseBase::DrawFigure(KZDC &dc, int)
{
    // The points may have been changed without a recalculation, so the ellipse is brought up to
    // date before it is drawn.
    Recalculate();
    if (!m_ellipse.axis.IsZero())
        DrawOutline(dc, false);

    // The centre mark does not depend on the outline being drawn. Its position and size are scaled
    // here, before the call.
    const double scale = GetControlPoints().GetScale();
    m_centreMark.SetPen(GetPen());
    m_centreMark.SetBrush(GetBrush());
    const KZPoint &c = m_ellipse.centre;
    m_centreMark.DrawPointMark(dc, KZPoint(c.x * scale, c.y * scale), m_circleData->centreMark,
                               SaturateToInt(m_circleData->markSize * scale));
}

void KZFigEllipseBase::DrawFill(KZDC &dc)
{
    Recalculate();
    if (!m_ellipse.axis.IsZero())
        DrawOutline(dc, true);
}

void KZFigEllipseBase::AppendOutlinePoints(std::vector<QPoint> &points, double from, double to,
                                           int part)
{
    const double step = part != 0 ? kOutlineStep : -kOutlineStep;
    // Tells which side of the end t is on, and so which comparison keeps the loop running. Going
    // up from 0.8 to 0.2 it starts true, and t > to holds until t passes 1; going down from 0.8 to
    // 0.2 it is also true, and the loop ends without a wrap. With from equal to to the loop does
    // not run.
    bool wrapped = from > to;
    double t = from;
    for (int i = 0; i < kMaxOutlineSteps && (wrapped ? t > to : t < to); ++i) {
        AppendOutlinePoint(points, m_ellipse.PointAt(KZParameter(t, 0.0, 0)));
        t += step;
        if (t > 1.0 || t < 0.0) {
            // The parameter jumps to the other end of the range, which is the same point of the
            // ellipse, and the comparison turns round with it. Going up from 0.8 to 0.2, t
            // restarts at 0 and now runs while it is below 0.2.
            t = t > 1.0 ? 0.0 : 1.0;
            wrapped = !wrapped;
        }
    }
    // The steps need not land on the end, so it is added exactly.
    AppendOutlinePoint(points, m_ellipse.PointAt(KZParameter(to, 0.0, 0)));
}

int KZFigEllipseBase::GetVariableCount(const KZParameter &) const
{
    return int(kVariableNames.size());
}

QString KZFigEllipseBase::GetVariableName(int index, const KZParameter &) const
{
    // An index outside the table gives an empty name.
    if (index < 0 || index >= int(kVariableNames.size()))
        return QString();
    return QString::fromLatin1(kVariableNames[size_t(index)]);
}

QString KZFigEllipseBase::GetVariableValue(const QString &name, const KZParameter &parameter) const
{
    const KZMeasurementUnit unit;
    const double a = m_ellipse.axisRadius;
    const double b = m_ellipse.crossRadius;
    const double major = std::max(a, b);
    const double minor = std::min(a, b);
    if (name == QLatin1String("$centre"))
        return unit.PositionText(m_ellipse.centre);
    if (name == QLatin1String("$majoraxis"))
        return unit.LengthText(major, false, -1);
    if (name == QLatin1String("$minoraxis"))
        return unit.LengthText(minor, false, -1);
    if (name == QLatin1String("$focus1") || name == QLatin1String("$focus2")) {
        // The foci lie on the longer axis, which is the cross axis when b is larger: a 3 and b 5
        // put them 4 from the centre along the perpendicular.
        KZVector focus = a >= b ? m_ellipse.axis : m_ellipse.axis.Perpendicular();
        focus.SetLength(std::sqrt(std::max(0.0, major * major - minor * minor)));
        const bool first = name == QLatin1String("$focus1");
        return unit.PositionText(m_ellipse.centre + (first ? focus : -focus));
    }
    if (name == QLatin1String("$circumference")) {
        const double sum = major + minor;
        // Ramanujan's approximation. For a circle h is 0 and the result is pi times the sum of the
        // radii; the test avoids dividing zero by zero for a point-sized ellipse.
        const double h = sum > 0.0 ? (major - minor) * (major - minor) / (sum * sum) : 0.0;
        const double ramanujan = kPi * sum * (1.0 + 3.0 * h / (10.0 + std::sqrt(4.0 - 3.0 * h)));
        return unit.LengthText(ramanujan, false, -1);
    }
    // Formatting divides by the unit once; the extra factor makes square units.
    if (name == QLatin1String("$area"))
        return unit.LengthText(major * kPi * minor * unit.GetScale(), false, -1);
    if (name == QLatin1String("$eccentricity")) {
        // A point-sized ellipse counts as round.
        const double e = major > 0.0 ? std::sqrt(1.0 - minor * minor / (major * major)) : 0.0;
        // A ratio has no unit, so it is printed as a plain number with six decimals.
        return QString::asprintf("%f", e);
    }
    return KZFigure::GetVariableValue(name, parameter);
}

bool KZFigEllipseBase::IsCircular() const
{
    // The radii are not looked at, so this does not tell a round ellipse from a flat one.
    return true;
}

void KZFigEllipseBase::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigEllipseBase::CreateEditData() const
{
    // The ellipse keeps its attributes in a circle record, so the circle's copy function serves
    // here too.
    return KZFigCircleBase::CreateCircleEditData(*m_circleData);
}

std::unique_ptr<GADBase> KZFigEllipseBase::CreateGeometry() const
{
    // The caller owns this separate object, whereas the shape set in the constructor is the member
    // itself.
    auto ellipse = std::make_unique<GADEllipse>();
    ellipse->CopyFrom(m_ellipse);
    return ellipse;
}

GADBounds KZFigEllipseBase::TurnedBounds() const
{
    // Bounds of the turned box's corners, which can reach past the ellipse: with both radii 10 and
    // the axis at 45 degrees they extend about 14.1 from the centre.
    GADBounds bounds;
    for (const KZPoint &corner : TurnedBox())
        bounds.Include(corner);
    return bounds;
}

KZRect KZFigEllipseBase::GetBoundingRect(bool documentUnits)
{
    const GADBounds bounds = TurnedBounds().Inflated(HalfPen());
    // The right and bottom edges get one unit more than the bounds.
    const KZRect rect{SaturateToInt(bounds.minX), SaturateToInt(bounds.minY),
                      SaturateToInt(bounds.maxX + 1), SaturateToInt(bounds.maxY + 1)};
    return Scaled(rect, documentUnits);
}

bool KZFigEllipseBase::HitTest(const KZPoint &p, double tolerance)
{
    return m_ellipse.IsNear(p, tolerance);
}

GADBounds KZFigEllipseBase::GetHitBox() const
{
    return m_ellipse.GetBounds();
}

void KZFigEllipseBase::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                       const KZPoint &previous, bool link, bool force)
{
    // A bad index or a refused move leaves points, ellipse and links as they were.
    if (index < 0 || index >= GetControlPoints().GetCount() ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    GetControlPoints().GetPointRef(index) = attracted.position;
    Recalculate();
    // Linking comes last, when the point and the ellipse already have their new places.
    LinkControlPoint(index, attracted, previous, link, force);
}

bool KZFigEllipseBase::NextCreationStep()
{
    const int step = GetCreationStep() + 1;
    SetCreationStep(step);
    // With three points, steps 1 and 2 go on and step 3 completes the figure.
    if (step < GetControlPoints().GetCount())
        return false;
    Recalculate();
    return true;
}

KZPoint KZFigEllipseBase::GetEndPoint(int)
{
    return NoPoint();
}

void KZFigEllipseBase::PlaceThreeClickPoint(const GADAttractedPoint &attracted)
{
    if (!PlaceCreationLink(attracted))
        return;
    KZControlPointArray &points = GetControlPoints();
    const KZPoint &p = attracted.position;
    const int step = GetCreationStep();
    points.GetPointRef(step) = p;
    if (step == 0) {
        // All points coincide after the press, so no undefined point enters the recalculation.
        points.GetPointRef(1) = p;
        points.GetPointRef(2) = p;
    } else if (step == 1 || (step == 2 && p == points.GetPoint(1))) {
        // At step 2 this covers a pointer still on point 1, where a third point would lie on the
        // axis and give no width.
        points.GetPointRef(2) = Provisional(1);
    }
    Recalculate();
}

KZPoint KZFigEllipseBase::Provisional(int side) const
{
    const KZPoint p0 = GetControlPoints().GetPoint(0);
    const KZVector v = GetControlPoints().GetPoint(1) - p0;
    // Needs points 0 and 1 in place. For (0,0) and (10,0) the result lies 2 units from the middle
    // (5,0), on opposite sides for side 1 and -1.
    return p0 + v * 0.5 + v.Perpendicular() * (kProvisionalAside * side);
}

int KZFigEllipseBase::CountParts() const
{
    return 1;
}

QString KZFigEllipseBase::GetStatusText() const
{
    const KZMeasurementUnit unit;
    const double k = unit.GetScale();
    const KZPoint &c = m_ellipse.centre;
    // The text resource must hold four floating-point conversions in this order: x, y, then the
    // two semi-axes. The y value is counted from the page height, so it grows as the stored y
    // falls.
    return QString::asprintf(KZString(kzIDS_ELLIPSE_STATUS).toLatin1().constData(), c.x * k,
                             (kPageHeight - c.y) * k, m_ellipse.axisRadius * k,
                             m_ellipse.crossRadius * k);
}
