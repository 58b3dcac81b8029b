/*
 * Builds and draws Venn diagrams from constant tables, one row per member figure in the 0 to 1000
 * frame. On creation each row becomes a real figure made by the factory, and from then on member i
 * belongs to row i, so the order of a table is part of what makes a diagram readable. Before
 * drawing, the shade flags, texts and font of the diagram's own record are pushed into the
 * members, and those with nothing to show are skipped. The two- and three-set classes supply only
 * the table and typed access to their record.
 */
#include "figures/annotation/KZFigVenn.h"

#include "core/KZPreferenceStore.h"
#include "figures/annotation/KZFigText.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZFigArc4P.h"
#include "figures/geometry/KZFigEllipse4C.h"
#include "figures/geometry/KZFigPolygon.h"
#include "figures/geometry/KZFigRectangle.h"
#include "model/GADFactory.h"
#include "platform/KZString.h"

KZ_IMPLEMENT_SERIAL(KZFigVenn2, KZFigGroup, 1)
KZ_IMPLEMENT_SERIAL(KZFigVenn3, KZFigGroup, 1)

namespace {

using Part = KZFigVenn::Part;
using Member = KZFigVenn::Member;
using V2 = KZEditDataVenn2;
using V3 = KZEditDataVenn3;

// Creation goes from step 0 straight to step 2. PlaceCreationPoint and NextCreationStep both
// depend on this value, so they must change together.
constexpr int kCreationDragStep = 2;
// These fills are fallbacks: a region that already has a fill style or colour other than 0 keeps
// it.
constexpr int kRegionFillStyle = 1;
constexpr KZColorRef kRegionFillColour = 0xC0C0C0;
constexpr int kRegionLineStyle = 0;
// Applied by FixOldTextSize to the record's font, not to the text members, which receive their
// font at drawing.
constexpr double kPreviousGenerationFontScale = 0.8;

// The index holds the shade flag and the points stay zero, because BuildMember takes a region's
// points from the outline function.
constexpr Member Region(int flag, kzvenn::Outline (*outline)())
{
    return {Part::Region, flag, outline, {}, 0};
}

// Only the first two of the seven points are filled, as opposite corners. BuildMember works out
// the other two corners from them.
constexpr Member Box(Part part, int index, int x1, int y1, int x2, int y2, int justify = 0)
{
    return {part, index, nullptr, {QPoint(x1, y1), QPoint(x2, y2)}, justify};
}

// The index is that of the text which makes the arc visible, so an arc and its text box carry the
// same index and appear together.
constexpr Member Arc(int text, std::array<QPoint, 7> points)
{
    return {Part::LabelArc, text, nullptr, points, 0};
}

// Two sets: circles of radius 250 centred (350, 500) and (650, 500).
constexpr std::array<Member, 18> kTwoSetMembers = {
    Region(V2::kShadeAOnly, &kzvenn::TwoSetAOnly),
    Region(V2::kShadeAAndB, &kzvenn::TwoSetAAndB),
    Region(V2::kShadeBOnly, &kzvenn::TwoSetBOnly),
    Region(V2::kShadeOutside, &kzvenn::TwoSetOutsideLargerY),
    Region(V2::kShadeOutside, &kzvenn::TwoSetOutsideSmallerY),
    Box(Part::Circle, -1, 100, 250, 600, 750),
    Box(Part::Circle, -1, 400, 250, 900, 750),
    Box(Part::Universe, -1, 0, 150, 1000, 850),
    Arc(V2::kLabelA, {QPoint(-50, 375), QPoint(200, 375), QPoint(200, 625), QPoint(-50, 625),
                      QPoint(145, 650), QPoint(127, 386), QPoint(150, 600)}),
    Arc(V2::kLabelB, {QPoint(1050, 375), QPoint(800, 375), QPoint(800, 625), QPoint(1050, 625),
                      QPoint(873, 386), QPoint(855, 650), QPoint(850, 645)}),
    Box(Part::LabelBox, V2::kUniversalLabel, 850, 150, 1000, 260),
    Box(Part::Text, V2::kLabelA, 110, 475, 200, 525, 0),
    Box(Part::Text, V2::kLabelB, 800, 475, 890, 525, 2),
    Box(Part::Text, V2::kTextAOnly, 300, 475, 390, 525, 1),
    Box(Part::Text, V2::kTextBOnly, 610, 475, 700, 525, 1),
    Box(Part::Text, V2::kTextAAndB, 450, 475, 550, 525, 1),
    Box(Part::Text, V2::kTextOutside, 900, 750, 990, 800, 1),
    Box(Part::Text, V2::kUniversalLabel, 880, 160, 970, 210, 1),
};

// Three sets: circles of radius 250 centred (350, 370), (650, 370) and (500, 630).
constexpr std::array<Member, 35> kThreeSetMembers = {
    Region(V3::kShadeAOnly, &kzvenn::ThreeSetAOnly),
    Region(V3::kShadeBOnly, &kzvenn::ThreeSetBOnly),
    Region(V3::kShadeCOnly, &kzvenn::ThreeSetCOnly),
    Region(V3::kShadeAAndBOnly, &kzvenn::ThreeSetAAndBOnly),
    Region(V3::kShadeBAndCOnly, &kzvenn::ThreeSetBAndCOnly),
    Region(V3::kShadeAAndCOnly, &kzvenn::ThreeSetAAndCOnly),
    Region(V3::kShadeAAndBAndC, &kzvenn::ThreeSetAAndBAndC),
    Region(V3::kShadeOutside, &kzvenn::ThreeSetOutsideSmallerY),
    Region(V3::kShadeOutside, &kzvenn::ThreeSetOutsideLargerY),
    Box(Part::Circle, -1, 100, 120, 600, 620),
    Box(Part::Circle, -1, 400, 120, 900, 620),
    Box(Part::Circle, -1, 250, 380, 750, 880),
    Box(Part::Universe, -1, 0, 0, 1000, 1000),
    Arc(V3::kLabelA, {QPoint(30, 76), QPoint(280, 76), QPoint(280, 326), QPoint(30, 326),
                      QPoint(106, 316), QPoint(260, 137), QPoint(110, 326)}),
    Arc(V3::kLabelB, {QPoint(720, 76), QPoint(970, 76), QPoint(970, 326), QPoint(720, 326),
                      QPoint(740, 137), QPoint(894, 316), QPoint(750, 150)}),
    Arc(V3::kLabelC, {QPoint(375, 780), QPoint(625, 780), QPoint(625, 1030), QPoint(375, 1030),
                      QPoint(612, 851), QPoint(386, 853), QPoint(396, 853)}),
    Arc(V3::kTipTextAAndB, {QPoint(380, 30), QPoint(620, 30), QPoint(620, 270), QPoint(380, 270),
                            QPoint(430, 250), QPoint(570, 250), QPoint(440, 250)}),
    Arc(V3::kTipTextAAndC, {QPoint(117, 486), QPoint(357, 486), QPoint(357, 726), QPoint(117, 726),
                            QPoint(353, 616), QPoint(289, 495), QPoint(299, 500)}),
    Arc(V3::kTipTextBAndC, {QPoint(883, 486), QPoint(643, 486), QPoint(643, 726), QPoint(883, 726),
                            QPoint(711, 495), QPoint(645, 620), QPoint(650, 610)}),
    Box(Part::LabelBox, V3::kUniversalLabel, 850, 0, 1000, 70),
    Box(Part::Text, V3::kLabelA, 170, 215, 260, 265, 0),
    Box(Part::Text, V3::kLabelB, 740, 215, 830, 265, 2),
    Box(Part::Text, V3::kLabelC, 455, 820, 545, 870, 1),
    Box(Part::Text, V3::kTextAOnly, 260, 345, 350, 395, 1),
    Box(Part::Text, V3::kTextBOnly, 650, 345, 740, 395, 1),
    Box(Part::Text, V3::kTextCOnly, 455, 625, 545, 675, 1),
    Box(Part::Text, V3::kTipTextAAndB, 455, 190, 545, 260, 1),
    Box(Part::Text, V3::kTipTextAAndC, 250, 545, 340, 595, 1),
    Box(Part::Text, V3::kTipTextBAndC, 660, 545, 750, 595, 1),
    Box(Part::Text, V3::kTextAAndBOnly, 455, 295, 545, 345, 1),
    Box(Part::Text, V3::kTextAAndCOnly, 350, 495, 440, 545, 1),
    Box(Part::Text, V3::kTextBAndCOnly, 560, 495, 650, 545, 1),
    Box(Part::Text, V3::kTextAAndBAndC, 455, 445, 545, 495, 1),
    Box(Part::Text, V3::kTextOutside, 900, 895, 990, 945, 1),
    Box(Part::Text, V3::kUniversalLabel, 900, 10, 990, 60, 1),
};

// Two parts share the rectangle id, so a type id alone does not tell the universal rectangle from
// the label box. Their position in the table does.
int TypeIdOf(Part part)
{
    switch (part) {
    case Part::Region:
        return KZFigRegion::kTypeId;
    case Part::Circle:
        return KZFigEllipse4C::kTypeId;
    case Part::Universe:
    case Part::LabelBox:
        return KZFigRectangle::kTypeId;
    case Part::LabelArc:
        return KZFigArc4P::kTypeId;
    case Part::Text:
        return KZFigText::kTypeId;
    }
    return 0;
}

// A figure of the kind's record, its common style from "Current" and its font from "Venn".
template <typename Record> std::unique_ptr<KZEditData> NewRecord()
{
    auto record = std::make_unique<Record>();
    ReadCurrentStyle(*record);
    // The preference font is copied into the record, so a diagram keeps its own font and
    // FixOldTextSize can change it without touching the preference.
    record->font.Copy(
        KZPreferenceStore::Main().GetFont(QStringLiteral("Venn"), QStringLiteral("Font")));
    return record;
}

} // namespace

