/*
 * Holds a label and a number of decimal places for each kind of point of interest, and moves them
 * between defaults, the archive and the preference store. One table, indexed by kind, supplies
 * keys, default decimals and translations, and each method except CopyFrom walks the kinds in the
 * same order. The constructor binds all options first, and DefinePreferences then uses the labels
 * held at that moment as the registered defaults.
 */
#include "graph/KZOptionPOI.h"

#include "core/KZPreferenceStore.h"
#include "graph/GraphStrings.h"
#include "graph/KZGraphLanguage.h"
#include "graph/KZTaggedRecord.h"
#include "platform/KZArchive.h"
#include "platform/KZString.h"

namespace {

// Written into the record as its tag. The class has no serial macro to supply a name, so it is
// spelled out here.
constexpr char kClassName[] = "KZOptionPOI";
constexpr uint16_t kRecordVersion = 1; // stored: never lower it
constexpr int kMaxDecimals = 10;

// A label has two keys: setupKey when the option is bound and preferenceKey in the store, for
// instance "yInt" and "MsgyInt". The decimals use one key for both.
struct KindSpec
{
    const char *setupKey;
    const char *preferenceKey;
    const char *decimalsKey;
    int decimals;
    // Swedish, Italian, Finnish, Dutch.
    const char *translated[4];
};

// Row number equals KZPOILabelKind, so rows must stay in the order of the enum; a missing row
// would leave null keys at the end. Keys are kept exactly as spelled: "Intersect" is bound, but
// "MsgInterSect" and "DPInterSect" are stored.
const KindSpec kKinds[KZPOIL_COUNT] = {
    {"yInt", "MsgyInt", "DPyInt", 8,
     {"Skärning med y-axeln", "Intercetta y", "y-akselin leikkauspiste", "Snijpunt Y-as"}},
    {"xInt", "MsgxInt", "DPxInt", 6,
     {"Skärning med x-axeln", "Intercetta x", "x-akselin leikkauspiste", "Snijpunt X-as"}},
    {"HInflect", "MsgHInflect", "DPHInflect", 4,
     {"Terasspunkt", "Punto di flesso orizzontale", "Käännepiste ja derivaatan nollakohta",
      "Horizontaal buigpunt"}},
    {"LocalMax", "MsgLocalMax", "DPLocalMax", 4,
     {"Lokalt maximum", "Massimo relativo", "Paikallinen maksimi", "Lokaal Maximum"}},
    {"LocalMin", "MsgLocalMin", "DPLocalMin", 4,
     {"Lokalt minimum", "Minimo relativo", "Paikallinen minimi", "Lokaal Minimum"}},
    {"Intersect", "MsgInterSect", "DPInterSect", 6,
     {"Skärningspunkt", "Punto di intersezione", "Leikkauspiste", "Snijpunt"}},
    {"VInflect", "MsgVInflect", "DPVInflect", 4,
     {"Vertikal terasspunkt", "Punto di flesso verticale", "Käännepiste",
      "Vertikaal buigpunt"}},
    {"PInflect", "MsgPInflect", "DPPInflect", 3,
     {"Inflexionspunkt", "Punto di flesso", "Käännepiste", "Buigpunt"}},
    {"PolarTurn", "MsgPolarTurn", "DPPolarTurn", 3,
     {"Polär vändpunkt", "Punto rotazione polare", "Polaarinen käännepiste",
      "Polair Keerpunt"}},
    {"PointDiscont", "MsgPointDiscont", "DPPointDiscont", 4,
     {"Diskontinuitetspunkt", "Punto di discontinuità", "Epäjatkuvuuskohta",
      "Discontinuïteit"}},
    {"HAsym", "MsgHAsym", "DPHAsym", 4,
     {"Horisontell asymptot", "Asintoto orizzontale", "Vaakasuora asymptootti",
      "Horizontale Asymptoot"}},
    {"VAsym", "MsgVAsym", "DPVAsym", 4,
     {"Vertikal asymptot", "Asintoto verticale", "Pystysuora asymptootti",
      "Vertikale Asymptoot"}},
};

// The section for binding only; the preference methods use the section they are given.
QString Section()
{
    return QStringLiteral("Point Of Interest");
}

// Needs the English strings to have consecutive ids in kind order: LocalMax, kind 3, is
// kzIDS_POI_FIRST + 3. Other languages index the row by language value less one, as English has no
// column.
QString DefaultLabel(int kind, KZGraphLanguage language)
{
    if (language == KZGraphLanguage::English)
        return KZString(kzIDS_POI_FIRST + kind);
    return QString::fromUtf8(kKinds[kind].translated[int(language) - 1]);
}

} // namespace

