/*
 * Holds the single shared set of dialog callbacks and can empty it.
 */
#include "graph/KZGraphDialogs.h"

KZGraphDialogs &KZGraphDialogs::Instance()
{
    static KZGraphDialogs dialogs;
    return dialogs;
}

void KZGraphDialogs::ResetForTesting()
{
    Instance() = KZGraphDialogs();
}
