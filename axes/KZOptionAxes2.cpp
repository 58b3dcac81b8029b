/*
 * Binds the settings of a coordinate plane to their keys, defaults and ranges, and moves them
 * between objects, archives and the preference store. ForEachMember pairs member pointers with
 * specs; each operation hands it a lambda that calls an overloaded helper, and the type of the
 * option or spec picks the overload. The constructor runs the setup, so an object has its keys and
 * defaults before it is copied, read or written. The two dot sizes go their own way: they stay out
 * of the preferences and are stored after the other members.
 */
#include "axes/KZOptionAxes2.h"

#include "core/KZPreferenceStore.h"
#include "platform/KZArchive.h"

namespace {

// In hundredths of a millimetre: 2540 / 144 is about 17.6389.
constexpr double kHalfPointPen = 17.63888775; // 0.5 pt
constexpr KZColorRef kGridGrey = 0x646464;
constexpr KZColorRef kBlack = 0x000000;
// The preference defaults of the grid pens differ from the members' own.
constexpr KZColorRef kPreferenceMajorGrid = 0xff6464;
constexpr KZColorRef kPreferenceMinorGrid = 0xffc8c8;
// Replaces the 150 that the member list gives ArrowSize, but just when the preference is
// registered; a newly set up object still starts at 150.
constexpr int kPreferenceArrowSize = 100;

// How one member is bound: its key, whether it lives in "Axes Options", its default and range.
struct StringSpec
{
    const char *key;
    bool inOptions;
    const char *value;
};
// The specs are separate types because Setup and Define are overloaded on them. A new kind of
// option needs its own spec and an overload in each helper group.
struct BoolSpec
{
    const char *key;
    bool inOptions;
    bool value;
};
struct IntSpec
{
    const char *key;
    bool inOptions;
    // The list fills these by position: {"PolarRays", false, 24, 0, 72} means default 24, lowest
    // 0, highest 72.
    int value, minimum, maximum;
};
struct DoubleSpec
{
    const char *key;
    bool inOptions;
    double value, minimum, maximum;
};
struct ColourSpec
{
    const char *key;
    bool inOptions;
    KZColorRef value;
};
// Kind and width are missing here because MakePen gives every pen the same ones.
struct PenSpec
{
    const char *key;
    bool inOptions;
    int style;
    KZColorRef colour;
};
struct FontSpec
{
    const char *key;
    bool inOptions;
    bool italic;
};

using A = KZOptionAxes2;

// Every member in declaration order with its binding; the one list that setup, copying,
// archiving and the preference exchange all walk.
template <class Visit> void ForEachMember(Visit &&v)
{
    // Serialize walks this list from top to bottom, so the order of the lines is also the order of
    // the stored record. Moving, removing or inserting a line makes existing records read into the
    // wrong members, unless the version is raised and the old order is still handled.
    v(&A::xNotate, StringSpec{"xNotate", false, "x"});
    v(&A::yNotate, StringSpec{"yNotate", false, "y"});
    v(&A::xNotateMid, StringSpec{"xNotateMid", false, ""});
    v(&A::yNotateMid, StringSpec{"yNotateMid", false, ""});
    v(&A::MidAxisFont, FontSpec{"MidAxisFont", false, false});
    v(&A::ScaleFont, FontSpec{"ScaleFont", false, false});
    v(&A::AxisFont, FontSpec{"AxisFont", false, true});
    v(&A::ShowGrid, BoolSpec{"ShowGrid", false, false});
    v(&A::ShowGridDots, BoolSpec{"ShowGridDots", false, false});
    v(&A::UsePolarGrid, BoolSpec{"UsePolarGrid", false, false});
    // The default of 24 rays puts them 360 / 24 = 15 degrees apart. With 0 rays,
    // KZPlane2::SnapToGrid leaves the angle as it is.
    v(&A::PolarRays, IntSpec{"PolarRays", false, 24, 0, 72});
    v(&A::xGridMajorPen, PenSpec{"xGridMajorPen", false, kSolidPenStyle, kGridGrey});
    v(&A::xGridMinorPen, PenSpec{"xGridMinorPen", false, PS_GEOMETRIC | PS_DOT, kGridGrey});
    v(&A::yGridMajorPen, PenSpec{"yGridMajorPen", false, kSolidPenStyle, kGridGrey});
    v(&A::yGridMinorPen, PenSpec{"yGridMinorPen", false, PS_GEOMETRIC | PS_DOT, kGridGrey});
    v(&A::MinorDot, IntSpec{"MinorDot", false, 2, 0, 10});
    v(&A::MajorDot, IntSpec{"MajorDot", false, 1, 0, 10});
    v(&A::MinorDotColor, ColourSpec{"MinorDotColor", false, 0xc8c8c8});
    v(&A::MajorDotColor, ColourSpec{"MajorDotColor", false, 0x646464});
    // The dot sizes stand here for setup and copying; the archive and preference walks pass over
    // them by key.
    v(&A::MinorDotSize, IntSpec{"MinorDotSize", false, 30, -32768, 32767});
    v(&A::MajorDotSize, IntSpec{"MajorDotSize", false, 40, -32768, 32767});
    v(&A::AutoMaxx, BoolSpec{"AutoMaxx", false, false});
    v(&A::AutoMaxy, BoolSpec{"AutoMaxy", false, false});
    v(&A::AutoMinx, BoolSpec{"AutoMinx", false, false});
    v(&A::AutoMiny, BoolSpec{"AutoMiny", false, false});
    v(&A::xMaxShowS, StringSpec{"xMaxShowS", false, "10"});
    v(&A::yMaxShowS, StringSpec{"yMaxShowS", false, "10"});
    v(&A::xMinShowS, StringSpec{"xMinShowS", false, "-10"});
    v(&A::yMinShowS, StringSpec{"yMinShowS", false, "-10"});
    v(&A::AutoxMajor, BoolSpec{"AutoxMajor", false, true});
    v(&A::AutoxMinor, BoolSpec{"AutoxMinor", false, true});
    v(&A::AutoyMajor, BoolSpec{"AutoyMajor", false, true});
    v(&A::AutoyMinor, BoolSpec{"AutoyMinor", false, true});
    v(&A::xMajorS, StringSpec{"xMajorS", false, "2"});
    v(&A::yMajorS, StringSpec{"yMajorS", false, "2"});
    v(&A::xMinorS, StringSpec{"xMinorS", false, "1"});
    v(&A::yMinorS, StringSpec{"yMinorS", false, "1"});
    // From here on the members are bound to "Axes Options", except AngleSystem, which stays in
    // "Axes".
    v(&A::ShowOrigin, BoolSpec{"ShowOrigin", true, false});
    v(&A::ShowOriginRadius, IntSpec{"ShowOriginRadius", true, 150, 0, 2000});
    v(&A::ShowOriginPen, PenSpec{"ShowOriginPen", true, kSolidPenStyle, kBlack});
    v(&A::ShowNegativeArrows, BoolSpec{"ShowNegativeArrows", true, true});
    v(&A::ShowPositiveArrows, BoolSpec{"ShowPositiveArrows", true, true});
    v(&A::AllowBreakScales, BoolSpec{"AllowBreakScales", true, true});
    v(&A::BreakType, IntSpec{"BreakType", true, 1, 0, 4});
    v(&A::BreakWidth, IntSpec{"BreakWidth", true, 100, 10, 1000});
    v(&A::BreakHeight, IntSpec{"BreakHeight", true, 150, 10, 1000});
    v(&A::TickStyle, IntSpec{"TickStyle", true, 0, 0, 4});
    v(&A::AxisPipSize, IntSpec{"AxisPipSize", true, 150, 0, 1000});
    v(&A::ArrowSize, IntSpec{"ArrowSize", true, 150, 0, 500});
    v(&A::ArrowRatio, DoubleSpec{"ArrowRatio", true, 2.0, 0.0, 5.0});
    v(&A::StandardGap, IntSpec{"StandardGap", true, 150, 0, 1000});
    v(&A::AdjustScaleToIncludeData, BoolSpec{"AdjustScaleToIncludeData", true, false});
    v(&A::xLogScale, BoolSpec{"xLogScale", true, false});
    v(&A::yLogScale, BoolSpec{"yLogScale", true, false});
    v(&A::ShowxAxis, BoolSpec{"ShowxAxis", true, true});
    v(&A::ShowyAxis, BoolSpec{"ShowyAxis", true, true});
    v(&A::ShowxTicks, BoolSpec{"ShowxTicks", true, true});
    v(&A::ShowyTicks, BoolSpec{"ShowyTicks", true, true});
    v(&A::ShowxScale, BoolSpec{"ShowxScale", true, true});
    v(&A::ShowyScale, BoolSpec{"ShowyScale", true, true});
    v(&A::AngleSystem, IntSpec{"AngleSystem", false, 0, 0, 2});
    v(&A::xAxisPen, PenSpec{"xAxisPen", true, kSolidPenStyle, kBlack});
    v(&A::yAxisPen, PenSpec{"yAxisPen", true, kSolidPenStyle, kBlack});
    v(&A::ScaleRestriction, IntSpec{"ScaleRestriction", true, 0, 0, 2});
    v(&A::RectBias, BoolSpec{"RectBias", true, false});
    // The default of 1000 hundredths of a millimetre draws one unit 10 mm long. The range leaves
    // out zero and negative scales.
    v(&A::xScaleMeasurement, DoubleSpec{"xScaleMeasurement", true, 1000.0, 1e-14, 1e14});
    v(&A::yScaleMeasurement, DoubleSpec{"yScaleMeasurement", true, 1000.0, 1e-14, 1e14});
    v(&A::BlankUnderScale, BoolSpec{"BlankUnderScale", true, false});
    v(&A::KeyZoomRatio, DoubleSpec{"KeyZoomRatio", true, 1.3333333, 1.01, 10.0});
}

// The visitors see a member just as a pointer and a spec, so the key is what tells the dot sizes
// apart. qstrcmp compares the text, not the addresses.
bool IsDotSize(const char *key)
{
    return qstrcmp(key, "MinorDotSize") == 0 || qstrcmp(key, "MajorDotSize") == 0;
}

// The seven keys whose registration depends on the caller's variant.
bool IsVariantKey(const char *key)
{
    // DefinePreferences skips these keys in its general walk, so a key added here must also be
    // registered in its block for the variants, or it is not registered at all.
    static const char *const keys[] = {"xNotate",
                                       "yNotate",
                                       "AutoMaxx",
                                       "AutoMaxy",
                                       "AutoMinx",
                                       "AutoMiny",
                                       "AdjustScaleToIncludeData"};
    for (const char *k : keys)
        if (qstrcmp(key, k) == 0)
            return true;
    return false;
}

// Matters for setup alone: the preference functions put all keys in the section their caller
// passes and ignore inOptions.
QString SectionOf(bool inOptions)
{
    return QString::fromLatin1(inOptions ? kzAxesOptionsSection : kzAxesSection);
}

// All default pens are geometric and half a point wide, so a spec gives just the style and colour.
KZLogPen MakePen(int style, KZColorRef colour)
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.style = style;
    pen.colour = colour;
    pen.width = kHalfPointPen;
    return pen;
}

