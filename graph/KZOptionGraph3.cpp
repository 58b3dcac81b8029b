/*
 * Binds, copies, stores and exchanges with the preference store the settings of one graph. The
 * constructor runs SetupOptions, so a new object holds its defaults before it is read from an
 * archive or from preferences. Axes, functions, derivative, integral and points of interest do
 * their own part of each job, while the label texts and four of the switches are walked through
 * tables of member pointers. Serialize depends on a fixed order of members; the preference methods
 * depend on equal section and key names instead.
 */
#include "graph/KZOptionGraph3.h"

#include "core/KZPreferenceStore.h"
#include "graph/GraphStrings.h"
#include "graph/KZGraphLanguage.h"
#include "graph/KZTaggedRecord.h"
#include "platform/KZArchive.h"
#include "platform/KZString.h"

namespace {

constexpr uint16_t kRecordVersion = 3; // stored: never lower it
// Three equal bytes, so the colour is the same grey whichever end red is stored at.
constexpr KZColorRef kRegionGrey = 0xC8C8C8;
constexpr KZColorRef kRegionPixel = 0x323232;
// SetupOptions and DefinePreferences both take the range of FRDivisions from these two constants,
// so the bound option and the registered preference agree.
constexpr int kDivisionsMinimum = 50;
constexpr int kDivisionsMaximum = 500;
constexpr int kMaxAreaDecimals = 10;

using G = KZOptionGraph3;

// The seven message texts in archive and preference order, with their translations
// (Swedish, Italian, Finnish, Dutch) and the string of the English text.
struct MessageSpec
{
    // A member pointer lets one table serve set-up, copying, the archive and the preferences of
    // whichever object is at hand.
    KZOptionString G::*member;
    const char *key;
    int englishId;
    // Indexed by int(language) - 1, because English has no entry here: language value 1 takes
    // entry 0, Swedish, and value 4 takes entry 3, Dutch.
    const char *translated[4];
};

// Serialize walks this table, so moving, adding or removing a row changes the stored record. The
// leading and trailing blanks belong to the texts. The translations are decoded as UTF-8, so the
// source must stay in that encoding.
const MessageSpec kMessages[] = {
    {&G::MsgyAxis, "MsgyAxis", kzIDS_MSG_Y_AXIS,
     {" (y-axeln)", " (Asse y)", " (y-akseli)", " (Y-as)"}},
    {&G::MsgArea, "MsgArea", kzIDS_MSG_AREA,
     {"Area  =  ", "Area  =  ", "Ala = ", "Oppervlakte = "}},
    {&G::MsgDeriv1, "MsgDeriv1", kzIDS_MSG_DERIV1,
     {"Derivatan av", "Derivata prima di", "1. derivaatta funktiolle", "1ste Afgeleide van"}},
    {&G::MsgDeriv2, "MsgDeriv2", kzIDS_MSG_DERIV2,
     {"Andraderivatan av", "Derivata seconda di", "2. derivaatta funktiolle",
      "2de Afgeleide van"}},
    {&G::MsgRightClick, "MsgRightClick", kzIDS_MSG_RIGHT_CLICK,
     {"Högerklicka för att redigera", "Click col tasto destro per modificare",
      "Editointiin hiiren oikealla painikkeella", "Opmaak met Rechtermuisknop"}},
    {&G::MsgNegativeArm, "MsgNegativeArm", kzIDS_MSG_NEGATIVE_ARM,
     {" (Negativ Arm)", " (ramo negativo)", " (Miinusmerkillä)", " (Negatief Deel)"}},
    {&G::MsgPositiveArm, "MsgPositiveArm", kzIDS_MSG_POSITIVE_ARM,
     {" (Positiv Arm)", " (ramo positivo)", " (Plusmerkillä)", " (Positief Deel)"}},
};

// The bool members of section "Graph" in registration order (set-up binds the same).
struct BoolSpec
{
    // The tables carry no default: DefinePreferences registers each of their switches as true, so
    // a switch that starts as false does not fit in them.
    KZOptionBool G::*member;
    const char *key;
};
// Serialize stores these two the other way round, FROnly first, so this table cannot drive the
// archive.
const BoolSpec kRegistrationBools[] = {
    {&G::FRAgree, "FRAgree"},
    {&G::FROnly, "FROnly"},
};
// Kept apart from the table above because FRBrush, FRDivisions and FRSolid are registered between
// the two groups.
const BoolSpec kLaterBools[] = {
    {&G::ReplacePlusMinusOnDisplay, "ReplacePlusMinusOnDisplay"},
    {&G::RightClickOnAxes, "RightClickOnAxes"},
};

// The one source of the default region brush, used both when the member is bound and when its
// preference is defined.
KZLogBrush RegionBrush()
{
    KZLogBrush brush;
    brush.kind = KZBK_CODE;
    brush.style = KZFS_SOLID;
    brush.colour = kRegionGrey;
    return brush;
}

// The suffix brings its own leading blank: "Graph" and " Axes" give "Graph Axes".
QString Joined(const QString &base, const char *suffix)
{
    return base + QLatin1String(suffix);
}

// Keys are read as Latin-1, unlike the translated texts, so a key must not hold UTF-8 sequences.
QString Key(const char *key)
{
    return QLatin1String(key);
}

} // namespace

