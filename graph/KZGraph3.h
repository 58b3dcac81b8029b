#pragma once

#include "axes/KZPlane2.h"
#include "graph/KZGraphData3.h"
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
    // True when the layout changed.
    virtual bool LayoutPlane(KZDC *dc);
    virtual void Draw(KZDC &dc, int outputKind);
    // The data's record; after loading the lists are bound to the plane again.
    void Serialize(KZArchive &ar) override;

    // The request of changed substitutions into the user functions' constants; true when it
    // applied one, which also asks for a recalculation.
    bool ApplyConstants(const KZVariableSubstitutions &substitutions);
    // The user functions defined again from their texts, while a recalculation is pending.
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

    // The boundary texts of the current window: "x>", "x<", "y>", "y<" and six decimals in
    // the C locale.
    std::array<QString, 4> BoundaryTexts() const;

    static constexpr int kMaxIntersections = KZPointOfInterestTable::kCapacity;

    KZGraphData3 Data;
    KZPlane2 Plane;
    std::unique_ptr<KZPointOfInterestTable> Intersections;
    KZPointOfInterestTable HoverPoints;
    KZRect PixelRect{};

private:
    void UpdateFunction(KZFunction3 &function);
    void IntersectBranches(int a, int branchA, int b, int branchB);
    void IntersectPair(int a, int b);
    void RecordIntersection(int a, int segmentA, int b, int segmentB, const KZPoint &at);
};