// Apart from the italic flag, the font keeps the defaults of KZLogFont.
KZLogFont MakeFont(bool italic)
{
    KZLogFont font;
    font.logFont.italic = italic ? 1 : 0;
    return font;
}

// Setup of one member from its binding.
void Setup(KZOptionString &o, const StringSpec &s)
{
    // Text options are bound without a length limit, since they have no range as the numbers do.
    o.Setup(SectionOf(s.inOptions), QLatin1String(s.key), false, QString::fromLatin1(s.value),
            KZOptionString::kNoMaxLength);
}
void Setup(KZOptionBool &o, const BoolSpec &s)
{
    o.Setup(SectionOf(s.inOptions), QLatin1String(s.key), false, s.value);
}
void Setup(KZOptionInt &o, const IntSpec &s)
{
    o.Setup(SectionOf(s.inOptions), QLatin1String(s.key), false, s.value, s.minimum, s.maximum);
}
void Setup(KZOptionDouble &o, const DoubleSpec &s)
{
    o.Setup(SectionOf(s.inOptions), QLatin1String(s.key), false, s.value, s.minimum, s.maximum);
}
void Setup(KZOptionColorRef &o, const ColourSpec &s)
{
    o.Setup(SectionOf(s.inOptions), QLatin1String(s.key), false, s.value);
}
void Setup(KZOptionKZLogPen &o, const PenSpec &s)
{
    // The pen here has the spec's own colour, so a new object's grid is grey, while the registered
    // default of the same key is another colour.
    o.Setup(SectionOf(s.inOptions), QLatin1String(s.key), false, MakePen(s.style, s.colour));
}
void Setup(KZOptionKZLogFont &o, const FontSpec &s)
{
    o.Setup(SectionOf(s.inOptions), QLatin1String(s.key), false, MakeFont(s.italic));
}