// The version that guards the stored members is kRecordVersion, which Serialize hands to the
// tagged record, not the 0 given here.
KZ_IMPLEMENT_SERIAL(KZOptionGraph3, KZObject, 0)

KZOptionGraph3::KZOptionGraph3()
{
    SetupOptions();
}

// Gives each option its section, key and default; calling it again sets the bindings up anew. A
// new stored option needs a line here and in CopyFrom, Serialize and the three preference methods.
void KZOptionGraph3::SetupOptions()
{
    // Members are bound to the fixed section "Graph", whereas the preference methods use the base
    // section their caller passes.
    const QString graph = QString::fromLatin1(kzGraphSection);
    AutoScale.Setup(graph, Key("AutoScale"), false, false);
    Axes.SetupOptions();
    for (int i = 0; i < kFunctionCount; ++i)
        Functions[size_t(i)].SetupOptions(i);
    Derivative.SetupOptions();
    Integral.SetupOptions();
    FRAgree.Setup(graph, Key("FRAgree"), false, true);
    FROnly.Setup(graph, Key("FROnly"), false, true);
    FRBrush.Setup(graph, Key("FRBrush"), false, RegionBrush());
    // Starts at 200 and is bound to the range 50 to 500; DefinePreferences repeats the same three
    // numbers.
    FRDivisions.Setup(graph, Key("FRDivisions"), false, 200, kDivisionsMinimum,
                      kDivisionsMaximum);
    FRSolid.Setup(graph, Key("FRSolid"), false, true);
    ReplacePlusMinusOnDisplay.Setup(graph, Key("ReplacePlusMinusOnDisplay"), false, true);
    RightClickOnAxes.Setup(graph, Key("RightClickOnAxes"), false, true);
    FRPixel.Setup(graph, Key("FRPixel"), false, kRegionPixel);
    AllowPreferenceChanges.Setup(graph, Key("AllowPreferenceChanges"), false, true);
    POI.SetupOptions();
    // Asked once, so the texts bound below share one language. A later change of language reaches
    // them only through another SetupOptions.
    const KZGraphLanguage language = CurrentGraphLanguage();
    // This is the section of the binding only. The preference methods keep the same texts and
    // DPArea directly under the base section.
    const QString message = QStringLiteral("Message");
    for (const MessageSpec &spec : kMessages) {
        // English comes from the string resources and the other languages from the table: language
        // value 2 reads translated[1], the Italian text.
        const QString text = language == KZGraphLanguage::English
                                 ? KZString(spec.englishId)
                                 : QString::fromUtf8(spec.translated[int(language) - 1]);
        (this->*spec.member).Setup(message, Key(spec.key), true, text,
                                   KZOptionString::kNoMaxLength);
    }
    DPArea.Setup(message, Key("DPArea"), true, 4, 0, kMaxAreaDecimals);
}

