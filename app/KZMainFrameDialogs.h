#pragma once

#include <QString>

#include <functional>

// What the Toolbars Properties dialog shows and gives back: which bars are switched on, and
// whether the layout is to be set up again.
struct KZToolbarSwitches
{
    bool standard = true;
    bool drawingTools = true;
    bool fillStyle = true;
    bool lineStyle = true;
    bool layout = true;
    bool grouping = true;
    bool gadLevel = true;
    bool rotate = true;
    bool reflect = true;
    bool resetToolbars = false;
};

// What the System Directories dialog edits: the default folder of drawings and the galleries
// folder.
struct KZDirectoriesValues
{
    QString defaultLocation;
    QString galleryLocation;
};

// The property-dialog subsystem's two dialogs that the shell runs, filled at start-up by that
// subsystem. A command whose dialog is not filled in is disabled. Each runs modally and answers
// true for OK with the values changed in place.
struct KZShellDialogs
{
    std::function<bool(KZToolbarSwitches &switches)> toolbars;         // 32829
    std::function<bool(KZDirectoriesValues &directories)> directories; // 32840

    static KZShellDialogs &Instance();
    // Empties the table, for tests.
    static void ResetForTesting();
};

// Fills the document's and the shell's dialog tables with the dialogs of the property,
// preference and typesetting layers; start-up calls it once.
void InstallDialogs();
