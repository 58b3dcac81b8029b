/*
 * Registers two drawing tools, the Bezier curve and the smooth line, and gives them a common set
 * of default settings. Classes, kinds and strings go to global tables, while preferences and tip
 * templates go to the store the caller passes in.
 */
#include "figures/annotation/CurveRegistration.h"

#include "core/KZPreferenceStore.h"
#include "figures/annotation/KZFigCurve.h"
#include "figures/geometry/GeometryRegistration.h"
#include "model/GADFigureKind.h"
#include "platform/KZString.h"

namespace {

const KZStringEntry kCurveStrings[] = {
    {KZFigBezier::kTypeId, "Draw a Bezier curve\nBezier Curve"},
    {KZFigSmoothLine::kTypeId, "Draw a smoothed line\nSmooth Line"},
    {32, "Smoothed Line"},
};

// Both curves get the same rows with the same defaults, so a change here reaches both sections; s
// alone tells them apart.
void DefineCurve(KZPreferenceStore &store, const QString &s)
{
    store.DefineInt(s, QStringLiteral("VLen"), 500, 0, 0);
    DefineEndMarkPreferences(store, s);
    // The default 0.5 is the middle of the allowed range, 0 to 1.
    store.DefineDouble(s, QStringLiteral("Mid_Pos"), 0.5, 0.0, 1.0);
    store.DefineBool(s, QStringLiteral("Closed"), false);
    store.DefineInt(s, QStringLiteral("LineType"), 0, 0, 2);
    store.DefineInt(s, QStringLiteral("Width"), 250, 0, 2000);
}

} // namespace

void RegisterCurveClasses()
{
    // KZFigCurve is entered as a class but gets no kind below, so no tool here creates it
    // directly.
    for (const KZRuntimeClass *runtimeClass :
         {KZ_RUNTIME_CLASS(KZFigCurve), KZ_RUNTIME_CLASS(KZFigBezier),
          KZ_RUNTIME_CLASS(KZFigSmoothLine)})
        KZRuntimeClass::Register(runtimeClass);
}

void RegisterCurveKinds()
{
    GADFigureKind bezier;
    bezier.typeId = bezier.storedTypeId = KZFigBezier::kTypeId;
    bezier.figureClass = KZ_RUNTIME_CLASS(KZFigBezier);
    bezier.creationKind = kzCreateBezier;
    GADFigureKindTable::Global().Register(bezier);

    GADFigureKind smooth;
    smooth.typeId = smooth.storedTypeId = KZFigSmoothLine::kTypeId;
    smooth.figureClass = KZ_RUNTIME_CLASS(KZFigSmoothLine);
    smooth.creationKind = kzCreateFreehand;
    // Clears the fill style on each new smooth line; the Bezier kind has no such step and keeps
    // the fill it is given.
    smooth.setUp = [](KZFigure &figure) { figure.GetEditData().fillStyle = 0; };
    GADFigureKindTable::Global().Register(smooth);
}

void RegisterCurveStrings()
{
    KZStringTable::Add(kCurveStrings);
}

void RegisterSmoothLinePreferences(KZPreferenceStore &store)
{
    DefineCurve(store, QStringLiteral("Smoothline"));
}

void RegisterBezierPreferences(KZPreferenceStore &store)
{
    DefineCurve(store, QStringLiteral("Bezier"));
}

void RegisterCurveFigureTemplates(KZPreferenceStore &internationalStore)
{
    const QString s = QStringLiteral("Figure");
    // These keys match the section names used for the preferences, including the lower-case l in
    // Smoothline.
    for (const char *kind : {"Smoothline", "Bezier"})
        internationalStore.DefineString(s, QString::fromLatin1(kind),
                                        QStringLiteral("Length = $length$u"));
}
