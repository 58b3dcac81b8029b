/*
 * Draws, measures and edits a straight segment from its control points. DocumentEnds and
 * ScaledEnds pass those points through EndsOf to the virtual DrawnEnds, so a kind that overrides
 * it changes the drawn line, its box and its "$" values together. Recalculate stores the document
 * ends as the base's line. OrientLabel supplies the label's offset and also writes the label angle
 * into the line record, relying on the drawnDirection that NextCreationStep fixes. Tools that need
 * typed values go through CompleteCreation, which turns the figure into an ordinary segment.
 */
#include "figures/geometry/KZFigLine.h"

#include "core/KZAngleValue.h"
#include "core/KZArrowMark1.h"
#include "core/KZFont.h"
#include "core/KZLengthValue.h"
#include "core/KZMathLineTypesetter.h"
#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/GeometryStrings.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZDlgLineCart.h"
#include "figures/geometry/KZMeasurementUnit.h"
#include "model/KZModelSettings.h"
#include "platform/KZDC.h"
#include "platform/KZMessageBox.h"
#include "platform/KZString.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigLine, KZFigLineBase, 1)

namespace {

// Stored mark sizes count in steps of this many hundredths of a millimetre.
constexpr double kMarkSizeStep = 20.0;
// Label angles in tenths of a degree per radian, and half a turn.
constexpr double kTenthDegreesPerRadian = 572.96;
constexpr int kHalfTurn = 1800;
// The label angles for a direction without an x part: 900 when dy is negative, 2700 otherwise,
// coincident points included.
constexpr int kDownwards = 900;
constexpr int kUpwards = 2700;
// The label sits this much of a font size further out than its offset says; maths and
// chemistry labels half as far again.
constexpr double kLabelClearance = 0.3;
constexpr double kUprightLabelSpacing = 1.5;
// Extra room of the bounds beyond the label font's height.
constexpr int kLabelMargin = 5;
constexpr char16_t kDegreeSign = 0xB0;

const QString kLineSection = QStringLiteral("Line");

// The first three are kTypeId, kRiseRunTool and kLengthAngleTool. CopyStyleFrom takes marks and
// label style only from figures whose type id is listed here.
constexpr int kSegmentTools[] = {32702, 32742, 32744, 32747, 32876, 33011};

QString ChemicalLabel()
{
    return QStringLiteral("Chem Equation");
}

QPoint Truncated(const KZPoint &p)
{
    return {SaturateToInt(p.x), SaturateToInt(p.y)};
}

// The record holds a mark size in one byte, so 0 to 255 pass unchanged.
uint8_t StoredSize(int value)
{
    return uint8_t(value);
}

} // namespace

bool KZFigLine::IsSegmentTool(int typeId)
{
    return std::find(std::begin(kSegmentTools), std::end(kSegmentTools), typeId) !=
           std::end(kSegmentTools);
}

KZFigLine::KZFigLine() : KZFigLineBase(std::make_unique<KZEditDataLine>())
{
    // The cast holds because the base has just been given a KZEditDataLine. The pointer does not
    // own the record.
    m_lineData = static_cast<KZEditDataLine *>(&GetEditData());
    GetControlPoints().SetCount(2);
    SetPointCount(2);
    SetTypeId(kTypeId);
    // Without this setting the record keeps its own initial values. The mark kinds, the text and
    // the measurement switches are not read here but in LoadCurrentDefaults.
    if (!ModelSettings().newFigureDefaults)
        return;

    ReadCurrentStyle(*m_lineData);
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    KZEditDataLine &data = *m_lineData;
    data.midSize = StoredSize(store.GetInt(kLineSection, QStringLiteral("Mid_Size")));
    data.startSize = StoredSize(store.GetInt(kLineSection, QStringLiteral("Start_Size")));
    data.stopSize = StoredSize(store.GetInt(kLineSection, QStringLiteral("Stop_Size")));
    data.midPosition = store.GetDouble(kLineSection, QStringLiteral("Mid_Pos"));
    data.textHorizontal = store.GetDouble(kLineSection, QStringLiteral("TextHorizontal"));
    data.font.Copy(store.GetFont(kLineSection, QStringLiteral("Font")));
    data.textVertical = store.GetDouble(kLineSection, QStringLiteral("TextVertical"));
    data.infoType = store.GetInt(kLineSection, QStringLiteral("Info_Type"));
    data.clearBackground = store.GetBool(kLineSection, QStringLiteral("ClearBackground"));
    data.decimalPlaces = store.GetInt(kLineSection, QStringLiteral("DecimalPlaces"));
}

