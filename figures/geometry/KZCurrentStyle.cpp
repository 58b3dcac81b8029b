/*
 * Copies the drawing attributes of section "Current" from the main preference store into a record,
 * overwriting what it held. KZEditDataArc::LoadDefaults calls it before reading the arc's own
 * section.
 */
#include "figures/geometry/KZCurrentStyle.h"

#include "core/KZPreferenceStore.h"
#include "model/KZEditData.h"

void ReadCurrentStyle(KZEditData &data)
{
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    const QString section = QStringLiteral("Current");
    data.lineStyle = store.GetInt(section, QStringLiteral("LineStyle"));
    data.lineColour = store.GetColour(section, QStringLiteral("LineColor"));
    data.fillStyle = store.GetInt(section, QStringLiteral("FillStyle"));
    data.fillColour = store.GetColour(section, QStringLiteral("FillColor"));
    data.lineThickness = store.GetString(section, QStringLiteral("LineThickness"));
}