// Copies member by member and returns this object. The order of the lines is free here, unlike in
// Serialize.
KZOptionGraph3 &KZOptionGraph3::CopyFrom(const KZOptionGraph3 &other)
{
    AutoScale = other.AutoScale;
    for (size_t i = 0; i < Functions.size(); ++i)
        Functions[i].CopyFrom(other.Functions[i]);
    Axes.CopyFrom(other.Axes);
    Derivative.CopyFrom(other.Derivative);
    Integral.CopyFrom(other.Integral);
    FROnly = other.FROnly;
    FRAgree = other.FRAgree;
    FRBrush.CopyFrom(other.FRBrush);
    FRDivisions = other.FRDivisions;
    FRSolid = other.FRSolid;
    FRPixel = other.FRPixel;
    ReplacePlusMinusOnDisplay = other.ReplacePlusMinusOnDisplay;
    AllowPreferenceChanges = other.AllowPreferenceChanges;
    RightClickOnAxes = other.RightClickOnAxes;
    POI.CopyFrom(other.POI);
    // The same member pointer is applied to both objects, so a text added to the table is copied
    // without a change here.
    for (const MessageSpec &spec : kMessages)
        (this->*spec.member).CopyFrom(other.*spec.member);
    DPArea = other.DPArea;
    return *this;
}

// One sequence of calls serves the archive in both directions, so what is read must be in exactly
// the order that was written.
void KZOptionGraph3::Serialize(KZArchive &ar)
{
    const char *name = classKZOptionGraph3.m_className;
    // When Begin refuses the record, the members keep the values they had and End is not called.
    if (!KZTaggedRecord::Begin(ar, name, kRecordVersion, kRecordVersion))
        return;
    AutoScale.Serialize(ar);
    Axes.Serialize(ar);
    // No count goes before the functions. Another kFunctionCount would shift everything stored
    // after them and so needs a new record version.
    for (KZOptionFunction3 &function : Functions)
        function.Serialize(ar);
    Derivative.Serialize(ar);
    Integral.Serialize(ar);
    // FROnly precedes FRAgree in the record, the reverse of the set-up order; swapping the two
    // would exchange their values in stored graphs.
    FROnly.Serialize(ar);
    FRAgree.Serialize(ar);
    FRBrush.Serialize(ar);
    FRDivisions.Serialize(ar);
    FRSolid.Serialize(ar);
    FRPixel.Serialize(ar);
    ReplacePlusMinusOnDisplay.Serialize(ar);
    RightClickOnAxes.Serialize(ar);
    AllowPreferenceChanges.Serialize(ar);
    POI.Serialize(ar);
    // The texts follow in table order, and DPArea closes the record although it is declared among
    // them in the class.
    for (const MessageSpec &spec : kMessages)
        (this->*spec.member).Serialize(ar);
    DPArea.Serialize(ar);
    KZTaggedRecord::End(ar, name);
}

// Registers each preference with its default. It needs an object, not just the class, because the
// label texts and the POI labels take their defaults from the current values; the other defaults
// set here are constants.
void KZOptionGraph3::DefinePreferences(KZPreferenceStore &store, const QString &base) const
{
    store.DefineBool(base, Key("AutoScale"), false);
    KZOptionAxes2::DefinePreferences(store, Joined(base, " Axes"), kAxesPreferencesGraph);
    // The functions share one section, so the index passed along is what tells their entries
    // apart.
    for (int i = 0; i < kFunctionCount; ++i)
        KZOptionFunction3::DefinePreferences(store, Joined(base, " Functions"), i);
    KZOptionDerivative::DefinePreferences(store, Joined(base, " Derivative"));
    KZOptionIntegral::DefinePreferences(store, Joined(base, " Integral"));
    for (const BoolSpec &spec : kRegistrationBools)
        store.DefineBool(base, Key(spec.key), true);
    store.DefineBrush(base, Key("FRBrush"), RegionBrush());
    store.DefineInt(base, Key("FRDivisions"), 200, kDivisionsMinimum, kDivisionsMaximum);
    store.DefineBool(base, Key("FRSolid"), true);
    for (const BoolSpec &spec : kLaterBools)
        store.DefineBool(base, Key(spec.key), true);
    store.DefineColour(base, Key("FRPixel"), kRegionPixel);
    store.DefineBool(base, Key("AllowPreferenceChanges"), true);
    POI.DefinePreferences(store, Joined(base, " POI"));
    // Called on a newly constructed object, this registers the texts in the user's language;
    // called after the texts were edited, it registers the edited ones.
    for (const MessageSpec &spec : kMessages)
        store.DefineString(base, Key(spec.key), (this->*spec.member).GetValue());
    store.DefineInt(base, Key("DPArea"), 4, 0, kMaxAreaDecimals);
}

