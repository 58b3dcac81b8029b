#pragma once

class KZPreferenceStore;
class QWidget;

// The statistics data layer's entry points, called by app/, the test mains and the fuzz
// targets.

// Enters the column, data-set and options classes in the archive's class registry.
void RegisterStatDataClasses();
// The "Stat" rows of the default preference list: the statistics options, their axes and the
// calculation conventions.
void RegisterStatDataPreferences(KZPreferenceStore &store);
// Once the preference file is read: the stored conventions are in force from the start, not
// only once a statistics figure reads them.
void ReadStatDataPreferences(const KZPreferenceStore &store);
// Fills the document's Statistics Preferences dialog.
void RegisterStatDataDialogs();

// The Statistics Preferences command: the conventions edited in their dialog and, after OK,
// put in force and written to the preferences; the caller saves the file.
bool EditStatisticsPreferences(KZPreferenceStore &store, QWidget *parent);
