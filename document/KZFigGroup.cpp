/*
 * Makes a set of figures behave as one. Members store their points relative to a four-corner
 * frame; when the corners change, GeometryChanged hands each member the new frame and recalculates
 * it. Recalculate leads to the same place, so nested groups are re-framed level by level.
 * Registering and copying first collect the old and new ids of the members, then remap the links
 * between them, then enter those links as dependents. Queries such as distance, hit test and snap
 * points combine the members' answers.
 */
#include "document/KZFigGroup.h"

#include "core/KZLengthValue.h"
#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "model/GADArc.h"
#include "model/GADCircle.h"
#include "model/GADFactory.h"
#include "model/KZIdMap.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"
#include "platform/KZString.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>

KZ_IMPLEMENT_SERIAL(KZFigGroup, KZFigure, 1)

namespace {

// Every stored object reference takes at least its two-byte tag.
constexpr uint64_t kMinObjectBytes = 2;
// Distance of an empty group.
constexpr double kEmptyDistance = 10000000.0;
// The one attraction level at which large groups take part too.
constexpr int kUnlimitedAttraction = 3;

// Round kinds that a free stretch turns into their elliptical twins.
constexpr std::array<int, 4> kCircleTypes = {32703, 32733, 32734, 32735};
constexpr std::array<int, 2> kArcTypes = {32803, 32805};
constexpr int kEllipseType = 32799;
constexpr int kEllipticalArcType = 32806;
// Control points of an elliptical arc beyond the box: start, stop, mid point.
constexpr int kArcStartPoint = 4;

template <typename Range> bool Holds(const Range &range, int value)
{
    return std::find(range.begin(), range.end(), value) != range.end();
}

// Groups being read inside one another.
int s_readingDepth = 0;

// Counts the groups being read for as long as it lives, so the count also drops when reading
// throws. With a limit of 64, the 64th group inside one another still passes and the 65th throws.
// That throw comes before the increment, and no destructor runs for a guard whose constructor
// threw, so the count stays balanced.
class NestingGuard
{
public:
    NestingGuard()
    {
        if (s_readingDepth >= KZFigGroup::kMaxNestingDepth)
            throw KZArchiveException(KZArchiveException::Generic,
                                     QStringLiteral("groups nested too deeply"));
        ++s_readingDepth;
    }
    ~NestingGuard() { --s_readingDepth; }
    // A copy would lower the depth a second time on destruction.
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;
};

// The records a query added to a scratch list, appended to the caller's list.
void AppendAll(GADAttractedPointArray &to, const GADAttractedPointArray &from)
{
    for (const GADAttractedPoint &point : from)
        to.Add(point);
}

void AppendAll(GADRelationshipArray &to, GADRelationshipArray &from)
{
    for (GADRelationship &record : from)
        to.Add(record);
}

} // namespace

KZFigGroup::KZFigGroup()
{
    // Later frames are assigned into m_rectangle in place, and SetShape is not called again.
    SetShape(&m_rectangle);
    GetControlPoints().SetCount(kCorners);
    SetPointCount(kCorners);
    SetTypeId(kTypeId);
    // CopyFrom copies members only from a group whose flag is 1, so a new group is copied with its
    // members unless the flag is changed.
    SetCopyFlag(1);
    SetLinksAllowed(false);
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    const QString s = QStringLiteral("Current");
    KZEditData &data = GetEditData();
    data.lineStyle = store.GetInt(s, QStringLiteral("LineStyle"));
    data.lineColour = store.GetColour(s, QStringLiteral("LineColor"));
    data.fillStyle = store.GetInt(s, QStringLiteral("FillStyle"));
    data.fillColour = store.GetColour(s, QStringLiteral("FillColor"));
    data.lineThickness = store.GetString(s, QStringLiteral("LineThickness"));
    data.locked = false;
}

KZFigGroup::~KZFigGroup() = default;

// A group that is in no table yet creates its new members in the global factory.
GADFactory &KZFigGroup::Factory() const
{
    return GetTable() ? *GetTable() : GADFactory::Global();
}

