#pragma once

#include "core/KZLengthTextCache.h"
#include "core/KZLogBrush.h"
#include "core/KZLogPen.h"
#include "core/KZPoint.h"
#include "model/GADAttractedPointArray.h"
#include "model/GADLine.h"
#include "model/GADRelationshipArray.h"
#include "model/KZControlPointArray.h"
#include "model/KZEditData.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <unordered_set>
#include <vector>

class GADFactory;
class KZDC;
class KZIdMap;
class KZP3View;
class KZVariableSubstitutions;
class KZWindowTip;
struct KZTipPosition;

// How the next Draw draws; Draw goes back to normal afterwards.
enum KZDrawMode : int {
    kzDrawNormal = 0,
    kzDrawOutline = 1,      // the rubber band while dragging
    kzDrawSingleColour = 2, // in the attracted colour, to highlight
};

// Where a drawing goes.
enum KZOutputKind : int {
    kzOutputScreen = 0,
    kzOutputPrinting = 1,
    kzOutputImage = 2, // clipboard or embedding
};

// Handle colours by link kind.
inline constexpr KZColorRef kzHandleFree = 0x00FF00;
inline constexpr KZColorRef kzHandleLockedToPoint = 0x0000FF;
inline constexpr KZColorRef kzHandleOnGuide = 0x00C8FF;
inline constexpr KZColorRef kzHandleOtherLink = 0xFF0000;
inline constexpr KZColorRef kzHandleLocked = 0x969696;
inline constexpr KZColorRef kzHandleSecondary = 0xC8C8C8;

// The base of every figure a drawing holds. It owns what all figures have in common: control
// points with their links, the edit-data record, the lists the attraction search fills, the
// dependents list of other figures' links that point at it, the figure and type ids; and it
// gives the default of every operation through which the document, the view, undo and the
// factory drive a kind. A plain KZFigure is complete and serialisable.
class KZFigure : public KZObject
{
    KZ_DECLARE_SERIAL(KZFigure)

public:
    // Ids of figures not registered, and of links that name no figure.
    static constexpr int kNoId = -1;
    // Points an outline buffer holds; a further point overwrites the last.
    static constexpr int kMaxOutlinePoints = 9999;
    // The highest attraction level a figure may use while drawn or moved.
    static constexpr int kMaxAttractionLevel = 3;

    // A plain figure with a plain edit-data record and a plain shape.
    KZFigure();
    // Its own links leave the dependents lists of the figures they name, and a factory that
    // still holds it lets it go.
    ~KZFigure() override;
    KZFigure(const KZFigure &) = delete;
    KZFigure &operator=(const KZFigure &) = delete;

    // Schema, point count, the control points, secondary point count, type id, group count,
    // figure id, then the edit-data record; the previous generation's layout is read while the
    // file generation says so. Writing makes the figure its own source.
    void Serialize(KZArchive &ar) override;

    // Drawing passes of the kinds: the fill first, then outline, marks and labels.
    virtual void DrawFill(KZDC &dc);
    virtual void DrawFigure(KZDC &dc, int outputKind);
    // Notifications: the points changed as a whole; one point moved; the figure an annotation
    // is anchored to changed.
    virtual void GeometryChanged();
    virtual void ControlPointMoved(int index);
    virtual void AnchorMoved(const KZParameter &parameter, KZFigure *figure);
    virtual KZColorRef GetControlPointColour(int index) const;
    // The format painter: the other's common attributes.
    virtual void CopyStyleFrom(const KZFigure &other);
    // Takes the figure into the factory under its next id and records (old id, new id).
    virtual int RegisterWithTable(GADFactory &factory, KZIdMap &idMap, int oldId);
    // The link solver: the points of other figures linked to this one follow it, and the
    // figures they belong to update their own dependents, to depth 10.
    virtual void UpdateDependents(int depth);
    virtual KZPoint PointAtParameter(const KZParameter &parameter) const;
    virtual double DistanceTo(const KZPoint &p) const;
    // Text-size correction of previous-generation files.
    virtual void FixOldTextSize();
    // Device points of the outline between two positions; points never holds more than
    // kMaxOutlinePoints. part names the piece of the outline; curved kinds run forward for
    // any non-zero part. Here: parts 1-4 of a rectangle shape give that edge's point at to.
    virtual void AppendOutlinePoints(std::vector<QPoint> &points, double from, double to,
                                     int part);
    // One outline point, truncated; a full buffer has its last point overwritten.
    static void AppendOutlinePoint(std::vector<QPoint> &points, const KZPoint &p);

