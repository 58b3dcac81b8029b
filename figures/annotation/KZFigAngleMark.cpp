/*
 * Marks one of the angles that two straight figures form where they cross. Creation stores the ids
 * and parts of both figures, and AttachToLines ties control point 0 to the crossing; a mark placed
 * at a crossing takes that link as it comes. Recalculate derives the arms, bisector, size, bounds
 * and right-angle flag from the link, the radius and the signed sector code, and puts point 1 on
 * the bisector. Drawing, hit testing and bounds use those cached results, so Recalculate has to
 * follow a change to the record or the lines.
 */
#include "figures/annotation/KZFigAngleMark.h"

#include "core/KZAngleValue.h"
#include "core/KZFont.h"
#include "core/KZNumeric.h"
#include "core/KZPointMark1.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "model/GADArcOutline.h"
#include "model/GADFactory.h"
#include "model/GADGeometry.h"
#include "model/KZIdMap.h"
#include "model/KZModelSettings.h"
#include "model/KZPropertyEditors.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSOptions.h"

#include <QGuiApplication>

#include <cmath>
#include <numbers>

KZ_IMPLEMENT_SERIAL(KZFigAngleMark, KZFigure, 1)

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Slightly above pi, so rounding noise does not fold a straight angle.
constexpr double kStraightAngle = 3.1415927;
// Also just above pi: a straight angle still counts as not reflex when the bounds are built.
constexpr double kReflexLimit = 3.141592654;
// 1800 / pi, rounded. A half turn gives 1800.007, which still rounds to 1800.
constexpr double kTenthDegreesPerRadian = 572.96;
// 1 / sqrt(2): a square whose side is this fraction of the radius has the radius as its diagonal,
// so its far corner falls on the handle.
constexpr double kHalfDiagonal = 0.707106781;
// Styles 6 and 8 put their label at 1.3 times the handle distance, so their bounds reach out to
// 1.55 times.
constexpr double kWideLabelRoom = 1.55;
constexpr double kRightAngleTolerance = 1e-8;
constexpr int kPointMarkSize = 35;
constexpr double kNoPoint = 1000000000001.2;
constexpr char16_t kDegreeSign = 0xB0;
const QString kSection = QStringLiteral("Angle");

QPoint Truncated(const KZPoint &p)
{
    return {SaturateToInt(p.x), SaturateToInt(p.y)};
}

int RoundedRadius(double distance)
{
    // Anything below one step is raised to it, so the radius cannot become 0, and halves round up:
    // 30 gives 200, 490 gives 400 and 500 gives 600.
    const double raised = std::max(distance, double(KZFigAngleMark::kRadiusStep));
    return SaturateToInt(std::floor(raised / KZFigAngleMark::kRadiusStep + 0.5) *
                         KZFigAngleMark::kRadiusStep);
}

} // namespace

QString KZFigAngleMark::LabelText(QString text)
{
    text.replace(QChar(u'`'), QChar(kDegreeSign));
    // Blanks have to go before the test for a final o, or "45o " would keep its letter. Just the
    // last o is replaced.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    if (text.endsWith(QChar(u'o')))
        text.back() = QChar(kDegreeSign);
    return text;
}

KZFigAngleMark::KZFigAngleMark() : KZFigure(std::make_unique<KZEditDataAngle>())
{
    // A typed view of the record created in the initialiser; the base class owns it.
    m_angleData = static_cast<KZEditDataAngle *>(&GetEditData());
    SetShape(&m_shape);
    GetControlPoints().SetCount(2);
    SetTypeId(kTypeId);
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    KZEditDataAngle &data = *m_angleData;
    ReadCurrentStyle(data);
    data.style = store.GetInt(kSection, QStringLiteral("Style"));
    data.pointType = store.GetInt(kSection, QStringLiteral("PointType"));
    data.textType = store.GetInt(kSection, QStringLiteral("TextType"));
    data.text = store.GetString(kSection, QStringLiteral("Text"));
    data.showPerpendiculars = store.GetBool(kSection, QStringLiteral("AutoPerp"));
    data.angled = store.GetBool(kSection, QStringLiteral("Angled"));
    data.decimalPlaces = store.GetInt(kSection, QStringLiteral("DecimalPlaces"));
    data.font.Copy(store.GetFont(kSection, QStringLiteral("Font")));
    data.angleUnit = store.GetInt(QStringLiteral("Measurement"), QStringLiteral("Angle"));
}