// For a group inside another group the two corner readings differ: the stored corners are 0-1000
// coordinates of the outer frame, while DocumentCorners has them mapped through it.
// SetControlPoint edits the stored ones because it writes the result back into the points; member
// frames are built from the document ones.
GADRectangle KZFigGroup::StoredCorners() const
{
    const KZControlPointArray &points = GetControlPoints();
    return GADRectangle(points.At(0).GetStoredPoint(), points.At(1).GetStoredPoint(),
                        points.At(2).GetStoredPoint(), points.At(3).GetStoredPoint());
}

GADRectangle KZFigGroup::DocumentCorners() const
{
    const KZControlPointArray &points = GetControlPoints();
    return GADRectangle(points.GetPoint(0), points.GetPoint(1), points.GetPoint(2),
                        points.GetPoint(3));
}

void KZFigGroup::Serialize(KZArchive &ar)
{
    KZFigure::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(m_members.size());
        for (const KZFigure *member : m_members)
            ar.WriteObject(member);
        return;
    }

    // Lives until the end of the read, so it is still counting while ReadObject below reads member
    // groups. Storing has returned before this point and is not limited.
    const NestingGuard nesting;
    const uint64_t count = ar.ReadCount();
    // Checked before the reserve, so a damaged count cannot ask for a huge allocation. With 100
    // bytes left, at most 50 members are accepted.
    if (count > uint64_t(ar.BytesRemaining()) / kMinObjectBytes)
        throw KZArchiveException(KZArchiveException::Generic,
                                 QStringLiteral("group of %1 members past the end").arg(count));
    // Collected apart from m_members, which is extended only after the whole list has been read; a
    // throw in the loop leaves the group's own list as it was.
    std::vector<KZFigure *> members;
    members.reserve(size_t(count));
    for (uint64_t i = 0; i < count; ++i) {
        auto *member = static_cast<KZFigure *>(ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure)));
        if (!member)
            throw KZArchiveException(KZArchiveException::Generic,
                                     QStringLiteral("group member missing"));
        // A group holding itself would send every forwarded call into endless recursion, and a
        // repeated member would be drawn and recalculated twice.
        if (member == this || std::find(members.begin(), members.end(), member) != members.end())
            throw KZArchiveException(KZArchiveException::Generic,
                                     QStringLiteral("group member repeated"));
        members.push_back(member);
    }
    m_members.insert(m_members.end(), members.begin(), members.end());
    // Members keep frame coordinates; without the frame they would sit at 0-1000.
    if (GetControlPoints().GetCount() >= kCorners)
        FrameMembers(DocumentCorners());
}

// A nested group gets a frame for its own corners only. Its members take the resulting frame at
// the next GeometryChanged, which reaches them through the nested group's Recalculate.
void KZFigGroup::FrameMembers(const GADRectangle &frame)
{
    m_rectangle = frame;
    for (KZFigure *member : m_members)
        member->GetControlPoints().SetFrame(frame);
}

void KZFigGroup::DrawFigure(KZDC &dc, int outputKind)
{
    const int mode = GetDrawMode();
    // As a rubber band, a plain group of 20 members is drawn in full and one of 21 as its frame. A
    // derived figure with its own type id shows the frame even with two members.
    if (mode != kzDrawOutline ||
        (GetMemberCount() <= kMaxOutlineMembers && GetTypeId() == kTypeId)) {
        for (KZFigure *member : m_members) {
            member->SetDrawMode(mode);
            member->Draw(dc, false, outputKind);
        }
        return;
    }
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kCorners)
        return;
    std::array<QPoint, kCorners + 1> outline;
    // Runs one step past the last corner; the modulo brings index 4 back to corner 0 and closes
    // the line.
    for (int i = 0; i <= kCorners; ++i) {
        const KZPoint p = points.GetScaledPoint(i % kCorners);
        outline[size_t(i)] = QPoint(SaturateToInt(p.x), SaturateToInt(p.y));
    }
    dc.Polyline(outline.data(), int(outline.size()));
}