    // Figures that take the mouse and keys themselves (the function graph).
    virtual bool HandlesMouse(int viewMode) const;
    virtual bool WantsKeys() const;
    virtual bool OnLButtonDown(const KZTipPosition &position, int viewMode, KZWindowTip *tip,
                               KZP3View *view);
    virtual bool OnMouseMove(const KZTipPosition &position, int viewMode, KZWindowTip *tip,
                             KZP3View *view);
    virtual bool OnLButtonUp(const KZTipPosition &position, int viewMode, KZWindowTip *tip,
                             KZP3View *view);
    virtual bool OnLButtonDblClk(const KZTipPosition &position, int viewMode, KZWindowTip *tip,
                                 KZP3View *view);
    virtual bool OnEditProperties(const KZTipPosition &position, int viewMode, KZWindowTip *tip,
                                  KZP3View *view);
    virtual bool OnKeyDown(unsigned key, unsigned repeat, unsigned flags, KZP3View *view);

    // Measurement variables ("$length" ...): the kinds publish them, texts expand them. Every
    // figure knows the unit tokens "$u", "$su" and "$cu".
    virtual QString GetVariableValueAt(int index, const KZParameter &parameter) const;
    virtual QString GetVariableValue(const QString &name, const KZParameter &parameter) const;
    virtual int GetVariableCount(const KZParameter &parameter) const;
    virtual QString GetVariableName(int index, const KZParameter &parameter) const;
    // Each of the figure's variables, then the unit tokens, replaced where they occur.
    virtual void ExpandVariables(QString &text, const KZParameter &parameter) const;
    virtual void CollectConstants(KZVariableSubstitutions *substitutions);
    virtual bool IsCircular() const;

    // Recomputes the shape's derived values, then those of the dependents' owners, to depth 6.
    // Returns how many figures it refreshed.
    virtual int RefreshGeometry(int depth);
    // Rewrites the ids of the links to the ids the map pairs them with; a link naming an id
    // the map lacks loses all its ids.
    virtual void RemapReferences(const KZIdMap &idMap);
    virtual void SetDrawMode(int mode);
    virtual bool Contains(const KZFigure *figure) const;
    virtual KZFigure *FindById(int id);
    // False when the figure's references are broken.
    virtual bool IsValid() const;
    // Counts, flags, type id and control points of another figure of the same kind, which
    // becomes the source figure; then its edit data through CopyEditData.
    virtual void CopyFrom(const KZFigure &other);
    virtual void CopyEditData(KZEditData &destination, const KZEditData &source);
    // An undo snapshot of the edit data; kinds return a record of their own kind.
    virtual std::unique_ptr<KZEditData> CreateEditData() const;
    // Called by the factory once the figure has its ids.
    virtual bool OnCreated();
    // Fix-ups after a document was read.
    virtual void AfterLoad();
    // Last step of creation by clicks, given where the releasing click lies on the screen;
    // false cancels it.
    virtual bool CompleteCreation(const QPoint &releaseOnScreen);
    // The property dialog that KZPropertyEditors holds for the kind, given the page point at
    // which properties were asked for; a figure without one beeps. What the dialog's editor
    // returns (the Ungroup command when the figure asks to be ungrouped), else 0.
    virtual int EditProperties(const KZPoint &pagePoint);

