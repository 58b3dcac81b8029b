/*
 * Runs the registration functions of the layer's points, attribute records and option values, one
 * after the other.
 */
#include "core/CoreRegistration.h"

#include "core/KZAttributeClasses.h"
#include "core/KZOptionClasses.h"
#include "core/KZPoint.h"

void RegisterCoreClasses()
{
    RegisterCorePointClasses();
    RegisterCoreAttributeClasses();
    RegisterCoreOptionClasses();
}
