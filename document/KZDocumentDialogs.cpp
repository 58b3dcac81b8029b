/*
 * Owns the table of dialog launchers; a reset assigns in place, so references from Instance stay
 * valid.
 */
#include "document/KZDocumentDialogs.h"

namespace {
KZDocumentDialogs s_dialogs;
}

KZDocumentDialogs &KZDocumentDialogs::Instance()
{
    return s_dialogs;
}

void KZDocumentDialogs::ResetForTesting()
{
    s_dialogs = KZDocumentDialogs();
}
