/*
 * Supplies the archive support that the font option's class declares.
 */
#include "core/KZOptionKZLogFont.h"

KZ_IMPLEMENT_SERIAL(KZOptionKZLogFont, KZObject, 1)
