#pragma once

class KZPreferenceStore;

// The document layer's entry points, called by app/, the test mains and the fuzz targets.

// Enters the group and gallery figures in the archive's class registry.
void RegisterDocumentClasses();
// Enters the rows of the group (32700) and the gallery figure (32831) in the factory's table.
void RegisterDocumentKinds();
// Enters the texts of the group's and gallery figure's status, the gallery browser's and the
// document's message boxes.
void RegisterDocumentStrings();

// The rows of the default preference list that the document reads, each registered where the
// list places it: section "Current" right after "Measurement"; sections "Global",
// "BackgroundGrid", "Galleries", "Default" and "Bitmap" after the figure sections.
void RegisterCurrentPreferences(KZPreferenceStore &store);
void RegisterDocumentPreferences(KZPreferenceStore &store);

// Copies the loaded "Global" values into the process-wide settings that drawing, hit testing
// and attraction read; start-up calls it once the preference file is read.
void ReadGlobalPreferences(const KZPreferenceStore &store);
