/*
 * Connects the shell's and the document's tables of dialog callbacks to the concrete dialog
 * classes, so that callers depend on the tables alone. A runner that is given values copies them
 * into a fresh dialog, runs it modally and copies the answers back only after OK, so a cancelled
 * dialog leaves the caller's values as they were. InstallDialogs fills both process-wide tables
 * and so has to run before a command looks its dialog up.
 */
#include "app/KZMainFrameDialogs.h"

#include "core/KZPrefAdvancedDlg.h"
#include "core/KZPreferenceStore.h"
#include "dialogs/properties/KZPropDirectories.h"
#include "dialogs/properties/KZPropGRAxes.h"
#include "dialogs/properties/KZPropGridPoints.h"
#include "dialogs/properties/KZPropToolbars.h"
#include "document/DocumentRegistration.h"
#include "document/KZDocumentDialogs.h"
#include "document/KZP3View.h"
#include "document/KZScreenAdjustDlg.h"
#include "platform/KZMessageBox.h"
#include "typeset/KZSEquationPrefsSheet.h"

#include <QApplication>

namespace {

bool RunSnapGrid(KZGridDialogValues &values)
{
    KZPropGridPoints dialog;
    dialog.size = values.sizeText;
    dialog.isometric = values.isometric;
    dialog.showGrid = values.shown;
    dialog.bigDots = values.bigDots;
    if (dialog.DoModal() != kzIDOK)
        return false;
    values.sizeText = dialog.size;
    values.isometric = dialog.isometric;
    values.shown = dialog.showGrid;
    values.bigDots = dialog.bigDots;
    return true;
}

void RunGraphAxes()
{
    KZPropGRAxes dialog;
    dialog.DoModal();
}

bool RunToolbars(KZToolbarSwitches &switches)
{
    // One table of member pairs drives both the loading before the dialog and the storing after
    // it, so a bar added here is carried in both directions. The pairs also bridge the types: bool
    // in the switches, int in the dialog.
    const std::pair<bool KZToolbarSwitches::*, int KZPropToolbars::*> flags[] = {
        {&KZToolbarSwitches::standard, &KZPropToolbars::standard},
        {&KZToolbarSwitches::drawingTools, &KZPropToolbars::drawingTools},
        {&KZToolbarSwitches::layout, &KZPropToolbars::layout},
        {&KZToolbarSwitches::grouping, &KZPropToolbars::grouping},
        {&KZToolbarSwitches::gadLevel, &KZPropToolbars::gadLevel},
        {&KZToolbarSwitches::lineStyle, &KZPropToolbars::lineStyle},
        {&KZToolbarSwitches::fillStyle, &KZPropToolbars::fillStyle},
        {&KZToolbarSwitches::rotate, &KZPropToolbars::rotate},
        {&KZToolbarSwitches::reflect, &KZPropToolbars::reflect},
    };
    KZPropToolbars dialog;
    for (const auto &[shown, flag] : flags)
        dialog.*flag = switches.*shown ? 1 : 0;
    if (dialog.DoModal() != kzIDOK)
        return false;
    for (const auto &[shown, flag] : flags)
        switches.*shown = dialog.*flag != 0;
    // Travels outwards only: the dialog is not given the caller's earlier value.
    switches.resetToolbars = dialog.reset;
    return true;
}

bool RunDirectories(KZDirectoriesValues &directories)
{
    KZPropDirectories dialog;
    dialog.defaultFolder = directories.defaultLocation;
    dialog.galleryFolder = directories.galleryLocation;
    if (dialog.DoModal() != kzIDOK)
        return false;
    directories.defaultLocation = dialog.defaultFolder;
    directories.galleryLocation = dialog.galleryFolder;
    return true;
}

// After OK the drawing code's copies of "Global" are read again, and every view applies its
// zoom once more, so that the new tolerance and handle size are in force at once.
bool RunGeneralPreferences()
{
    KZPrefAdvancedDlg dialog;
    if (dialog.DoModal() != kzIDOK)
        return false;
    ReadGlobalPreferences(KZPreferenceStore::Main());
    // Views are looked for at any depth under each top-level window, so those in every open
    // drawing are reached, not just the active one.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (KZP3View *view : window->findChildren<KZP3View *>()) {
            view->SetZoom(view->GetZoom());
            view->viewport()->update();
        }
    }
    return true;
}

bool RunScreenAdjust()
{
    KZScreenAdjustDlg dialog;
    return dialog.DoModal() == kzIDOK;
}

} // namespace

KZShellDialogs &KZShellDialogs::Instance()
{
    static KZShellDialogs dialogs;
    return dialogs;
}

void KZShellDialogs::ResetForTesting()
{
    // Assigns an empty table over the existing object instead of replacing it, so references
    // obtained earlier stay valid and see the callbacks gone.
    Instance() = KZShellDialogs();
}

void InstallDialogs()
{
    KZShellDialogs &shell = KZShellDialogs::Instance();
    shell.toolbars = &RunToolbars;
    shell.directories = &RunDirectories;

    KZDocumentDialogs &document = KZDocumentDialogs::Instance();
    document.snapGrid = &RunSnapGrid;
    document.graphAxes = &RunGraphAxes;
    document.generalPreferences = &RunGeneralPreferences;
    document.screenAdjust = &RunScreenAdjust;
    // The lambda asks for the active window each time the dialog is opened; a window taken here
    // would be the one active at start-up.
    document.equationPreferences = [] {
        return EditEquationPreferences(QApplication::activeWindow());
    };
}
