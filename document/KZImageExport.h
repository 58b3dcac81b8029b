#pragma once

#include <QString>

#include <functional>

class KZPreferenceStore;

// Section "Bitmap": "DPI" (the pixels per inch of exported and copied bitmaps), "Transparency"
// and "TransColor" (the GIF export's transparent colour).
void RegisterBitmapPreferences(KZPreferenceStore &store);

// The file-save dialog of Export to File, opened in the folder: the chosen path for the filter
// and the suffix a name without one gets, or empty when cancelled.
using KZExportPathChooser = std::function<QString(
    const QString &filter, const QString &defaultSuffix, const QString &folder)>;
// Tests answer in place of the dialog; a null chooser brings the dialog back.
void SetExportPathChooserForTesting(KZExportPathChooser chooser);
