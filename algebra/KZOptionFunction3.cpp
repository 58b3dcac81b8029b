/*
 * Moves the display options of one graphed function between its defaults, an archive record and
 * the preference store. Setup binds each option to a key and a default that may depend on the
 * function number; the preference methods use the same key names under a base section chosen by
 * the caller. Some keys are shared by all functions of a base section, the others belong to one
 * function number. A new option therefore needs a line in setup, copying, serialization and each
 * of the three preference methods, and a higher record version.
 */
#include "algebra/KZOptionFunction3.h"

#include "core/KZLogPen.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZArchive.h"

namespace {

constexpr uint16_t kRecordVersion = 4; // stored: never lower it
constexpr int kFunctionColours = 10;

// Defaults by function number, colours as 0x00BBGGRR.
constexpr KZColorRef kPenColours[kFunctionColours] = {0xFF0000, 0x0000FF, 0xFF00FF, 0xFFFF00,
                                                      0x7F7F7F, 0x00FF00, 0x00007F, 0x007F00,
                                                      0xF7CBA5, 0xC3C3C3};
constexpr KZColorRef kShadeColours[kFunctionColours] = {0xFFD2D2, 0xD2DCFF, 0xE6B4E6, 0xE6DCB4,
                                                        0xF0F0F0, 0xF0AAF0, 0xAAAA7F, 0xAA7FAA,
                                                        0xE6AA91, 0x646464};
constexpr int kHatchTypes[kFunctionColours] = {2, 3, 1, 0, 4, 2, 3, 1, 0, 4};

// In hundredths of a millimetre: 0.75 / 72 inch times 2540 is about 26.458.
constexpr double kDefaultPenWidth = 26.458331625; // 0.75 pt
// The two defaults differ by route: SetupOptions gives an end circle of 120, while
// DefinePreferences registers 150, so the size can change once ReadFromPreferences has run.
constexpr int kSetupEndCircleSize = 120;
constexpr int kPreferenceEndCircleSize = 150;

// Function numbers outside 0-9 reuse the table cyclically rather than read past it.
int TableIndex(int n)
{
    // The remainder of a negative number is zero or negative in C++, hence the second step: -3
    // gives -3, then 7, then 7. For 12 the steps are 2, 12 and 2.
    return ((n % kFunctionColours) + kFunctionColours) % kFunctionColours;
}

KZLogPen DefaultPen(int n)
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.style = kSolidPenStyle;
    pen.colour = kPenColours[TableIndex(n)];
    pen.width = kDefaultPenWidth;
    return pen;
}

QString FunctionSection(const QString &base, int n)
{
    // The number is not wrapped as in TableIndex: function 12 takes the default colours of
    // function 2 but has a section of its own, ending in 12. The cast means that no minus sign can
    // appear in a section name.
    return base + QString::number(static_cast<unsigned>(n));
}

} // namespace

KZ_IMPLEMENT_SERIAL(KZOptionFunction3, KZObject, 0)

void KZOptionFunction3::SetupOptions(int n)
{
    // Function 4 binds its shared options to the section "KZFunction3" and its own ones to
    // "KZFunction3-4". The dash is added here, whereas the preference methods append the number
    // directly to the base section they are given.
    const QString shared = QString::fromLatin1(kzFunctionOptionSection);
    const QString own = FunctionSection(shared + QLatin1Char('-'), n);
    VAsym.Setup(shared, QStringLiteral("VAsym"), false, true);
    HAsym.Setup(shared, QStringLiteral("HAsym"), false, false);
    ShowFunctionArrows.Setup(shared, QStringLiteral("ShowFunctionArrows"), false, true);
    ShowLow.Setup(shared, QStringLiteral("ShowLow"), false, true);
    ShowHigh.Setup(shared, QStringLiteral("ShowHigh"), false, true);
    ShadeColor.Setup(own, QStringLiteral("ShadeColor"), false, kShadeColours[TableIndex(n)]);
    ShadeStyle.Setup(own, QStringLiteral("ShadeStyle"), false, 0, -32768, 32767);
    HatchType.Setup(own, QStringLiteral("HatchType"), false, kHatchTypes[TableIndex(n)], 0, 4);
    Pen.Setup(own, QStringLiteral("Pen"), false, DefaultPen(n));
    EndCircleSize.Setup(shared, QStringLiteral("EndCircleSize"), false, kSetupEndCircleSize, 0,
                        300);
    PointDiscontinuitySize.Setup(shared, QStringLiteral("PointDiscontinuitySize"), false, 100, 0,
                                 300);
    PointSize.Setup(shared, QStringLiteral("PointSize"), false, 50, 0, 150);
    drawingScale = 1.0;
}