    // Attraction queries. The figure's own lists are scratch space that each query rebuilds;
    // what the caller gets are copies tagged with this figure.
    virtual void AddPointOnFigure(GADAttractedPointArray &points, const KZPoint &position,
                                  int figureCount);
    virtual void AddSnapPoints(GADAttractedPointArray &points, int figureCount);
    // Guides this figure forms with another (the bisectors of two crossing lines).
    virtual void AddRelationshipsWith(KZFigure *other, GADRelationshipArray &guides,
                                      int figureCount);
    virtual void AddPointsFromExternalPoint(const KZPoint &source, GADAttractedPointArray &points,
                                            KZFigure *other, int figureCount);
    virtual void AddPairPointsWith(KZFigure *other, GADAttractedPointArray &points, int count);
    virtual void AddRelationships(const KZPoint &start, GADRelationshipArray &guides,
                                  KZFigure *other, int figureCount);
    // A plain shape of the figure's shape kind.
    virtual std::unique_ptr<GADBase> CreateGeometry() const;
    // The figure's shape records for intersections; none while attraction is off for it.
    virtual void AddGeometryTo(GADRelationshipArray &shapes, int partIndex);

    // Moves. Rotate turns anticlockwise by degrees; Offset does nothing to a locked figure or
    // one tied to another figure; Reflect leaves the dependents where they are.
    virtual void Rotate(double degrees, const KZPoint &centre);
    virtual void Offset(const KZVector &v);
    virtual void Reflect(const GADLine &mirror);

    // The one drawing entry of views and exporters: pen and brush from the edit data, fill
    // and figure by the draw mode, which then goes back to normal. With unitScale the figure
    // draws at scale 1 (images and the clipboard in document units).
    virtual void Draw(KZDC &dc, bool unitScale, int outputKind);
    // The shared scale of the control points (the view's zoom), stored as given.
    virtual void SetScale(double scale);
    // Square handles of the points, grey ones while locked; round grey discs for the
    // trailing secondary points.
    virtual void DrawControlPoints(KZDC &dc);
    virtual KZRect GetBoundingRect(bool documentUnits);
    // The 1 x 1 rectangles at the control points, joined (document units, truncated).
    virtual KZRect GetControlPointsRect();
    virtual bool HitTest(const KZPoint &p, double tolerance);
    virtual bool IsOn(const KZPoint &p);
    // A box that HitTest (p, tolerance) and IsOn (p) never answer true farther than twice the
    // tolerance (kGADOnShapeTolerance for IsOn) outside of, so that the attraction search asks
    // only figures near the mouse; empty where the kind cannot say, and then it is always asked.
    virtual GADBounds GetHitBox() const;
    // The last point whose handle q lies on, with q moved onto it; -1 for none.
    virtual int HitControlPoint(KZPoint &q);
    // Whether q lies on the handle of a point locked to another figure's point.
    virtual bool NearControlPoint(const KZPoint &q);

    // Moving and linking control points to attracted points. A point held on a guide, at a
    // point or on a common tangent stays unless dragged 5 mm or more, and then goes free;
    // linking refuses links that would close a cycle of dependent figures.
    // position: where the mouse put the point; force: no checks and no new link (the link
    // solver's moves).
    virtual void SetControlPoint(int index, const GADAttractedPoint &attracted,
                                 const KZPoint &position, bool link, bool force);
    virtual bool CanMoveControlPoint(int index, const GADAttractedPoint &attracted,
                                     const KZPoint &position, bool link, bool force);
    virtual void LinkControlPoint(int index, const GADAttractedPoint &attracted,
                                  const KZPoint &position, bool link, bool force);
    // A debug text of the points, their links and the dependents.
    virtual QString DumpLinks() const;
    // Stores the attracted point's link on the point being placed, when links are in use.
    virtual void PlaceCreationPoint(const GADAttractedPoint &attracted);
    // Counts a creation click; true when the figure is complete.
    virtual bool NextCreationStep();
    // Rebuilds derived geometry from the control points.
    virtual void Recalculate();

    // The style toolbars' format commands.
    virtual void SetLineColour(KZColorRef colour);
    virtual void SetLineStyle(int style);
    virtual void SetLineThickness(const QString &thickness);
    virtual void SetFillColour(KZColorRef colour);
    virtual void SetFillStyle(int style);
    virtual void SetSubstitutions(KZVariableSubstitutions *substitutions);