// Replaces the values from the sections and keys that DefinePreferences registers. Scale is not a
// preference and stays as it is.
void KZOptionGraph3::ReadFromPreferences(const KZPreferenceStore &store, const QString &base)
{
    AutoScale.SetValue(store.GetBool(base, Key("AutoScale")));
    Axes.ReadFromPreferences(store, Joined(base, " Axes"));
    // Each function must be read with the index it is written with, or the functions would
    // exchange their appearance.
    for (int i = 0; i < kFunctionCount; ++i)
        Functions[size_t(i)].ReadFromPreferences(store, Joined(base, " Functions"), i);
    Derivative.ReadFromPreferences(store, Joined(base, " Derivative"));
    Integral.ReadFromPreferences(store, Joined(base, " Integral"));
    for (const BoolSpec &spec : kRegistrationBools)
        (this->*spec.member).SetValue(store.GetBool(base, Key(spec.key)));
    FRBrush.SetValue(store.GetBrush(base, Key("FRBrush")));
    FRDivisions.SetValue(store.GetInt(base, Key("FRDivisions")));
    FRSolid.SetValue(store.GetBool(base, Key("FRSolid")));
    for (const BoolSpec &spec : kLaterBools)
        (this->*spec.member).SetValue(store.GetBool(base, Key(spec.key)));
    FRPixel.SetValue(store.GetColour(base, Key("FRPixel")));
    AllowPreferenceChanges.SetValue(store.GetBool(base, Key("AllowPreferenceChanges")));
    POI.ReadFromPreferences(store, Joined(base, " POI"));
    for (const MessageSpec &spec : kMessages)
        (this->*spec.member).SetValue(store.GetString(base, Key(spec.key)));
    DPArea.SetValue(store.GetInt(base, Key("DPArea")));
}

// The mirror of ReadFromPreferences: a section or key changed in one must be changed in the other
// and in DefinePreferences, or the saved value is not found again.
void KZOptionGraph3::WriteToPreferences(KZPreferenceStore &store, const QString &base) const
{
    store.SetBool(base, Key("AutoScale"), AutoScale.GetValue());
    Axes.WriteToPreferences(store, Joined(base, " Axes"));
    for (int i = 0; i < kFunctionCount; ++i)
        Functions[size_t(i)].WriteToPreferences(store, Joined(base, " Functions"), i);
    Derivative.WriteToPreferences(store, Joined(base, " Derivative"));
    Integral.WriteToPreferences(store, Joined(base, " Integral"));
    for (const BoolSpec &spec : kRegistrationBools)
        store.SetBool(base, Key(spec.key), (this->*spec.member).GetValue());
    store.SetBrush(base, Key("FRBrush"), FRBrush.GetValue());
    store.SetInt(base, Key("FRDivisions"), FRDivisions.GetValue());
    store.SetBool(base, Key("FRSolid"), FRSolid.GetValue());
    for (const BoolSpec &spec : kLaterBools)
        store.SetBool(base, Key(spec.key), (this->*spec.member).GetValue());
    store.SetColour(base, Key("FRPixel"), FRPixel.GetValue());
    store.SetBool(base, Key("AllowPreferenceChanges"), AllowPreferenceChanges.GetValue());
    POI.WriteToPreferences(store, Joined(base, " POI"));
    for (const MessageSpec &spec : kMessages)
        store.SetString(base, Key(spec.key), (this->*spec.member).GetValue());
    store.SetInt(base, Key("DPArea"), DPArea.GetValue());
}
