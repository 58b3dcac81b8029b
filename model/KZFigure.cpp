/*
 * Gives figures their common behaviour: control points, a shape object that does the geometry,
 * edit data for the drawing attributes, and links that hang a point of one figure on another. The
 * link record stays with the point that owns it, while the figure it names holds a bare pointer to
 * it in m_dependents, so both sides must change together. After points move, the order is
 * Recalculate, own snap points, then dependents, as each step uses the result of the one before.
 * Many methods here do nothing or give a neutral answer.
 */
#include "model/KZFigure.h"

#include "core/KZBrush.h"
#include "core/KZNumeric.h"
#include "core/KZPen.h"
#include "model/GADFactory.h"
#include "model/GADRectangle.h"
#include "model/KZAOptionArray.h"
#include "model/KZIdMap.h"
#include "model/KZLinkSolver.h"
#include "model/KZModelSettings.h"
#include "model/KZPropertyEditors.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "platform/KZMessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

KZ_IMPLEMENT_SERIAL(KZFigure, KZObject, 1)

namespace {

// The schema word that heads the current figure record.
constexpr uint16_t kFigureSchema = 1;
// Bytes of one point of the previous generation: x and y.
constexpr qint64 kPreviousPointBytes = 16;

// A previous-generation point is held as a current control point record is.
double HeldCoordinate(double v)
{
    // std::clamp would hand a NaN back unchanged, because comparisons with it are false, so NaN is
    // turned into 0 separately. An infinite value ends at the limit.
    const double limit = KZControlPoint::kMaxStoredCoordinate;
    return std::isnan(v) ? 0.0 : std::clamp(v, -limit, limit);
}

// The rubber band: a dashed geometric pen of 0.75 pt in hundredths of a millimetre.
constexpr int kOutlinePenStyle = PS_GEOMETRIC | PS_DASH;
// 0.75 pt / 72 x 2540 = 26.458 hundredths of a millimetre.
constexpr double kOutlinePenWidth = 26.458331625;

// Logical length whose device size over "CPSize" gives the handle half size.
constexpr int kHandleReference = 15000;
// Dependents' owners are refreshed to this depth.
constexpr int kRefreshDepth = 6;

// A point held on a guide, at a point or on a common tangent breaks free when dragged this far.
constexpr double kBreakAwayDistance = 500.0;

// Steps along the figure of the parameter geometry.
constexpr double kDirectionStep = 0.02;
constexpr double kTangentStep = 0.001;
constexpr double kTangentTurnBack = 0.97;
constexpr double kMarkStep = 0.001;
constexpr double kMarkAlong = 40.0;
constexpr double kMarkAcross = 4.0;

QPoint ToQPoint(const KZPoint &p)
{
    return {SaturateToInt(p.x), SaturateToInt(p.y)};
}

KZVector UnitVector(KZVector v)
{
    v.Normalize();
    return v;
}

} // namespace

KZFigure::KZFigure() : KZFigure(std::make_unique<KZEditData>()) {}

KZFigure::KZFigure(std::unique_ptr<KZEditData> editData)
    : m_categoryText(QStringLiteral("Figure")), m_typeText(QStringLiteral("Generic"))
{
    SetEditData(std::move(editData));
}

KZFigure::~KZFigure()
{
    // Other figures are found through the table, so without one there are no lists to clean.
    if (!m_table)
        return;
    // The figures that hold this figure's links must not keep references to them.
    for (int i = 0; i < m_points.GetCount(); ++i) {
        // Goes through the whole point array, not just the points in use, so that a link beyond
        // the count is taken out of the lists as well.
        KZPointLink *link = m_points.At(i).GetLinkRecord();
        if (!link)
            continue;
        for (const int id : {link->firstId, link->secondId, link->thirdId}) {
            // The figure's own list goes away with it and needs no cleaning. A named figure may
            // already have left the table, hence the null test.
            KZFigure *named = id == m_id ? nullptr : m_table->GetFigure(id);
            if (!named)
                continue;
            auto &list = named->m_dependents;
            list.erase(std::remove(list.begin(), list.end(), link), list.end());
        }
    }
    m_table->Release(this);
}

void KZFigure::SetEditData(std::unique_ptr<KZEditData> editData)
{
    // A null argument gives default attributes, so the rest of the class can use m_editData
    // without testing it.
    m_editData = editData ? std::move(editData) : std::make_unique<KZEditData>();
}

void KZFigure::SetShape(GADBase *shape)
{
    // Null selects the built-in plain shape, which keeps m_shape usable without a test. Nothing
    // here deletes the shape that was set before.
    m_shape = shape ? shape : &m_plainShape;
}

void KZFigure::SetPointCount(int count)
{
    // The count is held and stored as one byte: 300 becomes 255 here instead of wrapping round to
    // 44.
    m_pointCount = uint8_t(std::clamp(count, 0, 255));
}

int KZFigure::PointsInUse() const
{
    // SetPointCount does not resize the array, so the count can run ahead of it. Loops over the
    // smaller number stay within both.
    return std::min(int(m_pointCount), m_points.GetCount());
}

int KZFigure::GetAttractionLevelCap() const
{
    return std::min(m_attractionLevelCap, kMaxAttractionLevel);
}

