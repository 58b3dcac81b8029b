/*
 * Draws and edits curves: a single Bezier segment with two handles, or a line smoothed through a
 * row of anchors. The control points are the source, and each of the two figures has its own
 * Recalculate that rebuilds m_curve from them. Hit tests, length and outline points read m_curve
 * as it stands, so a changed point must be followed by Recalculate. The curve is kept unscaled,
 * and the zoom comes in when it is drawn. During creation PlaceCreationPoint moves the current
 * point, and NextCreationStep settles whether another one follows.
 */
#include "figures/annotation/KZFigCurve.h"

#include "core/KZArrowMark1.h"
#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZMeasurementUnit.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"

#include <algorithm>

KZ_IMPLEMENT_SERIAL(KZFigCurve, KZFigure, 1)
KZ_IMPLEMENT_SERIAL(KZFigBezier, KZFigCurve, 1)
KZ_IMPLEMENT_SERIAL(KZFigSmoothLine, KZFigCurve, 1)

namespace {

constexpr int kMarkSizeStep = 20;
constexpr int kBoundsMargin = 3;
constexpr double kSmallestScale = 0.05;
constexpr int kSmoothedLineStringId = 32;
const QString kLengthName = QStringLiteral("$length");

KZGdiPen HandleLinePen()
{
    return KZGdiPen{PS_DOT, 1, KZRGB(150, 150, 150)};
}

void DrawSegment(KZDC &dc, const KZPoint &a, const KZPoint &b)
{
    dc.MoveTo(SaturateToInt(a.x), SaturateToInt(a.y));
    dc.LineTo(SaturateToInt(b.x), SaturateToInt(b.y));
}

} // namespace

KZFigCurve::KZFigCurve()
{
    SetEditData(std::make_unique<KZEditDataSmoothLine>());
    // A typed pointer to the record just handed to the figure, without ownership. It has to be
    // taken after SetEditData, and taken again if the record is ever replaced.
    m_curveData = static_cast<KZEditDataSmoothLine *>(&GetEditData());
    SetShape(&m_curve);
}

// withClosed is for a figure that can be closed; without it the record keeps the closed flag it
// has.
void KZFigCurve::ReadPreferences(const QString &section, bool withClosed)
{
    KZEditDataSmoothLine &data = *m_curveData;
    ReadCurrentStyle(data);
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    const auto size = [&](const char *key) {
        // Sizes are held in one byte, so a larger stored number wraps: 300 becomes 44.
        return uint8_t(store.GetInt(section, QString::fromLatin1(key)));
    };
    data.startMark = store.GetInt(section, QStringLiteral("Start"));
    data.stopMark = store.GetInt(section, QStringLiteral("Stop"));
    data.middleMark = store.GetInt(section, QStringLiteral("Mid"));
    data.startSize = size("Start_Size");
    data.stopSize = size("Stop_Size");
    data.middleSize = size("Mid_Size");
    data.middlePosition = store.GetDouble(section, QStringLiteral("Mid_Pos"));
    data.lengthValue = store.GetInt(section, QStringLiteral("VLen"));
    if (withClosed)
        data.closed = store.GetBool(section, QStringLiteral("Closed"));
    data.lineType = store.GetInt(section, QStringLiteral("LineType"));
    data.width = store.GetInt(section, QStringLiteral("Width"));
}

int KZFigCurve::LastPointIndex() const
{
    // DrawFigure puts the stop mark on the point with this index; 0 is the start point itself.
    return 0;
}

