/*
 * Keeps the two starting choices of an integral, its brush and its area switch, and moves them
 * between defaults, other objects, the archive and the preference store. The constructor binds
 * both, so the other methods work on options that already have a key and a default.
 */
#include "graph/KZOptionIntegral.h"

#include "core/KZPreferenceStore.h"
#include "graph/KZTaggedRecord.h"
#include "platform/KZArchive.h"

namespace {

constexpr uint16_t kRecordVersion = 1; // stored: never lower it
constexpr KZColorRef kLightGrey = 0xC8C8C8;

// Shared by SetupOptions and DefinePreferences, so the bound default and the registered one stay
// equal.
KZLogBrush DefaultBrush()
{
    KZLogBrush brush;
    brush.kind = KZBK_CODE;
    brush.style = KZFS_SOLID;
    brush.colour = kLightGrey;
    return brush;
}

} // namespace

KZ_IMPLEMENT_SERIAL(KZOptionIntegral, KZObject, 0)

KZOptionIntegral::KZOptionIntegral()
{
    SetupOptions();
}

void KZOptionIntegral::SetupOptions()
{
    // Used for the binding only; the preference methods take their section from the caller.
    const QString section = QStringLiteral("Integral");
    Brush.Setup(section, QStringLiteral("Brush"), false, DefaultBrush());
    ShowArea.Setup(section, QStringLiteral("ShowArea"), false, true);
}

void KZOptionIntegral::CopyFrom(const KZOptionIntegral &other)
{
    Brush.CopyFrom(other.Brush);
    ShowArea = other.ShowArea;
}

void KZOptionIntegral::Serialize(KZArchive &ar)
{
    // If Begin refuses the record, both members keep their values and End is skipped.
    if (!KZTaggedRecord::Begin(ar, classKZOptionIntegral.m_className, kRecordVersion))
        return;
    // Brush first, then the switch: this order is the stored format.
    Brush.Serialize(ar);
    ShowArea.Serialize(ar);
    KZTaggedRecord::End(ar, classKZOptionIntegral.m_className);
}

// Static, since both defaults are constants and no object's current values are needed.
void KZOptionIntegral::DefinePreferences(KZPreferenceStore &store, const QString &section)
{
    store.DefineBrush(section, QStringLiteral("Brush"), DefaultBrush());
    store.DefineBool(section, QStringLiteral("ShowArea"), true);
}

void KZOptionIntegral::ReadFromPreferences(const KZPreferenceStore &store, const QString &section)
{
    Brush.SetValue(store.GetBrush(section, QStringLiteral("Brush")));
    ShowArea.SetValue(store.GetBool(section, QStringLiteral("ShowArea")));
}

void KZOptionIntegral::WriteToPreferences(KZPreferenceStore &store, const QString &section) const
{
    store.SetBrush(section, QStringLiteral("Brush"), Brush.GetValue());
    store.SetBool(section, QStringLiteral("ShowArea"), ShowArea.GetValue());
}