// Supplies what Recalculate would otherwise derive. Without a table Recalculate returns at once,
// so these arms survive a later DrawFigure. They need the length of the radius, because drawing
// does not consult data.radius.
void KZFigAngleMark::SetSample(const KZPoint &vertex, const KZPoint &handle, const KZVector &arm1,
                               const KZVector &arm2, double angleSize)
{
    KZControlPointArray &points = GetControlPoints();
    points.GetPointRef(0) = vertex;
    points.GetPointRef(1) = handle;
    m_arm1 = arm1;
    m_arm2 = arm2;
    m_angleSize = angleSize;
    // Code 1 stands for an ordinary, not reflex, angle. Clearing the right-angle flag lets the
    // chosen style show even on perpendicular arms.
    m_angleData->sectorCode = 1;
    m_rightAngle = false;
}

bool KZFigAngleMark::PartLine(int figureId, int part, GADLine &line) const
{
    if (!GetTable())
        return false;
    KZPointLink link;
    link.firstId = figureId;
    link.firstPart = part;
    // The shape is a temporary owned here, so the line is copied out; on failure the caller's line
    // is left untouched.
    const std::unique_ptr<GADBase> shape = link.GetFirstPartShape(*GetTable());
    const auto *found = dynamic_cast<const GADLine *>(shape.get());
    if (!found)
        return false;
    line = *found;
    return true;
}

void KZFigAngleMark::AttachToLines()
{
    SetPointCount(2);
    KZControlPointArray &points = GetControlPoints();
    points.At(0).SetVisible(false);
    KZEditDataAngle &data = *m_angleData;
    if (!GetTable() || !GetTable()->GetFigure(data.line1Id) || !GetTable()->GetFigure(data.line2Id))
        return;
    GADLine line1;
    GADLine line2;
    if (!PartLine(data.line1Id, data.part1, line1) || !PartLine(data.line2Id, data.part2, line2))
        return;
    const KZPoint vertex = line1.IntersectLines(line2);
    // Has to be read before point 0 is overwritten below. The midpoint of the two placed points
    // tells which sector is meant and sets the radius: with the crossing at (0, 0) and points at
    // (400, 0) and (0, 400) it is (200, 200), giving a radius of about 282, not snapped to the
    // step.
    const KZPoint middle = points.GetPoint(0) + (points.GetPoint(1) - points.GetPoint(0)) * 0.5;
    data.radius = SaturateToInt(PointDistance(middle, vertex));
    double size = 0.0;
    data.sectorCode = GetAngleBetweenLines(line1, line2, middle, size);

    points.GetPointRef(0) = points.ToFrameCoordinates(vertex);
    // Recalculate and IsValid take the two figures from this link, not from the ids in the record,
    // so both have to agree.
    KZPointLink link;
    link.kind = KZLL_LOCKEDTOINTERSECTION;
    link.firstId = data.line1Id;
    link.secondId = data.line2Id;
    link.firstPart = data.part1;
    link.secondPart = data.part2;
    link.extra = data.sectorCode;
    link.choice = 0;
    link.referenceSlot = 2;
    link.ownerId = GetId();
    points.SetLink(0, link);
    // Point 1 needs no link, as Recalculate computes it from the bisector and the radius.
    points.SetLink(1, KZPointLink());
}

