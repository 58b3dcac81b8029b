/*
 * Registers the two Venn figures with the global tables for classes, kinds and strings. Both tools
 * go through RegisterVennKind, so they differ only in type id and figure class.
 */
#include "figures/annotation/VennRegistration.h"

#include "figures/annotation/KZFigVenn.h"
#include "model/GADFigureKind.h"
#include "platform/KZString.h"

namespace {

const KZStringEntry kVennStrings[] = {
    {KZFigVenn2::kTypeId, "Draws two circle Venn diagrams\n2 Circle Venn"},
    {KZFigVenn3::kTypeId, "Draws a three circle Venn diagram\n3 Circle Venn"},
    {KZFigVenn2::kStatusStringId, "Two Circle Venn Diagram"},
    {KZFigVenn3::kStatusStringId, "Three Circle Venn Diagram"},
};

void RegisterVennKind(int typeId, const KZRuntimeClass *figureClass)
{
    GADFigureKind kind;
    // Tool id and stored id are the same, so each diagram is stored under the id of the tool that
    // draws it, with no second tool sharing it.
    kind.typeId = kind.storedTypeId = uint32_t(typeId);
    kind.figureClass = figureClass;
    kind.creationKind = kzCreateDragTwoPoints;
    GADFigureKindTable::Global().Register(kind);
}

} // namespace

void RegisterVennClasses()
{
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZFigVenn2));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZFigVenn3));
}

void RegisterVennKinds()
{
    RegisterVennKind(KZFigVenn2::kTypeId, KZ_RUNTIME_CLASS(KZFigVenn2));
    RegisterVennKind(KZFigVenn3::kTypeId, KZ_RUNTIME_CLASS(KZFigVenn3));
}

void RegisterVennStrings()
{
    KZStringTable::Add(kVennStrings);
}