void KZOptionFunction3::CopyFrom(const KZOptionFunction3 &other)
{
    // An option left out here would silently keep its old value in the copy.
    VAsym = other.VAsym;
    HAsym = other.HAsym;
    ShowFunctionArrows = other.ShowFunctionArrows;
    ShowLow = other.ShowLow;
    ShowHigh = other.ShowHigh;
    ShadeColor = other.ShadeColor;
    ShadeStyle = other.ShadeStyle;
    HatchType = other.HatchType;
    Pen.CopyFrom(other.Pen);
    EndCircleSize = other.EndCircleSize;
    PointDiscontinuitySize = other.PointDiscontinuitySize;
    PointSize = other.PointSize;
}

void KZOptionFunction3::Serialize(KZArchive &ar)
{
    const QString tag = QString::fromLatin1(classKZOptionFunction3.m_className);
    const QString endTag = QLatin1Char('/') + tag + QLatin1Char('/');
    // When storing, this stays at 4, so both version tests below pass and every member is written.
    // When reading, the stored number replaces it and decides which members follow.
    uint16_t version = kRecordVersion;
    if (ar.IsStoring()) {
        ar << tag << version;
    } else {
        QString readTag;
        ar >> readTag;
        // On a foreign tag the options keep their values, but the tag has already been taken from
        // the archive.
        if (readTag != tag)
            return;
        ar >> version;
    }
    // Versions 1 and 2 carry no members; version 3 lacks PointSize.
    if (version > 2) {
        // The order of these calls is the layout of the record. Exchanging two of them would make
        // existing records load into the wrong options, so a new member goes after PointSize,
        // under a test for a newer version.
        VAsym.Serialize(ar);
        HAsym.Serialize(ar);
        ShowFunctionArrows.Serialize(ar);
        ShowLow.Serialize(ar);
        ShowHigh.Serialize(ar);
        ShadeColor.Serialize(ar);
        ShadeStyle.Serialize(ar);
        HatchType.Serialize(ar);
        Pen.Serialize(ar);
        EndCircleSize.Serialize(ar);
        PointDiscontinuitySize.Serialize(ar);
    }
    // Reading a version 3 record leaves PointSize at the value it had before, normally the default
    // from SetupOptions.
    if (version > 3)
        PointSize.Serialize(ar);
    if (ar.IsStoring()) {
        ar << endTag;
    } else {
        // Read only to move the archive past the end of this record; the text is not compared.
        QString readEndTag;
        ar >> readEndTag;
    }
}

