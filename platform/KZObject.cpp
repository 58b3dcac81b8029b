#include "platform/KZObject.h"

#include <QHash>

#include <stdexcept>

namespace {

QHash<QString, const KZRuntimeClass *> &Registry()
{
    static QHash<QString, const KZRuntimeClass *> registry;
    return registry;
}

} // namespace

// KZObject itself is never stored: it has no creator and the schema of a class that is not
// serialisable.
const KZRuntimeClass KZObject::classKZObject = {"KZObject", 0xFFFF, nullptr, nullptr};

KZObject *KZRuntimeClass::CreateObject() const
{
    return m_create ? m_create() : nullptr;
}

bool KZRuntimeClass::IsDerivedFrom(const KZRuntimeClass *base) const
{
    for (const KZRuntimeClass *c = this; c; c = c->m_base) {
        if (c == base)
            return true;
    }
    return false;
}

void KZRuntimeClass::Register(const KZRuntimeClass *runtimeClass)
{
    const QString name = QString::fromLatin1(runtimeClass->m_className);
    const KZRuntimeClass *&entry = Registry()[name];
    // Two classes under one name would make files read back as the wrong kind.
    if (entry && entry != runtimeClass)
        throw std::logic_error("two run-time classes named " + name.toStdString());
    entry = runtimeClass;
}

const KZRuntimeClass *KZRuntimeClass::FromName(const QString &className)
{
    return Registry().value(className, nullptr);
}

const KZRuntimeClass *KZObject::GetRuntimeClass() const
{
    return &classKZObject;
}

void KZObject::Serialize(KZArchive &) {}

bool KZObject::IsKindOf(const KZRuntimeClass *runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}