// Registration of one key; the variant keys are registered by DefinePreferences itself.
void Define(KZPreferenceStore &st, const QString &sec, const StringSpec &s)
{
    // The section comes from the caller, so keys from both "Axes" and "Axes Options" end up side
    // by side. That works because no key occurs twice in the member list.
    st.DefineString(sec, QLatin1String(s.key), QString::fromLatin1(s.value));
}
void Define(KZPreferenceStore &st, const QString &sec, const BoolSpec &s)
{
    st.DefineBool(sec, QLatin1String(s.key), s.value);
}
void Define(KZPreferenceStore &st, const QString &sec, const IntSpec &s)
{
    // Just the default differs for this key; the range 0 to 500 still comes from the spec.
    const bool arrow = qstrcmp(s.key, "ArrowSize") == 0;
    st.DefineInt(sec, QLatin1String(s.key), arrow ? kPreferenceArrowSize : s.value, s.minimum,
                 s.maximum);
}
void Define(KZPreferenceStore &st, const QString &sec, const DoubleSpec &s)
{
    st.DefineDouble(sec, QLatin1String(s.key), s.value, s.minimum, s.maximum);
}
void Define(KZPreferenceStore &st, const QString &sec, const ColourSpec &s)
{
    st.DefineColour(sec, QLatin1String(s.key), s.value);
}
void Define(KZPreferenceStore &st, const QString &sec, const PenSpec &s)
{
    KZColorRef colour = s.colour;
    // The four grid pens get their preference colours here but keep the style of the spec, solid
    // for major and dotted for minor lines. The origin and axis pens fall through and stay black.
    if (qstrcmp(s.key, "xGridMajorPen") == 0 || qstrcmp(s.key, "yGridMajorPen") == 0)
        colour = kPreferenceMajorGrid;
    else if (qstrcmp(s.key, "xGridMinorPen") == 0 || qstrcmp(s.key, "yGridMinorPen") == 0)
        colour = kPreferenceMinorGrid;
    st.DefinePen(sec, QLatin1String(s.key), MakePen(s.style, colour));
}
void Define(KZPreferenceStore &st, const QString &sec, const FontSpec &s)
{
    // The registered default is upright for all three fonts, although Setup makes AxisFont italic;
    // spec.italic has no effect here.
    st.DefineFont(sec, QLatin1String(s.key), MakeFont(false));
}

