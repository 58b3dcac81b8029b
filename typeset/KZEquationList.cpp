/*
 * Keeps twenty texts with their flags and colours and moves them to and from an archive. Storing
 * and loading walk the entries in the same order and share one flag order, so a change to either
 * branch needs the same change in the other. The equations themselves are not archived; a load
 * only marks them for layout.
 */
#include "typeset/KZEquationList.h"

#include "platform/KZArchive.h"
#include "typeset/KZSEquation.h"

KZ_IMPLEMENT_SERIAL(KZEquationList, KZObject, 0)

namespace {

// The flags' stored order.
constexpr int kFlagOrder[] = {0, 2, 1, 3};

} // namespace

KZEquationList::KZEquationList()
{
    // Serialize calls through these pointers untested, so none may be null.
    for (std::unique_ptr<KZSEquation> &equation : m_equations)
        equation = std::make_unique<KZSEquation>();
}

KZEquationList::~KZEquationList() = default;

void KZEquationList::Serialize(KZArchive &ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        for (int i = 0; i < kCount; ++i) {
            const Entry &entry = m_entries[size_t(i)];
            ar << m_texts[size_t(i)];
            for (int flag : kFlagOrder)
                ar << uint8_t(entry.flags[size_t(flag)] ? 1 : 0);
            ar << uint32_t(entry.colour);
        }
        return;
    }

    uint16_t version = 0;
    ar >> version;
    if (version >= 1) {
        for (int i = 0; i < kCount; ++i) {
            Entry &entry = m_entries[size_t(i)];
            ar >> m_texts[size_t(i)];
            for (int flag : kFlagOrder) {
                uint8_t value = 0;
                ar >> value;
                entry.flags[size_t(flag)] = value != 0;
            }
            uint32_t colour = 0;
            ar >> colour;
            entry.colour = colour;
        }
    }
    for (std::unique_ptr<KZSEquation> &equation : m_equations)
        equation->MarkForLayout();
}