void KZFigure::Serialize(KZArchive &ar)
{
    if (ar.IsStoring()) {
        ar << kFigureSchema << m_pointCount;
        m_points.Serialize(ar);
        ar << int32_t(m_secondaryCount) << int32_t(m_typeId) << m_groupCount << int32_t(m_id);
        m_editData->Serialize(ar);
        // Once stored, a figure is its own source; CopyFrom and the reader of the previous
        // generation point m_source at another figure.
        m_source = this;
        return;
    }
    const int generation = ModelSettings().fileGeneration;
    if (generation >= kzCurrentFileGeneration)
        ReadCurrentGeneration(ar);
    else if (generation == kzPreviousFileGeneration)
        ReadPreviousGeneration(ar);
    // The edit data comes last in both generations and converts itself by the same setting. No
    // class name is stored for it here, so the object must already be of the right kind before
    // loading starts.
    m_editData->Serialize(ar);
}

void KZFigure::ReadCurrentGeneration(KZArchive &ar)
{
    uint16_t schema = 0;
    ar >> schema;
    // Judged as a signed number, so 0xFFFF counts as -1 and is refused like 0. The points and ids
    // then stay as they were, but Serialize still goes on to the edit data.
    if (int16_t(schema) < 1)
        return;
    uint8_t pointCount = 0;
    ar >> pointCount;
    m_points.Serialize(ar);
    int32_t secondary = 0;
    int32_t typeId = 0;
    int32_t id = 0;
    ar >> secondary >> typeId >> m_groupCount >> id;
    // The stored type id is the writer's; the constructor or the factory sets this one.
    (void)typeId;
    // A count past the points read would index past the array.
    m_pointCount = uint8_t(std::min(int(pointCount), m_points.GetCount()));
    // Taken over as stored; DrawControlPoints limits it to the points in use before it counts with
    // it.
    m_secondaryCount = secondary;
    m_id = id;
}

void KZFigure::ReadPreviousGeneration(KZArchive &ar)
{
    uint8_t pointCount = 0;
    ar >> pointCount;
    // Asks for the bytes of all points before the array is sized: 200 points need 200 x 16 = 3200.
    ar.Require(pointCount * kPreviousPointBytes);
    m_points.SetCount(pointCount);
    for (int i = 0; i < pointCount; ++i) {
        double x = 0.0;
        double y = 0.0;
        ar >> x >> y;
        m_points.GetPointRef(i) = KZPoint(HeldCoordinate(x), HeldCoordinate(y));
    }
    // This generation refers to its source figure by an object in the archive rather than by an
    // id. The class passed to ReadObject is what the static_cast relies on.
    const auto *source = static_cast<const KZFigure *>(ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure)));
    m_source = source;
    m_previousReference = source;
    int32_t secondary = 0;
    int32_t ignored = 0;
    // The middle integer has to be read to reach the group count, though its value is dropped. No
    // id is read in this generation, so m_id stays unchanged.
    ar >> secondary >> ignored >> m_groupCount;
    m_secondaryCount = secondary;
    m_pointCount = pointCount;
}

void KZFigure::DrawFill(KZDC &) {}

void KZFigure::DrawFigure(KZDC &, int) {}

void KZFigure::GeometryChanged() {}

void KZFigure::ControlPointMoved(int) {}

void KZFigure::AnchorMoved(const KZParameter &, KZFigure *) {}

KZColorRef KZFigure::GetControlPointColour(int index) const
{
    // The first matching range decides, so the order of the tests counts: a locked kind is
    // answered before the wider test up to 16 could claim it.
    const int kind = m_points.At(index).GetLink().kind;
    if (kind <= KZLL_FREE)
        return kzHandleFree;
    if (kind >= KZLL_LOCKEDTOPOINT && kind <= KZLL_LOCKEDTOCOT)
        return kzHandleLockedToPoint;
    // Kind 16 is the solver's point re-applied in place.
    if (kind <= 16)
        return kzHandleOnGuide;
    return kzHandleOtherLink;
}

void KZFigure::CopyStyleFrom(const KZFigure &other)
{
    // CopyCommon brings the lock flag along with colours and styles, unlike KZEditData::CopyFrom,
    // which would keep this figure's own.
    m_editData->CopyCommon(*other.m_editData);
}

int KZFigure::RegisterWithTable(GADFactory &factory, KZIdMap &idMap, int oldId)
{
    // The pair of ids lets RemapReferences translate links later. Figures that link to each other
    // must all be registered before one of them is remapped, because an id missing from the map
    // makes it drop the link's ids.
    const int newId = factory.RegisterFigure(this);
    idMap.Add(oldId, newId);
    return newId;
}

void KZFigure::UpdateDependents(int depth)
{
    // The solver finds figures through the table, so a figure outside one has nothing to update.
    if (m_table)
        KZLinkSolver(*m_table).UpdateDependents(*this, depth);
}

void KZFigure::RealignOtherEnd(int index, int kind)
{
    if (m_table)
        KZLinkSolver(*m_table).RealignOtherEnd(*this, index, kind);
}

KZPoint KZFigure::PointAtParameter(const KZParameter &parameter) const
{
    return m_shape->PointAt(parameter);
}

double KZFigure::DistanceTo(const KZPoint &p) const
{
    return m_shape->DistanceBounded(p);
}

void KZFigure::FixOldTextSize() {}

