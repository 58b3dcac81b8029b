#pragma once

class KZPreferenceStore;

// The core layer's rows of the default preference list: section "Measurement", the length and
// angle units. Registered first of all, where the default list places them.
void RegisterCorePreferences(KZPreferenceStore &store);
