/*
 * Streams the value text alone, so reading leaves the default untouched.
 */
#include "core/KZOptionChar.h"

#include "platform/KZArchive.h"

void KZOptionChar::Serialize(KZArchive &ar)
{
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}