// Without a table, with a figure gone or with a part that is not a line, this returns early and
// the earlier results stay in place.
void KZFigAngleMark::Recalculate()
{
    if (!GetTable())
        return;
    const KZPointLink &link = GetControlPoints().At(0).GetLink();
    if (!link.GetFirstFigure(*GetTable()) || !link.GetSecondFigure(*GetTable()))
        return;
    const std::unique_ptr<GADBase> first = link.GetFirstPartShape(*GetTable());
    const std::unique_ptr<GADBase> second = link.GetSecondPartShape(*GetTable());
    const auto *line1 = dynamic_cast<const GADLine *>(first.get());
    const auto *line2 = dynamic_cast<const GADLine *>(second.get());
    if (!line1 || !line2)
        return;
    m_line1 = *line1;
    m_line2 = *line2;

    KZControlPointArray &points = GetControlPoints();
    const KZPoint vertex = points.GetPoint(0);
    // A vertex that is not on both lines leaves nothing to mark: the figure is hidden and its
    // bounds shrink to the handle point.
    if (!m_line1.IsOn(vertex) || !m_line2.IsOn(vertex)) {
        m_drawable = false;
        const KZPoint h = points.GetPoint(1);
        m_bounds = {SaturateToInt(h.x), SaturateToInt(h.y), SaturateToInt(h.x), SaturateToInt(h.y)};
        return;
    }
    const KZEditDataAngle &data = *m_angleData;
    // The size of the code picks the end of each line that an arm points to: 1 is p1 and p1, 2 is
    // p1 and p2, 3 is p2 and p2, 4 is p2 and p1. The sign matters only further down. Other codes
    // keep the previous directions.
    switch (std::abs(data.sectorCode)) {
    case 1:
        m_arm1 = m_line1.p1 - vertex;
        m_arm2 = m_line2.p1 - vertex;
        break;
    case 2:
        m_arm1 = m_line1.p1 - vertex;
        m_arm2 = m_line2.p2 - vertex;
        break;
    case 3:
        m_arm1 = m_line1.p2 - vertex;
        m_arm2 = m_line2.p2 - vertex;
        break;
    case 4:
        m_arm1 = m_line1.p2 - vertex;
        m_arm2 = m_line2.p1 - vertex;
        break;
    default:
        break;
    }
    // The sum of the arms is the bisector only if they are equally long. With radius 200, arms
    // (200, 0) and (0, 200) add up to (200, 200), which is then shortened to about (141, 141).
    m_arm1.SetLength(data.radius);
    m_arm2.SetLength(data.radius);

    // Opposite arms cancel out, so a perpendicular to the first arm serves as bisector: (200, 0)
    // gives (0, 200).
    KZVector bisector = m_arm1.IsParallelTo(m_arm2) ? KZVector(-m_arm1.dy, m_arm1.dx)
                                                    : m_arm1 + m_arm2;
    bisector.SetLength(data.radius);
    m_angleSize = std::abs(m_arm1.GetAngle() - m_arm2.GetAngle());
    // Two directions can differ the long way round: 340 degrees is folded to 20.
    if (m_angleSize > kStraightAngle)
        m_angleSize = kTwoPi - m_angleSize;
    // A negative code selects the reflex angle, so the handle changes sides and 20 degrees becomes
    // 340.
    if (data.sectorCode < 0) {
        bisector = bisector * -1.0;
        m_angleSize = kTwoPi - m_angleSize;
    }
    m_attached = true;
    // A dragged handle therefore ends up on the bisector at the stored radius, wherever it was
    // dropped.
    points.GetPointRef(1) = points.ToFrameCoordinates(vertex + bisector);
    // The cosine also vanishes for a reflex angle of 270 degrees; DrawSquare has a separate
    // outline for it.
    m_rightAngle = std::abs(m_arm1.CosAngleWith(m_arm2)) < kRightAngleTolerance &&
                   data.showPerpendiculars;
    m_shape.points = {vertex + m_arm1, vertex + m_arm2, vertex + bisector, vertex};

    KZVector w = bisector;
    if (data.style == 6 || data.style == 8)
        w = w * kWideLabelRoom;
    const auto box = [](const KZPoint &a, const KZPoint &b) {
        return NormalizedRect({SaturateToInt(a.x), SaturateToInt(a.y), SaturateToInt(b.x),
                               SaturateToInt(b.y)});
    };
    // A reflex mark runs most of the way round the vertex, so it is bounded by a square centred
    // there: radius 200 reaches 200 each way, or 310 in styles 6 and 8.
    if (m_angleSize <= kReflexLimit) {
        m_bounds = UnionRect(box(vertex + m_arm1, vertex + m_arm2), box(vertex, vertex + w));
    } else {
        const double half = w.Length();
        m_bounds = box(vertex - KZVector(half, half), vertex + KZVector(half, half));
    }
    m_drawable = true;
}

void KZFigAngleMark::Serialize(KZArchive &ar)
{
    if (ar.IsStoring())
        SetTypeId(kTypeId);
    KZFigure::Serialize(ar);
}