void KZFigCurve::DrawFigure(KZDC &dc, int)
{
    Recalculate();
    KZControlPointArray &points = GetControlPoints();
    double scale = points.GetScale();
    // A scale near zero would shrink the curve to a dot, so anything below 0.05 is drawn at 1.
    if (scale < kSmallestScale)
        scale = 1.0;
    const KZEditDataSmoothLine &data = *m_curveData;
    // Line type 1 gives the double line alone, 2 gives both lines, and any other value the single
    // line alone.
    if (data.lineType != 1)
        m_curve.DrawPolyline(dc, scale);
    if (data.lineType == 1 || data.lineType == 2)
        m_curve.DrawDoubleLine(dc, data.width, scale);
    // A curve read without points has no ends to mark.
    if (GetDrawMode() != kzDrawNormal || data.closed || m_curve.GetEndIndex() <= 0)
        return;

    dc.SetBkMode(TRANSPARENT);
    KZArrowMark1 marks;
    marks.SetPen(GetPen());
    marks.SetBrush(GetBrush());
    const auto drawMark = [&](const KZPoint &at, const KZVector &direction, int kind,
                              uint8_t size) {
        // Curve and points are unscaled, so the tip is scaled here. The direction is subtracted
        // only to give a second point behind the tip, from which the mark takes its heading. A
        // size of 5 is passed on as 5 * 20 = 100.
        const KZPoint end(at.x * scale, at.y * scale);
        marks.DrawArrowMark(dc, end, end - direction, kind, size * kMarkSizeStep, false);
    };
    const KZPoint start = points.GetPoint(0);
    const KZPoint stop = points.GetPoint(LastPointIndex());
    drawMark(start, m_curve.startDirection, data.startMark, data.startSize);
    drawMark(stop, m_curve.endDirection, data.stopMark, data.stopSize);
    if (data.middleMark != 0) {
        // The direction of travel is read after this call, for the point it has found; keep the
        // two in this order.
        const KZPoint middle = m_curve.PointAtDistanceFraction(data.middlePosition);
        drawMark(middle, m_curve.travelDirection, data.middleMark, data.middleSize);
    }
}

void KZFigCurve::CopyStyleFrom(const KZFigure &other)
{
    KZFigure::CopyStyleFrom(other);
    const auto *source = dynamic_cast<const KZEditDataSmoothLine *>(&other.GetEditData());
    // Marks pass only between figures of the same type; from any other figure just the common
    // style is taken. Closing, line type, width and the point spacing are not copied here.
    if (!source || other.GetTypeId() != GetTypeId())
        return;
    KZEditDataSmoothLine &data = *m_curveData;
    data.startMark = source->startMark;
    data.stopMark = source->stopMark;
    data.middleMark = source->middleMark;
    data.startSize = source->startSize;
    data.stopSize = source->stopSize;
    data.middleSize = source->middleSize;
    data.middlePosition = source->middlePosition;
}

void KZFigCurve::AppendOutlinePoints(std::vector<QPoint> &points, double from, double to, int)
{
    m_curve.AppendOutlinePoints(points, from, to, kMaxOutlinePoints);
}

int KZFigCurve::GetVariableCount(const KZParameter &) const
{
    return 1;
}

QString KZFigCurve::GetVariableName(int index, const KZParameter &) const
{
    return index == 0 ? kLengthName : QString();
}

QString KZFigCurve::GetVariableValue(const QString &name, const KZParameter &parameter) const
{
    if (name == kLengthName)
        return KZMeasurementUnit().LengthText(m_curve.GetLength(), false, -1);
    return KZFigure::GetVariableValue(name, parameter);
}

void KZFigCurve::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigCurve::CreateEditData() const
{
    auto data = std::make_unique<KZEditDataSmoothLine>();
    // The copy is independent of the figure, so changes to it have no effect until they are copied
    // back.
    data->CopyFrom(*m_curveData);
    return data;
}

std::unique_ptr<GADBase> KZFigCurve::CreateGeometry() const
{
    // A copy of the curve as last calculated; it does not follow later changes to the figure.
    return std::make_unique<GADBezierCurve>(m_curve);
}