// The record arrives already made by the derived class, since virtual functions of that class
// cannot be called from here. The derived constructor then takes its typed pointer from
// GetEditData.
KZFigVenn::KZFigVenn(int typeId, int statusStringId, std::unique_ptr<KZEditData> record)
    : m_statusStringId(statusStringId)
{
    SetTypeId(typeId);
    SetEditData(std::move(record));
}

// Both tests must hold: the id has to match the part and the object has to be of the class that
// goes with it. PrepareMember relies on this when it casts a text member without a further check.
bool KZFigVenn::IsPartOf(const KZFigure &member, Part part)
{
    if (member.GetTypeId() != TypeIdOf(part))
        return false;
    switch (part) {
    case Part::Region:
        return dynamic_cast<const KZFigRegion *>(&member) != nullptr;
    case Part::Circle:
        return dynamic_cast<const KZFigEllipse4C *>(&member) != nullptr;
    case Part::Universe:
    case Part::LabelBox:
        return dynamic_cast<const KZFigRectangle *>(&member) != nullptr;
    case Part::LabelArc:
        return dynamic_cast<const KZFigArc4P *>(&member) != nullptr;
    case Part::Text:
        return dynamic_cast<const KZFigText *>(&member) != nullptr;
    }
    return false;
}

// --- Building ----------------------------------------------------------------------------------

