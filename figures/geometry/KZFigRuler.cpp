/*
 * Draws a ruler beside a line segment and keeps the shapes used for culling and hit testing in
 * step with it. DrawFigure turns and selects the number font, measures a digit, builds the body,
 * then has DrawTicks walk along the segment. The measured digit height is stored in document
 * units, and ExtendedBody uses it to make room for the numbers in the bounds and the hit body. The
 * scale fields in the record must be filled by ConfigureScale before LastTick or DrawTicks reads
 * them.
 */
#include "figures/geometry/KZFigRuler.h"

#include "core/KZFont.h"
#include "core/KZNumeric.h"
#include "core/KZPen.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "platform/KZDC.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigRuler, KZFigLine, 1)

namespace {

const QString kSection = QStringLiteral("Ruler");

// Ticks are counted from 0 and the moduli pick their length: a multiple of numberModulus is
// longest and carries a number, then come level1Modulus and level2Modulus. In the inch row tick 16
// is a level 3 tick, tick 2 a level 2 tick and tick 32 is numbered. A modulus of 1000000 is above
// kMaxTicks, so it switches its level off.
struct ScaleRow
{
    // Distance between neighbouring ticks in document units, before the record's scaleFactor.
    double baseScale;
    int numberModulus;
    int level1Modulus;
    int level2Modulus;
    // The tick index divided by this gives the printed number: tick 10 of the centimetre row
    // prints 1, and tick 18 of the point row prints 18 / 0.25 = 72.
    double divisionBase;
};

// Scale types 1 mm, 2 cm, 3 pt, 4 inch.
constexpr ScaleRow kScaleRows[] = {
    {100.0, 10, 1000000, 5, 1.0},
    {100.0, 10, 1000000, 5, 10.0},
    {141.11111111, 18, 1000000, 3, 0.25},
    {79.375, 32, 16, 2, 32.0},
};

// Font angles are in tenths of a degree, so this is 1800 / pi, rounded.
constexpr double kTenthDegreesPerRadian = 572.96;
constexpr int kDownwards = 2700;
constexpr int kUpwards = 900;
// The tick pen: black, a quarter point.
constexpr int kTickPenStyle = PS_GEOMETRIC | PS_INSIDEFRAME;
constexpr double kTickPenWidth = 8.819443875;
// A tick of level 1 is this fraction of the text height long.
constexpr double kTickUnitDivisor = 2.8;
// The bounds reserve this many font sizes for the numbers.
constexpr double kEstimatedTextDepth = 2.5;
// Numbers from this size up, in either sign, are left out, except at tick 0.
constexpr int kLongestNumber = 1000;

QPoint Truncated(const KZPoint &p)
{
    return {SaturateToInt(p.x), SaturateToInt(p.y)};
}

KZVector Unit(const KZVector &v)
{
    KZVector u = v;
    u.Normalize();
    return u;
}

// A modulus of zero or less, which custom preferences can hold, means the level is unused; the
// test also avoids a division by zero. Tick 0 is a multiple of any positive modulus.
bool IsMultiple(int i, int modulus)
{
    return modulus > 0 && i % modulus == 0;
}

} // namespace

KZFigRuler::KZFigRuler()
{
    SetTypeId(kTypeId);
    auto record = std::make_unique<KZEditDataRuler>();
    // The typed pointer has to be taken before the move below empties the unique_ptr. The record
    // that TakeKindRecord hands back stays owned by this figure.
    m_rulerData = record.get();
    m_segmentData = TakeKindRecord(std::move(record));

    KZEditDataRuler &data = *m_rulerData;
    ReadCurrentStyle(data);
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    data.height = store.GetDouble(kSection, QStringLiteral("RulerWidth"));
    data.offset = store.GetDouble(kSection, QStringLiteral("Offset"));
    data.margin = store.GetInt(kSection, QStringLiteral("Margin"));
    data.scaleShown = store.GetBool(kSection, QStringLiteral("ShowScale"));
    data.scaleUnit = store.GetInt(kSection, QStringLiteral("ScaleType"));
    // Type 0 defers to the general length unit. If that is outside 1-4 as well, ConfigureScale
    // takes the custom scale.
    if (data.scaleUnit == 0)
        data.scaleUnit = store.GetInt(QStringLiteral("Measurement"), QStringLiteral("Length"));
    data.reversed = store.GetBool(kSection, QStringLiteral("ReverseScale"));
    data.startValue = SaturateToInt(store.GetDouble(kSection, QStringLiteral("StartAt")));
    data.scaleAtTop = store.GetBool(kSection, QStringLiteral("ScaleAtTop"));
    data.font.Copy(store.GetFont(kSection, QStringLiteral("Font")));
    data.scaleFactor = 1.0;
    ConfigureScale();
}