void KZFigure::AppendOutlinePoints(std::vector<QPoint> &points, double, double to, int part)
{
    // Adds just the end of the stretch, since an edge of a rectangle is straight. Shapes other
    // than a rectangle, and parts outside 1 to 4, add nothing.
    const auto *rectangle = dynamic_cast<const GADRectangle *>(m_shape);
    if (rectangle && part >= 1 && part <= 4)
        AppendOutlinePoint(points, rectangle->PointAt(KZParameter(to, 0.0, part)));
}

void KZFigure::AppendOutlinePoint(std::vector<QPoint> &points, const KZPoint &p)
{
    const QPoint point(SaturateToInt(p.x), SaturateToInt(p.y));
    // When the list is full the last point is overwritten, so the outline keeps its limit and
    // still ends at the newest point.
    if (points.size() < size_t(kMaxOutlinePoints))
        points.push_back(point);
    else
        points.back() = point;
}

bool KZFigure::HandlesMouse(int) const
{
    return false;
}

bool KZFigure::WantsKeys() const
{
    return false;
}

bool KZFigure::OnLButtonDown(const KZTipPosition &, int, KZWindowTip *, KZP3View *)
{
    return false;
}

bool KZFigure::OnMouseMove(const KZTipPosition &, int, KZWindowTip *, KZP3View *)
{
    return false;
}

bool KZFigure::OnLButtonUp(const KZTipPosition &, int, KZWindowTip *, KZP3View *)
{
    return false;
}

bool KZFigure::OnLButtonDblClk(const KZTipPosition &, int, KZWindowTip *, KZP3View *)
{
    return false;
}

bool KZFigure::OnEditProperties(const KZTipPosition &, int, KZWindowTip *, KZP3View *)
{
    return false;
}

bool KZFigure::OnKeyDown(unsigned, unsigned, unsigned, KZP3View *)
{
    return false;
}

void KZFigure::CollectConstants(KZVariableSubstitutions *) {}

bool KZFigure::IsCircular() const
{
    return false;
}

int KZFigure::RefreshGeometry(int depth)
{
    m_shape->Recalc();
    int refreshed = 1;
    // The depth limit is what ends the recursion when links lead back to a figure already visited.
    // A figure reached at depth 6 is still recalculated but goes no further. One reached through
    // two links is recalculated and counted twice.
    if (depth >= kRefreshDepth || !m_table)
        return refreshed;
    for (const KZPointLink *link : m_dependents) {
        if (KZFigure *owner = m_table->GetFigure(link->ownerId))
            refreshed += owner->RefreshGeometry(depth + 1);
    }
    return refreshed;
}

void KZFigure::RemapReferences(const KZIdMap &idMap)
{
    if (!m_points.MayHoldLinks())
        return;
    for (int i = 0; i < PointsInUse(); ++i) {
        KZPointLink *link = m_points.At(i).GetLinkRecord();
        if (!link)
            continue;
        int *const ids[] = {&link->firstId, &link->secondId, &link->thirdId, &link->ownerId};
        // A link is translated as a whole or dropped as a whole. If it names 5 and 9 and the map
        // knows only 5, all four ids become kNoId, because a 9 left in place could name an
        // unrelated figure in the new numbering. The test also ensures that Find has a result to
        // dereference below.
        const bool missing = std::any_of(std::begin(ids), std::end(ids), [&](const int *id) {
            return *id != kNoId && !idMap.Contains(*id);
        });
        for (int *id : ids) {
            if (missing)
                *id = kNoId;
            else if (*id != kNoId)
                *id = *idMap.Find(*id);
        }
    }
}

void KZFigure::SetDrawMode(int mode)
{
    // Holds for one drawing: Draw sets the mode back to normal when it ends.
    m_drawMode = mode;
}

bool KZFigure::Contains(const KZFigure *figure) const
{
    return figure == this;
}

KZFigure *KZFigure::FindById(int id)
{
    return id == m_id ? this : nullptr;
}

bool KZFigure::IsValid() const
{
    return true;
}

void KZFigure::CopyFrom(const KZFigure &other)
{
    // The id, the table and the list of dependents are not taken over, so the copy has to be
    // registered in its own right. m_source remembers the original by pointer.
    m_pointCount = other.m_pointCount;
    m_secondaryCount = other.m_secondaryCount;
    m_creationStep = other.m_creationStep;
    m_typeId = other.m_typeId;
    m_groupCount = other.m_groupCount;
    m_copyFlag = other.m_copyFlag;
    m_source = &other;
    m_points = other.m_points;
    CopyEditData(*m_editData, *other.m_editData);
}

void KZFigure::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyCommon(source);
}

std::unique_ptr<KZEditData> KZFigure::CreateEditData() const
{
    // The snapshot is a plain KZEditData, so it holds the common attributes, lock included, but
    // none of a kind's own fields.
    auto snapshot = std::make_unique<KZEditData>();
    snapshot->CopyCommon(*m_editData);
    return snapshot;
}

bool KZFigure::OnCreated()
{
    return true;
}

void KZFigure::AfterLoad() {}

bool KZFigure::CompleteCreation(const QPoint &)
{
    return true;
}

