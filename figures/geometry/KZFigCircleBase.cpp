/*
 * Supplies what the circle kinds share: style, drawing, measurements, outline points, bounds and
 * the default handling of control points. A kind's Recalculate reports its result through
 * SetCircle or ClearCircle, and the other methods read that stored circle. Drawing recalculates
 * first and then runs the curve through the kind's four anchors. Whether a circle exists at all is
 * kept apart from its radius, because a circle of radius zero still shows its centre mark.
 */
#include "figures/geometry/KZFigCircleBase.h"

#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/GeometryStrings.h"
#include "figures/geometry/KZAnchorPath.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZMeasurementUnit.h"
#include "model/GADArc.h"
#include "model/GADBezierCurve.h"
#include "model/KZParameter.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigCircleBase, KZFigure, 1)

namespace {

// Each name here needs its own branch in GetVariableValue; a name without one falls through to the
// figure base.
constexpr std::array<const char *, 5> kVariableNames = {"$centre", "$radius", "$diameter",
                                                        "$circumference", "$area"};
// CopyStyleFrom takes the centre mark only from figures whose type id is listed here.
constexpr int kCircleTypes[] = {32703, 32733, 32734, 32735, 32942};

constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185307;
// How far past the start an outline's middle point is taken, to say which way it runs.
constexpr double kOutlineMidStep = 0.01;
constexpr double kOutlineSame = 1e-8;
constexpr double kQuarterTurn = 1.570796327;

} // namespace

bool KZFigCircleBase::IsCircleType(int typeId)
{
    return std::find(std::begin(kCircleTypes), std::end(kCircleTypes), typeId) !=
           std::end(kCircleTypes);
}

KZFigCircleBase::KZFigCircleBase() : KZFigure(std::make_unique<KZEditDataCircle>())
{
    // The figure base owns the record; this is a typed pointer to the same object. The cast holds
    // because the constructor has just passed in a KZEditDataCircle.
    m_circleData = static_cast<KZEditDataCircle *>(&GetEditData());
    SetShape(&m_circle);
    SetTypeText(QStringLiteral("Circle"));

    ReadCurrentStyle(*m_circleData);
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    m_circleData->centreMark = store.GetInt(QStringLiteral("Circle"), QStringLiteral("Centre"));
    m_circleData->markSize = store.GetInt(QStringLiteral("Circle"), QStringLiteral("Size"));
}

void KZFigCircleBase::SetUpPoints(int count, int typeId)
{
    GetControlPoints().SetCount(count);
    SetPointCount(count);
    SetTypeId(typeId);
}

// Setting the shape again is needed after ClearCircle, which takes it away.
void KZFigCircleBase::SetCircle(const KZPoint &centre, double radius)
{
    m_circle.centre = centre;
    m_circle.radius = radius;
    m_hasCircle = true;
    SetShape(&m_circle);
}

void KZFigCircleBase::ClearCircle(const KZPoint &at)
{
    // The position is kept although there is no circle, so the bounds still have a place to refer
    // to.
    m_circle.centre = at;
    m_circle.radius = 0.0;
    m_hasCircle = false;
    // The plain shape is near nothing and offers nothing.
    SetShape(nullptr);
}

// The default anchors lie on the axes through the centre. They go round the circle in order, a
// quarter turn apart, and an override must keep that order for the curve to be drawn through them.
std::array<KZPoint, 4> KZFigCircleBase::GetAnchors() const
{
    const KZPoint &c = m_circle.centre;
    const double r = m_circle.radius;
    return {c + KZVector(r, 0.0), c + KZVector(0.0, r), c - KZVector(r, 0.0), c - KZVector(0.0, r)};
}

bool KZFigCircleBase::PlaceCreationLink(const GADAttractedPoint &attracted)
{
    // The creation step doubles as the index of the point being placed, so a step past the last
    // point is refused before a caller uses it as an index.
    if (GetCreationStep() >= GetControlPoints().GetCount())
        return false;
    KZFigure::PlaceCreationPoint(attracted);
    return true;
}

void KZFigCircleBase::PlaceTwoPoints(const KZPoint &position)
{
    KZControlPointArray &points = GetControlPoints();
    const int step = GetCreationStep();
    // The step is not checked here, so the caller has to get true from PlaceCreationLink first.
    // The circle is not recalculated here either.
    points.GetPointRef(step) = position;
    if (step == 0 && points.GetCount() > 1)
        points.GetPointRef(1) = position;
}