KZRect KZFigCurve::GetBoundingRect(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    const double scale = points.GetScale();
    // The scale belongs to the figure's own points and is only borrowed here. It must be put back
    // before returning, or the figure would stay at scale 1.
    if (documentUnits)
        points.SetScale(1.0);
    KZRect bounds;
    // At least slot 0 is used, so a figure without points still gets a rectangle. The first pass
    // assigns instead of uniting, which keeps the default rectangle out of the result.
    for (int i = 0; i < std::max(GetPointCount(), 1); ++i) {
        const KZPoint p = points.GetScaledPoint(i);
        const KZRect pixel{SaturateToInt(p.x), SaturateToInt(p.y), SaturateToInt(p.x) + 1,
                           SaturateToInt(p.y) + 1};
        bounds = i == 0 ? pixel : UnionRect(bounds, pixel);
    }
    if (documentUnits)
        points.SetScale(scale);
    const KZEditDataSmoothLine &data = *m_curveData;
    const int marks =
        data.closed ? 0
                    : std::max({data.startSize, data.stopSize, data.middleSize}) * kMarkSizeStep;
    const int line = std::max(data.width, int(GetPen().width / 2.0));
    const int grow = kBoundsMargin + std::max(marks, line);
    return {bounds.left - grow, bounds.top - grow, bounds.right + grow, bounds.bottom + grow};
}

bool KZFigCurve::HitTest(const KZPoint &p, double tolerance)
{
    return m_curve.IsNear(p, tolerance);
}

void KZFigCurve::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                 const KZPoint &previous, bool link, bool force)
{
    KZControlPointArray &points = GetControlPoints();
    // The index is checked against the slots in the array, which for a smooth line are more than
    // the points in use.
    if (index < 0 || index >= points.GetCount() ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    points.GetPointRef(index) = attracted.position;
    // The curve is rebuilt before the links are handled, so that they meet its new course.
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

KZPoint KZFigCurve::GetEndPoint(int)
{
    return KZPoint(kEmptyValue, kEmptyValue);
}

KZFigBezier::KZFigBezier()
{
    SetTypeId(kTypeId);
    SetTypeText(QStringLiteral("Bezier"));
    // Points 0 and 1 are the ends of the segment; 2 is the handle of point 0 and 3 the handle of
    // point 1. Drawing, creation and Recalculate all depend on this order.
    GetControlPoints().SetCount(4);
    SetPointCount(4);
    // When the setting is off, no preferences are read and the record keeps the values it was
    // constructed with.
    if (ModelSettings().newFigureDefaults)
        ReadPreferences(QStringLiteral("Bezier"), false);
}

void KZFigBezier::DrawHandleLines(KZDC &dc)
{
    KZControlPointArray &points = GetControlPoints();
    const KZGdiPen previous = dc.SelectObject(HandleLinePen());
    DrawSegment(dc, points.GetScaledPoint(0), points.GetScaledPoint(2));
    DrawSegment(dc, points.GetScaledPoint(1), points.GetScaledPoint(3));
    dc.SelectObject(previous);
}

void KZFigBezier::DrawControlPoints(KZDC &dc)
{
    KZFigure::DrawControlPoints(dc);
    DrawHandleLines(dc);
}

void KZFigBezier::DrawFigure(KZDC &dc, int outputKind)
{
    KZFigCurve::DrawFigure(dc, outputKind);
    if (GetDrawMode() == kzDrawOutline)
        DrawHandleLines(dc);
}

void KZFigBezier::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    KZFigure::PlaceCreationPoint(attracted);
    KZControlPointArray &points = GetControlPoints();
    const KZPoint &p = attracted.position;
    const int step = GetCreationStep();
    points.GetPointRef(step) = p;
    switch (step) {
    case 0:
        // All four points start together, so the curve has no stray points at the origin while the
        // second end is awaited.
        for (int i = 1; i < 4; ++i)
            points.GetPointRef(i) = p;
        break;
    case 1:
        // Handles on the far anchors: a straight segment until the handles are placed.
        points.GetPointRef(2) = p;
        points.GetPointRef(3) = points.GetPoint(0);
        break;
    case 2: {
        const KZPoint a = points.GetPoint(0);
        const KZPoint b = points.GetPoint(1);
        // Until it is placed, the second handle waits halfway between the ends: for (0, 0) and
        // (100, 40) it lies at (50, 20).
        points.GetPointRef(3) = KZPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
        break;
    }
    // In step 3 the last handle was already set above the switch, and no other point depends on
    // it.
    default:
        break;
    }
    Recalculate();
}

bool KZFigBezier::NextCreationStep()
{
    SetCreationStep(GetCreationStep() + 1);
    if (GetCreationStep() < 4)
        return false;
    Recalculate();
    // The step is also the index that PlaceCreationPoint writes to, so it goes back from 4 to 3,
    // the last valid slot.
    SetCreationStep(3);
    SetPointCount(4);
    return true;
}

void KZFigBezier::Recalculate()
{
    const KZControlPointArray &points = GetControlPoints();
    m_curve.SetSegment(points.GetPoint(0), points.GetPoint(1), points.GetPoint(2),
                       points.GetPoint(3));
}

QString KZFigBezier::GetStatusText() const
{
    return QStringLiteral("Bezier Curve");
}

KZFigSmoothLine::KZFigSmoothLine()
{
    SetTypeId(kTypeId);
    SetTypeText(QStringLiteral("Smoothline"));
    // All slots are made at once, so creation can write to the next one without growing the array;
    // the point count tells how many are in use.
    GetControlPoints().SetCount(kMaxPoints);
    SetPointCount(0);
    if (ModelSettings().newFigureDefaults)
        ReadPreferences(QStringLiteral("Smoothline"), true);
}

void KZFigSmoothLine::Serialize(KZArchive &ar)
{
    KZFigCurve::Serialize(ar);
    if (!ar.IsStoring())
        SetCreationStep(std::max(GetPointCount() - 1, 0));
}

void KZFigSmoothLine::DrawFill(KZDC &dc)
{
    if (GetDrawMode() != kzDrawNormal || !m_curveData->closed)
        return;
    Recalculate();
    // The fill has no outline of its own; DrawFigure draws the line.
    const KZGdiPen previous = dc.SelectObject(StockPen(NULL_PEN));
    m_curve.DrawPolygon(dc, GetControlPoints().GetScale());
    dc.SelectObject(previous);
}

void KZFigSmoothLine::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    KZFigure::PlaceCreationPoint(attracted);
    KZControlPointArray &points = GetControlPoints();
    const int step = GetCreationStep();
    points.GetPointRef(step) = attracted.position;
    // The first click sets two points in the same place: point 0 stays, and point 1 is the one
    // that later calls move.
    if (step == 0) {
        points.GetPointRef(1) = attracted.position;
        SetCreationStep(1);
    }
    SetPointCount(GetCreationStep() + 1);
    Recalculate();
}

