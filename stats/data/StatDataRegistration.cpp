/*
 * Start-up hooks and one command that tie the statistics data layer to the class registry, the
 * preference store and the document's dialogs. The preference functions share one key prefix, so
 * the start-up read looks under the same keys the command writes.
 */
#include "stats/data/StatDataRegistration.h"

#include "core/KZPreferenceStore.h"
#include "document/KZDocumentDialogs.h"
#include "stats/data/CKZSysOptions.h"
#include "stats/data/KZOptionStat2.h"
#include "stats/data/KZStatColumn.h"
#include "stats/data/KZStatCompatibility.h"
#include "stats/data/KZStatData.h"

#include <QApplication>

void RegisterStatDataClasses()
{
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZStatColumn));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZStatData));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZOptionStat2));
}

void RegisterStatDataPreferences(KZPreferenceStore &store)
{
    KZOptionStat2 record;
    record.DefinePreferences(store, QLatin1String(kzStatPreferencePrefix));
}

void ReadStatDataPreferences(const KZPreferenceStore &store)
{
    KZStatCompatibility::Global().ReadFromPreferences(store, QLatin1String(kzStatPreferencePrefix));
}

void RegisterStatDataDialogs()
{
    // The store and the active window are looked up when the command runs, not when the hook is
    // set.
    KZDocumentDialogs::Instance().statisticsPreferences = [] {
        return EditStatisticsPreferences(KZPreferenceStore::Main(), QApplication::activeWindow());
    };
}

bool EditStatisticsPreferences(KZPreferenceStore &store, QWidget *parent)
{
    CKZSysOptions dialog(parent);
    KZStatCompatibility &global = KZStatCompatibility::Global();
    dialog.SetConventions(global);
    // Cancelling leaves before the store is read or written.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reading the options loads the stored conventions, so the edited ones go in after it.
    const QString prefix = QLatin1String(kzStatPreferencePrefix);
    // The record is filled from the store first, so writing it back keeps options this dialog does
    // not edit.
    KZOptionStat2 options;
    options.ReadFromPreferences(store, prefix);
    global.CopyFrom(dialog.Conventions());
    options.WriteToPreferences(store, prefix);
    return true;
}