void KZFigLine::LoadCurrentDefaults()
{
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    KZEditDataLine &data = *m_lineData;
    data.midMark = store.GetInt(kLineSection, QStringLiteral("Mid"));
    data.startMark = store.GetInt(kLineSection, QStringLiteral("Start"));
    data.stopMark = store.GetInt(kLineSection, QStringLiteral("Stop"));
    data.infoText = store.GetString(kLineSection, QStringLiteral("Info"));
    data.showMeasurement = store.GetBool(kLineSection, QStringLiteral("ShowMeasurement"));
    data.withUnits = store.GetBool(kLineSection, QStringLiteral("WithUnits"));
}

// The copy is made and m_lineData moved to it before SetEditData replaces the record it pointed
// to. The caller must keep the returned holder as long as the figure, since m_lineData goes on
// pointing into it.
std::unique_ptr<KZEditDataLine> KZFigLine::TakeKindRecord(std::unique_ptr<KZEditData> record)
{
    auto line = std::make_unique<KZEditDataLine>();
    line->CopyFrom(*m_lineData);
    m_lineData = line.get();
    SetEditData(std::move(record));
    return line;
}

// Besides returning the offset this changes the record's font, so a caller that needs the angle
// must copy the font afterwards. From (0,0) to (100,0) with drawnDirection 1 the angle is 0 and
// the offset (0,-2); drawn the other way with -1, the offset is (0,-2) again.
KZVector KZFigLine::OrientLabel(const KZPoint &from, const KZPoint &to)
{
    KZEditDataLine &data = *m_lineData;
    const KZVector d = to - from;
    double angle = 0.0;
    if (d.dx == 0.0)
        angle = d.dy < 0.0 ? kDownwards : kUpwards;
    else
        angle = std::atan2(-d.dy, d.dx) * kTenthDegreesPerRadian;
    // Rounds to the nearest tenth of a degree. A text segment with d (-100,-100) and
    // drawnDirection -1 gives 1350, then 3150 after the half turn.
    int tenths = SaturateToInt(std::floor(angle + 0.5));
    // Plain text reads upright on a segment drawn from right to left.
    if (data.drawnDirection == -1 && data.infoType == KZLI_TEXT)
        tenths += kHalfTurn;
    data.font.logFont.escapement = tenths;
    data.font.logFont.orientation = tenths;

    // Coincident points have no normal, and dividing by their length must be avoided; the font has
    // been turned by then all the same.
    const double length = d.Length();
    if (length == 0.0)
        return {};
    return KZVector(d.dy, -d.dx) * (2.0 * data.drawnDirection / length);
}

KZFigLine::Ends KZFigLine::DrawnEnds(const LinePoints &points) const
{
    return {points[0], points[1]};
}

// With one point both ends fall on it and the line has no length; with none, the ends are default
// points. The segment's two points fill the third place with a copy of point 1, which its
// DrawnEnds ignores.
template <typename Position> KZFigLine::Ends KZFigLine::EndsOf(int count, Position point) const
{
    // A figure read with fewer points than its kind uses repeats its last one.
    LinePoints positions{};
    for (size_t i = 0; i < kMaxLinePoints; ++i) {
        if (int(i) < count)
            positions[i] = point(int(i));
        else if (i > 0)
            positions[i] = positions[i - 1];
    }
    return DrawnEnds(positions);
}

KZFigLine::Ends KZFigLine::DocumentEnds() const
{
    const KZControlPointArray &points = GetControlPoints();
    return EndsOf(points.GetCount(), [&](int i) { return points.GetPoint(i); });
}

KZFigLine::Ends KZFigLine::ScaledEnds()
{
    KZControlPointArray &points = GetControlPoints();
    return EndsOf(points.GetCount(), [&](int i) { return points.GetScaledPoint(i); });
}

