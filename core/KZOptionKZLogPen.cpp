/*
 * Supplies the archive support that the pen option's class declares.
 */
#include "core/KZOptionKZLogPen.h"

KZ_IMPLEMENT_SERIAL(KZOptionKZLogPen, KZObject, 1)
