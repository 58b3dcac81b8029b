/*
 * Supplies the archive support that the brush option's class declares.
 */
#include "core/KZOptionKZLogBrush.h"

KZ_IMPLEMENT_SERIAL(KZOptionKZLogBrush, KZObject, 1)
