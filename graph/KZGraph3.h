#pragma once

#include "axes/KZPlane2.h"
#include "graph/KZGraphData3.h"
#include "model/KZTipInfo.h"
#include "platform/KZObject.h"

#include <array>
#include <memory>

class KZArchive;
class KZDC;
class KZVariableSubstitutions;

// The ten user functions in ascending order of their values at one x.
struct KZFunctionOrder
{
    static constexpr int kNoValue = 11; // the slot of a function without a value
    std::array<int32_t, 11> order{};
    std::array<uint8_t, 11> equal{};
};

// Ids of the items under the mouse, also the tip key "Hint".
inline constexpr int kzHoverIntersection = -1;
inline constexpr int kzHoverCurve = 100;     // + function
inline constexpr int kzHoverIntegral = -200; // - index
inline constexpr int kzHoverTangent = -300;  // - index

// Kinds of hover items.
enum : int {
    kzItemNone = 0,
    kzItemCurve = 1,
    kzItemPointOfInterest = 2,
    kzItemIntersection = 3,
    kzItemTangent = 6,
    kzItemIntegral = 7,
};

// What the graph shows for the item under the mouse: the tip, its key text ("Hint",
// "POIType", "Position" and the point's keys), the device point it is anchored to and how.
struct KZGraphTip
{
    KZTipInfo info;
    KZColorRef colour = 0;
    KZColorRef background = 0;
    bool ownColours = false;
    QString keys;
    QPoint anchor;
    int anchorMode = 0;
};

// The engine of one function graph: it owns the graph data and the plane, decides when the
// functions are compiled, sampled and searched, finds their intersections, keeps the
// integrals and tangents current and draws it all in a fixed order. Nothing is recalculated
// while the data's RecalcPending is 0.
class KZGraph3 : public KZObject
{
    KZ_DECLARE_SERIAL(KZGraph3)

public:
    KZGraph3();
    KZGraph3(const KZGraph3 &) = delete;
    KZGraph3 &operator=(const KZGraph3 &) = delete;

    // The data's options from the record (set up afresh without one), bound to the plane.
    virtual void ApplyOptions(const KZOptionGraph3 *options);
    virtual void SetPixelRect(int left, int top, int right, int bottom);
    // Lays the plane out with the axes' size factor set from the options' Scale; true when
    // the layout changed.
    virtual bool LayoutPlane(KZDC *dc);
    virtual void Draw(KZDC &dc, int outputKind);
    // The data's record; after loading the lists are bound to the plane again.
    void Serialize(KZArchive &ar) override;

    // The request of changed substitutions into the user functions' constants; true when it
    // applied one, which also asks for a recalculation.
    bool ApplyConstants(const KZVariableSubstitutions &substitutions);
    // The user functions defined again where their texts or what they are compiled with
    // changed, while a recalculation is pending.
    void RecompileFunctions();
    void Recalculate(const KZVariableSubstitutions *substitutions);
    void FindIntersections();

    // A copy of the record unless it names no first function; keep false empties the list.
    void AddIntegral(const KZIntegralFunction &integral, bool keep);
    // The list's answer for a copy of the tangent; 0 without a function.
    int AddTangent(const KZDerivativeFunction &tangent, bool force);
    // User functions with one of the four inequality relations.
    int CountInequalities() const;
    virtual KZFunctionOrder OrderFunctionsAt(double x);

    // Hover tips (KZGraph3Tips.cpp), all in the plane's device units. The item code: 10000 +
    // row for an intersection, 100 * function + table index for points of interest, the
    // function for a curve, 9999 an integral, 19999 a tangent; -1 for nothing, which leaves
    // the tip as it was.
    int BuildTip(KZGraphTip &tip, int x, int y);
    int HitIntersection(int x, int y) const;
    int HitFunction(int x, int y);
    bool CollectHoverPoints(int x, int y);
    // The device point of a stored tip; the corner (xmax, ymax) for a row that is not there.
    QPoint GetTipAnchor(int item, double parameter) const;
    static int ItemKind(int item);
    QString GetVariableName(int item, int index) const;
    // "???" for an unknown name or a row that is not there.
    QString GetVariableValue(const QString &name, int item, double parameter);
    // Thousandths of the window's width, plus the fraction of its height; an empty extent
    // counts as 0.
    double PositionParameter(const KZPoint &world) const;
    // Enables in the set every constant a function, integral or tangent uses, after clearing.
    void MarkUsedConstants(KZVariableSubstitutions &substitutions) const;

    // Regions (KZGraph3Regions.cpp), built by every recalculation that finds an inequality.
    static constexpr int kMaxRegions = 10;
    // The grid step: the larger extent gets FRDivisions steps; 0 for an empty window.
    double GridStep() const;
    // Fractions of the step by which region k of n is moved, so that regions interleave.
    static KZPoint GridOffset(int inequalities, int region);
    // Every defined function whose relation is not "=" holds at the point, boundaries included.
    bool SatisfiesAll(double x, double y);
    // One sampled region per defined user function: where it holds (agree) or fails.
    void BuildInequalityRegions(bool agree);
    void BuildFeasibleGrid();
    // No user function is polar, an implicit relation, parametric, two-branched or restricted.
    bool CanTraceFunctions() const;
    // Polygons along the curves and the window through the intersections; false when it
    // found none or could not trace, which leaves the sampled region to be built.
    bool TraceFeasiblePolygons();
    void DrawRegions(KZDC &dc) const;

    // The boundary texts of the current window: "x>", "x<", "y>", "y<" and six decimals in
    // the C locale.
    std::array<QString, 4> BoundaryTexts() const;

    static constexpr int kMaxIntersections = KZPointOfInterestTable::kCapacity;

    KZGraphData3 Data;
    KZPlane2 Plane;
    std::unique_ptr<KZPointOfInterestTable> Intersections;
    KZPointOfInterestTable HoverPoints;
    KZRect PixelRect{};
    std::array<std::vector<KZPoint>, kMaxRegions> Regions;
    std::array<int, kMaxRegions> RegionOwners{};
    int RegionCount = 0;
    bool RegionsArePolygons = false;

private:
    void ClearRegions(bool polygons);
    void BuildRegions();
    // Grid points from the origin while inside the window, by index so that a step below the
    // resolution of x cannot loop for ever. Where keep's answer changes at most once up each
    // column (changesOnce), a column is searched for the change instead of asked cell by cell.
    template <class Keep> void SampleGrid(const KZPoint &origin, std::vector<KZPoint> &region,
                                          Keep &&keep, bool changesOnce);
    QString EquationText(int function) const;
    void UpdateFunction(KZFunction3 &function);
    void IntersectBranches(int a, int branchA, int b, int branchB);
    void IntersectPair(int a, int b);
    void RecordIntersection(int a, int segmentA, int b, int segmentB, const KZPoint &at);
};