void KZOptionFunction3::DefinePreferences(KZPreferenceStore &store, const QString &baseSection,
                                          int n)
{
    // Defining the ten functions in turn registers the shared keys once, with function 0. A caller
    // that leaves out 0 gets no definitions for them.
    if (n == 0) {
        store.DefineBool(baseSection, QStringLiteral("VAsym"), true);
        store.DefineBool(baseSection, QStringLiteral("HAsym"), false);
        store.DefineBool(baseSection, QStringLiteral("ShowFunctionArrows"), true);
        store.DefineBool(baseSection, QStringLiteral("ShowLow"), true);
        store.DefineBool(baseSection, QStringLiteral("ShowHigh"), true);
        store.DefineInt(baseSection, QStringLiteral("EndCircleSize"), kPreferenceEndCircleSize, 0,
                        300);
        store.DefineInt(baseSection, QStringLiteral("PointDiscontinuitySize"), 100, 0, 300);
        store.DefineInt(baseSection, QStringLiteral("PointSize"), 50, 0, 150);
    }
    const QString own = FunctionSection(baseSection, n);
    store.DefineColour(own, QStringLiteral("ShadeColor"), kShadeColours[TableIndex(n)]);
    store.DefineInt(own, QStringLiteral("ShadeStyle"), 0, 0, 0);
    store.DefineInt(own, QStringLiteral("HatchType"), kHatchTypes[TableIndex(n)], 0, 4);
    store.DefinePen(own, QStringLiteral("Pen"), DefaultPen(n));
}

void KZOptionFunction3::ReadFromPreferences(const KZPreferenceStore &store,
                                            const QString &baseSection, int n)
{
    // Must build the same section name as DefinePreferences: with the base section "F" and n = 3,
    // the function's own keys are in "F3" and the shared ones in "F". Functions read from one base
    // section thus get equal shared values.
    const QString own = FunctionSection(baseSection, n);
    VAsym.SetValue(store.GetBool(baseSection, QStringLiteral("VAsym")));
    HAsym.SetValue(store.GetBool(baseSection, QStringLiteral("HAsym")));
    ShowFunctionArrows.SetValue(store.GetBool(baseSection, QStringLiteral("ShowFunctionArrows")));
    ShowLow.SetValue(store.GetBool(baseSection, QStringLiteral("ShowLow")));
    ShowHigh.SetValue(store.GetBool(baseSection, QStringLiteral("ShowHigh")));
    ShadeColor.SetValue(store.GetColour(own, QStringLiteral("ShadeColor")));
    ShadeStyle.SetValue(store.GetInt(own, QStringLiteral("ShadeStyle")));
    HatchType.SetValue(store.GetInt(own, QStringLiteral("HatchType")));
    Pen.SetValue(store.GetPen(own, QStringLiteral("Pen")));
    EndCircleSize.SetValue(store.GetInt(baseSection, QStringLiteral("EndCircleSize")));
    PointDiscontinuitySize.SetValue(
        store.GetInt(baseSection, QStringLiteral("PointDiscontinuitySize")));
    PointSize.SetValue(store.GetInt(baseSection, QStringLiteral("PointSize")));
}

void KZOptionFunction3::WriteToPreferences(KZPreferenceStore &store, const QString &baseSection,
                                           int n) const
{
    // When several functions are written to one base section, the shared keys end up with the
    // values of the last one.
    const QString own = FunctionSection(baseSection, n);
    store.SetBool(baseSection, QStringLiteral("VAsym"), VAsym.GetValue());
    store.SetBool(baseSection, QStringLiteral("HAsym"), HAsym.GetValue());
    store.SetBool(baseSection, QStringLiteral("ShowFunctionArrows"), ShowFunctionArrows.GetValue());
    store.SetBool(baseSection, QStringLiteral("ShowLow"), ShowLow.GetValue());
    store.SetBool(baseSection, QStringLiteral("ShowHigh"), ShowHigh.GetValue());
    store.SetColour(own, QStringLiteral("ShadeColor"), ShadeColor.GetValue());
    store.SetInt(own, QStringLiteral("ShadeStyle"), ShadeStyle.GetValue());
    store.SetInt(own, QStringLiteral("HatchType"), HatchType.GetValue());
    store.SetPen(own, QStringLiteral("Pen"), Pen.GetValue());
    store.SetInt(baseSection, QStringLiteral("EndCircleSize"), EndCircleSize.GetValue());
    store.SetInt(baseSection, QStringLiteral("PointDiscontinuitySize"),
                 PointDiscontinuitySize.GetValue());
    store.SetInt(baseSection, QStringLiteral("PointSize"), PointSize.GetValue());
}