// The geometry is refreshed first, so it matches the points being drawn. The label comes last,
// over the line and the marks.
void KZFigLine::DrawFigure(KZDC &dc, int)
{
    Recalculate();
    const double scale = GetControlPoints().GetScale();
    const auto [start, stop] = ScaledEnds();
    const QPoint from = Truncated(start);
    const QPoint to = Truncated(stop);
    dc.MoveTo(from.x(), from.y());
    dc.LineTo(to.x(), to.y());

    const KZEditDataLine &data = *m_lineData;
    // The background mode set here stays in force for the label text drawn further down.
    dc.SetBkMode(data.clearBackground && HasSegmentLabel() ? OPAQUE : TRANSPARENT);

    KZArrowMark1 marks;
    marks.SetPen(GetPen());
    marks.SetBrush(GetBrush());
    // A stored size of 10 is 200 units at scale 1, which is 2 mm, and 100 units at scale 0.5.
    const auto markSize = [scale](uint8_t stored) {
        return SaturateToInt(scale * stored * kMarkSizeStep);
    };
    marks.DrawArrowMark(dc, start, stop, data.startMark, markSize(data.startSize), false);
    marks.DrawArrowMark(dc, stop, start, data.stopMark, markSize(data.stopSize), false);
    const KZPoint middle = start + (stop - start) * data.midPosition;
    marks.DrawArrowMark(dc, middle, start, data.midMark, markSize(data.midSize), false);

    if (GetDrawMode() == kzDrawNormal) {
        // The measured length comes from the document ends, so zooming does not change the number
        // in the label.
        const auto [documentStart, documentStop] = DocumentEnds();
        DrawLabel(dc, start, stop, PointDistance(documentStart, documentStop), scale);
    }
}

// A shown measurement takes the place of the info text. An empty result makes DrawLabel draw
// nothing.
QString KZFigLine::LabelText(double length) const
{
    const KZEditDataLine &data = *m_lineData;
    if (!data.showMeasurement)
        return data.infoText;
    return KZMeasurementUnit().LengthText(length, data.withUnits, data.decimalPlaces);
}

void KZFigLine::DrawLabel(KZDC &dc, const KZPoint &start, const KZPoint &stop, double length,
                          double scale)
{
    const QString text = LabelText(length);
    if (text.isEmpty())
        return;
    const KZEditDataLine &data = *m_lineData;
    // OrientLabel's vector has length 2, so font size 10 at scale 1 with textVertical 0.2 gives
    // across 5 and an offset of 10, or 15 for maths on a segment.
    const double across = data.font.size * scale * (data.textVertical + kLabelClearance);
    KZVector offset;
    if (HasSegmentLabel()) {
        offset = OrientLabel(start, stop) * across;
        // This second call is made only for its effect on the font, which it sets to angle 0. The
        // offset must be taken before it, from the segment's own direction.
        if (data.infoType != KZLI_TEXT) {
            // Maths and chemistry stay horizontal.
            OrientLabel(start, start + KZVector(1.0, 0.0));
            offset = offset * kUprightLabelSpacing;
        }
    } else {
        offset = (data.infoType == KZLI_TEXT ? OrientLabel(start, stop)
                                             : OrientLabel(start, start + KZVector(1.0, 0.0))) *
                 across;
    }
    const KZPoint anchor = start + (stop - start) * data.textHorizontal;

    // The copy follows the OrientLabel calls to pick up their angle. It is local, so the size
    // change for MM_TEXT does not reach the record.
    KZLogFont font;
    font.Copy(data.font);
    if (dc.GetMapMode() == MM_TEXT)
        font.size = font.logFont.height;
    // The point computed below is the middle of the text's bottom edge.
    dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
    KZFont selected(font, scale);
    selected.Select(dc, true);
    const int x = SaturateToInt(anchor.x + offset.dx);
    const int y = SaturateToInt(anchor.y + offset.dy);
    switch (data.infoType) {
    case KZLI_TEXT:
        dc.TextOut(x, y, text);
        break;
    case KZLI_MATHS: {
        KZLogFont maths;
        maths.Copy(font);
        // The typesetter is given no scale, unlike KZFont above, so the size is scaled beforehand.
        maths.size = SaturateToInt(font.size * scale);
        KZMathLineTypesetter::Instance().Draw(dc, x, y, maths, text);
        break;
    }
    case KZLI_CHEMICAL:
        dc.TextOut(x, y, ChemicalLabel());
        break;
    default:
        break;
    }
    // The early return for empty text comes before Select, so each Select is paired with this
    // Release.
    selected.Release(dc);
}

// Both the record type and the type id of the source must fit, otherwise only the common
// attributes are taken. The text, its type and the measurement settings stay as they are, because
// they are content rather than style.
void KZFigLine::CopyStyleFrom(const KZFigure &other)
{
    KZFigure::CopyStyleFrom(other);
    const auto *source = dynamic_cast<const KZEditDataLine *>(&other.GetEditData());
    if (!source || !IsSegmentTool(other.GetTypeId()))
        return;
    KZEditDataLine &data = *m_lineData;
    data.startMark = source->startMark;
    data.startSize = source->startSize;
    data.stopMark = source->stopMark;
    data.stopSize = source->stopSize;
    data.midMark = source->midMark;
    data.midSize = source->midSize;
    data.midPosition = source->midPosition;
    data.textHorizontal = source->textHorizontal;
    data.textVertical = source->textVertical;
    data.font.Copy(source->font);
    data.clearBackground = source->clearBackground;
}