KZOptionPOI::KZOptionPOI()
{
    SetupOptions();
}

void KZOptionPOI::SetupOptions()
{
    // Asked once before the loop, so all labels are in the same language.
    const KZGraphLanguage language = CurrentGraphLanguage();
    for (int kind = 0; kind < KZPOIL_COUNT; ++kind) {
        const KindSpec &spec = kKinds[kind];
        Labels[kind].Setup(Section(), QLatin1String(spec.setupKey), true,
                           DefaultLabel(kind, language), KZOptionString::kNoMaxLength);
        DecimalPlaces[kind].Setup(Section(), QLatin1String(spec.decimalsKey), true,
                                  spec.decimals, 0, kMaxDecimals);
    }
}

// Copies whole arrays, so every kind is covered without a loop.
KZOptionPOI &KZOptionPOI::CopyFrom(const KZOptionPOI &other)
{
    Labels = other.Labels;
    DecimalPlaces = other.DecimalPlaces;
    return *this;
}

void KZOptionPOI::Serialize(KZArchive &ar)
{
    // A refused record leaves all labels and decimals unchanged and skips End.
    if (!KZTaggedRecord::Begin(ar, kClassName, kRecordVersion))
        return;
    for (int kind = 0; kind < KZPOIL_COUNT; ++kind) {
        // Label and number alternate per kind. Writing all labels before all numbers would make
        // existing records unreadable.
        Labels[kind].Serialize(ar);
        DecimalPlaces[kind].Serialize(ar);
    }
    KZTaggedRecord::End(ar, kClassName);
}

void KZOptionPOI::DefinePreferences(KZPreferenceStore &store, const QString &section) const
{
    for (int kind = 0; kind < KZPOIL_COUNT; ++kind) {
        const KindSpec &spec = kKinds[kind];
        // The label's default is what the object holds now, while the decimals' default comes from
        // the table even if DecimalPlaces was changed.
        store.DefineString(section, QLatin1String(spec.preferenceKey), Labels[kind].GetValue());
        store.DefineInt(section, QLatin1String(spec.decimalsKey), spec.decimals, 0, kMaxDecimals);
    }
}

// Uses the same key pairs as DefinePreferences and WriteToPreferences; the bound setupKey plays no
// part here.
void KZOptionPOI::ReadFromPreferences(const KZPreferenceStore &store, const QString &section)
{
    for (int kind = 0; kind < KZPOIL_COUNT; ++kind) {
        const KindSpec &spec = kKinds[kind];
        Labels[kind].SetValue(store.GetString(section, QLatin1String(spec.preferenceKey)));
        DecimalPlaces[kind].SetValue(store.GetInt(section, QLatin1String(spec.decimalsKey)));
    }
}

// Stores the current values of both arrays, whether or not they differ from the defaults.
void KZOptionPOI::WriteToPreferences(KZPreferenceStore &store, const QString &section) const
{
    for (int kind = 0; kind < KZPOIL_COUNT; ++kind) {
        const KindSpec &spec = kKinds[kind];
        store.SetString(section, QLatin1String(spec.preferenceKey), Labels[kind].GetValue());
        store.SetInt(section, QLatin1String(spec.decimalsKey), DecimalPlaces[kind].GetValue());
    }
}