    // The end from which the guides of a point are drawn; the point itself in the base.
    virtual KZPoint GetEndPoint(int index);
    virtual int OtherEnd(int index) const;
    virtual int CountParts() const;
    virtual int CountForAttraction() const;
    virtual void RefreshRelativePositions(const KZRect &rect);
    virtual QString GetStatusText() const;
    // The hover tip of the figure's template; false when there is nothing to show.
    virtual bool ShowTip(KZWindowTip *tip, const KZPoint &p, int halfSize);

    // Directions and mark positions from positions along the figure.
    virtual KZVector UnitDirection(const KZParameter &a, const KZParameter &b) const;
    virtual KZVector UnitNormal(const KZParameter &a, const KZParameter &b) const;
    virtual GADLine TangentLineAt(const KZParameter &p) const;
    virtual KZPoint MarkPointAhead(const KZParameter &p, bool forward, bool side) const;
    virtual KZPoint MarkPointBehind(const KZParameter &p, bool forward, bool side) const;

    virtual KZLogPen GetPen() const;
    virtual KZLogBrush GetBrush() const;

    // Dependents: links of other figures' points that refer to this figure. The entries are
    // references; the links belong to their control points.
    void AddDependent(KZPointLink *link, int referenceSlot);
    void RemoveDependentAt(int position);
    // The first entry owned by that figure's point.
    void RemoveDependent(int ownerId, int ownerPoint);
    // Every dependent link becomes free and the list empties.
    void DetachDependents();
    const std::vector<KZPointLink *> &GetDependents() const { return m_dependents; }
    int GetDependentCount() const { return int(m_dependents.size()); }

    // Whether the figure with this id depends on this one, directly or through other
    // dependents; cycles of dependents are followed once.
    bool HasDependentFigure(int figureId) const;
    // Every figure that depends on this one, at any depth (this one only through a cycle).
    std::unordered_set<const KZFigure *> GetDependentFigures() const;
    // After point index got a link of the kind, puts the other end back on its guide.
    void RealignOtherEnd(int index, int kind);

    // A point tied to another figure (any link but free, perpendicular or parallel) keeps the
    // whole figure in place.
    bool HasBlockingLink() const;
    // The own snap points again from the shape.
    void RebuildOwnSnapPoints();
    // The value of a unit token; the empty text for any other name.
    static QString GetUnitText(const QString &name);

    // Identity and registration.
    int GetId() const { return m_id; }
    GADFactory *GetTable() const { return m_table; }
    int GetTypeId() const { return m_typeId; }
    void SetTypeId(int typeId) { m_typeId = typeId; }
    // The figure this one was copied from, or itself once written.
    const KZFigure *GetSourceFigure() const { return m_source; }
    // The reference under which a previous-generation file wrote the figure.
    const KZFigure *GetPreviousReference() const { return m_previousReference; }

    // Counts and flags.
    int GetPointCount() const { return m_pointCount; }
    void SetPointCount(int count);
    int GetSecondaryPointCount() const { return m_secondaryCount; }
    void SetSecondaryPointCount(int count) { m_secondaryCount = count; }
    int GetCreationStep() const { return m_creationStep; }
    void SetCreationStep(int step) { m_creationStep = uint8_t(step); }
    // Groups that hold the figure; a figure in a group is never picked by itself.
    int GetGroupCount() const { return m_groupCount; }
    void SetGroupCount(int count) { m_groupCount = uint8_t(count); }
    uint8_t GetFlag() const { return m_flag; }
    void SetFlag(uint8_t flag) { m_flag = flag; }
    uint8_t GetCopyFlag() const { return m_copyFlag; }
    void SetCopyFlag(uint8_t flag) { m_copyFlag = flag; }
    int GetDrawMode() const { return m_drawMode; }
    // Set: the figure takes no part in intersections.
    bool IsNoAttraction() const { return m_noAttraction; }
    void SetNoAttraction(bool off) { m_noAttraction = off; }
    bool AreLinksAllowed() const { return m_linksAllowed; }
    void SetLinksAllowed(bool allowed) { m_linksAllowed = allowed; }
    // Values above 3 count as 3.
    int GetAttractionLevelCap() const;
    void SetAttractionLevelCap(int level) { m_attractionLevelCap = level; }

