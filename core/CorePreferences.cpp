#include "core/CorePreferences.h"

#include "core/KZLengthValue.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZLocale.h"

void RegisterCorePreferences(KZPreferenceStore &store)
{
    const QString s = QStringLiteral("Measurement");
    // Only the US system counts as not metric; it gets inches.
    const int length = KZLocale::Current().IsMetric() ? kzLengthMillimetre : kzLengthInch;
    store.DefineInt(s, QStringLiteral("Length"), length, 0, 5);
    store.DefineInt(s, QStringLiteral("Angle"), 0, 0, 2);
}