// Paints nothing, since DrawFigure draws the filled sector itself; this pass just refreshes the
// geometry.
void KZFigAngleMark::DrawFill(KZDC &)
{
    if (GetPointCount() == 2)
        Recalculate();
}

// A point on the ray from the vertex through the handle: factor 0.6 lies inside the arc, 1 on it
// and 1.3 beyond it.
KZPoint KZFigAngleMark::Anchor(double factor)
{
    KZControlPointArray &points = GetControlPoints();
    const KZPoint p = points.GetScaledPoint(0);
    return p + (points.GetScaledPoint(1) - p) * factor;
}

void KZFigAngleMark::DrawFigure(KZDC &dc, int)
{
    // With any other point count the arms are not derived from lines but drawn as they are held.
    if (GetPointCount() == 2)
        Recalculate();
    else
        m_drawable = true;
    if (!m_drawable)
        return;
    KZControlPointArray &points = GetControlPoints();
    const double scale = points.GetScale();
    const KZPoint p = points.GetScaledPoint(0);
    const KZPoint h = points.GetScaledPoint(1);
    // The square takes the place of whatever style is set.
    if (m_rightAngle) {
        DrawSquare(dc, p, h, scale);
        return;
    }
    // Text joins the arc in four styles: 4 and 7 place it inside, 6 and 8 outside; 4 and 8 show
    // the user's text, 6 and 7 the measured size. An unknown code draws nothing.
    switch (m_angleData->style) {
    case 0: {
        KZPointMark1 marks;
        marks.SetPen(GetPen());
        marks.SetBrush(GetBrush());
        marks.DrawPointMark(dc, h, m_angleData->pointType, kPointMarkSize);
        break;
    }
    case 1:
        DrawArcMark(dc, 1.0, false);
        break;
    case 2:
        DrawArcMark(dc, 1.0, true);
        break;
    case 3:
        DrawTextLabel(dc, 1.0);
        break;
    case 4:
        DrawTextLabel(dc, 0.6);
        DrawArcMark(dc, 1.0, false);
        break;
    case 5:
        DrawMeasurement(dc, 1.0);
        break;
    case 6:
        DrawMeasurement(dc, 1.3);
        DrawArcMark(dc, 1.0, false);
        break;
    case 7:
        DrawMeasurement(dc, 0.6);
        DrawArcMark(dc, 1.0, false);
        break;
    case 8:
        DrawTextLabel(dc, 1.3);
        DrawArcMark(dc, 1.0, false);
        break;
    case 9:
        DrawCornerMark(dc);
        break;
    default:
        break;
    }
}

void KZFigAngleMark::DrawSquare(KZDC &dc, const KZPoint &p, const KZPoint &h, double scale)
{
    const KZVector a = m_arm1 * (kHalfDiagonal * scale);
    const KZVector b = m_arm2 * (kHalfDiagonal * scale);
    QPolygon corners;
    // An ordinary angle needs the two outer sides only, as the arms close the square. A reflex one
    // is traced through the other three quadrants: with p at the origin, a = (141, 0) and b = (0,
    // 141), the line runs (141, 0), (141, -141), (-141, -141), (-141, 141), (0, 141).
    if (m_angleData->sectorCode >= 1)
        corners << Truncated(p + a) << Truncated(h) << Truncated(p + b);
    else
        corners << Truncated(p + a) << Truncated(p + a - b) << Truncated(h)
                << Truncated(p + b - a) << Truncated(p + b);
    dc.Polyline(corners);
}

void KZFigAngleMark::DrawArcMark(KZDC &dc, double factor, bool filled)
{
    KZControlPointArray &points = GetControlPoints();
    const double scale = points.GetScale();
    const KZPoint p = points.GetScaledPoint(0);
    const KZPoint h = points.GetScaledPoint(1);
    // The arms are in document units while p and h are already scaled, so the scale is applied
    // here.
    const KZPoint start = p + m_arm1 * (factor * scale);
    const KZPoint stop = p + m_arm2 * (factor * scale);
    if (filled)
        DrawArcSector(dc, p, start, stop, h);
    else
        DrawArcPolyline(dc, p, start, stop, h);
}