// Preference exchange of one member.
void Read(KZOptionString &o, const KZPreferenceStore &st, const QString &sec, const QString &k)
{
    // The option's class picks the overload, so one lambda in ReadFromPreferences serves all
    // members. Read, Write and Define must use the same store type for an option, or a written
    // value would not be read back as it was stored.
    o.SetValue(st.GetString(sec, k));
}
void Read(KZOptionBool &o, const KZPreferenceStore &st, const QString &sec, const QString &k)
{
    o.SetValue(st.GetBool(sec, k));
}
void Read(KZOptionInt &o, const KZPreferenceStore &st, const QString &sec, const QString &k)
{
    o.SetValue(st.GetInt(sec, k));
}
void Read(KZOptionDouble &o, const KZPreferenceStore &st, const QString &sec, const QString &k)
{
    o.SetValue(st.GetDouble(sec, k));
}
void Read(KZOptionColorRef &o, const KZPreferenceStore &st, const QString &sec, const QString &k)
{
    o.SetValue(st.GetColour(sec, k));
}
void Read(KZOptionKZLogPen &o, const KZPreferenceStore &st, const QString &sec, const QString &k)
{
    o.SetValue(st.GetPen(sec, k));
}
void Read(KZOptionKZLogFont &o, const KZPreferenceStore &st, const QString &sec, const QString &k)
{
    o.SetValue(st.GetFont(sec, k));
}
void Write(const KZOptionString &o, KZPreferenceStore &st, const QString &sec, const QString &k)
{
    st.SetString(sec, k, o.GetValue());
}
void Write(const KZOptionBool &o, KZPreferenceStore &st, const QString &sec, const QString &k)
{
    st.SetBool(sec, k, o.GetValue());
}
void Write(const KZOptionInt &o, KZPreferenceStore &st, const QString &sec, const QString &k)
{
    st.SetInt(sec, k, o.GetValue());
}
void Write(const KZOptionDouble &o, KZPreferenceStore &st, const QString &sec, const QString &k)
{
    st.SetDouble(sec, k, o.GetValue());
}
void Write(const KZOptionColorRef &o, KZPreferenceStore &st, const QString &sec, const QString &k)
{
    st.SetColour(sec, k, o.GetValue());
}
void Write(const KZOptionKZLogPen &o, KZPreferenceStore &st, const QString &sec, const QString &k)
{
    st.SetPen(sec, k, o.GetValue());
}
void Write(const KZOptionKZLogFont &o, KZPreferenceStore &st, const QString &sec, const QString &k)
{
    st.SetFont(sec, k, o.GetValue());
}

