/*
 * Keeps a graph's integrals and passes calculation, drawing and hit testing on to each of them,
 * while the text getters describe the current one. CalculateAll has to run before DrawAll and
 * HitTest have any effect, since integrals that are not valid are neither drawn nor hit. The
 * getters go through CurrentIntegral, which turns an index outside the list into null and so into
 * an empty text.
 */
#include "graph/KZIntegralList.h"

#include "algebra/KZFunction3.h"
#include "core/KZLocaleSeparators.h"
#include "graph/KZCalculusText.h"

KZ_IMPLEMENT_SERIAL(KZIntegralList, KZObject, 0)

int KZIntegralList::Add(const KZIntegralFunction &integral, bool keep)
{
    // The list is emptied before the argument is read, so integral must not refer to an item of
    // this same list.
    if (!keep)
        RemoveAll();
    return Append(integral);
}

int KZIntegralList::HitTest(int x, int y) const
{
    return LastHit([&](const KZIntegralFunction &integral) { return integral.ContainsPoint(x, y); });
}

void KZIntegralList::CalculateAll(const KZGraphData3 &graph,
                                  const KZVariableSubstitutions *substitutions)
{
    for (KZIntegralFunction &integral : m_items)
        integral.Calculate(graph, substitutions);
}

// Later integrals paint over earlier ones, which is why HitTest prefers the last hit.
void KZIntegralList::DrawAll(KZDC &dc, int outputKind) const
{
    for (const KZIntegralFunction &integral : m_items)
        integral.DrawShading(dc, outputKind, false);
}

void KZIntegralList::Serialize(KZArchive &ar)
{
    SerializeList(ar, classKZIntegralList.m_className);
}

// The pointer leads into the list itself, so use it at once and don't keep it across Add or a
// removal.
const KZIntegralFunction *KZIntegralList::CurrentIntegral() const
{
    return IsIndex(Current) ? &At(Current) : nullptr;
}

bool KZIntegralList::CurrentShowsArea() const
{
    const KZIntegralFunction *integral = CurrentIntegral();
    return integral != nullptr && integral->AreaDiffers && integral->ShowArea;
}

// Uses the bounds as typed, where LabelText may show numbers. Bounds a and 2, separator ;, and
// right sides x^2 and x give int(a;2) x^2 - [x] "d"x.
QString KZIntegralList::GetCurrentEquation() const
{
    const KZIntegralFunction *integral = CurrentIntegral();
    if (integral == nullptr)
        return QString();
    KZLocaleSeparators separators;
    separators.ReadListSeparator();
    const QString quote = QStringLiteral("\"");
    QString text = QStringLiteral("int(") + integral->LowerText + separators.listSeparator +
                   integral->UpperText + QStringLiteral(") ") + GetCurrentFunction1Text();
    if (integral->IsBetweenFunctions())
        text += QStringLiteral(" - [") + GetCurrentFunction2Text() + QStringLiteral("]");
    return text + QLatin1Char(' ') + quote + QLatin1Char('d') + quote + QLatin1Char('x');
}

QString KZIntegralList::GetCurrentValueText() const
{
    const KZIntegralFunction *integral = CurrentIntegral();
    return integral != nullptr ? CalculusNumber(integral->Integral) : QString();
}

QString KZIntegralList::GetCurrentAreaText() const
{
    const KZIntegralFunction *integral = CurrentIntegral();
    // The fixed 4 stands where BuildTexts passes the DPArea option, so changing that option
    // affects AreaText but not this text.
    return integral != nullptr ? CalculusNumber(integral->Area, 4) : QString();
}

QString KZIntegralList::GetCurrentFunction1Text() const
{
    const KZIntegralFunction *integral = CurrentIntegral();
    // The pointer is null until Calculate has resolved the function index.
    return integral != nullptr && integral->Function1Ref != nullptr
               ? integral->Function1Ref->data.rightText
               : QString();
}

QString KZIntegralList::GetCurrentFunction2Text() const
{
    const KZIntegralFunction *integral = CurrentIntegral();
    return integral != nullptr && integral->Function2Ref != nullptr
               ? integral->Function2Ref->data.rightText
               : QString();
}

QString KZIntegralList::GetCurrentLowerText() const
{
    const KZIntegralFunction *integral = CurrentIntegral();
    return integral != nullptr ? integral->LowerText : QString();
}

QString KZIntegralList::GetCurrentUpperText() const
{
    const KZIntegralFunction *integral = CurrentIntegral();
    return integral != nullptr ? integral->UpperText : QString();
}