void KZFigAngleMark::DrawCornerMark(KZDC &dc)
{
    const KZVector sum = m_arm1 + m_arm2;
    // A straight angle has no finite corner.
    if (sum.Length() == 0.0)
        return;
    KZControlPointArray &points = GetControlPoints();
    const KZPoint p = points.GetScaledPoint(0);
    const KZPoint h = points.GetScaledPoint(1);
    // With this factor the two sides, laid end to end from the vertex, finish at the handle. At
    // radius 200 and scale 1, arms 120 degrees apart sum to length 200 and k is 1; at 90 degrees
    // the sum is 283 and k is 0.707. The scale enters through h and p.
    const double k = PointDistance(h, p) / sum.Length();
    QPolygon corner;
    corner << Truncated(p + m_arm1 * k) << Truncated(h) << Truncated(p + m_arm2 * k);
    dc.Polyline(corner);
}

KZPoint KZFigAngleMark::SetTextRotation(const KZVector &direction)
{
    int tenths = 0;
    // The direction (100, -100) gives 450 tenths of a degree. Vertical directions are set
    // directly, and a zero vector gets 2700 and no offset.
    if (direction.dx != 0.0)
        tenths = SaturateToInt(
            std::floor(std::atan2(-direction.dy, direction.dx) * kTenthDegreesPerRadian + 0.5));
    else
        tenths = direction.dy < 0.0 ? 900 : 2700;
    // This changes the record's own font, so the text methods have to call it before they build a
    // KZFont from that font.
    m_angleData->font.logFont.escapement = tenths;
    m_angleData->font.logFont.orientation = tenths;
    const double length = direction.Length();
    if (length == 0.0)
        return {};
    // A unit vector perpendicular to the direction: (1, 0) gives (0, -1). Callers subtract it,
    // which moves horizontal text towards larger y.
    return {direction.dy / length, -direction.dx / length};
}

void KZFigAngleMark::DrawTextLabel(KZDC &dc, double factor)
{
    if (GetDrawMode() != kzDrawNormal)
        return;
    KZEditDataAngle &data = *m_angleData;
    KZControlPointArray &points = GetControlPoints();
    const double scale = points.GetScale();
    // Only plain text, type 0, turns with the bisector; the other types stay horizontal.
    const KZVector direction = data.angled && data.textType == 0
                                   ? points.GetScaledPoint(1) - points.GetScaledPoint(0)
                                   : KZVector(1.0, 0.0);
    const KZPoint n = SetTextRotation(direction);
    const KZPoint anchor = Anchor(factor);
    KZFont font(data.font, scale);
    font.Select(dc, true);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    switch (data.textType) {
    case 0: {
        // Half the font size: 20 at scale 1 shifts the text by 10.
        const double offset = data.font.size / 2.0 * scale;
        dc.TextOut(SaturateToInt(anchor.x - n.x * offset), SaturateToInt(anchor.y - n.y * offset),
                   LabelText(data.text));
        break;
    }
    case 1: {
        KZSOptions options;
        options.CopyFrom(DefaultMathsOptions());
        options.Font.SetValue(data.font);
        KZSEquation equation;
        equation.SetText(LabelText(data.text), options);
        const KZSMetrics size = equation.Measure(dc, options);
        // The direction is horizontal for this type, so n.x is 0 and only half the measured height
        // moves the equation.
        equation.Draw(dc, SaturateToInt(anchor.x - n.x * size.width / 2.0 * scale),
                      SaturateToInt(anchor.y - n.y * size.height / 2.0 * scale), options);
        break;
    }
    case 2:
        dc.TextOut(SaturateToInt(anchor.x - n.x), SaturateToInt(anchor.y - n.y),
                   QStringLiteral("Chem Equation"));
        break;
    default:
        break;
    }
    font.Release(dc);
}

