#pragma once

#include "core/CorePreferences.h"
#include "core/KZPreferenceStore.h"
#include "document/DocumentRegistration.h"

#include <initializer_list>

namespace kztest {

// The main store as drawings are made with it: the preferences of core and document, then
// those that more defines, registered afresh and loaded from the config folder, and the
// global settings read from them.
inline void LoadDocumentPreferences(std::initializer_list<void (*)(KZPreferenceStore &)> more = {})
{
    KZPreferenceStore::ResetMainForTesting();
    KZPreferenceStore &store = KZPreferenceStore::Main();
    RegisterCorePreferences(store);
    RegisterCurrentPreferences(store);
    RegisterDocumentPreferences(store);
    for (void (*define)(KZPreferenceStore &) : more)
        define(store);
    store.CloseRegistration();
    store.LoadPreferences();
    ReadGlobalPreferences(store);
}

} // namespace kztest