void KZFigGroup::GeometryChanged()
{
    if (GetControlPoints().GetCount() < kCorners)
        return;
    // Taken once, after the group's own corners are final. For a nested group they already pass
    // through the outer frame, so the outer group has to set that frame before it recalculates
    // this one.
    const GADRectangle frame = DocumentCorners();
    m_rectangle = frame;
    for (KZFigure *member : m_members) {
        member->GetControlPoints().SetFrame(frame);
        // A member group's Recalculate re-frames its own members; asking it twice would make
        // nested groups cost three times more at every level.
        if (!dynamic_cast<KZFigGroup *>(member))
            member->GeometryChanged();
        member->Recalculate();
        const GADFactory *table = member->GetTable();
        if (!table)
            continue;
        // The owners of links to this member are told only after it has been recalculated, so that
        // they follow its new geometry. A member without a table is skipped because the ids in a
        // link cannot be looked up.
        for (const KZPointLink *link : member->GetDependents()) {
            if (KZFigure *owner = link->GetOwnerFigure(*table))
                owner->AnchorMoved(link->parameter, link->GetFirstFigure(*table));
        }
    }
}

void KZFigGroup::Recalculate()
{
    // The members are recalculated by the re-framing, in the frame they end up with.
    GeometryChanged();
}

int KZFigGroup::RegisterWithTable(GADFactory &factory, KZIdMap &idMap, int oldId)
{
    const int newId = factory.RegisterFigure(this);
    idMap.Add(oldId, newId);
    // Three separate passes, because a member may link to one that comes later in the list. If
    // members 5 and 6 become 41 and 42, a link from 5 to 6 can be rewritten only once the map
    // holds 6 to 42. Dependents are looked up by id in the table, so they are entered last, when
    // the links carry the new ids.
    for (KZFigure *member : m_members)
        member->RegisterWithTable(factory, idMap, member->GetId());
    for (KZFigure *member : m_members)
        member->RemapReferences(idMap);
    for (KZFigure *member : m_members)
        EnterLinksAsDependents(*member);
    return newId;
}

// Must run after the links have been remapped, since the ids are resolved in the figure's current
// table. Each used slot is entered with its number from 1 to 3, so a figure named in two slots
// gets two entries. Ids that the table does not know are passed over.
void KZFigGroup::EnterLinksAsDependents(KZFigure &figure)
{
    const GADFactory *table = figure.GetTable();
    KZControlPointArray &points = figure.GetControlPoints();
    if (!table || !points.MayHoldLinks())
        return;
    const int count = std::min(figure.GetPointCount(), points.GetCount());
    for (int i = 0; i < count; ++i) {
        KZPointLink *link = points.At(i).GetLinkRecord();
        if (!link)
            continue;
        const int ids[] = {link->firstId, link->secondId, link->thirdId};
        for (int slot = 0; slot < 3; ++slot) {
            if (ids[slot] == kNoId)
                continue;
            if (KZFigure *named = table->GetFigure(ids[slot]))
                named->AddDependent(link, slot + 1);
        }
    }
}

double KZFigGroup::DistanceTo(const KZPoint &p) const
{
    // Also the upper limit of the result: a group whose nearest member is farther away than this
    // reports the same distance as an empty one.
    double best = kEmptyDistance;
    for (const KZFigure *member : m_members)
        best = std::min(best, member->DistanceTo(p));
    return best;
}

void KZFigGroup::FixOldTextSize()
{
    for (KZFigure *member : m_members)
        member->FixOldTextSize();
}

// Looks at direct members only, unlike FindById, which also descends into nested groups.
bool KZFigGroup::Contains(const KZFigure *figure) const
{
    return std::find(m_members.begin(), m_members.end(), figure) != m_members.end();
}

KZFigure *KZFigGroup::FindById(int id)
{
    if (id == GetId())
        return this;
    for (KZFigure *member : m_members) {
        if (KZFigure *found = member->FindById(id))
            return found;
    }
    return nullptr;
}