// The angle has no sign: (1,1) and (1,-1) both give 45. The clamp keeps a cosine that rounding
// took past 1 from making acos return NaN.
double KZFigLine::AngleDegrees(const KZVector &d)
{
    const double cosine = std::clamp(d.CosAngleWith(KZVector(1.0, 0.0)), -1.0, 1.0);
    return std::acos(cosine) * kDegreesPerRadian;
}

// The values use DocumentEnds, so they describe the drawn line even for a kind whose ends are not
// points 0 and 1. Names not handled here go to the base.
QString KZFigLine::GetVariableValue(const QString &name, const KZParameter &parameter) const
{
    const auto [start, stop] = DocumentEnds();
    if (name == QLatin1String("$start"))
        return KZMeasurementUnit().PositionText(start);
    if (name == QLatin1String("$stop"))
        return KZMeasurementUnit().PositionText(stop);
    if (name == QLatin1String("$length"))
        return KZMeasurementUnit().LengthText(PointDistance(start, stop), false,
                                              m_lineData->decimalPlaces);
    if (name == QLatin1String("$angle"))
        return QString::asprintf("%.2f", AngleDegrees(stop - start)) + QChar(kDegreeSign);
    if (name == QLatin1String("$mid"))
        return KZMeasurementUnit().PositionText(start + (stop - start) * 0.5);
    return KZFigLineBase::GetVariableValue(name, parameter);
}

void KZFigLine::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigLine::CreateEditData() const
{
    auto snapshot = std::make_unique<KZEditDataLine>();
    snapshot->CopyFrom(*m_lineData);
    return snapshot;
}

// Points and type id are left alone until the dialog ends with OK, so a cancel changes neither.
bool KZFigLine::CompleteCreation(const QPoint &releaseOnScreen)
{
    const int tool = GetTypeId();
    if (tool != kRiseRunTool && tool != kLengthAngleTool)
        return true;

    KZLengthValue length;
    length.unit = length.defaultUnit =
        KZPreferenceStore::Main().GetInt(QStringLiteral("Measurement"), QStringLiteral("Length"));
    KZAngleValue angle;
    KZDlgLineCart dialog;
    dialog.requested = releaseOnScreen;
    dialog.firstValue = length.SampleText();
    if (tool == kRiseRunTool) {
        dialog.secondValue = length.SampleText();
        dialog.firstLabel = QStringLiteral("x");
        dialog.secondLabel = QStringLiteral("y");
    } else {
        dialog.secondValue = angle.SampleText();
        dialog.firstLabel = QStringLiteral("Length");
        dialog.secondLabel = QStringLiteral("Angle");
    }
    if (dialog.DoModal() != kzIDOK)
        return false;

    KZVector stop;
    if (tool == kRiseRunTool) {
        // The first value is read in its own statement because C++ leaves the order of evaluating
        // arguments open.
        const double run = length.LengthFromText(dialog.firstValue);
        stop = KZVector(run, length.LengthFromText(dialog.secondValue));
    } else {
        // The vector starts as (1,0) because a length can only be set along an existing direction;
        // the typed angle then turns it.
        stop = KZVector(1.0, 0.0);
        stop.SetLength(length.LengthFromText(dialog.firstValue));
        angle.ParseAngle(dialog.secondValue);
        stop.SetDirection(angle.value);
    }
    // Text too large to read as a finite length leaves that way of the line at the start.
    KZControlPointArray &points = GetControlPoints();
    const KZPoint start = points.GetPoint(0);
    KZPoint end = start + stop;
    if (!std::isfinite(end.x))
        end.x = start.x;
    if (!std::isfinite(end.y))
        end.y = start.y;
    // The point is written through a reference, so Recalculate has to follow. With start
    // (100,200), a run of 300 and a y that is not finite, the end is (400,200).
    points.GetPointRef(1) = end;
    Recalculate();
    // From here on the figure is a plain segment, and a further call would return true without a
    // dialog.
    SetTypeId(kTypeId);
    return true;
}

void KZFigLine::AddSnapPoints(GADAttractedPointArray &points, int figureCount)
{
    // The base appends this figure's points behind those already present, so with 7 there the ends
    // are at 7 and 8. Both the shared array and the figure's own points are halved to keep them in
    // step.
    const int first = points.GetCount();
    KZFigLineBase::AddSnapPoints(points, figureCount);
    // A linked end attracts half as strongly.
    const KZControlPointArray &ends = GetControlPoints();
    for (const int end : {0, 1}) {
        if (first + end >= points.GetCount() || ends.At(end).GetLink().firstId == kNoId)
            continue;
        points[first + end].strength /= 2;
        GetOwnPoints()[end].strength /= 2;
    }
}

