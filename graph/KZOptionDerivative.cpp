/*
 * Holds the pen option for derivatives and moves it between the document record and the preference
 * store. DefaultPen feeds both SetupOptions and DefinePreferences, so a new object and an
 * undefined preference start from the same pen.
 */
#include "graph/KZOptionDerivative.h"

#include "core/KZPreferenceStore.h"
#include "graph/KZTaggedRecord.h"
#include "platform/KZArchive.h"

namespace {

constexpr uint16_t kRecordVersion = 1; // stored: never lower it

KZLogPen DefaultPen()
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.style = kSolidPenStyle;
    pen.colour = 0x0000FF; // red
    // A quarter of a point, expressed in pen units.
    pen.width = 0.25 * kPenUnitsPerPoint;
    return pen;
}

} // namespace

KZ_IMPLEMENT_SERIAL(KZOptionDerivative, KZObject, 0)

KZOptionDerivative::KZOptionDerivative()
{
    SetupOptions();
}

void KZOptionDerivative::SetupOptions()
{
    Pen.Setup(QStringLiteral("Derivative"), QStringLiteral("Pen"), false, DefaultPen());
}

void KZOptionDerivative::CopyFrom(const KZOptionDerivative &other)
{
    Pen.CopyFrom(other.Pen);
}

void KZOptionDerivative::Serialize(KZArchive &ar)
{
    if (!KZTaggedRecord::Begin(ar, classKZOptionDerivative.m_className, kRecordVersion))
        return;
    Pen.Serialize(ar);
    KZTaggedRecord::End(ar, classKZOptionDerivative.m_className);
}

// The caller chooses the section, but the key "Pen" has to stay the same here and in the read and
// write methods, or a saved pen would not be found again.
void KZOptionDerivative::DefinePreferences(KZPreferenceStore &store, const QString &section)
{
    store.DefinePen(section, QStringLiteral("Pen"), DefaultPen());
}

void KZOptionDerivative::ReadFromPreferences(const KZPreferenceStore &store,
                                             const QString &section)
{
    Pen.SetValue(store.GetPen(section, QStringLiteral("Pen")));
}

void KZOptionDerivative::WriteToPreferences(KZPreferenceStore &store,
                                            const QString &section) const
{
    store.SetPen(section, QStringLiteral("Pen"), Pen.GetValue());
}
