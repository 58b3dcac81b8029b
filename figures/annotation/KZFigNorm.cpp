/*
 * Plots the standard normal density on a plane laid out inside an upright box and shades either
 * the band between two bounds or the two tails outside them. The edit record holds the bounds,
 * flags and scale texts; UpdateAxesOptions copies these into the axes options, and LayOut combines
 * the options with the box corners to build the plane. Drawing, shading and handle dragging
 * convert between world values and pixels through that plane, so a layout at the current zoom has
 * to come first. Dragging a handle writes a bound back into the record, and the measurement
 * variables are computed from the record on request.
 */
#include "figures/annotation/KZFigNorm.h"

#include "core/KZNormalDistribution.h"
#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "model/GADAttractedPoint.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigNorm, KZFigNoRotateRectBase, 1)

namespace {

const QString kSection = QStringLiteral("NormDist");
const QString kTemplate = QStringLiteral("NormDist");
const QString kInverseTemplate = QStringLiteral("NormDistInverse");
constexpr int kStatusString = 25;
constexpr KZColorRef kDefaultFill = KZRGB(160, 160, 160);
constexpr int kSamples = 100;
// Both coordinates of the point GetEndPoint returns for an end outside the four corners.
constexpr double kNoPoint = 1000000000001.2;
// Previous-generation curves spanned this many standard units over their box.
constexpr double kLegacySpan = 8.0;

// The plane's fixed world range; what shows follows the record's texts.
constexpr double kWorldLeft = -4.0;
constexpr double kWorldRight = 4.0;
constexpr double kWorldBottom = 0.0;
// The density peaks at about 0.399, at x = 0, so a top of 0.5 leaves room above the curve.
constexpr double kWorldTop = 0.5;

// The position in this table is the index GetVariableName takes, and GetVariableValue compares
// against the same spellings, so a renamed entry has to change in both places.
const char *const kVariableNames[] = {"$below", "$between", "$above", "$low", "$high"};

QString Formatted(double value, int decimals)
{
    return FormatNumber(KZNumberFormat(), value, decimals);
}

} // namespace

KZFigNorm::KZFigNorm()
{
    SetEditData(std::make_unique<KZEditDataNorm>());
    // This pointer does not own the record: it refers to the one just handed to SetEditData, so it
    // can only be taken after that call.
    m_normData = static_cast<KZEditDataNorm *>(&GetEditData());
    GetControlPoints().SetCount(kPoints);
    SetPointCount(kPoints);
    SetSecondaryPointCount(2);
    SetTypeId(kTypeId);
    SetCopyFlag(1);
    SetTypeText(kTemplate);
    // Without this setting the record keeps the values it was constructed with, and no stored
    // preference is read for it here.
    if (ModelSettings().newFigureDefaults) {
        KZEditDataNorm &data = *m_normData;
        ReadCurrentStyle(data);
        const KZPreferenceStore &store = KZPreferenceStore::Main();
        const auto flag = [&](const char *key) {
            return store.GetBool(kSection, QString::fromLatin1(key));
        };
        const auto text = [&](const char *key) {
            return store.GetString(kSection, QString::fromLatin1(key));
        };
        data.inverse = flag("Inverse");
        data.shade = flag("Shade");
        data.showxScale = flag("ShowxScale");
        data.showyScale = flag("ShowyScale");
        data.showxAxis = flag("ShowxAxis");
        data.showyAxis = flag("ShowyAxis");
        data.xMaxShowS = text("xMaxShowS");
        data.xMinShowS = text("xMinShowS");
        data.yMaxShowS = text("yMaxShowS");
        data.yMinShowS = text("yMinShowS");
        data.xMajorS = text("xMajorS");
        data.xMinorS = text("xMinorS");
        data.yMajorS = text("yMajorS");
        data.yMinorS = text("yMinorS");
        data.font.Copy(store.GetFont(kSection, QStringLiteral("Font")));
        // A fill colour of 0 from the current style is replaced by mid grey, for new figures only;
        // later edits are not touched here.
        if (data.fillColour == 0)
            data.fillColour = kDefaultFill;
    }
    UpdateAxesOptions();
    Recalculate();
}