bool KZFigCircleBase::NextTwoPointStep()
{
    const int step = GetCreationStep();
    // The step advances even when creation goes on: step 0 becomes 1 and returns false, step 1
    // becomes 2, recalculates and returns true.
    SetCreationStep(step + 1);
    if (step != 1)
        return false;
    Recalculate();
    return true;
}

void KZFigCircleBase::CopyStyleFrom(const KZFigure &other)
{
    KZFigure::CopyStyleFrom(other);
    const auto *source = dynamic_cast<const KZEditDataCircle *>(&other.GetEditData());
    // Both tests are needed for the marks: the record must have the right type and the figure must
    // be a listed circle. Otherwise only the common attributes copied above are taken.
    if (!source || !IsCircleType(other.GetTypeId()))
        return;
    m_circleData->centreMark = source->centreMark;
    m_circleData->markSize = source->markSize;
}

void KZFigCircleBase::AppendOutlinePoints(std::vector<QPoint> &points, double from, double to,
                                          int part)
{
    if (std::fabs(from - to) <= kOutlineSame)
        return;
    // Two end angles alone fit two arcs of the circle. A point just after the start settles which
    // is meant: a nonzero part runs towards larger angles, zero towards smaller ones.
    double middle = part != 0 ? from + kOutlineMidStep : from - kOutlineMidStep;
    // Brings the angle back within half a turn either way: 3.14 + 0.01 = 3.15 becomes about
    // -3.133.
    if (middle > kPi)
        middle -= kTwoPi;
    else if (middle < -kPi)
        middle += kTwoPi;

    GADArc arc;
    arc.centre = m_circle.centre;
    // Equal radii on both axes make the elliptical arc circular, so the arc's own path code can be
    // used for the piece.
    arc.axisRadius = m_circle.radius;
    arc.crossRadius = m_circle.radius;
    arc.axis = KZVector(1.0, 0.0);
    arc.startPoint = m_circle.PointAt(from);
    arc.midPoint = m_circle.PointAt(middle);
    arc.stopPoint = m_circle.PointAt(to);
    GADBezierCurve path;
    arc.ToBezier(path, kQuarterTurn);

    if (!arc.bezierReversed) {
        path.AppendOutlinePoints(points, 0.0, 1.0, kMaxOutlinePoints);
        return;
    }
    // The path runs from the stop end: its points go in backwards.
    std::vector<QPoint> reversed;
    path.AppendOutlinePoints(reversed, 0.0, 1.0, kMaxOutlinePoints);
    for (auto p = reversed.rbegin(); p != reversed.rend(); ++p) {
        // The limit applies to the whole list, including points the caller had already collected,
        // so a long piece is cut off at its far end.
        if (points.size() >= size_t(kMaxOutlinePoints))
            break;
        points.push_back(*p);
    }
}

int KZFigCircleBase::GetVariableCount(const KZParameter &) const
{
    return int(kVariableNames.size());
}

QString KZFigCircleBase::GetVariableName(int index, const KZParameter &) const
{
    if (index < 0 || index >= int(kVariableNames.size()))
        return QString();
    return QString::fromLatin1(kVariableNames[size_t(index)]);
}

QString KZFigCircleBase::GetVariableValue(const QString &name, const KZParameter &parameter) const
{
    const KZMeasurementUnit unit;
    const double r = m_circle.radius;
    if (name == QLatin1String("$centre"))
        return unit.PositionText(m_circle.centre);
    if (name == QLatin1String("$radius"))
        return unit.LengthText(r, false, -1);
    if (name == QLatin1String("$diameter"))
        return unit.LengthText(2.0 * r, false, -1);
    if (name == QLatin1String("$circumference"))
        return unit.LengthText(2.0 * kPi * r, false, -1);
    // Formatting divides by the unit once; the extra factor makes square units.
    if (name == QLatin1String("$area"))
        return unit.LengthText(kPi * r * r * unit.GetScale(), false, -1);
    return KZFigure::GetVariableValue(name, parameter);
}

bool KZFigCircleBase::IsCircular() const
{
    return true;
}

void KZFigCircleBase::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigCircleBase::CreateCircleEditData(const KZEditDataCircle &record)
{
    // Copies the values into a new record owned by the caller, so later changes to the figure's
    // record do not reach the snapshot.
    auto snapshot = std::make_unique<KZEditDataCircle>();
    snapshot->CopyCommon(record);
    snapshot->centreMark = record.centreMark;
    snapshot->markSize = record.markSize;
    return snapshot;
}