void KZFigLine::Reflect(const GADLine &mirror)
{
    KZFigLineBase::Reflect(mirror);
    // A mirror whose two points coincide does not count as horizontal, so the ends are swapped for
    // it too.
    const bool horizontal = mirror.p1.x != mirror.p2.x && mirror.p1.y == mirror.p2.y;
    // The swap keeps the left-to-right order that drawnDirection records: (0,0) to (100,0)
    // mirrored at x = 0 becomes (0,0) to (-100,0), and after the swap runs from (-100,0) to (0,0).
    // A horizontal mirror leaves the x order as it was.
    if (!horizontal) {
        KZControlPointArray &points = GetControlPoints();
        const KZPoint start = points.GetPointRef(0);
        points.GetPointRef(0) = points.GetPointRef(1);
        points.GetPointRef(1) = start;
    }
    Recalculate();
}

KZRect KZFigLine::GetBoundingRect(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < 2)
        return KZRect();
    // Reading the scale also puts an unset one right.
    const double zoom = points.GetScale();
    const double scale = documentUnits ? 1.0 : zoom;
    const auto [documentStart, documentStop] = DocumentEnds();
    KZRect rect = BoxOf(documentStart, documentStop, scale);
    KZEditDataLine &data = *m_lineData;

    // The margin is the largest single need, not the sum: a font height of -300 asks for 305 and a
    // start size of 20 for 400, so 400 is used. abs is needed because a font height may be
    // negative.
    int margin = std::max({std::abs(data.font.logFont.height) + kLabelMargin,
                           SaturateToInt(kMarkSizeStep * data.startSize),
                           SaturateToInt(kMarkSizeStep * data.stopSize),
                           SaturateToInt(kMarkSizeStep * data.midSize)});
    const double halfPen = m_halfPen.Of(data.lineThickness);
    if (margin <= halfPen)
        margin = SaturateToInt(halfPen);

    if (HasSegmentLabel() && (!data.infoText.isEmpty() || data.showMeasurement)) {
        const KZPoint start = points.GetScaledPoint(0);
        // Scaled points serve for document units too, since only the vector's length is used and
        // that does not depend on the zoom. The call also updates the font angle in the record.
        const KZVector unit = data.infoType == KZLI_TEXT
                                  ? OrientLabel(start, points.GetScaledPoint(1))
                                  : OrientLabel(start, start + KZVector(1.0, 0.0));
        // Font size 300 at scale 1 asks for 600, or 900 when textVertical is negative.
        double label = unit.Length() * data.font.size * scale;
        if (data.textVertical < 0.0)
            label += scale * data.font.size;
        margin = std::max(margin, SaturateToInt(label));
    }
    rect.left -= margin;
    rect.top -= margin;
    rect.right += margin;
    rect.bottom += margin;
    return rect;
}

bool KZFigLine::NextCreationStep()
{
    if (!KZFigLineBase::NextCreationStep())
        return false;
    const KZControlPointArray &points = GetControlPoints();
    // Drawing from x 300 to x 100 gives -1; a vertical line counts as 1. OrientLabel uses this to
    // choose the label's side and to keep text upright.
    m_lineData->drawnDirection = points.GetPoint(1).x < points.GetPoint(0).x ? -1 : 1;
    return true;
}

void KZFigLine::Recalculate()
{
    // The ends pass through the virtual DrawnEnds, so kinds with other ends can share this method.
    const auto [start, stop] = DocumentEnds();
    SetLineEnds(start, stop);
}

KZPoint KZFigLine::GetEndPoint(int end)
{
    // Every value other than 0 selects the start.
    return GetControlPoints().At(end == 0 ? 1 : 0).GetStoredPoint();
}

QString KZFigLine::GetStatusText() const
{
    const double length =
        PointDistance(GetControlPoints().GetPoint(0), GetControlPoints().GetPoint(1));
    // Document lengths are hundredths of a millimetre, so 2500 is passed as 25. The resource text
    // must hold two floating-point formats, length first and then angle.
    return QString::asprintf(
        KZString(kzIDS_LINE_STATUS).toLatin1().constData(), length / 100.0,
        AngleDegrees(GetControlPoints().GetPoint(1) - GetControlPoints().GetPoint(0)));
}

double KZFigLine::GetShownLength() const
{
    return GetLine().length;
}