bool KZFigVenn::OnCreated()
{
    // Members are added in table order because DrawFigure and GetBoundingRect later pair them with
    // the rows by position.
    for (const Member &row : Members()) {
        if (KZFigure *member = BuildMember(row))
            AddMember(member);
    }
    GeometryChanged();
    Recalculate();
    return true;
}

// Makes one figure from a row and hands it to the caller, or null when there is no factory or it
// makes nothing. Regions are built by replaying clicks, the other kinds by setting control points
// directly.
KZFigure *KZFigVenn::BuildMember(const Member &row)
{
    GADFactory *factory = GetTable();
    KZFigure *member = factory ? factory->CreateFigure(uint32_t(TypeIdOf(row.part))) : nullptr;
    if (!member)
        return nullptr;
    member->SetGroupCount(1);
    KZEditData &data = member->GetEditData();
    if (row.part == Part::Region) {
        // Each outline point goes through the region's own creation steps, as if the user had
        // clicked it. The point must be placed before the step advances, since placing acts on the
        // current step.
        for (const QPoint &p : row.outline()) {
            GADAttractedPoint click;
            click.position = KZPoint(p.x(), p.y());
            member->PlaceCreationPoint(click);
            member->NextCreationStep();
        }
        // Only a value of 0 is replaced. A colour of 0 therefore becomes the grey as well, while
        // any other colour the new figure came with stays.
        if (data.fillStyle == 0)
            data.fillStyle = kRegionFillStyle;
        if (data.fillColour == 0)
            data.fillColour = kRegionFillColour;
        data.lineStyle = kRegionLineStyle;
        return member;
    }
    KZControlPointArray &points = member->GetControlPoints();
    // A figure with fewer control points than the row describes takes those it has, and the rest
    // are ignored instead of being written past the end.
    const auto place = [&](int i, const QPoint &p) {
        if (i < points.GetCount())
            points.GetPointRef(i) = KZPoint(p.x(), p.y());
    };
    if (row.part == Part::LabelArc) {
        for (int i = 0; i < int(row.points.size()); ++i)
            place(i, row.points[size_t(i)]);
    } else {
        // Two corners become four, going round the box from the first. The first circle's (100,
        // 250) and (600, 750) give (100, 250), (600, 250), (600, 750) and (100, 750).
        const QPoint a = row.points[0];
        const QPoint b = row.points[1];
        place(0, a);
        place(1, QPoint(b.x(), a.y()));
        place(2, b);
        place(3, QPoint(a.x(), b.y()));
    }
    // Everything except a region is left unfilled, otherwise it could hide the shading drawn
    // before it.
    data.fillStyle = 0;
    // The text starts empty because the words live in the diagram's record. Justification is set
    // here only, as PrepareMember does not touch it.
    if (auto *text = dynamic_cast<KZFigText *>(member)) {
        text->GetTextData().text.clear();
        text->GetTextData().justify = row.justify;
    }
    return member;
}

