/*
 * Registers the freehand stroke and its eraser as two tools with their own classes, ids and
 * prompts, and defines the one freehand setting. The two differ mainly in how the user's input is
 * taken up.
 */
#include "figures/annotation/FreehandRegistration.h"

#include "core/KZPreferenceStore.h"
#include "figures/annotation/KZFigFreehand.h"
#include "model/GADFigureKind.h"
#include "platform/KZString.h"

namespace {

const KZStringEntry kFreehandStrings[] = {
    {KZFigFreehand::kTypeId, "Freehand Drawing\nFreehand Drawing"},
    {KZFigFreehandEraser::kTypeId, "Erase and redraw freehand figures\nFreehand Eraser"},
};

} // namespace

void RegisterFreehandClasses()
{
    // The stroke's edit data is a runtime class of its own and is entered with the two figures.
    for (const KZRuntimeClass *runtimeClass :
         {KZ_RUNTIME_CLASS(KZEditDataFreehand), KZ_RUNTIME_CLASS(KZFigFreehand),
          KZ_RUNTIME_CLASS(KZFigFreehandEraser)})
        KZRuntimeClass::Register(runtimeClass);
}

void RegisterFreehandKinds()
{
    GADFigureKind stroke;
    stroke.typeId = stroke.storedTypeId = KZFigFreehand::kTypeId;
    stroke.figureClass = KZ_RUNTIME_CLASS(KZFigFreehand);
    stroke.creationKind = kzCreateFreehand;
    // Marks the stroke as having no fill; the smooth line shares this creation kind but clears its
    // fill style in a callback instead.
    stroke.noFill = true;
    GADFigureKindTable::Global().Register(stroke);

    // The eraser is entered as a figure kind like the stroke, with a creation kind of its own, and
    // leaves noFill at its default.
    GADFigureKind eraser;
    eraser.typeId = eraser.storedTypeId = KZFigFreehandEraser::kTypeId;
    eraser.figureClass = KZ_RUNTIME_CLASS(KZFigFreehandEraser);
    eraser.creationKind = kzCreateEraser;
    GADFigureKindTable::Global().Register(eraser);
}

void RegisterFreehandStrings()
{
    KZStringTable::Add(kFreehandStrings);
}

void RegisterFreehandPreferences(KZPreferenceStore &store)
{
    // Kept for the preference file; strokes space their points by a fixed distance.
    store.DefineInt(QStringLiteral("Freehand"), QStringLiteral("VLen"), 150, 0, 0);
}
