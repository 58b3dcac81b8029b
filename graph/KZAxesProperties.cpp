/*
 * Runs the axes dialog on a copy of the axes and stores graph options as the preference defaults.
 */
#include "graph/KZAxesProperties.h"

#include "axes/KZAxesDlg.h"
#include "core/KZPreferenceStore.h"
#include "graph/KZOptionGraph3.h"
#include "platform/KZMessageBox.h"

void SaveGraphDefaults(const KZOptionGraph3 &options)
{
    KZPreferenceStore &store = KZPreferenceStore::Main();
    options.WriteToPreferences(store, QString::fromLatin1(kzGraphSection));
    store.SavePreferences();
}

bool RunAxesProperties(KZOptionAxes2 &axes, KZOptionGraph3 *graphOptions,
                       const KZSubstitutionValues *constants)
{
    KZAxesDlg dialog;
    // Editing a copy leaves the caller's axes untouched on Cancel.
    dialog.Axes.CopyFrom(axes);
    dialog.Constants = constants;
    if (graphOptions) {
        dialog.DefaultAxes = &graphOptions->Axes;
        // The lambda keeps the bare pointer, so graphOptions must outlive the dialog.
        dialog.SaveDefaults = [graphOptions] { SaveGraphDefaults(*graphOptions); };
    }
    if (dialog.DoModal() != kzIDOK)
        return false;
    axes.CopyFrom(dialog.Axes);
    return true;
}