int KZFigure::EditProperties(const KZPoint &pagePoint)
{
    // The editor is looked up by runtime class, so a kind gets its dialog by being registered.
    // Without an entry the user hears a beep and the result is 0.
    if (const KZPropertyEditors::Editor *editor =
            KZPropertyEditors::Instance().Find(GetRuntimeClass()))
        return (*editor)(*this, pagePoint);
    KZMessageBox::Beep();
    return 0;
}

void KZFigure::AddPointOnFigure(GADAttractedPointArray &points, const KZPoint &position,
                                int figureCount)
{
    const KZAttractOption &option = AttractOptions()[KZAK_POINT_ON_FIGURE];
    if (!option.IsOffered(figureCount))
        return;
    KZParameter parameter;
    const KZPoint nearest = m_shape->NearestPoint(position, parameter, true);
    // Either sign means that the shape has no usable nearest point, so nothing is offered.
    if (IsNoPoint(nearest) || parameter.t == kGADFarDistance)
        return;
    GADAttractedPoint point;
    point.position = nearest;
    point.name = option.name;
    point.strength = option.strength;
    point.attractionKind = KZAK_POINT_ON_FIGURE;
    point.firstFigure = this;
    point.link.kind = KZLL_ONFIGURE;
    point.link.firstId = m_id;
    point.link.parameter = parameter;
    point.link.firstPart = parameter.part;
    // For this kind of link, choice carries the part of the shape; for snap points it is an index
    // into the figure's own list.
    point.link.choice = parameter.part;
    points.Add(point);
}

void KZFigure::AddSnapPoints(GADAttractedPointArray &points, int figureCount)
{
    // The shape fills the figure's own list, which is then appended to the caller's. The caller's
    // list may already hold points of other figures: with 8 in it and 3 new ones, entries 8 to 10
    // are stamped together with own points 0 to 2.
    m_ownPoints.RemoveAll();
    m_shape->AddSnapPoints(m_ownPoints, figureCount);
    const int first = points.GetCount();
    for (const GADAttractedPoint &own : m_ownPoints)
        points.Add(own);
    // Stamped once both copies exist: copying a point whose fields were just written one by
    // one stalls on every wide load of them.
    for (int i = 0; i < m_ownPoints.GetCount(); ++i) {
        for (GADAttractedPoint *point : {&m_ownPoints[i], &points[first + i]}) {
            point->firstFigure = this;
            point->link.firstId = m_id;
            // A point later locked to this one finds it again by its index.
            point->link.choice = i;
        }
    }
}

void KZFigure::AddRelationshipsWith(KZFigure *other, GADRelationshipArray &guides, int figureCount)
{
    // Emptied before the null test, so guides of an earlier query do not linger when there is no
    // other figure.
    m_relationships.RemoveAll();
    if (!other)
        return;
    m_shape->AddRelationshipsWith(other->m_shape, m_relationships, figureCount);
    HandOutRelationships(guides);
}

void KZFigure::AddPointsFromExternalPoint(const KZPoint &source, GADAttractedPointArray &points,
                                          KZFigure *other, int figureCount)
{
    if (other == this)
        return;
    m_externalPoints.RemoveAll();
    m_shape->AddPointsFromExternalPoint(
        source, m_externalPoints, other ? other->m_shape->shapeKind : GADSHAPE_NONE, figureCount);
    for (const GADAttractedPoint &external : m_externalPoints) {
        // The stamp goes on a copy, so the entries in m_externalPoints stay as the shape delivered
        // them.
        GADAttractedPoint point = external;
        point.firstFigure = this;
        point.secondFigure = nullptr;
        point.link.firstId = m_id;
        points.Add(point);
    }
}

void KZFigure::AddPairPointsWith(KZFigure *, GADAttractedPointArray &, int)
{
    // No shape finds points with another figure's shape.
    m_pairPoints.RemoveAll();
}

void KZFigure::AddRelationships(const KZPoint &start, GADRelationshipArray &guides, KZFigure *other,
                                int figureCount)
{
    if (other == this)
        return;
    // Thousands of figures ask on every mouse move: the guides go straight to the caller.
    const int first = guides.GetCount();
    m_shape->AddRelationships(start, guides, other ? other->m_shape : nullptr, figureCount);
    // Guides before first came from figures asked earlier and must keep their owner, so stamping
    // starts after them.
    for (int i = first; i < guides.GetCount(); ++i) {
        guides[i].firstFigure = this;
        guides[i].firstId = m_id;
    }
}

void KZFigure::HandOutRelationships(GADRelationshipArray &guides)
{
    // The own list is scratch space that the next query rebuilds: its guides move on to the
    // caller instead of being copied.
    for (GADRelationship &own : m_relationships) {
        own.firstFigure = this;
        own.firstId = m_id;
        // The moved-from entries remain in m_relationships until the next query clears it, so the
        // list must not be read after this call.
        guides.Add(std::move(own));
    }
}

std::unique_ptr<GADBase> KZFigure::CreateGeometry() const
{
    auto geometry = std::make_unique<GADBase>();
    geometry->CopyBase(*m_shape);
    return geometry;
}

void KZFigure::AddGeometryTo(GADRelationshipArray &shapes, int)
{
    if (m_noAttraction)
        return;
    GADRelationship record;
    // The record gets its own copy of the shape, so the list does not depend on this figure's
    // geometry staying unchanged.
    record.shape = CreateGeometry();
    record.firstFigure = this;
    record.firstId = m_id;
    shapes.Add(std::move(record));
}