    // The tip template's section and key, and the tag handed to the tip window.
    const QString &GetCategoryText() const { return m_categoryText; }
    void SetCategoryText(const QString &text) { m_categoryText = text; }
    const QString &GetTypeText() const { return m_typeText; }
    void SetTypeText(const QString &text) { m_typeText = text; }
    int GetTipTag() const { return m_tipTag; }
    void SetTipTag(int tag) { m_tipTag = tag; }
    KZVariableSubstitutions *GetSubstitutions() const { return m_substitutions; }

    KZControlPointArray &GetControlPoints() { return m_points; }
    const KZControlPointArray &GetControlPoints() const { return m_points; }
    KZEditData &GetEditData() { return *m_editData; }
    const KZEditData &GetEditData() const { return *m_editData; }
    bool IsLocked() const { return m_editData->locked; }
    GADBase &GetShape() { return *m_shape; }
    const GADBase &GetShape() const { return *m_shape; }

    // The figure's own attraction lists.
    GADAttractedPointArray &GetOwnPoints() { return m_ownPoints; }
    GADAttractedPointArray &GetExternalPoints() { return m_externalPoints; }
    GADAttractedPointArray &GetPairPoints() { return m_pairPoints; }
    GADRelationshipArray &GetRelationships() { return m_relationships; }

protected:
    // For kinds: their own record from the start, so a figure never lacks one.
    explicit KZFigure(std::unique_ptr<KZEditData> editData);
    void SetEditData(std::unique_ptr<KZEditData> editData);
    // A shape the kind holds as a member; null goes back to the plain shape.
    void SetShape(GADBase *shape);

private:
    friend class GADFactory;

    // Tags the own relationships with this figure and passes them to the caller's list.
    void HandOutRelationships(GADRelationshipArray &guides);
    void ReadCurrentGeneration(KZArchive &ar);
    void ReadPreviousGeneration(KZArchive &ar);
    // The handle half size in device pixels, worked out once per preference load.
    static int HandleHalfSize(const KZDC &dc);
    // Control points the point count names that the array holds.
    int PointsInUse() const;

    GADAttractedPointArray m_ownPoints;      // snap points of this figure
    GADAttractedPointArray m_externalPoints; // feet and tangent points from an outside point
    GADAttractedPointArray m_pairPoints;     // points found with another figure
    GADRelationshipArray m_relationships;    // guide lines and circles
    int m_drawMode = kzDrawNormal;
    GADFactory *m_table = nullptr; // the factory that registered the figure
    int m_id = kNoId;
    uint8_t m_flag = 0;
    int m_secondaryCount = 0; // trailing points drawn as grey discs
    uint8_t m_creationStep = 0;
    uint8_t m_pointCount = 0;
    uint8_t m_groupCount = 0;
    int m_typeId = 0; // the tool command id the figure was made for
    uint8_t m_copyFlag = 0;
    const KZFigure *m_source = nullptr;
    const KZFigure *m_previousReference = nullptr;
    bool m_noAttraction = false;
    QString m_categoryText;
    QString m_typeText;
    int m_tipTag = 0;
    bool m_linksAllowed = true;
    int m_attractionLevelCap = kMaxAttractionLevel;
    KZVariableSubstitutions *m_substitutions = nullptr;
    KZControlPointArray m_points;
    std::unique_ptr<KZEditData> m_editData;
    GADBase m_plainShape; // the shape of a figure whose kind has none
    GADBase *m_shape = &m_plainShape;
    std::vector<KZPointLink *> m_dependents;
    KZLengthTextCache m_penWidth; // of the thickness text
};