void KZFigGroup::CopyFrom(const KZFigure &other)
{
    KZFigure::CopyFrom(other);
    const auto *group = dynamic_cast<const KZFigGroup *>(&other);
    if (!group || other.GetCopyFlag() != 1)
        return;
    GADFactory &factory = Factory();
    KZIdMap idMap;
    std::vector<KZFigure *> copies;
    for (const KZFigure *member : group->m_members) {
        KZFigure *copy = factory.CreateFigure(uint32_t(member->GetTypeId()));
        // A kind the factory cannot create is left out and gets no entry in the id map; the other
        // members are still copied.
        if (!copy)
            continue;
        copy->CopyFrom(*member);
        copy->SetSubstitutions(member->GetSubstitutions());
        idMap.Add(member->GetId(), copy->GetId());
        // Appended, so members this group already had stay in front. The separate list of copies
        // keeps the link passes below away from those earlier members.
        m_members.push_back(copy);
        copies.push_back(copy);
    }
    // Waits until the id map is complete, as a copied link may name a member that is copied after
    // its owner.
    for (KZFigure *copy : copies)
        copy->RemapReferences(idMap);
    for (KZFigure *copy : copies)
        EnterLinksAsDependents(*copy);
}

void KZFigGroup::AddPointOnFigure(GADAttractedPointArray &points, const KZPoint &position,
                                  int figureCount)
{
    // Each member fills an empty list of its own, so it neither sees nor changes what the caller
    // or the other members have collected. The other attraction queries work the same way.
    for (KZFigure *member : m_members) {
        GADAttractedPointArray found;
        member->AddPointOnFigure(found, position, figureCount);
        AppendAll(points, found);
    }
}

void KZFigGroup::AddSnapPoints(GADAttractedPointArray &points, int figureCount)
{
    // The limit counts parts through all levels: a group of two groups with 20 parts each has two
    // members but reaches 40, and is skipped below level 3.
    if (ModelSettings().gadLevel != kUnlimitedAttraction && CountParts() >= kMaxAttractionParts)
        return;
    for (KZFigure *member : m_members) {
        GADAttractedPointArray found;
        member->AddSnapPoints(found, figureCount);
        AppendAll(points, found);
    }
}

void KZFigGroup::AddRelationshipsWith(KZFigure *other, GADRelationshipArray &guides,
                                      int figureCount)
{
    for (KZFigure *member : m_members) {
        GADRelationshipArray found;
        member->AddRelationshipsWith(other, found, figureCount);
        AppendAll(guides, found);
    }
}

void KZFigGroup::AddPointsFromExternalPoint(const KZPoint &source, GADAttractedPointArray &points,
                                            KZFigure *other, int figureCount)
{
    for (KZFigure *member : m_members) {
        GADAttractedPointArray found;
        member->AddPointsFromExternalPoint(source, found, other, figureCount);
        AppendAll(points, found);
    }
}

void KZFigGroup::AddPairPointsWith(KZFigure *other, GADAttractedPointArray &points, int count)
{
    for (KZFigure *member : m_members) {
        GADAttractedPointArray found;
        member->AddPairPointsWith(other, found, count);
        AppendAll(points, found);
    }
}

void KZFigGroup::AddRelationships(const KZPoint &start, GADRelationshipArray &guides,
                                  KZFigure *other, int figureCount)
{
    for (KZFigure *member : m_members) {
        GADRelationshipArray found;
        member->AddRelationships(start, found, other, figureCount);
        AppendAll(guides, found);
    }
}

std::unique_ptr<GADBase> KZFigGroup::CreateGeometry() const
{
    return std::make_unique<GADRectangle>(m_rectangle);
}

void KZFigGroup::AddGeometryTo(GADRelationshipArray &shapes, int partIndex)
{
    if (ModelSettings().gadLevel != kUnlimitedAttraction && CountParts() >= kMaxAttractionParts)
        return;
    for (KZFigure *member : m_members) {
        GADRelationshipArray found;
        member->AddGeometryTo(found, partIndex);
        AppendAll(shapes, found);
    }
}

