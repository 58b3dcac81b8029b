/*
 * Handles the tangents of one graph as a group: adding and removing, recalculating and drawing
 * them in list order, and giving out the texts of the current one. The equation, line, slope and
 * intercept come from what the last recalculation left in the tangent, whereas the x text is read
 * as it stands. After MoveTangent the two therefore disagree until CalculateAll has run.
 */
#include "graph/KZDerivativeList.h"

#include "algebra/KZFunction3.h"
#include "graph/KZCalculusText.h"

#include <algorithm>

KZ_IMPLEMENT_SERIAL(KZDerivativeList, KZObject, 0)

int KZDerivativeList::Add(const KZDerivativeFunction &tangent, bool force)
{
    // Compares the function index alone, so without force a second tangent of the same function is
    // refused even at a different x.
    if (!force && std::any_of(m_items.begin(), m_items.end(), [&](const auto &other) {
            return other.FunctionIndex == tangent.FunctionIndex;
        }))
        return -1;
    return Append(tangent);
}

void KZDerivativeList::RemoveForFunction(int functionIndex)
{
    // Removes every match, since force can have added several tangents for one function.
    std::erase_if(m_items, [&](const KZDerivativeFunction &tangent) {
        return tangent.FunctionIndex == functionIndex;
    });
}

int KZDerivativeList::HitTest(int x, int y) const
{
    // DrawAll paints in list order, so where tangents overlap the last hit is the one painted on
    // top.
    return LastHit([&](const KZDerivativeFunction &tangent) { return tangent.IsNear(x, y); });
}

void KZDerivativeList::CalculateAll(const KZGraphData3 &graph,
                                    const KZVariableSubstitutions *substitutions)
{
    for (KZDerivativeFunction &tangent : m_items)
        tangent.Recalculate(graph, substitutions);
}

void KZDerivativeList::DrawAll(KZDC &dc, int outputKind) const
{
    for (const KZDerivativeFunction &tangent : m_items)
        tangent.Draw(dc, outputKind);
}

void KZDerivativeList::MoveTangent(int index, double change)
{
    // The number replaces whatever was typed: "a+1" with a = 2, moved by 0.5, becomes 3.5 and no
    // longer follows a. An index outside the list, such as -1, changes nothing.
    if (IsIndex(index))
        At(index).XText = CalculusNumber(At(index).Point.x + change);
}

void KZDerivativeList::Serialize(KZArchive &ar)
{
    SerializeList(ar, classKZDerivativeList.m_className);
}

// The pointer leads into the list itself, so it must not be kept across an addition or removal.
const KZDerivativeFunction *KZDerivativeList::CurrentTangent() const
{
    return IsIndex(Current) ? &At(Current) : nullptr;
}

QString KZDerivativeList::GetCurrentEquation() const
{
    const KZDerivativeFunction *tangent = CurrentTangent();
    return tangent != nullptr ? tangent->EquationText : QString();
}

QString KZDerivativeList::GetCurrentLineText() const
{
    const KZDerivativeFunction *tangent = CurrentTangent();
    return tangent != nullptr ? tangent->LineText : QString();
}

QString KZDerivativeList::GetCurrentSlopeText() const
{
    const KZDerivativeFunction *tangent = CurrentTangent();
    return tangent != nullptr ? CalculusNumber(tangent->Slope, 4) : QString();
}

QString KZDerivativeList::GetCurrentInterceptText() const
{
    const KZDerivativeFunction *tangent = CurrentTangent();
    return tangent != nullptr ? CalculusNumber(tangent->Intercept, 4) : QString();
}

QString KZDerivativeList::GetCurrentFunctionText() const
{
    const KZDerivativeFunction *tangent = CurrentTangent();
    // FunctionRef is null before the first recalculation and whenever the last one found no
    // function at the index, even though the tangent itself is current.
    return tangent != nullptr && tangent->FunctionRef != nullptr
               ? tangent->FunctionRef->data.rightText
               : QString();
}

QString KZDerivativeList::GetCurrentAtText() const
{
    const KZDerivativeFunction *tangent = CurrentTangent();
    return tangent != nullptr ? tangent->XText : QString();
}
