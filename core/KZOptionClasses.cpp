/*
 * Puts the pen, font and brush option classes into the runtime class registry, which has to happen
 * before an archive creates them by name.
 */
#include "core/KZOptionClasses.h"

#include "core/KZOptionKZLogBrush.h"
#include "core/KZOptionKZLogFont.h"
#include "core/KZOptionKZLogPen.h"

void RegisterCoreOptionClasses()
{
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZOptionKZLogPen));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZOptionKZLogFont));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZOptionKZLogBrush));
}
