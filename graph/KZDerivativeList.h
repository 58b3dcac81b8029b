#pragma once

#include "graph/KZCalculusList.h"
#include "graph/KZDerivativeFunction.h"
#include "platform/KZObject.h"

#include <QString>

class KZDC;
class KZGraphData3;
class KZVariableSubstitutions;

// The tangent lines of one graph in drawing order, and the texts of the current one that the
// graph's tips show.
class KZDerivativeList : public KZObject, public KZCalculusList<KZDerivativeFunction>
{
    KZ_DECLARE_SERIAL(KZDerivativeList)

public:
    // Without force only a function that has no tangent yet gets one. The new index, -1 when
    // refused or when the list is full.
    int Add(const KZDerivativeFunction &tangent, bool force);
    void RemoveForFunction(int functionIndex);
    // The last valid tangent near the device point, -1 none.
    int HitTest(int x, int y) const;
    void CalculateAll(const KZGraphData3 &graph, const KZVariableSubstitutions *substitutions);
    void DrawAll(KZDC &dc, int outputKind) const;
    // The tangent's x becomes its point's x plus the change, as text; used at the next
    // recalculation.
    void MoveTangent(int index, double change);
    // The tagged record "KZDerivativeList", version 1.
    void Serialize(KZArchive &ar) override;

    // Empty without a current tangent.
    QString GetCurrentEquation() const;
    QString GetCurrentLineText() const;
    QString GetCurrentSlopeText() const;
    QString GetCurrentInterceptText() const;
    QString GetCurrentFunctionText() const;
    QString GetCurrentAtText() const;

private:
    const KZDerivativeFunction *CurrentTangent() const;
};
