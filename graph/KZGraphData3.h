#pragma once

#include "algebra/KZFunction3.h"
#include "graph/KZDerivativeList.h"
#include "graph/KZIntegralList.h"
#include "graph/KZOptionGraph3.h"
#include "platform/KZObject.h"

#include <array>

class KZArchive;
class KZFunctionPlane;

// Everything of one function graph that is stored with a drawing and copied between the
// figure and its dialogs: ten user functions and four window-bound boundary functions, the
// options, the integrals and tangents.
class KZGraphData3 : public KZObject
{
    KZ_DECLARE_SERIAL(KZGraphData3)

public:
    static constexpr int kUserFunctions = KZOptionGraph3::kFunctionCount;
    static constexpr int kAllFunctions = kUserFunctions + 4;

    KZGraphData3() = default;
    KZGraphData3(const KZGraphData3 &) = delete;
    KZGraphData3 &operator=(const KZGraphData3 &) = delete;

    // The options become a copy of the given record, or are set up afresh without one; the
    // functions are bound to the plane and their options; the flags and counter clear.
    KZGraphData3 &ApplyOptions(KZFunctionPlane *plane, const KZOptionGraph3 *options);
    // Options, the user functions, the lists, ShowSamples, RecalcPending and FamilyMode; the
    // lists' function references are bound to this record's functions.
    virtual KZGraphData3 &CopyFrom(const KZGraphData3 &other);
    // The tagged record "KZGraphData3", version 4; another name is an archive format error.
    // With ReadOldFormat set, loading reads the previous generation's layout.
    void Serialize(KZArchive &ar) override;

    // User function 0-9; null for any other index.
    const KZFunction3 *UserFunction(int index) const;

    std::array<KZFunction3, kAllFunctions> Functions;
    KZOptionGraph3 Options;
    bool ShowSamples = false;
    KZIntegralList Integrals;
    KZDerivativeList Derivatives;
    bool FamilyMode = false;
    bool ReadOldFormat = false;
    int RecalcPending = 0; // recalculate while positive

private:
    void ReadPreviousGeneration(KZArchive &ar);
    void RebindReferences();
};