// The options are copies, not views of the record, so a change to the record's texts, flags or
// font reaches the plane only after this runs again. Arrows, tick style and arrow size are read
// from the graph preferences on each call and are not part of the record.
void KZFigNorm::UpdateAxesOptions()
{
    KZOptionAxes2 graph;
    graph.ReadFromPreferences(KZPreferenceStore::Main(), QStringLiteral("Graph Axes"));
    const KZEditDataNorm &data = *m_normData;
    KZOptionAxes2 &o = m_axes;
    o.xNotate.SetValue(QString());
    o.yNotate.SetValue(QString());
    o.ScaleFont.SetValue(data.font);
    o.xMaxShowS.SetValue(data.xMaxShowS);
    o.xMinShowS.SetValue(data.xMinShowS);
    o.yMaxShowS.SetValue(data.yMaxShowS);
    o.yMinShowS.SetValue(data.yMinShowS);
    o.xMajorS.SetValue(data.xMajorS);
    o.xMinorS.SetValue(data.xMinorS);
    o.yMajorS.SetValue(data.yMajorS);
    o.yMinorS.SetValue(data.yMinorS);
    // Automatic steps are switched off because the major and minor steps come from the record's
    // own texts.
    for (KZOptionBool *automatic : {&o.AutoxMajor, &o.AutoxMinor, &o.AutoyMajor, &o.AutoyMinor,
                                    &o.AllowBreakScales})
        automatic->SetValue(false);
    o.ShowNegativeArrows.SetValue(graph.ShowNegativeArrows.GetValue());
    o.ShowPositiveArrows.SetValue(graph.ShowPositiveArrows.GetValue());
    o.TickStyle.SetValue(graph.TickStyle.GetValue());
    o.ArrowSize.SetValue(graph.ArrowSize.GetValue());
    o.ShowxAxis.SetValue(data.showxAxis);
    o.ShowyAxis.SetValue(data.showyAxis);
    // One flag per axis governs both the ticks and the numbers, so they appear or vanish together.
    o.ShowxTicks.SetValue(data.showxScale);
    o.ShowxScale.SetValue(data.showxScale);
    o.ShowyTicks.SetValue(data.showyScale);
    o.ShowyScale.SetValue(data.showyScale);
    const KZLogPen pen = GetPen();
    o.xAxisPen.SetValue(pen);
    o.yAxisPen.SetValue(pen);
}

void KZFigNorm::Serialize(KZArchive &ar)
{
    // The base call comes first because the options are derived from the record it reads, and
    // KeepBoundsOnAxis in turn needs those options to lay out the plane.
    KZFigNoRotateRectBase::Serialize(ar);
    UpdateAxesOptions();
    if (!ar.IsStoring())
        KeepBoundsOnAxis();
}

void KZFigNorm::KeepBoundsOnAxis()
{
    if (GetControlPoints().GetCount() < kPoints)
        return;
    KZEditDataNorm &data = *m_normData;
    const KZEditDataNorm defaults;
    // Non-finite values are replaced before clamping, since a NaN passes through std::clamp
    // unchanged and also makes the later order test false.
    if (!std::isfinite(data.low))
        data.low = defaults.low;
    if (!std::isfinite(data.high))
        data.high = defaults.high;
    LayOut(nullptr);
    const KZAxis2 &axis = m_plane.xAxis;
    // std::clamp is undefined when its lower limit exceeds the upper one, so a reversed range
    // skips it. On an axis from -4 to 4, a low bound of -6 becomes -4.
    if (axis.rangeMin <= axis.rangeMax) {
        data.low = std::clamp(data.low, axis.rangeMin, axis.rangeMax);
        data.high = std::clamp(data.high, axis.rangeMin, axis.rangeMax);
    }
    if (data.high < data.low)
        std::swap(data.low, data.high);
}

