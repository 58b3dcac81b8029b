/*
 * Keeps two lookup tables in one shared object: editors by runtime class, found through the chain
 * of base classes, and dialogs by exact type id and purpose.
 */
#include "model/KZPropertyEditors.h"

#include "platform/KZObject.h"

KZPropertyEditors &KZPropertyEditors::Instance()
{
    static KZPropertyEditors editors;
    return editors;
}

void KZPropertyEditors::ResetForTesting()
{
    Instance().m_editors.clear();
    Instance().m_kindDialogs.clear();
}

void KZPropertyEditors::Register(const KZRuntimeClass *figureClass, Editor editor)
{
    m_editors[figureClass] = std::move(editor);
}

const KZPropertyEditors::Editor *KZPropertyEditors::Find(const KZRuntimeClass *figureClass) const
{
    // The nearest class with an entry decides. An empty editor stored there ends the search with
    // null, so the bases are not asked.
    for (const KZRuntimeClass *c = figureClass; c; c = c->m_base) {
        const auto entry = m_editors.find(c);
        if (entry != m_editors.end())
            return entry->second ? &entry->second : nullptr;
    }
    return nullptr;
}

void KZPropertyEditors::RegisterKindDialog(int typeId, KindDialog which, Dialog dialog)
{
    m_kindDialogs[{typeId, which}] = std::move(dialog);
}

const KZPropertyEditors::Dialog *KZPropertyEditors::FindKindDialog(int typeId,
                                                                   KindDialog which) const
{
    const auto entry = m_kindDialogs.find({typeId, which});
    return entry != m_kindDialogs.end() && entry->second ? &entry->second : nullptr;
}