void KZFigure::Rotate(double degrees, const KZPoint &centre)
{
    // The points turn first and the derived geometry follows, because the snap points are taken
    // from the shape and the dependents are placed last. No lock or link is tested here, unlike in
    // Offset.
    m_points.Rotate(degrees, centre);
    Recalculate();
    GeometryChanged();
    RebuildOwnSnapPoints();
    UpdateDependents(0);
}

void KZFigure::Offset(const KZVector &v)
{
    // A figure tied to others is left where it is, since shifting it would break what its links
    // promise. HasBlockingLink makes exceptions for perpendicular and parallel guides.
    if (HasBlockingLink() || IsLocked())
        return;
    m_points.Offset(v);
    Recalculate();
    // Points locked to this figure's snap points must find them where they now are.
    RebuildOwnSnapPoints();
    UpdateDependents(0);
}

void KZFigure::Reflect(const GADLine &mirror)
{
    for (int i = 0; i < m_points.GetCount(); ++i) {
        KZPoint &p = m_points.GetPointRef(i);
        KZParameter parameter;
        const KZPoint foot = mirror.NearestPoint(p, parameter, true);
        // The image lies as far beyond the foot on the mirror as the point lies before it: x = 3
        // with the foot at 10 gives 2 x 10 - 3 = 17.
        p = KZPoint(2.0 * foot.x - p.x, 2.0 * foot.y - p.y);
    }
    Recalculate();
}

void KZFigure::Draw(KZDC &dc, bool unitScale, int outputKind)
{
    KZLogPen logPen = GetPen();
    KZLogBrush logBrush = GetBrush();
    // Drawing at unit scale changes the points themselves, so the old scale is kept and put back
    // on both ways out of the method.
    const double savedScale = m_points.GetScale();
    if (unitScale)
        SetScale(1.0);
    const double scale = m_points.GetScale();

    bool fill = true;
    double widthScale = scale;
    switch (m_drawMode) {
    case kzDrawNormal:
        break;
    case kzDrawOutline:
        logPen = KZLogPen();
        logPen.kind = KZPK_GEOMETRIC;
        logPen.style = kOutlinePenStyle;
        logPen.colour = 0;
        logPen.width = kOutlinePenWidth;
        logBrush = KZLogBrush();
        logBrush.kind = KZBK_CODE;
        logBrush.style = KZFS_NONE;
        // The rubber band's width is already a logical length, so it is kept free of the figure's
        // scale.
        widthScale = 1.0;
        fill = false;
        break;
    case kzDrawSingleColour:
        // Recolours the pen alone; the fill is still drawn with the figure's own brush.
        logPen.colour = ModelSettings().attractedColour;
        break;
    default:
        // An unknown mode draws nothing, but it still resets the mode and restores the scale, so
        // the next drawing starts normally.
        m_drawMode = kzDrawNormal;
        if (unitScale)
            SetScale(savedScale);
        return;
    }

    KZPen pen(logPen, widthScale);
    KZBrush brush(logBrush);
    pen.Select(dc);
    brush.Select(dc);
    if (fill)
        DrawFill(dc);
    DrawFigure(dc, outputKind);
    // Both objects are released from the context before they go out of scope at the end of the
    // method, in the reverse order of their selection.
    brush.Release(dc);
    pen.Release(dc);

    if (unitScale)
        SetScale(savedScale);
    m_drawMode = kzDrawNormal;
}

void KZFigure::SetScale(double scale)
{
    m_points.SetScale(scale);
    Recalculate();
}

int KZFigure::HandleHalfSize(const KZDC &dc)
{
    KZModelSettings &settings = ModelSettings();
    // Worked out once and kept in the settings, with -1 meaning not yet known, so a new cpSize
    // takes effect after the value is set back to -1. If the reference length is 600 device units
    // and cpSize is 100, the half size is 6. The two lower limits of 1 prevent a division by zero
    // and a handle of no size.
    if (settings.handleHalfSize == -1) {
        const int deviceLength = dc.LPtoDP(QSize(kHandleReference, kHandleReference)).width();
        settings.handleHalfSize = std::max(deviceLength / std::max(settings.cpSize, 1), 1);
    }
    return settings.handleHalfSize;
}