void KZFigGroup::Offset(const KZVector &v)
{
    if (IsLocked())
        return;
    KZControlPointArray &points = GetControlPoints();
    // Only the corners move. The members' 0-1000 coordinates stay as they are, and the re-framing
    // in Recalculate carries them along; offsetting the members as well would move them twice.
    for (int i = 0; i < points.GetCount(); ++i)
        points.GetPointRef(i) += v;
    Recalculate();
    UpdateDependents(0);
    GeometryChanged();
}

void KZFigGroup::SetScale(double scale)
{
    GetControlPoints().SetScale(scale);
    Recalculate();
    for (KZFigure *member : m_members)
        member->SetScale(scale);
    GeometryChanged();
}

KZRect KZFigGroup::GetBoundingRect(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kCorners)
        return KZRect();
    std::array<KZPoint, kCorners> corners;
    for (int i = 0; i < kCorners; ++i)
        corners[size_t(i)] = documentUnits ? points.GetPoint(i) : points.GetScaledPoint(i);
    KZRect rect = GADRectangle(corners[0], corners[1], corners[2], corners[3]).GetBoundingRect();
    KZLengthValue thickness;
    thickness.unit = kzLengthPoint;
    thickness.defaultUnit = kzLengthPoint;
    // Half the pen, because the line is centred on the edge and reaches that far outside it. The
    // width comes from the group's own record and not from the members' pens.
    const int halfPen = SaturateToInt(thickness.LengthFromText(GetEditData().lineThickness) / 2.0);
    rect.left -= halfPen;
    rect.top -= halfPen;
    rect.right += halfPen;
    rect.bottom += halfPen;
    return rect;
}

// Only the members can be hit. The empty space between them inside the frame does not count, and
// an empty group is never hit.
bool KZFigGroup::HitTest(const KZPoint &p, double tolerance)
{
    return std::any_of(m_members.begin(), m_members.end(),
                       [&](KZFigure *member) { return member->HitTest(p, tolerance); });
}

void KZFigGroup::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                 const KZPoint &previous, bool link, bool force)
{
    KZControlPointArray &points = GetControlPoints();
    if (index < 0 || index >= kCorners || points.GetCount() < kCorners ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    GADRectangle frame = StoredCorners();
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)) {
        frame.MoveCornerKeepAspect(index, attracted.position);
    } else {
        // Has to come before the new corners are written: the round members are measured and
        // mapped in the old frame, and the re-framing below then stretches them. The Shift branch
        // keeps the side ratio, so circles stay circles and need no conversion.
        ConvertRoundMembers();
        frame.MoveCorner(index, attracted.position);
    }
    for (int i = 0; i < kCorners; ++i)
        points.GetPointRef(i) = frame.corners[size_t(i)];
    Recalculate();
    GeometryChanged();
    LinkControlPoint(index, attracted, previous, link, force);
}

// The two unit vectors run along the frame's sides, so each new ellipse box is parallel to the
// frame and remains a rectangle when one side is stretched. A box at another angle would be
// skewed. The loop replaces the pointer in its slot, which keeps the drawing order; the replaced
// figure is not deleted, as the factory owns it.
void KZFigGroup::ConvertRoundMembers()
{
    const GADRectangle frame = DocumentCorners();
    KZVector e1 = frame.corners[1] - frame.corners[0];
    e1.Normalize();
    const KZVector e2 = e1.Perpendicular();
    for (KZFigure *&member : m_members) {
        if (KZFigure *replacement = MakeStretchable(*member, frame, e1, e2))
            member = replacement;
    }
}

