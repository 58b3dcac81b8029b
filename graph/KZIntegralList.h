#pragma once

#include "graph/KZCalculusList.h"
#include "graph/KZIntegralFunction.h"
#include "platform/KZObject.h"

#include <QString>

class KZDC;
class KZGraphData3;
class KZVariableSubstitutions;

// The integrals of one graph in drawing order, and the texts of the current one that the
// graph's tips show.
class KZIntegralList : public KZObject, public KZCalculusList<KZIntegralFunction>
{
    KZ_DECLARE_SERIAL(KZIntegralList)

public:
    // keep false removes every integral first. The new index, -1 when the list is full.
    int Add(const KZIntegralFunction &integral, bool keep);
    // The last valid integral whose region holds the device point, -1 none.
    int HitTest(int x, int y) const;
    void CalculateAll(const KZGraphData3 &graph, const KZVariableSubstitutions *substitutions);
    void DrawAll(KZDC &dc, int outputKind) const;
    // The tagged record "KZIntegralList", version 1.
    void Serialize(KZArchive &ar) override;

    bool CurrentShowsArea() const;
    // The integral written out without its value; empty without a current integral, as are
    // the other texts.
    QString GetCurrentEquation() const;
    QString GetCurrentValueText() const;
    QString GetCurrentAreaText() const;
    QString GetCurrentFunction1Text() const;
    QString GetCurrentFunction2Text() const;
    QString GetCurrentLowerText() const;
    QString GetCurrentUpperText() const;

private:
    const KZIntegralFunction *CurrentIntegral() const;
};