void KZFigRuler::ConfigureScale()
{
    KZEditDataRuler &data = *m_rulerData;
    ScaleRow row;
    // Types 1-4 index the table from zero, so inch, type 4, is row 3. Any other value reads the
    // preferences again on each call, and as DrawFigure calls this, a changed custom scale shows
    // at the next drawing.
    if (data.scaleUnit >= 1 && data.scaleUnit <= int(std::size(kScaleRows))) {
        row = kScaleRows[data.scaleUnit - 1];
    } else {
        const KZPreferenceStore &store = KZPreferenceStore::Main();
        row = {store.GetDouble(kSection, QStringLiteral("BaseScale")),
               store.GetInt(kSection, QStringLiteral("NumberModulus")),
               store.GetInt(kSection, QStringLiteral("Level1Modulus")),
               store.GetInt(kSection, QStringLiteral("Level2Modulus")),
               double(store.GetInt(kSection, QStringLiteral("DivideBase")))};
    }
    data.baseScale = row.baseScale;
    data.numberModulus = row.numberModulus;
    data.level1Modulus = row.level1Modulus;
    data.level2Modulus = row.level2Modulus;
    data.divisionBase = row.divisionBase;
}

void KZFigRuler::SetLabelAngle()
{
    KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = points.GetScaledPoint(0);
    const KZPoint p1 = points.GetScaledPoint(1);
    int tenths = 0;
    // A vertical segment is handled apart. Two coinciding points also land here and count as
    // downwards.
    if (p1.x == p0.x)
        tenths = -(p1.y - p0.y) <= 0.0 ? kDownwards : kUpwards;
    else
        tenths = SaturateToInt(
            std::floor(std::atan2(-(p1.y - p0.y), p1.x - p0.x) * kTenthDegreesPerRadian + 0.5));
    // Device y grows downwards while font angles turn anticlockwise, hence the negated y above:
    // from (0, 0) to (100, -100) gives 450. Both fields get the same angle so that the glyphs turn
    // with their baseline.
    m_rulerData->font.logFont.escapement = tenths;
    m_rulerData->font.logFont.orientation = tenths;
}

// The body lies on the side of the segment chosen by scaleAtTop. For points (0, 0) and (100, 0) at
// scale 1, with scaleAtTop, offset 10, margin 5, height 50 and text height 30, the depth is 60 and
// the corners are (-5, -10), (-5, -70), (105, -70) and (105, -10).
GADRectangle KZFigRuler::ExtendedBody(double s, double textHeight)
{
    const KZEditDataRuler &data = *m_rulerData;
    KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = points.GetPoint(0);
    const KZPoint p1 = points.GetPoint(1);
    const KZPoint a(p0.x * s, p0.y * s);
    const KZPoint b(p1.x * s, p1.y * s);
    const KZVector d = Unit(b - a);
    const KZVector n(-d.dy, d.dx);
    const double side = data.scaleAtTop ? 1.0 : -1.0;
    const KZVector o = n * (s * data.offset * side);
    // At least two text heights deep, so that numbers reaching past a shallow body still count as
    // part of the ruler.
    const double depth = std::max(std::fabs(s * data.height), std::fabs(2.0 * textHeight));
    const KZVector deep = n * (depth * side);
    const KZVector m = d * (s * data.margin);
    const KZPoint c0 = a - m - o;
    return GADRectangle(c0, c0 - deep, b + m - o - deep, b + m - o);
}