void KZFigAngleMark::DrawMeasurement(KZDC &dc, double factor)
{
    if (GetDrawMode() != kzDrawNormal)
        return;
    KZEditDataAngle &data = *m_angleData;
    KZControlPointArray &points = GetControlPoints();
    const double scale = points.GetScale();
    const QString text = FormatAngle(m_angleSize, data.angleUnit, data.decimalPlaces);
    // Here the turn depends on data.angled alone; textType plays no part.
    const KZVector direction = data.angled ? points.GetScaledPoint(1) - points.GetScaledPoint(0)
                                           : KZVector(1.0, 0.0);
    const KZPoint n = SetTextRotation(direction);
    const KZPoint anchor = Anchor(factor);
    KZFont font(data.font, scale);
    font.Select(dc, true);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    // Degrees go out as plain text, every other unit through the equation typesetter.
    if (data.angleUnit == kzAngleDegrees) {
        const double offset = data.font.size / 2.0 * scale;
        dc.TextOut(SaturateToInt(anchor.x - n.x * offset), SaturateToInt(anchor.y - n.y * offset),
                   text);
    } else {
        KZSOptions options;
        options.Font.SetValue(data.font);
        KZSEquation equation;
        equation.SetText(text, options);
        const KZSMetrics size = equation.Measure(dc, options);
        equation.Draw(dc, SaturateToInt(anchor.x), SaturateToInt(anchor.y + size.height / 2.0),
                      options);
    }
    font.Release(dc);
}

void KZFigAngleMark::CopyStyleFrom(const KZFigure &other)
{
    KZFigure::CopyStyleFrom(other);
    const auto *source = dynamic_cast<const KZEditDataAngle *>(&other.GetEditData());
    // Only another angle mark passes on the fields below. The label text, decimal places and angle
    // unit are not among them.
    if (!source || other.GetTypeId() != kTypeId)
        return;
    KZEditDataAngle &data = *m_angleData;
    data.font.Copy(source->font);
    data.style = source->style;
    data.pointType = source->pointType;
    data.textType = source->textType;
    data.showPerpendiculars = source->showPerpendiculars;
    data.angled = source->angled;
}

void KZFigAngleMark::FixOldTextSize()
{
    // The fraction is cut off, so 12 becomes 9, and a second call would shrink the size again.
    m_angleData->font.size = int(m_angleData->font.size * 0.8);
}

void KZFigAngleMark::RemapReferences(const KZIdMap &idMap)
{
    KZFigure::RemapReferences(idMap);
    // A figure absent from the map leaves kNoId rather than an id that might now belong to another
    // figure.
    for (int *id : {&m_angleData->line1Id, &m_angleData->line2Id})
        *id = idMap.Find(*id).value_or(kNoId);
}

bool KZFigAngleMark::IsValid() const
{
    const KZPointLink &link = GetControlPoints().At(0).GetLink();
    return link.firstId != kNoId && link.secondId != kNoId;
}

void KZFigAngleMark::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigAngleMark::CreateEditData() const
{
    auto copy = std::make_unique<KZEditDataAngle>();
    copy->CopyFrom(*m_angleData);
    return copy;
}

void KZFigAngleMark::AfterLoad()
{
    if (ModelSettings().fileGeneration != kzPreviousFileGeneration)
        return;
    KZEditDataAngle &data = *m_angleData;
    // Translates the style codes of the previous file generation. Each old code is matched once,
    // so 4 becomes 5 and is not carried on to 3.
    switch (data.style) {
    case 2:
    case 3:
        data.style = 1;
        break;
    case 4:
        data.style = 5;
        break;
    case 5:
        data.style = 3;
        break;
    default:
        break;
    }
    if (GetTable()) {
        // Older records refer to their lines by object, not by id. A reference that cannot be
        // resolved leaves the id alone.
        const auto lookUp = [this](const KZObject *reference, int &id) {
            const auto *figure = dynamic_cast<const KZFigure *>(reference);
            if (!figure)
                return;
            if (const KZFigure *found = GetTable()->FindFigureByOldReference(figure))
                id = found->GetId();
        };
        lookUp(data.oldLine1, data.line1Id);
        lookUp(data.oldLine2, data.line2Id);
    }
    // Has to come after the look-ups, because it finds both lines by these ids.
    AttachToLines();
}

void KZFigAngleMark::AddGeometryTo(GADRelationshipArray &, int) {}

KZRect KZFigAngleMark::GetBoundingRect(bool documentUnits)
{
    if (documentUnits)
        return m_bounds;
    // The scale is applied in thousandths: at 0.5 the factor is 500, and an edge at 200 becomes
    // 100.
    const int factor = SaturateToInt(GetControlPoints().GetScale() * 1000);
    return {MulDiv(m_bounds.left, factor, 1000), MulDiv(m_bounds.top, factor, 1000),
            MulDiv(m_bounds.right, factor, 1000), MulDiv(m_bounds.bottom, factor, 1000)};
}

