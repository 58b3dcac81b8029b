#pragma once

#include <QString>

#include <cstdint>

class KZArchive;
class KZObject;

// Run-time class information of a serialisable class. Classes are entered into the registry
// by explicit registration calls (each layer's Register...Classes()), never by static
// initialisers, which static libraries would drop.
struct KZRuntimeClass
{
    const char *m_className;
    uint16_t m_schema;             // written in the class record; readers insist on it
    KZObject *(*m_create)();       // creates the default state; null for abstract classes
    const KZRuntimeClass *m_base;  // null for KZObject itself

    KZObject *CreateObject() const;
    bool IsDerivedFrom(const KZRuntimeClass *base) const;

    // Registering a class again is harmless; another class under a name already taken throws
    // std::logic_error.
    static void Register(const KZRuntimeClass *runtimeClass);
    static const KZRuntimeClass *FromName(const QString &className);
};

class KZObject
{
public:
    virtual ~KZObject() = default;
    virtual const KZRuntimeClass *GetRuntimeClass() const;
    virtual void Serialize(KZArchive &ar);

    bool IsKindOf(const KZRuntimeClass *runtimeClass) const;

    static const KZRuntimeClass classKZObject;
};

#define KZ_RUNTIME_CLASS(cls) (&cls::class##cls)

// In the class body of a serialisable class.
#define KZ_DECLARE_SERIAL(cls)                                                                     \
public:                                                                                            \
    static const KZRuntimeClass class##cls;                                                        \
    const KZRuntimeClass *GetRuntimeClass() const override;                                        \
    static KZObject *CreateKZObject();

// In the class's source file.
#define KZ_IMPLEMENT_SERIAL(cls, base, schema)                                                     \
    KZObject *cls::CreateKZObject() { return new cls; }                                            \
    const KZRuntimeClass cls::class##cls = {#cls, static_cast<uint16_t>(schema),                  \
                                            &cls::CreateKZObject, KZ_RUNTIME_CLASS(base)};         \
    const KZRuntimeClass *cls::GetRuntimeClass() const { return KZ_RUNTIME_CLASS(cls); }
