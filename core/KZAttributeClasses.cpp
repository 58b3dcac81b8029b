/*
 * Hands each drawing attribute record's run-time class to the registry; a further record needs its
 * own line here.
 */
#include "core/KZAttributeClasses.h"

#include "core/KZLogBrush.h"
#include "core/KZLogFont.h"
#include "core/KZLogPen.h"

void RegisterCoreAttributeClasses()
{
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZLogPen));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZLogBrush));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZLogFont));
}
