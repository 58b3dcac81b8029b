/*
 * Makes both Venn attribute records serialisable; the template base does the work.
 */
#include "figures/annotation/KZEditDataVenn.h"

KZ_IMPLEMENT_SERIAL(KZEditDataVenn2, KZEditData, 1)
KZ_IMPLEMENT_SERIAL(KZEditDataVenn3, KZEditData, 1)
