#include "model/KZPointLink.h"

#include "platform/KZArchive.h"

#include <array>

QString LockKindName(int kind)
{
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

void KZPointLink::Serialize(KZArchive &ar)
{
    int *const fields[] = {&kind,      &firstId, &secondId,   &thirdId, &firstPart, &secondPart,
                           &thirdPart, &ownerId, &ownerPoint, &choice,  &extra};
    if (ar.IsStoring()) {
        for (const int *field : fields)
            ar << static_cast<int32_t>(*field);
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
