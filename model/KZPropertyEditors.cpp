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
}

void KZPropertyEditors::Register(const KZRuntimeClass *figureClass, Editor editor)
{
    m_editors[figureClass] = std::move(editor);
}

const KZPropertyEditors::Editor *KZPropertyEditors::Find(const KZRuntimeClass *figureClass) const
{
    for (const KZRuntimeClass *c = figureClass; c; c = c->m_base) {
        const auto entry = m_editors.find(c);
        if (entry != m_editors.end())
            return entry->second ? &entry->second : nullptr;
    }
    return nullptr;
}