int KZFigRuler::LastTick() const
{
    const KZEditDataRuler &data = *m_rulerData;
    const KZControlPointArray &points = GetControlPoints();
    const double length = (points.GetPoint(1) - points.GetPoint(0)).Length();
    const double spacing = data.baseScale * data.scaleFactor;
    // A spacing of none, below none or not a number would never end.
    if (!(length > 2.0 * data.margin) || !(spacing > 0.0) || !std::isfinite(spacing))
        return -1;
    // A length of 1050 with a spacing of 100 gives 10, which means eleven ticks, as the first is
    // tick 0.
    const double last = std::trunc(length / spacing);
    // The limit is tested while the value is still a double, since converting a huge quotient to
    // int would be undefined.
    return last >= kMaxTicks ? kMaxTicks - 1 : int(last);
}

void KZFigRuler::DrawFigure(KZDC &dc, int)
{
    Recalculate();
    KZEditDataRuler &data = *m_rulerData;
    const double s = GetControlPoints().GetScale();
    // Must come before the font is built, because the angle is written into the record's font.
    SetLabelAngle();
    KZFont font(data.font, s);
    font.Select(dc, true);
    // Needs the font selected, otherwise the height would be that of whatever font the device
    // context held.
    const double textHeight = dc.GetTextExtent(QStringLiteral("0")).height();

    KZControlPointArray &points = GetControlPoints();
    const KZPoint a = points.GetScaledPoint(0);
    const KZPoint b = points.GetScaledPoint(1);
    const KZVector d = Unit(b - a);
    const KZVector n(-d.dy, d.dx);
    const double side = data.scaleAtTop ? 1.0 : -1.0;
    const KZVector o = n * (s * data.offset * side);
    const KZVector h = n * (s * data.height * side);
    const KZVector m = d * (s * data.margin);
    const KZPoint c0 = a - m - o;
    m_drawnBody.SetCorners(c0, c0 - h, b + m - o - h, b + m - o);
    const QPoint body[4] = {Truncated(m_drawnBody.corners[0]), Truncated(m_drawnBody.corners[1]),
                            Truncated(m_drawnBody.corners[2]), Truncated(m_drawnBody.corners[3])};
    dc.Polygon(body, 4);

    // Dividing by the scale makes the height independent of zoom; GetBoundingRect multiplies it by
    // the scale in force later.
    m_drawnTextHeight = textHeight / s;
    // Recalculate above built the hit body from the previous or estimated text height, so it is
    // built again from the measured one.
    m_hitBody = ExtendedBody(1.0, *m_drawnTextHeight);

    ConfigureScale();
    DrawTicks(dc, s, textHeight);
    font.Release(dc);
}