void KZFigure::DrawControlPoints(KZDC &dc)
{
    const KZGdiPen previousPen = dc.SelectObject(KZGdiPen{PS_SOLID, 1, 0});
    const KZGdiBrush previousBrush = dc.GetCurrentBrush();
    const int h = HandleHalfSize(dc);
    const int count = PointsInUse();
    // A secondary count from a damaged file must not reach past the points.
    const int squares = count - std::clamp(m_secondaryCount, 0, count);

    // Primary points come first and get squares. With 6 points and 2 secondary ones, points 0 to 3
    // are squares and 4 and 5 ellipses; a secondary count of 9 is limited to 6 and leaves no
    // squares.
    for (int i = 0; i < squares; ++i) {
        if (!m_points.At(i).IsVisible())
            continue;
        const KZColorRef colour = IsLocked() ? kzHandleLocked : GetControlPointColour(i);
        dc.SelectObject(KZGdiBrush{BS_SOLID, colour, 0});
        // The half size is in device units, so it is added there and the corners are turned back
        // into logical units. This keeps the handles the same size on the device at different
        // zooms.
        const QPoint centre = dc.LPtoDP(ToQPoint(m_points.GetScaledPoint(i)));
        const QPoint from = dc.DPtoLP(centre - QPoint(h, h));
        const QPoint to = dc.DPtoLP(centre + QPoint(h, h));
        dc.Rectangle(from.x(), from.y(), to.x(), to.y());
    }
    dc.SelectObject(KZGdiBrush{BS_SOLID, kzHandleSecondary, 0});
    for (int i = squares; i < count; ++i) {
        if (!m_points.At(i).IsVisible())
            continue;
        const QPoint centre = dc.LPtoDP(ToQPoint(m_points.GetScaledPoint(i)));
        const QPoint from = dc.DPtoLP(centre - QPoint(h, h));
        const QPoint to = dc.DPtoLP(centre + QPoint(h + 1, h + 1));
        dc.Ellipse(from.x(), from.y(), to.x(), to.y());
    }
    dc.SelectObject(previousPen);
    dc.SelectObject(previousBrush);
}

KZRect KZFigure::GetBoundingRect(bool)
{
    return KZRect();
}

KZRect KZFigure::GetControlPointsRect()
{
    KZRect rect;
    for (int i = 0; i < PointsInUse(); ++i) {
        const QPoint p = ToQPoint(m_points.GetPoint(i));
        // A box one unit wide and high, so that a single point still gives a rectangle with an
        // area. The first one replaces the default rectangle, which would otherwise stretch the
        // result to its own corners.
        const KZRect unit{p.x(), p.y(), p.x() + 1, p.y() + 1};
        if (i == 0) {
            rect = unit;
            continue;
        }
        rect.left = std::min(rect.left, unit.left);
        rect.top = std::min(rect.top, unit.top);
        rect.right = std::max(rect.right, unit.right);
        rect.bottom = std::max(rect.bottom, unit.bottom);
    }
    return rect;
}

bool KZFigure::HitTest(const KZPoint &, double)
{
    return false;
}

GADBounds KZFigure::GetHitBox() const
{
    return GADBounds();
}

bool KZFigure::IsOn(const KZPoint &p)
{
    return HitTest(p, kGADOnShapeTolerance);
}

namespace {

// Whether q lies on the handle of a point at p for a handle size of size document units.
bool OnHandle(const KZPoint &p, const KZPoint &q, int size)
{
    // The square of half the size, worked out in integers: size 10 gives 25, a reach of 5 units,
    // and size 5 gives 6 rather than 6.25. Squaring in 64 bits keeps a large size from
    // overflowing.
    const int64_t reach = (int64_t(size) * size) / 4;
    const double dx = p.x - q.x;
    const double dy = p.y - q.y;
    return dx * dx + dy * dy <= double(reach);
}

} // namespace

int KZFigure::HitControlPoint(KZPoint &q)
{
    const int size = ModelSettings().selectTolerance;
    // Runs from the last point down, so where handles overlap the point with the highest index
    // wins. On a hit q is moved exactly onto that point; on a miss it stays unchanged.
    for (int i = PointsInUse() - 1; i >= 0; --i) {
        const KZPoint &p = m_points.At(i).GetStoredPoint();
        if (OnHandle(p, q, size)) {
            q = p;
            return i;
        }
    }
    return -1;
}

bool KZFigure::NearControlPoint(const KZPoint &q)
{
    const int size = ModelSettings().selectTolerance;
    for (int i = PointsInUse() - 1; i >= 0; --i) {
        const KZControlPoint &point = m_points.At(i);
        // Counts just the points locked to another point, and leaves the position as it is.
        if (point.GetLink().kind == KZLL_LOCKEDTOPOINT && OnHandle(point.GetStoredPoint(), q, size))
            return true;
    }
    return false;
}

void KZFigure::SetControlPoint(int, const GADAttractedPoint &, const KZPoint &, bool, bool) {}

bool KZFigure::CanMoveControlPoint(int index, const GADAttractedPoint &, const KZPoint &position,
                                   bool, bool force)
{
    // Force passes over both the lock and the link, and leaves the link in place.
    if (force)
        return true;
    if (IsLocked())
        return false;
    const KZPointLink current = m_points.At(index).GetLink();
    // The first test is a range over the link numbers, so a kind inserted between these two
    // constants would count as held too.
    const bool held = (current.kind >= KZLL_ONLINEPERP && current.kind <= KZLL_LOCKEDTOPOINT) ||
                      current.kind == KZLL_LOCKEDTOCOT;
    if (!held)
        return true;
    // A held point stays put until the drag reaches 500 units: 499 is refused, 500 frees it.
    if (PointDistance(m_points.GetPoint(index), position) < kBreakAwayDistance)
        return false;
    // The named figures still list this point's link, so they are told first, while the ids are
    // known. current is a copy, which keeps those ids readable after the link is replaced.
    for (const int id : {current.firstId, current.secondId}) {
        if (KZFigure *named = m_table ? m_table->GetFigure(id) : nullptr)
            named->RemoveDependent(m_id, index);
    }
    KZPointLink free = current;
    free.kind = KZLL_FREE;
    free.firstId = kNoId;
    m_points.SetLink(index, free);
    return true;
}