std::unique_ptr<KZEditData> KZFigCircleBase::CreateEditData() const
{
    return CreateCircleEditData(*m_circleData);
}

std::unique_ptr<GADBase> KZFigCircleBase::CreateGeometry() const
{
    if (!m_hasCircle)
        return KZFigure::CreateGeometry();
    // The caller receives its own copy of the circle, which does not follow later edits of the
    // figure.
    auto circle = std::make_unique<GADCircle>();
    circle->CopyFrom(m_circle);
    return circle;
}

void KZFigCircleBase::AddGeometryTo(GADRelationshipArray &shapes, int partIndex)
{
    if (m_hasCircle)
        KZFigure::AddGeometryTo(shapes, partIndex);
}

KZRect KZFigCircleBase::GetBoundingRect(bool documentUnits)
{
    const int halfPen = SaturateToInt(m_halfPen.Of(m_circleData->lineThickness));
    // The extra unit on the right and bottom keeps the box from being empty even at radius zero.
    // Centre (1000,1000), radius 500 and half pen 10 give 490 to 1511 on both axes.
    const double reach = m_circle.radius + halfPen;
    const KZPoint &c = m_circle.centre;
    const KZRect rect{SaturateToInt(c.x - reach), SaturateToInt(c.y - reach),
                      SaturateToInt(c.x + reach + 1), SaturateToInt(c.y + reach + 1)};
    if (documentUnits)
        return rect;
    // The scale is applied as whole thousandths in integer arithmetic: at scale 0.25 the factor is
    // 250, and a left edge of 4000 becomes 1000.
    const int thousandths = SaturateToInt(GetControlPoints().GetScale() * 1000.0);
    return {MulDiv(rect.left, thousandths, 1000), MulDiv(rect.top, thousandths, 1000),
            MulDiv(rect.right, thousandths, 1000), MulDiv(rect.bottom, thousandths, 1000)};
}

bool KZFigCircleBase::HitTest(const KZPoint &p, double tolerance)
{
    // While there is no circle nothing is hit, whatever the tolerance.
    return m_hasCircle && m_circle.IsNear(p, tolerance);
}

GADBounds KZFigCircleBase::GetHitBox() const
{
    return m_circle.GetBounds();
}

void KZFigCircleBase::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                      const KZPoint &previous, bool link, bool force)
{
    if (index < 0 || index >= GetControlPoints().GetCount() ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    // Only the dragged point changes here; a kind whose other points must follow, such as the
    // circle in a square, overrides this method. The link step comes last, when the circle already
    // matches the new position.
    GetControlPoints().GetPointRef(index) = attracted.position;
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

QString KZFigCircleBase::GetStatusText() const
{
    const KZMeasurementUnit unit;
    const double k = unit.GetScale();
    // The resource text is a printf format and must take exactly three doubles: x, y and radius.
    // The y value is subtracted from the page height, so it is shown as measured from the opposite
    // edge of the page.
    return QString::asprintf(KZString(kzIDS_CIRCLE_STATUS).toLatin1().constData(),
                             m_circle.centre.x * k, (kPageHeight - m_circle.centre.y) * k,
                             m_circle.radius * k);
}

void KZFigCircleBase::DrawOutline(KZDC &dc, bool fill)
{
    DrawThroughAnchors(dc, GetAnchors(), GetControlPoints().GetScale(), fill);
}

void KZFigCircleBase::DrawFigure(KZDC &dc, int)
{
    // The control points may have changed since the last calculation, and the anchors and the
    // centre mark below both depend on the result.
    Recalculate();
    if (!m_hasCircle)
        return;
    // A circle of no size shows its centre mark only.
    if (m_circle.radius > 0.0)
        DrawOutline(dc, false);

    const double scale = GetControlPoints().GetScale();
    m_centreMark.SetPen(GetPen());
    m_centreMark.SetBrush(GetBrush());
    const KZPoint &c = m_circle.centre;
    // Position and size are scaled alike, so the mark keeps its proportion to the circle. It is
    // drawn after the outline and therefore lies on top.
    m_centreMark.DrawPointMark(dc, KZPoint(c.x * scale, c.y * scale), m_circleData->centreMark,
                               SaturateToInt(m_circleData->markSize * scale));
}

void KZFigCircleBase::DrawFill(KZDC &dc)
{
    Recalculate();
    // A circle of radius zero has no area to fill, so its anchors, which would all coincide, are
    // not drawn.
    if (m_hasCircle && m_circle.radius > 0.0)
        DrawOutline(dc, true);
}