// Whole copies: the pen and font options copy through their own operation.
template <class Option> void CopyMember(Option &to, const Option &from)
{
    // Serves the option classes that copy by assignment. For pens and fonts the two plain
    // functions below win, because C++ prefers a non-template function when both match equally
    // well.
    to = from;
}
void CopyMember(KZOptionKZLogPen &to, const KZOptionKZLogPen &from)
{
    to.CopyFrom(from);
}
void CopyMember(KZOptionKZLogFont &to, const KZOptionKZLogFont &from)
{
    to.CopyFrom(from);
}

} // namespace

KZOptionAxes2::KZOptionAxes2()
{
    SetupOptions();
}

// Can be called again to go back to the defaults: it sets up all listed members anew and resets
// SizeFactor, but leaves RadiansOnlyAspect as it is.
void KZOptionAxes2::SetupOptions()
{
    ForEachMember([this](auto member, const auto &spec) { Setup(this->*member, spec); });
    SizeFactor = 1.0;
}

KZOptionAxes2 &KZOptionAxes2::CopyFrom(const KZOptionAxes2 &other)
{
    ForEachMember(
        [this, &other](auto member, const auto &) { CopyMember(this->*member, other.*member); });
    // These two are plain fields outside the member list, so the walk above does not reach them. A
    // new field of this sort has to be copied here by hand.
    RadiansOnlyAspect = other.RadiansOnlyAspect;
    SizeFactor = other.SizeFactor;
    return *this;
}