// The release point is not used: the corners already stand where the last PlaceCreationPoint put
// them.
bool KZFigVenn::CompleteCreation(const QPoint &)
{
    GeometryChanged();
    Recalculate();
    return true;
}

void KZFigVenn::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    KZFigure::PlaceCreationPoint(attracted);
    KZControlPointArray &points = GetControlPoints();
    const KZPoint &p = attracted.position;
    // The press puts all corners on one point, so the frame starts with no size and corner 0 is
    // fixed for the drag that follows.
    if (GetCreationStep() == 0) {
        for (int i = 0; i < kCorners; ++i)
            points.GetPointRef(i) = p;
    } else if (GetCreationStep() == kCreationDragStep) {
        // Corner 0 stays and the others follow the pointer. With corner 0 at (10, 20) and the
        // pointer at (110, 80), corners 1 to 3 become (110, 20), (110, 80) and (10, 80). Dragging
        // up or left works the same way, and the corners are not sorted.
        const KZPoint p0 = points.GetPoint(0);
        points.GetPointRef(1) = KZPoint(p.x, p0.y);
        points.GetPointRef(2) = p;
        points.GetPointRef(3) = KZPoint(p0.x, p.y);
    }
    GeometryChanged();
    Recalculate();
}

bool KZFigVenn::NextCreationStep()
{
    // The first call answers false, as the drag is still to come; the next one moves to step 3 and
    // answers true to end creation.
    if (GetCreationStep() == 0) {
        SetCreationStep(kCreationDragStep);
        return false;
    }
    SetCreationStep(kCreationDragStep + 1);
    return true;
}

// --- Drawing -----------------------------------------------------------------------------------

bool KZFigVenn::PrepareMember(KZFigure &member, const Member &row)
{
    // The settings are written into the member itself and stay there after drawing. They are set
    // again on every pass, so what a member held before does not decide how it looks.
    KZEditData &data = member.GetEditData();
    const std::span<const QString> texts = Texts();
    // An index of -1 or one past the record's texts counts as no text. The sign is tested first
    // because -1 converted to size_t would be a huge number.
    const bool hasText =
        row.index >= 0 && size_t(row.index) < texts.size() && !texts[size_t(row.index)].isEmpty();
    switch (row.part) {
    case Part::Region: {
        // Neighbouring regions would show seams along their shared edges if outlined; the circles
        // draw those edges instead.
        data.lineStyle = KZLS_NOLINE;
        // Checked again at drawing, because a member that was loaded or copied did not necessarily
        // pass through BuildMember with this fill.
        if (data.fillStyle == 0)
            data.fillStyle = kRegionFillStyle;
        const std::span<const bool> shades = Shades();
        // A flag outside the record's array counts as not shaded. Both outside regions of a
        // diagram use the same flag, so they appear and vanish together.
        return size_t(row.index) < shades.size() && shades[size_t(row.index)];
    }
    case Part::Circle:
    case Part::Universe:
        data.fillStyle = 0;
        return true;
    case Part::LabelArc:
    // The frame of a label is drawn only while its text exists, so clearing the text removes both.
    case Part::LabelBox:
        data.fillStyle = 0;
        return hasText;
    case Part::Text: {
        data.fillStyle = 0;
        // The cast is valid only because DrawFigure has called IsPartOf for this row first. Any
        // new caller must do the same.
        KZEditDataText &text = static_cast<KZFigText &>(member).GetTextData();
        text.font.Copy(Font());
        // With an empty text in the record the member keeps its former words, but the false answer
        // keeps them from being drawn.
        if (hasText)
            text.text = texts[size_t(row.index)];
        return hasText;
    }
    }
    return false;
}