bool KZFigAngleMark::HitTest(const KZPoint &p, double tolerance)
{
    const KZControlPointArray &points = GetControlPoints();
    const KZPoint vertex = points.GetPoint(0);
    const double handleDistance = PointDistance(points.GetPoint(1), vertex);
    // Only a ring at the handle's distance is sensitive, whatever the style. With a distance of
    // 400 and a tolerance of 50, a click at 351 passes and one at 350 does not.
    if (std::abs(PointDistance(p, vertex) - handleDistance) >= tolerance)
        return false;
    double size = 0.0;
    // The sign counts too, so an angle and its reflex counterpart are told apart. The lines are
    // those of the last Recalculate.
    return GetAngleBetweenLines(m_line1, m_line2, p, size) == m_angleData->sectorCode;
}

void KZFigAngleMark::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                     const KZPoint &position, bool link, bool force)
{
    // Only the handle can be dragged; for any other index the call just recalculates.
    if (index == 1) {
        if (!CanMoveControlPoint(index, attracted, position, link, force))
            return;
        const double distance = PointDistance(attracted.position, GetControlPoints().GetPoint(0));
        KZEditDataAngle &data = *m_angleData;
        if (QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
            data.radius = int(distance);
        else
            data.radius = RoundedRadius(distance);
        double size = 0.0;
        const int code = GetAngleBetweenLines(m_line1, m_line2, attracted.position, size);
        // Dragging can only swap an angle with its reflex counterpart: from code 2 a result of -2
        // is accepted, while 3 is ignored.
        if (code != 0 && code == -data.sectorCode)
            data.sectorCode = code;
    }
    Recalculate();
}

void KZFigAngleMark::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    KZPointLink link = attracted.link;
    link.ownerId = GetId();
    KZControlPointArray &points = GetControlPoints();
    points.SetLink(GetCreationStep(), link);
    KZEditDataAngle &data = *m_angleData;
    // A link to a crossing already names both figures, their parts and the sector, so one press
    // fills the whole record. The radius comes from the link's parameter.
    if (m_attached) {
        SetPointCount(2);
        points.GetPointRef(0) = points.ToFrameCoordinates(attracted.position);
        data.radius = RoundedRadius(link.parameter.t);
        data.line1Id = link.firstId;
        data.line2Id = link.secondId;
        data.part1 = link.firstPart;
        data.part2 = link.secondPart;
        data.sectorCode = link.extra;
        return;
    }
    const KZPoint p = points.ToFrameCoordinates(attracted.position);
    // The first press sets both points, so the second starts out on the first. Each press
    // contributes one line, its part taken from link.choice.
    if (GetCreationStep() == 0) {
        points.GetPointRef(0) = p;
        points.GetPointRef(1) = p;
        data.line1Id = link.firstId;
        data.part1 = link.choice;
    } else {
        points.GetPointRef(1) = p;
        data.line2Id = link.firstId;
        data.part2 = link.choice;
    }
}

bool KZFigAngleMark::NextCreationStep()
{
    if (m_attached) {
        GetControlPoints().At(0).SetVisible(false);
        Recalculate();
        return true;
    }
    // A press that found no figure does not advance, so the same step is repeated.
    const int step = GetCreationStep();
    if ((step == 0 && m_angleData->line1Id == kNoId) || (step == 1 && m_angleData->line2Id == kNoId))
        return false;
    SetCreationStep(step + 1);
    if (step == 0)
        return false;
    // AttachToLines comes first because Recalculate works from the link it sets on point 0.
    AttachToLines();
    Recalculate();
    return true;
}

KZPoint KZFigAngleMark::GetEndPoint(int)
{
    return {kNoPoint, kNoPoint};
}

int KZFigAngleMark::OtherEnd(int) const
{
    return 0;
}

int KZFigAngleMark::CountForAttraction() const
{
    return 0;
}

QString KZFigAngleMark::GetStatusText() const
{
    // The size is held in radians and shown in degrees with two decimals, whatever unit and
    // precision the label uses.
    return QString::asprintf("Angle = %.2f", m_angleSize * kDegreesPerRadian) + QChar(kDegreeSign);
}