// One function serves both directions, so the order written and the order read cannot drift apart:
// tag, version, the members without the dot sizes, the dot sizes, then the end tag
// "/KZOptionAxes2/".
void KZOptionAxes2::Serialize(KZArchive &ar)
{
    const QString tag = QString::fromLatin1(kClassName);
    // When storing, this stays at the current version, so all the blocks below run; when loading,
    // the record's own number replaces it and decides which of them run.
    uint16_t version = kRecordVersion;
    if (ar.IsStoring()) {
        ar << tag << version;
    } else {
        QString readTag;
        ar >> readTag;
        // On a foreign tag the options keep their values, and the archive stands just behind that
        // tag.
        if (readTag != tag)
            return;
        ar >> version;
    }
    // Versions 0 and 1 carry nothing after the version; 2 lacks the dot sizes.
    if (version >= 2)
        ForEachMember([this, &ar](auto member, const auto &spec) {
            // Read in list order, a version 2 record would hand its AutoMaxx data to MinorDotSize
            // and shift everything after it. Taking the sizes out here keeps versions 2 and 3
            // alike up to this point.
            if (!IsDotSize(spec.key))
                (this->*member).Serialize(ar);
        });
    // After a version 2 record the sizes stay what they were before loading, which is 30 and 40 in
    // a newly set up object.
    if (version >= 3) {
        MinorDotSize.Serialize(ar);
        MajorDotSize.Serialize(ar);
    }
    // Such short records have no end tag either; reading one would eat into whatever follows in
    // the archive.
    if (version < 2)
        return;
    if (ar.IsStoring()) {
        ar << (QLatin1Char('/') + tag + QLatin1Char('/'));
    } else {
        // Read to move the archive past the record, so that the next object starts at the right
        // place.
        QString endTag;
        ar >> endTag;
    }
}

void KZOptionAxes2::DefinePreferences(KZPreferenceStore &store, const QString &section, int mode)
{
    // Other modes leave the seven variant keys unregistered, and the walk below skips them in any
    // mode, so they are not registered twice.
    if (mode == kAxesPreferencesGraph || mode == kAxesPreferencesStatistics) {
        const bool statistics = mode == kAxesPreferencesStatistics;
        store.DefineString(section, QStringLiteral("xNotate"),
                           statistics ? QString() : QStringLiteral("x"));
        store.DefineString(section, QStringLiteral("yNotate"),
                           statistics ? QString() : QStringLiteral("y"));
        // The variant is itself the default: false for the function graph, which then uses the
        // shown bounds, and true for statistics, which takes them from the data.
        for (const char *key :
             {"AutoMaxx", "AutoMaxy", "AutoMinx", "AutoMiny", "AdjustScaleToIncludeData"})
            store.DefineBool(section, QLatin1String(key), statistics);
    }
    // Registration needs no object, so the member pointer is ignored and the spec alone supplies
    // key, default and range.
    ForEachMember([&store, &section](auto, const auto &spec) {
        if (!IsDotSize(spec.key) && !IsVariantKey(spec.key))
            Define(store, section, spec);
    });
}

// Takes in the seven variant keys too, whichever variant registered the section. The dot sizes
// keep their current values.
void KZOptionAxes2::ReadFromPreferences(const KZPreferenceStore &store, const QString &section)
{
    ForEachMember([this, &store, &section](auto member, const auto &spec) {
        if (!IsDotSize(spec.key))
            Read(this->*member, store, section, QLatin1String(spec.key));
    });
}

// Uses the same filter as ReadFromPreferences; the two must stay alike, so that what is written is
// also what is read back.
void KZOptionAxes2::WriteToPreferences(KZPreferenceStore &store, const QString &section) const
{
    ForEachMember([this, &store, &section](auto member, const auto &spec) {
        if (!IsDotSize(spec.key))
            Write(this->*member, store, section, QLatin1String(spec.key));
    });
}