// Returns false in every case, so this figure does not end its own creation however many points it
// has.
bool KZFigSmoothLine::NextCreationStep()
{
    const int step = GetCreationStep();
    if (step < 1)
        return false;
    const KZControlPointArray &points = GetControlPoints();
    const double distance = PointDistance(points.GetPoint(step - 1), points.GetPoint(step));
    // The point is fixed only when it is far enough from the one before: with a spacing of 50, a
    // move of 30 leaves it loose and a move of 60 adds the next. A spacing of 0 adds one on each
    // call. The first test keeps step + 1 within the slots.
    if (step < kMaxPoints - 1 && distance >= m_curveData->lengthValue) {
        SetCreationStep(step + 1);
        SetPointCount(step + 2);
        // The new point starts on top of the one just fixed and moves with the next
        // PlaceCreationPoint, which also rebuilds the curve.
        GetControlPoints().GetPointRef(step + 1) = points.GetPoint(step);
    }
    return false;
}

void KZFigSmoothLine::Recalculate()
{
    const KZControlPointArray &points = GetControlPoints();
    // Without the reset, the anchors of earlier calls would stay and the line would grow with each
    // rebuild.
    m_curve.Reset();
    for (int i = 0; i < GetPointCount(); ++i)
        m_curve.AddAnchor(points.GetPoint(i));
    // Smoothing needs the complete row of anchors, so it comes after the loop; the flag 1 asks for
    // a closed curve.
    m_curve.SmoothThroughAnchors(m_curveData->closed ? 1 : 0, kTension);
}

QString KZFigSmoothLine::GetStatusText() const
{
    return KZString(kSmoothedLineStringId);
}