// Points 0 and 2 are opposite corners, and taking minimum and maximum makes the result independent
// of the direction in which the box was drawn: (300, 50) and (100, 250) give 100, 250, 300, 50.
// The zoom used is kept in m_zoom, because the plane's pixels are meaningful only together with
// it. Callers outside drawing pass no device context.
void KZFigNorm::LayOut(KZDC *dc)
{
    KZControlPointArray &points = GetControlPoints();
    const KZPoint a = points.GetScaledPoint(0);
    const KZPoint b = points.GetScaledPoint(2);
    const int x0 = SaturateToInt(std::trunc(a.x));
    const int x1 = SaturateToInt(std::trunc(b.x));
    const int y0 = SaturateToInt(std::trunc(a.y));
    const int y1 = SaturateToInt(std::trunc(b.y));
    m_zoom = points.GetScale();
    m_axes.SizeFactor = m_zoom;
    m_plane.Layout(std::min(x0, x1), std::max(y0, y1), std::max(x0, x1), std::min(y0, y1),
                   kWorldLeft, kWorldRight, kWorldBottom, kWorldTop, m_axes, dc);
}

// The output x may be used only when the result is true; it can have been overwritten with
// kNoPosition otherwise.
bool KZFigNorm::BoundPixel(double bound, int &x) const
{
    if (!std::isfinite(bound))
        return false;
    x = m_plane.WorldToPixel(bound, 0.0).x();
    return x != kNoPosition;
}

// Needs a preceding LayOut, as both the pixel and m_zoom come from it. Device pixels are divided
// by the zoom to get stored coordinates: pixel 300 at zoom 2 becomes 150. The height is taken from
// point 1, which keeps the handles on the first edge after a resize.
void KZFigNorm::PlaceHandles()
{
    KZControlPointArray &points = GetControlPoints();
    const double y = points.GetPoint(1).y;
    const KZEditDataNorm &data = *m_normData;
    for (const auto &[index, bound] : {std::pair{kLowHandle, data.low}, {kHighHandle, data.high}}) {
        int x = 0;
        const bool placed = BoundPixel(bound, x);
        points.At(index).SetVisible(placed);
        if (placed)
            points.GetPointRef(index) = KZPoint(x / m_zoom, y);
    }
}

// Goes from pixel to world value to density and back, so that the shaded area meets the curve
// exactly at a bound, even when the bound falls between two samples.
QPoint KZFigNorm::CurvePoint(int deviceX) const
{
    const double x = m_plane.PixelToWorld(deviceX, 0, false).x;
    return m_plane.WorldToPixel(x, NormalIntegral(x).density);
}

void KZFigNorm::Shade(KZDC &dc, const QPolygon &samples) const
{
    const KZEditDataNorm &data = *m_normData;
    int h4 = 0;
    int h5 = 0;
    if (!BoundPixel(data.low, h4) || !BoundPixel(data.high, h5))
        return;
    const int baseline = m_plane.WorldToPixel(0.0, 0.0).y();
    if (!data.inverse) {
        // The outline runs along the baseline from the high bound to the low one, up to the curve,
        // through the samples from left to right and ends above the high bound; Polygon closes it.
        // The samples must be in ascending x, or the outline would cross itself.
        QPolygon band{QPoint(h5, baseline), QPoint(h4, baseline), CurvePoint(h4)};
        for (const QPoint &p : samples)
            if (p.x() >= h4 && p.x() <= h5)
                band << p;
        band << CurvePoint(h5);
        dc.Polygon(band);
        return;
    }
    // The tails are two separate polygons, so the region between the bounds stays unfilled.
    QPolygon left{QPoint(h4, baseline)};
    for (const QPoint &p : samples)
        if (p.x() <= h4)
            left << p;
    left << CurvePoint(h4);
    dc.Polygon(left);
    QPolygon right{QPoint(h5, baseline), CurvePoint(h5)};
    for (const QPoint &p : samples)
        if (p.x() >= h5)
            right << p;
    dc.Polygon(right);
}