void KZFigRuler::DrawTicks(KZDC &dc, double s, double textHeight)
{
    const int last = LastTick();
    if (last < 0)
        return;
    const KZEditDataRuler &data = *m_rulerData;
    KZControlPointArray &points = GetControlPoints();
    const KZPoint a = points.GetScaledPoint(0);
    const KZPoint b = points.GetScaledPoint(1);
    const KZVector d = Unit(b - a);
    const double side = data.scaleAtTop ? 1.0 : -1.0;
    const KZVector n = KZVector(-d.dy, d.dx) * side;
    // Ticks start on the body edge nearest the segment, level with the segment's own end: the
    // margin is not added here.
    const KZVector o = n * (s * data.offset);
    const KZVector step = d * (s * data.baseScale * data.scaleFactor);
    // With a text height of 14 the unit is 5, so a numbered tick, level 4, is 20 long.
    const KZVector unit = n * (textHeight / kTickUnitDivisor);
    const double divisor = data.divisionBase > 0.0 ? data.divisionBase : 1.0;

    KZLogPen logPen;
    logPen.kind = KZPK_GEOMETRIC;
    logPen.style = kTickPenStyle;
    logPen.width = kTickPenWidth;
    KZPen pen(logPen);
    pen.Select(dc);
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    const unsigned vertical = data.scaleAtTop ? TA_BASELINE : TA_TOP;
    const unsigned previousAlign = dc.GetTextAlign();
    const auto text = [&](const QPoint &at, unsigned horizontal, double value) {
        dc.SetTextAlign(horizontal | vertical);
        dc.TextOut(at.x(), at.y(), QString::number(qint64(value)));
    };
    for (int i = 0; i <= last; ++i) {
        int level = 1;
        if (IsMultiple(i, data.numberModulus))
            level = 4;
        else if (IsMultiple(i, data.level1Modulus))
            level = 3;
        else if (IsMultiple(i, data.level2Modulus))
            level = 2;
        // A reversed scale counts from point 1 back to point 0. The position is computed from the
        // index rather than summed, so rounding errors do not build up along the ruler.
        const KZPoint base = data.reversed ? b - o - step * i : a - o + step * i;
        const QPoint from = Truncated(base);
        const QPoint to = Truncated(base - unit * level);
        dc.MoveTo(from.x(), from.y());
        dc.LineTo(to.x(), to.y());
        if (level != 4 || !data.scaleShown)
            continue;
        // Rounds to the nearest whole number before adding the start value: tick 7 with a divisor
        // of 2 gives 4.
        const double v = std::floor(i / divisor + 0.5) + data.startValue;
        // The scale's first number is written whole and runs from its tick into the body:
        // towards point 1, or, reversed, towards point 0. Every other number is split round
        // its tick, so that neighbours never run into each other.
        if (i == 0)
            text(to, data.reversed ? TA_RIGHT : TA_LEFT, v);
        else if (std::fabs(v) < 10.0)
            text(to, TA_RIGHT, v);
        else if (std::fabs(v) < kLongestNumber) {
            // The leading digits end at the tick and the last digit begins there: 125 becomes 12
            // and 5. The sign stays with the leading part, so -25 becomes -2 and 5.
            text(to, TA_RIGHT, std::trunc(v / 10.0));
            text(to, TA_LEFT, std::fabs(std::fmod(v, 10.0)));
        }
    }
    // The caller's alignment, background mode and pen are put back, since the device context is
    // shared with later drawing.
    dc.SetTextAlign(previousAlign);
    dc.SetBkMode(previousMode);
    pen.Release(dc);
}

void KZFigRuler::CopyStyleFrom(const KZFigure &other)
{
    KZFigure::CopyStyleFrom(other);
    if (other.GetTypeId() != kTypeId)
        return;
    // The scale, offset and margin are not taken over here; this step adds just the font.
    if (const auto *source = dynamic_cast<const KZEditDataRuler *>(&other.GetEditData()))
        m_rulerData->font.Copy(source->font);
}

void KZFigRuler::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigRuler::CreateEditData() const
{
    auto snapshot = std::make_unique<KZEditDataRuler>();
    snapshot->CopyFrom(*m_rulerData);
    snapshot->locked = m_rulerData->locked;
    return snapshot;
}

void KZFigRuler::AddSnapPoints(GADAttractedPointArray &, int) {}

double KZFigRuler::TextHeight() const
{
    // Half of the reserved depth, because ExtendedBody doubles the text height: a font size of 100
    // gives 125 here and a depth of at least 250.
    return m_drawnTextHeight.value_or(kEstimatedTextDepth * m_rulerData->font.size / 2.0);
}

KZRect KZFigRuler::GetBoundingRect(bool documentUnits)
{
    // Uses the estimate even after a drawing, so the document box does not depend on whether the
    // ruler has been shown.
    if (documentUnits)
        return ExtendedBody(1.0, kEstimatedTextDepth * m_rulerData->font.size / 2.0)
            .GetBoundingRect();
    // Never the box of the last drawing: the view culls with this after a zoom or a move.
    const double s = GetControlPoints().GetScale();
    return ExtendedBody(s, TextHeight() * s).GetBoundingRect();
}

bool KZFigRuler::HitTest(const KZPoint &p, double)
{
    // Tests the stored body, so a change to the points or the record is seen only after
    // Recalculate or a drawing.
    return m_hitBody.ContainsPoint(p);
}

GADBounds KZFigRuler::GetHitBox() const
{
    return m_hitBody.GetBounds();
}

void KZFigRuler::Recalculate()
{
    KZFigLine::Recalculate();
    m_hitBody = ExtendedBody(1.0, TextHeight());
}