void KZFigure::LinkControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &,
                                bool link, bool force)
{
    if (force)
        return;
    KZPointLink stored = attracted.link;
    stored.ownerId = m_id;
    stored.ownerPoint = index;
    // A figure that depends on this one, at any depth, must not become what this one hangs on.
    const int named[] = {stored.firstId, stored.secondId, stored.thirdId};
    // If another figure hangs on this one, directly or through others, linking back to it would
    // make each position depend on the other and leave the solver no place to start.
    const bool cycle = std::any_of(std::begin(named), std::end(named),
                                   [&](int id) { return id != kNoId && HasDependentFigure(id); });
    const int kind = stored.kind;
    const int other = OtherEnd(index);
    const bool guideKind = kind == KZLL_ONLINEPERP || kind == KZLL_ONLINEPARA ||
                           kind == KZLL_ONCIRCLECENTRELINE || kind == KZLL_ONLINETANGENT;
    // Both ends of a segment cannot hang on the same kind of guide.
    const bool sameGuide = guideKind && other >= 0 && other < m_points.GetCount() &&
                           m_points.At(other).GetLink().kind == kind;
    if (!cycle && !sameGuide && ModelSettings().useDependencies && m_linksAllowed && link)
        m_points.SetLink(index, stored);
    // Runs whether or not the link was stored: a refused link leaves the old one in place, but the
    // other end, the snap points and the dependents still have to follow the point.
    RealignOtherEnd(index, kind);
    RebuildOwnSnapPoints();
    UpdateDependents(0);
}

void KZFigure::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    // Both the general setting and the figure's own flag have to allow links; otherwise the new
    // point stays unlinked.
    if (!ModelSettings().useDependencies || !m_linksAllowed)
        return;
    KZPointLink link = attracted.link;
    link.ownerId = m_id;
    m_points.SetLink(m_creationStep, link);
}

bool KZFigure::NextCreationStep()
{
    return false;
}

void KZFigure::Recalculate() {}

void KZFigure::SetLineColour(KZColorRef colour)
{
    m_editData->lineColour = colour;
}

void KZFigure::SetLineStyle(int style)
{
    m_editData->lineStyle = style;
}

void KZFigure::SetLineThickness(const QString &thickness)
{
    m_editData->lineThickness = thickness;
}

void KZFigure::SetFillColour(KZColorRef colour)
{
    m_editData->fillColour = colour;
}

void KZFigure::SetFillStyle(int style)
{
    m_editData->fillStyle = style;
}

void KZFigure::SetSubstitutions(KZVariableSubstitutions *substitutions)
{
    m_substitutions = substitutions;
}

KZPoint KZFigure::GetEndPoint(int index)
{
    return m_points.GetPointRef(index);
}

int KZFigure::OtherEnd(int index) const
{
    // Points 0 and 1 answer each other, and a higher index answers 0. LinkControlPoint still tests
    // the result against the number of points, as a figure may have just one.
    return index == 0 ? 1 : 0;
}

int KZFigure::CountParts() const
{
    return 1;
}

int KZFigure::CountForAttraction() const
{
    return CountParts();
}

void KZFigure::RefreshRelativePositions(const KZRect &)
{
    m_points.RecomputeDirty();
}

KZVector KZFigure::UnitDirection(const KZParameter &a, const KZParameter &b) const
{
    const KZPoint p = PointAtParameter(a);
    KZParameter nearby = b;
    // Steps from a towards b, so the result points away from b. With a at 0.5 and b at 0.8 the
    // second point is at 0.52, and the vector runs from there back to a. Equal parameters count as
    // b lying ahead.
    nearby.t = a.t > b.t ? a.t - kDirectionStep : a.t + kDirectionStep;
    return UnitVector(p - PointAtParameter(nearby));
}

KZVector KZFigure::UnitNormal(const KZParameter &a, const KZParameter &b) const
{
    return UnitDirection(a, b).Perpendicular();
}

GADLine KZFigure::TangentLineAt(const KZParameter &p) const
{
    const KZPoint at = PointAtParameter(p);
    KZParameter nearby = p;
    // From 0.97 on the step goes backwards, so the second point does not pass the end of the
    // figure at 1: 0.5 uses 0.501, but 0.98 uses 0.979.
    nearby.t = p.t < kTangentTurnBack ? p.t + kTangentStep : p.t - kTangentStep;
    nearby.second = 0.0;
    return GADLine(at, PointAtParameter(nearby)).ParallelThrough(at);
}

KZPoint KZFigure::MarkPointAhead(const KZParameter &p, bool forward, bool side) const
{
    const KZPoint at = PointAtParameter(p);
    KZParameter nearby = p;
    nearby.t = forward ? p.t + kMarkStep : p.t - kMarkStep;
    // There is no direction to measure beyond either end: 0.9995 going forward would need 1.0005,
    // so the answer is no point.
    if (nearby.t < 0.0 || nearby.t > 1.0)
        return NoPoint();
    const KZVector u = UnitVector(PointAtParameter(nearby) - at);
    const KZVector n = side ? u.Perpendicular() : -u.Perpendicular();
    return at + u * kMarkAlong + n * kMarkAcross;
}

