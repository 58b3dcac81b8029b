/*
 * Keeps the process-wide record of statistics conventions and moves a record to and from the
 * preference store. Columns read the record through Global() as they calculate and compare it with
 * the conventions of their last results, so an edit takes effect at the next calculation.
 */
#include "stats/data/KZStatCompatibility.h"

#include "core/KZPreferenceStore.h"

namespace {

KZStatCompatibility s_global;

QString Section(const QString &prefix)
{
    return prefix + QLatin1String(kzStatCompatibilitySuffix);
}

} // namespace

KZStatCompatibility &KZStatCompatibility::Global()
{
    return s_global;
}

void KZStatCompatibility::ResetGlobalForTesting()
{
    // Assigning in place keeps references handed out by Global() valid.
    s_global = KZStatCompatibility();
}

void KZStatCompatibility::DefinePreferences(KZPreferenceStore &store, const QString &prefix)
{
    // Section and key names must stay the same in all three preference methods, or a saved
    // convention is not found again.
    const QString s = Section(prefix);
    store.DefineInt(s, QStringLiteral("CalcQuartile"), 0, 0, 0);
    store.DefineInt(s, QStringLiteral("CalcPercentile"), 0, 0, 0);
    store.DefineInt(s, QStringLiteral("CalcSeasonalised"), 0, 0, 0);
    store.DefineBool(s, QStringLiteral("ShowSampleSD"), true);
}

void KZStatCompatibility::ReadFromPreferences(const KZPreferenceStore &store, const QString &prefix)
{
    const QString s = Section(prefix);
    CalcQuartile = store.GetInt(s, QStringLiteral("CalcQuartile"));
    CalcPercentile = store.GetInt(s, QStringLiteral("CalcPercentile"));
    CalcSeasonalised = store.GetInt(s, QStringLiteral("CalcSeasonalised"));
    ShowSampleSD = store.GetBool(s, QStringLiteral("ShowSampleSD"));
}

void KZStatCompatibility::WriteToPreferences(KZPreferenceStore &store, const QString &prefix) const
{
    const QString s = Section(prefix);
    store.SetInt(s, QStringLiteral("CalcQuartile"), CalcQuartile);
    store.SetInt(s, QStringLiteral("CalcPercentile"), CalcPercentile);
    store.SetInt(s, QStringLiteral("CalcSeasonalised"), CalcSeasonalised);
    store.SetBool(s, QStringLiteral("ShowSampleSD"), ShowSampleSD);
}