void KZFigNorm::DrawFigure(KZDC &dc, int)
{
    if (GetControlPoints().GetCount() < kPoints)
        return;
    // The layout must precede PlaceHandles and the sampling, since both read the plane, whose
    // visible range may be narrower than the fixed world range.
    LayOut(&dc);
    PlaceHandles();
    const double xmin = m_plane.xAxis.rangeMin;
    // With an axis from -4 to 4 the step is 0.08, giving samples at -4, -3.92, -3.84 and so on.
    const double step = (m_plane.xAxis.rangeMax - xmin) / kSamples;
    QPolygon samples;
    for (int i = 0; i < kSamples; ++i) {
        const double x = xmin + i * step;
        samples << m_plane.WorldToPixel(x, NormalIntegral(x).density);
    }
    if (m_normData->shade)
        Shade(dc, samples);
    // The curve and the axes are drawn after the shading so that the fill does not cover them.
    dc.Polyline(samples);
    m_plane.Draw(dc);
}

void KZFigNorm::Draw(KZDC &dc, bool unitScale, int outputKind)
{
    if (m_normData->fillStyle == 0)
        SetFillStyle(1);
    KZFigNoRotateRectBase::Draw(dc, unitScale, outputKind);
}

void KZFigNorm::FixOldTextSize()
{
    // The result is truncated, so size 12 becomes 9. Each call shrinks the font again, so it must
    // run only once per figure.
    m_normData->font.size = int(m_normData->font.size * 0.8);
}

int KZFigNorm::GetVariableCount(const KZParameter &) const
{
    return int(std::size(kVariableNames));
}

QString KZFigNorm::GetVariableName(int index, const KZParameter &) const
{
    if (index < 0 || index >= int(std::size(kVariableNames)))
        return QString();
    return QString::fromLatin1(kVariableNames[index]);
}

// The three probabilities split the whole area: bounds of -1 and 1 give about 0.1587, 0.6827 and
// 0.1587, whose sum can miss 1 slightly through rounding. They do not depend on the inverse flag.
// Names other than these five are passed to GetUnitText.
QString KZFigNorm::GetVariableValue(const QString &name, const KZParameter &) const
{
    const KZEditDataNorm &data = *m_normData;
    if (name == QLatin1String("$low"))
        return Formatted(data.low, 3);
    if (name == QLatin1String("$high"))
        return Formatted(data.high, 3);
    if (name == QLatin1String("$below"))
        return Formatted(NormalLowerTail(data.low), 4);
    if (name == QLatin1String("$between"))
        return Formatted(NormalLowerTail(data.high) - NormalLowerTail(data.low), 4);
    if (name == QLatin1String("$above"))
        return Formatted(NormalUpperTail(data.high), 4);
    return GetUnitText(name);
}

void KZFigNorm::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    // Copying in place rather than exchanging records keeps m_normData valid when the destination
    // is this figure's own record.
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigNorm::CreateEditData() const
{
    auto snapshot = std::make_unique<KZEditDataNorm>();
    snapshot->CopyFrom(*m_normData);
    return snapshot;
}

void KZFigNorm::AfterLoad()
{
    const KZControlPointArray &points = GetControlPoints();
    if (ModelSettings().fileGeneration != kzPreviousFileGeneration ||
        points.GetCount() < kPoints)
        return;
    const double x0 = points.GetPoint(0).x;
    const double x1 = points.GetPoint(1).x;
    const double left = std::min(x0, x1);
    double width = std::max(x0, x1) - left;
    // Avoids dividing by zero for a box without width.
    if (width == 0.0)
        width = 0.0001;
    const auto bound = [&](int handle) {
        // A handle at 250 in a box from 100 to 500 gives 150 / 400 * 8 - 4 = -1. The next line
        // rounds to two decimals, so -1.237 becomes -1.24.
        const double units = (points.GetPoint(handle).x - left) / width * kLegacySpan - 4.0;
        return std::floor(units * 100.0 + 0.5) / 100.0;
    };
    m_normData->low = bound(kLowHandle);
    m_normData->high = bound(kHighHandle);
    // Handles stored outside the box or in reverse order yield bounds that still need limiting and
    // sorting.
    KeepBoundsOnAxis();
}