KZPoint KZFigure::MarkPointBehind(const KZParameter &p, bool forward, bool side) const
{
    const KZPoint at = PointAtParameter(p);
    KZParameter nearby = p;
    nearby.t = forward ? p.t - kMarkStep : p.t + kMarkStep;
    // The direction is measured behind the point, so u runs backwards and subtracting it below
    // still leads 40 units ahead. This works at the very end, where MarkPointAhead gives no point.
    // Since u is reversed, the same side flag falls on the opposite side from there on a straight
    // stretch.
    const KZVector u = UnitVector(PointAtParameter(nearby) - at);
    const KZVector n = side ? u.Perpendicular() : -u.Perpendicular();
    return at - u * kMarkAlong + n * kMarkAcross;
}

KZLogPen KZFigure::GetPen() const
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.SetLineStyle(m_editData->lineStyle);
    pen.colour = m_editData->lineColour;
    pen.width = m_penWidth.Of(m_editData->lineThickness, &KZLogPen::WidthOfText);
    return pen;
}

KZLogBrush KZFigure::GetBrush() const
{
    KZLogBrush brush;
    brush.kind = KZBK_CODE;
    brush.style = m_editData->fillStyle;
    brush.colour = m_editData->fillColour;
    return brush;
}

void KZFigure::AddDependent(KZPointLink *link, int referenceSlot)
{
    // A link may be offered more than once; a second entry would have its owner handled twice.
    if (std::find(m_dependents.begin(), m_dependents.end(), link) != m_dependents.end())
        return;
    // A figure must not depend on itself. The owner has to be filled in beforehand, because an
    // owner still at kNoId would equal an unused id and be refused.
    if (link->ownerId == link->firstId || link->ownerId == link->secondId ||
        link->ownerId == link->thirdId)
        return;
    link->referenceSlot = referenceSlot;
    // The list keeps the caller's pointer, so the record must be taken out of it before the record
    // moves or goes away.
    m_dependents.push_back(link);
}

void KZFigure::RemoveDependentAt(int position)
{
    if (position >= 0 && position < int(m_dependents.size()))
        m_dependents.erase(m_dependents.begin() + position);
}

void KZFigure::RemoveDependent(int ownerId, int ownerPoint)
{
    const auto found =
        std::find_if(m_dependents.begin(), m_dependents.end(), [&](const KZPointLink *link) {
            // Matched by owner and point rather than by pointer, so a caller that has just a copy
            // of the link can remove it.
            return link->ownerId == ownerId && link->ownerPoint == ownerPoint;
        });
    if (found != m_dependents.end())
        m_dependents.erase(found);
}

void KZFigure::DetachDependents()
{
    // Writes into records that belong to other figures' points, which sets those points free. This
    // has to happen before the list is cleared, as the list is the way to reach them.
    for (KZPointLink *link : m_dependents) {
        link->kind = KZLL_FREE;
        link->firstId = kNoId;
    }
    m_dependents.clear();
}

bool KZFigure::HasDependentFigure(int figureId) const
{
    if (figureId == kNoId || !m_table)
        return false;
    // Walks the dependents with a stack instead of recursion, and lets each id in once, so links
    // that form a loop still end. If B hangs on A and C on B, asking A for C first finds B, then C
    // among B's dependents. The id is compared before the table lookup, so an owner that is not in
    // the table is still recognised.
    std::unordered_set<int> visited{m_id};
    std::vector<const KZFigure *> pending{this};
    while (!pending.empty()) {
        const KZFigure *figure = pending.back();
        pending.pop_back();
        for (const KZPointLink *link : figure->m_dependents) {
            if (link->ownerId == figureId)
                return true;
            if (!visited.insert(link->ownerId).second)
                continue;
            if (const KZFigure *owner = m_table->GetFigure(link->ownerId))
                pending.push_back(owner);
        }
    }
    return false;
}

std::unordered_set<const KZFigure *> KZFigure::GetDependentFigures() const
{
    std::unordered_set<const KZFigure *> found;
    if (!m_table)
        return found;
    std::vector<const KZFigure *> pending{this};
    while (!pending.empty()) {
        const KZFigure *figure = pending.back();
        pending.pop_back();
        for (const KZPointLink *link : figure->m_dependents) {
            const KZFigure *owner = m_table->GetFigure(link->ownerId);
            // Inserting tells whether the figure is new, and just new ones are followed, which
            // ends loops. This figure is not entered at the start, so it appears in the result if
            // links lead back to it.
            if (owner && found.insert(owner).second)
                pending.push_back(owner);
        }
    }
    return found;
}

bool KZFigure::HasBlockingLink() const
{
    for (int i = 0; i < PointsInUse(); ++i) {
        const int kind = m_points.At(i).GetLink().kind;
        // A point on a perpendicular or parallel guide does not stop the figure from being
        // shifted; any other link does.
        if (kind != KZLL_FREE && kind != KZLL_ONLINEPERP && kind != KZLL_ONLINEPARA)
            return true;
    }
    return false;
}

void KZFigure::RebuildOwnSnapPoints()
{
    m_ownPoints.RemoveAll();
    // Refreshes the figure's own list without handing points out or stamping them. Links find a
    // snap point by its index, so the shape has to deliver its points in the same order each time.
    m_shape->AddSnapPoints(m_ownPoints, 1);
}
