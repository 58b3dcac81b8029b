#pragma once

#include "model/GADRectangle.h"
#include "model/KZFigure.h"

#include <vector>

// A figure made of other figures (type 32700): a frame of four corners, and members that keep
// their control points in frame coordinates 0-1000, so moving or stretching the frame moves
// and stretches every member. Members stay owned by the figure factory and are in none of the
// document's lists; almost every figure operation forwards to them. The base of the gallery
// figure and of the diagrams built from parts.
class KZFigGroup : public KZFigure
{
    KZ_DECLARE_SERIAL(KZFigGroup)

public:
    static constexpr int kTypeId = 32700;
    static constexpr int kCorners = 4;
    // Groups inside groups deeper than this are refused when read, so a crafted file cannot
    // build a chain that exhausts the stack of every later operation.
    static constexpr int kMaxNestingDepth = 64;
    // A rubber band of a plain group this large or smaller draws its members, else the frame.
    static constexpr int kMaxOutlineMembers = 20;
    // Below "GADLevel" 3, a group of this many parts or more adds no snap points and shapes.
    static constexpr int kMaxAttractionParts = 40;
    // "Group - %d figures".
    static constexpr int kStatusStringId = 22;

    // Four corners, copy flag 1, no links, no members; the record takes section "Current".
    KZFigGroup();
    // The members stay: the factory owns them.
    ~KZFigGroup() override;

    // The common figure record, then the member list (COUNT, then each member as an object).
    // Reading refuses a count the bytes left cannot hold, missing or repeated members and
    // nesting deeper than kMaxNestingDepth, and frames the members it read.
    void Serialize(KZArchive &ar) override;

    // The members in the group's draw mode, or only the frame for the rubber band of a large
    // group or of a derived figure.
    void DrawFigure(KZDC &dc, int outputKind) override;
    // Every member takes the frame of the corners, recalculates, and the annotations anchored
    // to it follow.
    void GeometryChanged() override;
    // The group, then every member with its stored id; the members' links are remapped and
    // entered as dependents.
    int RegisterWithTable(GADFactory &factory, KZIdMap &idMap, int oldId) override;
    // The least of the members' distances; of equally near members the first.
    double DistanceTo(const KZPoint &p) const override;
    void FixOldTextSize() override;
    bool Contains(const KZFigure *figure) const override;
    KZFigure *FindById(int id) override;
    // The base copy; with the other's copy flag set, new copies of its members whose links
    // among themselves name the copies.
    void CopyFrom(const KZFigure &other) override;

    // Attraction queries are asked of every member; the records keep the member as their
    // figure, so a point attracted onto a member links to it.
    void AddPointOnFigure(GADAttractedPointArray &points, const KZPoint &position,
                          int figureCount) override;
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) override;
    void AddRelationshipsWith(KZFigure *other, GADRelationshipArray &guides,
                              int figureCount) override;
    void AddPointsFromExternalPoint(const KZPoint &source, GADAttractedPointArray &points,
                                    KZFigure *other, int figureCount) override;
    void AddPairPointsWith(KZFigure *other, GADAttractedPointArray &points, int count) override;
    void AddRelationships(const KZPoint &start, GADRelationshipArray &guides, KZFigure *other,
                          int figureCount) override;
    // A copy of the frame rectangle.
    std::unique_ptr<GADBase> CreateGeometry() const override;
    void AddGeometryTo(GADRelationshipArray &shapes, int partIndex) override;

    // Nothing while locked; the members move with the frame.
    void Offset(const KZVector &v) override;
    void SetScale(double scale) override;
    // The corners' box grown by half the pen width.
    KZRect GetBoundingRect(bool documentUnits) override;
    bool HitTest(const KZPoint &p, double tolerance) override;
    // Drags a frame corner: with Shift the side ratio stays; without it round members become
    // ellipses and elliptical arcs first, so that they stretch truly.
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    void Recalculate() override;

    // Colours and styles reach every member; the fill also the group's own record.
    void SetLineColour(KZColorRef colour) override;
    void SetLineStyle(int style) override;
    void SetFillColour(KZColorRef colour) override;
    void SetFillStyle(int style) override;
    void SetSubstitutions(KZVariableSubstitutions *substitutions) override;
    // The members' parts added up.
    int CountParts() const override;
    QString GetStatusText() const override;

    // The members in drawing order.
    const std::vector<KZFigure *> &GetMembers() const { return m_members; }
    int GetMemberCount() const { return int(m_members.size()); }
    // Appends; the caller raises the member's group-membership count.
    void AddMember(KZFigure *member) { m_members.push_back(member); }
    // Empties the list; the members stay registered.
    void RemoveAllMembers() { m_members.clear(); }

    // Each member's links enter the dependents lists of the figures they name.
    static void EnterLinksAsDependents(KZFigure &figure);

private:
    // The corners as a rectangle: stored positions, or through the frame in document units.
    GADRectangle StoredCorners() const;
    GADRectangle DocumentCorners() const;
    // The members take the frame without recalculating (used on reading).
    void FrameMembers(const GADRectangle &frame);
    // Circles become ellipses and arcs elliptical arcs in the same place.
    void ConvertRoundMembers();
    KZFigure *MakeStretchable(KZFigure &member, const GADRectangle &frame, const KZVector &e1,
                              const KZVector &e2);
    GADFactory &Factory() const;

    std::vector<KZFigure *> m_members; // not owned
    GADRectangle m_rectangle;          // the frame, the group's shape
};
