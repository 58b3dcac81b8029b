/*
 * Owns the one shared format object, which callers change in place through the reference from
 * CurrentFormat.
 */
#include "document/KZCurrentFormat.h"

#include "core/KZPreferenceStore.h"

namespace {
KZCurrentFormat s_format;
}

void KZCurrentFormat::LoadFromPreferences(const KZPreferenceStore &store)
{
    const QString s = QStringLiteral("Current");
    // The key names have to match those that RegisterCurrentPreferences defines.
    lineStyle = store.GetInt(s, QStringLiteral("LineStyle"));
    lineColour = store.GetColour(s, QStringLiteral("LineColor"));
    lineThickness = store.GetString(s, QStringLiteral("LineThickness"));
    fillStyle = store.GetInt(s, QStringLiteral("FillStyle"));
    fillColour = store.GetColour(s, QStringLiteral("FillColor"));
}

KZCurrentFormat &CurrentFormat()
{
    return s_format;
}

void ResetCurrentFormat()
{
    // Assigned in place, so references handed out earlier stay valid and see the start values.
    s_format = KZCurrentFormat();
}