void KZFigNorm::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                const KZPoint &position, bool link, bool force)
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kPoints || index < 0 || index >= kPoints ||
        !CanMoveControlPoint(index, attracted, position, link, force))
        return;
    // A corner leaves both bounds unchanged; the handles move to their new places when DrawFigure
    // next runs PlaceHandles.
    if (index < kCorners) {
        KZFigNoRotateRectBase::SetControlPoint(index, attracted, position, link, force);
        return;
    }
    // The plane's pixels belong to the zoom of the last layout, so a drag at another zoom, or
    // before the first layout, needs a new one for PixelToWorld to be right.
    if (m_zoom != points.GetScale())
        LayOut(nullptr);
    const double z = m_zoom;
    const double x0 = points.GetPoint(0).x;
    const double x1 = points.GetPoint(1).x;
    const bool low = index == kLowHandle;
    // Limits are applied in device pixels, first the box edge and then the other handle. At zoom
    // 1, with the box from 100 to 500 and the high handle at 300, dragging the low handle to 350
    // stops it at 300.
    double x = z * attracted.position.x;
    if (low) {
        x = std::max(x, z * std::min(x0, x1));
        x = std::min(x, z * points.GetPoint(kHighHandle).x);
    } else {
        x = std::min(x, z * std::max(x0, x1));
        x = std::max(x, z * points.GetPoint(kLowHandle).x);
    }
    double world = m_plane.PixelToWorld(SaturateToInt(x), 0, false).x;
    // The plane draws a bound past its axis at the axis's end: the value stops there too, so
    // that the handle, the shading and the value agree.
    const KZAxis2 &axis = m_plane.xAxis;
    if (axis.rangeMin <= axis.rangeMax)
        world = std::clamp(world, axis.rangeMin, axis.rangeMax);
    // Where the box has no width both handles share a pixel: the bounds keep their order.
    KZEditDataNorm &data = *m_normData;
    double &bound = low ? data.low : data.high;
    // A non-finite opposite bound sets no limit, as it has no meaningful place in the order.
    if (low)
        data.low = std::isfinite(data.high) ? std::min(world, data.high) : world;
    else
        data.high = std::isfinite(data.low) ? std::max(world, data.low) : world;
    int drawn = 0;
    // The handle is set to the pixel where the stored bound is drawn, so the next PlaceHandles
    // does not make it jump. Without such a pixel it stays at the limited drag position. Only x
    // changes, which keeps it on the edge.
    points.GetPointRef(index).x = BoundPixel(bound, drawn) ? drawn / z : x / z;
    Recalculate();
    LinkControlPoint(index, attracted, position, link, force);
}

void KZFigNorm::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    KZFigNoRotateRectBase::PlaceCreationPoint(attracted);
    if (GetCreationStep() != kDragStep || GetControlPoints().GetCount() < kPoints)
        return;
    // PlaceHandles reads the plane, so the plane is laid out from the corners again first.
    LayOut(nullptr);
    PlaceHandles();
}

int KZFigNorm::HitControlPoint(KZPoint &q)
{
    // The base test works on a copy, so q keeps its value when a hidden handle is rejected.
    KZPoint at = q;
    const int hit = KZFigNoRotateRectBase::HitControlPoint(at);
    if (hit >= 0 && !GetControlPoints().At(hit).IsVisible())
        return -1;
    q = at;
    return hit;
}

KZPoint KZFigNorm::GetEndPoint(int end)
{
    if (end < 0 || end >= kCorners || GetControlPoints().GetCount() < kCorners)
        return {kNoPoint, kNoPoint};
    return GetControlPoints().At(kCorners - 1 - end).GetStoredPoint();
}

bool KZFigNorm::ShowTip(KZWindowTip *tip, const KZPoint &p, int halfSize)
{
    // The template follows the shading, also after undo and after reading.
    SetTypeText(m_normData->inverse ? kInverseTemplate : kTemplate);
    return KZFigNoRotateRectBase::ShowTip(tip, p, halfSize);
}

QString KZFigNorm::GetStatusText() const
{
    return KZString(kStatusString);
}

void KZFigNorm::PropertiesChanged()
{
    KZEditDataNorm &data = *m_normData;
    // Bounds entered in reverse, such as 2 and -1, are exchanged before Recalculate, because
    // $between would otherwise come out negative and the shaded band would be empty of samples.
    if (data.high < data.low)
        std::swap(data.low, data.high);
    UpdateAxesOptions();
    SetTypeText(data.inverse ? kInverseTemplate : kTemplate);
    Recalculate();
}
