#include "stats/data/StatDataRegistration.h"

#include "core/KZPreferenceStore.h"
#include "document/KZDocumentDialogs.h"
#include "stats/data/CKZSysOptions.h"
#include "stats/data/KZStatColumn.h"
#include "stats/data/KZStatCompatibility.h"
#include "stats/data/KZStatData.h"

#include <QApplication>

void RegisterStatDataClasses()
{
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZStatColumn));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZStatData));
}

void RegisterStatDataPreferences(KZPreferenceStore &store)
{
    KZStatCompatibility::DefinePreferences(store, QLatin1String(kzStatPreferencePrefix));
}

void ReadStatDataPreferences(const KZPreferenceStore &store)
{
    KZStatCompatibility::Global().ReadFromPreferences(store, QLatin1String(kzStatPreferencePrefix));
}

void RegisterStatDataDialogs()
{
    KZDocumentDialogs::Instance().statisticsPreferences = [] {
        return EditStatisticsPreferences(KZPreferenceStore::Main(), QApplication::activeWindow());
    };
}

bool EditStatisticsPreferences(KZPreferenceStore &store, QWidget *parent)
{
    CKZSysOptions dialog(parent);
    KZStatCompatibility &global = KZStatCompatibility::Global();
    dialog.SetConventions(global);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString prefix = QLatin1String(kzStatPreferencePrefix);
    global.CopyFrom(dialog.Conventions());
    global.WriteToPreferences(store, prefix);
    return true;
}