// Returns null when the member should stay as it is, which covers both other kinds and a failed
// creation. The type id and the shape kind must both match, since the casts below depend on the
// actual shape.
KZFigure *KZFigGroup::MakeStretchable(KZFigure &member, const GADRectangle &frame,
                                      const KZVector &e1, const KZVector &e2)
{
    const int type = member.GetTypeId();
    const GADBase &shape = member.GetShape();
    const bool circle = Holds(kCircleTypes, type) && shape.shapeKind == GADSHAPE_CIRCLE;
    const bool arc = Holds(kArcTypes, type) && shape.shapeKind == GADSHAPE_ARC;
    if (!circle && !arc)
        return nullptr;
    KZFigure *stretchable =
        Factory().CreateFigure(uint32_t(circle ? kEllipseType : kEllipticalArcType));
    if (!stretchable)
        return nullptr;

    stretchable->CopyEditData(stretchable->GetEditData(), member.GetEditData());
    stretchable->SetGroupCount(member.GetGroupCount());
    // Reading the scale puts an unset one back to 1.
    stretchable->SetScale(member.GetControlPoints().GetScale());

    KZPoint centre;
    KZVector u;
    KZVector v;
    if (circle) {
        const auto &round = static_cast<const GADCircle &>(shape);
        centre = round.centre;
        u = e1 * round.radius;
        v = e2 * round.radius;
    } else {
        const auto &round = static_cast<const GADArc &>(shape);
        centre = round.centre;
        u = e1 * round.axisRadius;
        v = e2 * round.crossRadius;
    }
    KZControlPointArray &points = stretchable->GetControlPoints();
    // The corners go round the box in order. A circle at (50, 50) with radius 10, e1 (1, 0) and e2
    // (0, 1) gives (40, 40), (40, 60), (60, 60) and (60, 40).
    const KZPoint box[] = {centre - u - v, centre - u + v, centre + u + v, centre + u - v};
    for (int i = 0; i < kCorners && i < points.GetCount(); ++i)
        points.GetPointRef(i) = box[i];
    if (arc) {
        const auto &round = static_cast<const GADArc &>(shape);
        const KZPoint ends[] = {round.startPoint, round.stopPoint, round.midPoint};
        for (int i = 0; i < 3 && kArcStartPoint + i < points.GetCount(); ++i)
            points.GetPointRef(kArcStartPoint + i) = ends[i];
        // Done while the points still hold document positions, the units in which the box and the
        // arc ends were computed.
        stretchable->Recalculate();
    }
    // Turns document positions into frame coordinates in place, so it must run last and only once;
    // a point halfway along a side gets 500. The figure has no frame yet: the GeometryChanged that
    // follows in SetControlPoint sets it.
    for (int i = 0; i < points.GetCount(); ++i)
        points.GetPointRef(i) = frame.MapToFrame(points.At(i).GetStoredPoint());
    return stretchable;
}

void KZFigGroup::SetLineColour(KZColorRef colour)
{
    for (KZFigure *member : m_members)
        member->SetLineColour(colour);
}

void KZFigGroup::SetLineStyle(int style)
{
    for (KZFigure *member : m_members)
        member->SetLineStyle(style);
}

void KZFigGroup::SetFillColour(KZColorRef colour)
{
    KZFigure::SetFillColour(colour);
    for (KZFigure *member : m_members)
        member->SetFillColour(colour);
}

void KZFigGroup::SetFillStyle(int style)
{
    KZFigure::SetFillStyle(style);
    for (KZFigure *member : m_members)
        member->SetFillStyle(style);
}

void KZFigGroup::SetSubstitutions(KZVariableSubstitutions *substitutions)
{
    KZFigure::SetSubstitutions(substitutions);
    for (KZFigure *member : m_members)
        member->SetSubstitutions(substitutions);
}

// Nested groups add their own parts rather than counting as one, and an empty group gives 0. Both
// the status text and the attraction limit use this number.
int KZFigGroup::CountParts() const
{
    int parts = 0;
    for (const KZFigure *member : m_members)
        parts += member->CountParts();
    return parts;
}

QString KZFigGroup::GetStatusText() const
{
    return KZString(kStatusStringId).replace(QLatin1String("%d"), QString::number(CountParts()));
}