void KZFigVenn::DrawFigure(KZDC &dc, int)
{
    // Regions come first in both tables, so shading lies under the circles, frames and words.
    // Reordering rows changes what covers what.
    const std::vector<KZFigure *> &members = GetMembers();
    const std::span<const Member> rows = Members();
    // The shorter list sets the limit, so missing members leave parts undrawn and surplus ones are
    // ignored.
    const size_t count = std::min(members.size(), rows.size());
    for (size_t i = 0; i < count; ++i) {
        KZFigure *member = members[i];
        // A null or a figure of another kind is passed over before PrepareMember can change its
        // attributes.
        if (!member || !IsPartOf(*member, rows[i].part))
            continue;
        if (PrepareMember(*member, rows[i]))
            member->Draw(dc, false, kzOutputScreen);
    }
}

KZRect KZFigVenn::GetBoundingRect(bool documentUnits)
{
    // Starts from the group's rectangle and widens it by each matching member, whether or not that
    // member would be drawn now. The arc for label C, for instance, has corners at y 1030 while
    // the frame ends at 1000.
    KZRect rect = KZFigGroup::GetBoundingRect(documentUnits);
    const std::vector<KZFigure *> &members = GetMembers();
    const std::span<const Member> rows = Members();
    for (size_t i = 0; i < std::min(members.size(), rows.size()); ++i) {
        if (members[i] && IsPartOf(*members[i], rows[i].part))
            rect = UnionRect(rect, members[i]->GetBoundingRect(documentUnits));
    }
    return rect;
}

// --- Attributes --------------------------------------------------------------------------------

void KZFigVenn::FixOldTextSize()
{
    // Every call shrinks the font again, so it must run just once for a record that needs it.
    KZLogFont &font = Font();
    // The result is cut to a whole number: a size of 12 gives 9.6 and is stored as 9.
    font.size = int(font.size * kPreviousGenerationFontScale);
}

void KZFigVenn::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

void KZFigVenn::CopyFrom(const KZFigure &other)
{
    // Members are dropped only when the source is a group and its copy flag is 1; otherwise the
    // existing ones stay for the base class to deal with.
    const auto *group = dynamic_cast<const KZFigGroup *>(&other);
    if (group && other.GetCopyFlag() == 1) {
        // The members built for a new diagram give way to the copies of the other's.
        for (KZFigure *member : GetMembers())
            delete member;
        // The list still holds pointers to the deleted figures, so it must be emptied before the
        // base class copies into it.
        RemoveAllMembers();
    }
    KZFigGroup::CopyFrom(other);
}

QString KZFigVenn::GetStatusText() const
{
    return KZString(m_statusStringId);
}

// --- The two kinds -----------------------------------------------------------------------------

KZFigVenn2::KZFigVenn2() : KZFigVenn(kTypeId, kStatusStringId, NewRecord<KZEditDataVenn2>())
{
    // The base constructor has just stored the record made by NewRecord for this class, which is
    // why the static cast holds. The pointer only refers to the record and does not own it; if the
    // record were replaced by another object, it would have to be taken again.
    m_vennData = static_cast<KZEditDataVenn2 *>(&GetEditData());
}

std::unique_ptr<KZEditData> KZFigVenn2::CreateEditData() const
{
    // The caller gets a separate record filled from the current one, of the two-set type that the
    // cast in the constructor expects.
    auto data = std::make_unique<KZEditDataVenn2>();
    data->CopyFrom(*m_vennData);
    return data;
}

std::span<const Member> KZFigVenn2::Members() const
{
    // The span refers to a constant with static lifetime, so callers may keep it.
    return kTwoSetMembers;
}

KZFigVenn3::KZFigVenn3() : KZFigVenn(kTypeId, kStatusStringId, NewRecord<KZEditDataVenn3>())
{
    // As in the two-set class, this is a typed view of the record owned by the base, which Shades,
    // Texts and Font read through.
    m_vennData = static_cast<KZEditDataVenn3 *>(&GetEditData());
}

std::unique_ptr<KZEditData> KZFigVenn3::CreateEditData() const
{
    auto data = std::make_unique<KZEditDataVenn3>();
    data->CopyFrom(*m_vennData);
    return data;
}

// Members are matched to this table by position, so inserting or moving a row would pair the
// members of existing diagrams with the wrong rows.
std::span<const Member> KZFigVenn3::Members() const
{
    return kThreeSetMembers;
}
