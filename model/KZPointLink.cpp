/*
 * Resolves a link's figure ids through the factory on each call, builds the shapes of its linked
 * parts and archives the link. The part-shape getters pass the figure they find, null included, to
 * one shared helper. Both archive directions walk one field table, so their order cannot drift
 * apart.
 */
#include "model/KZPointLink.h"

#include "model/GADFactory.h"
#include "model/GADRelationshipArray.h"
#include "model/KZFigure.h"
#include "platform/KZArchive.h"

#include <array>

QString LockKindName(int kind)
{
    // Indexed by KZLinkKind, so the order must match the enum: kind 8 gives "KZLL_LOCKEDTOPOINT".
    static constexpr std::array<const char *, 16> kNames = {
        "KZLL_FREE",
        "KZLL_ONFIGURE",
        "KZLL_ONLINEPERP",
        "KZLL_ONEQUALLENGTH",
        "KZLL_ONANGLEBISECT",
        "KZLL_ONLINEPARA",
        "KZLL_ONCIRCLECENTRELINE",
        "KZLL_ONLINETANGENT",
        "KZLL_LOCKEDTOPOINT",
        "KZLL_LOCKEDTOINTERSECTION",
        "KZLL_LOCKEDTOTANGENTPOINT",
        "KZLL_LOCKEDTOCOT",
        "KZLL_FIGINTPERP",
        "KZLL_FIGINTPARA",
        "KZLL_FIGINTBISECT",
        "KZLL_FIGINTCIRCLECENTRELINE",
    };
    if (kind < 0 || kind >= int(kNames.size()))
        return QString();
    return QString::fromLatin1(kNames[size_t(kind)]);
}

namespace {

std::unique_ptr<GADBase> PartShape(KZFigure *figure, int part)
{
    if (!figure)
        return nullptr;
    GADRelationshipArray shapes;
    figure->AddGeometryTo(shapes, part);
    // No shape, or several, gives null. A single shape is moved out of the local array, so the
    // caller owns it.
    if (shapes.GetCount() != 1)
        return nullptr;
    return std::move(shapes[0].shape);
}

} // namespace

KZFigure *KZPointLink::GetOwnerFigure(const GADFactory &factory) const
{
    return factory.GetFigure(ownerId);
}

KZFigure *KZPointLink::GetFirstFigure(const GADFactory &factory) const
{
    return factory.GetFigure(firstId);
}

KZFigure *KZPointLink::GetSecondFigure(const GADFactory &factory) const
{
    return factory.GetFigure(secondId);
}

KZFigure *KZPointLink::GetThirdFigure(const GADFactory &factory) const
{
    return factory.GetFigure(thirdId);
}

std::unique_ptr<GADBase> KZPointLink::GetFirstPartShape(const GADFactory &factory) const
{
    return PartShape(GetFirstFigure(factory), firstPart);
}

std::unique_ptr<GADBase> KZPointLink::GetSecondPartShape(const GADFactory &factory) const
{
    return PartShape(GetSecondFigure(factory), secondPart);
}

void KZPointLink::Serialize(KZArchive &ar)
{
    // This order is the file layout: moving an entry would make existing drawings load into the
    // wrong fields.
    int *const fields[] = {&kind,      &firstId, &secondId,   &thirdId, &firstPart, &secondPart,
                           &thirdPart, &ownerId, &ownerPoint, &choice,  &extra};
    if (ar.IsStoring()) {
        for (const int *field : fields)
            ar << static_cast<int32_t>(*field);
        // Called directly, so the parameter's three values sit inline between extra and the
        // reference slot.
        parameter.Serialize(ar);
        ar << static_cast<int32_t>(referenceSlot);
    } else {
        for (int *field : fields) {
            int32_t value = 0;
            ar >> value;
            *field = value;
        }
        parameter.Serialize(ar);
        int32_t slot = 0;
        ar >> slot;
        referenceSlot = slot;
    }
}
