/*
 * Tests a store of typed preferences kept in an ini file, together with the text forms of its
 * pens, brushes and fonts. A store has a fixed life: it is given a folder and stem, its entries
 * are defined, registration is closed, the file is loaded, and then values are read, set and
 * saved. Much of what follows checks calls made out of that order, with the wrong type or with odd
 * file text, which are dropped or give a default or neutral value. Saved files are compared as raw
 * bytes and also loaded into a second store with the same definitions.
 */
#include "core/KZPreferenceStore.h"
#include "core/KZPreferenceText.h"
#include "platform/KZMessageBox.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <clocale>
#include <string>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a missing file
// shows up in the callers as a failed content check.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT macros need a function returning void. They leave this function alone, so the calling
// test goes on after a failure here.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Style, kind and width keep their constructor defaults, which are written as 65542, 0 and
// 17.638888.
KZLogPen RedPen()
{
    KZLogPen pen;
    pen.colour = KZRGB(255, 0, 0);
    return pen;
}

// A store named as the main one, in a private configuration folder, with one entry of every
// type. Registration is left open.
class PreferenceStoreTest : public ::testing::Test
{
protected:
    PreferenceStoreTest()
    {
        m_store.SetCompanyFolder("Orvanta");
        m_store.SetStem("kzp3");
        DefineAll(m_store);
    }
    // A test's message handler may refer to that test's local variables, so it must not stay
    // installed for the next test.
    ~PreferenceStoreTest() override { KZMessageBox::ResetForTesting(); }

    // Static, so that a second store can be given identical definitions when a test reloads the
    // saved file.
    static void DefineAll(KZPreferenceStore &store)
    {
        store.DefineInt("Global", "CPSize", 100, 20, 300);
        // Bounds of 0 and 0 mean no range, which lets later tests store negative tolerances.
        store.DefineInt("Global", "SelectTolerance", 500, 0, 0);
        store.DefineString("Default", "Location", "home");
        // Unlike a string with a default, this kind keeps an empty text from the file as empty.
        store.DefineStringNoDefault("Figure", "Template");
        store.DefineBool("Global", "DrawBoundingRect", true);
        store.DefineDouble("Graph", "Step", 0.25, 0.0, 0.0);
        store.DefineColour("Global", "AttractedColor", KZRGB(255, 0, 0));
        store.DefinePen("Line", "Pen", RedPen());
        KZLogBrush brush;
        brush.style = 3;
        store.DefineBrush("Fill", "Brush", brush);
        KZLogFont font;
        font.logFont.faceName = "Times New Roman";
        store.DefineFont("Text", "Font", font);
    }

    // Writes the ini text, then closes registration and loads.
    void Load(const QByteArray &text)
    {
        // The file has to exist before loading. A test that needs further entries must define them
        // before it calls this, because registration closes here.
        WriteAll(IniPath(), text);
        m_store.CloseRegistration();
        m_store.LoadPreferences();
    }

    // The path is the configuration folder, the company folder, then the stem with .ini, and has
    // to match the two names set in the constructor.
    QString IniPath() const { return m_home.path() + "/Orvanta/kzp3.ini"; }

    // Declared before the store, so the private folder is in place when the store is built and
    // outlives it.
    kztest::ScopedConfigHome m_home;
    KZPreferenceStore m_store;
};

} // namespace

TEST_F(PreferenceStoreTest, NothingReadsOrChangesBeforeRegistrationCloses)
{
    // While registration is open, setters are dropped and getters give the neutral value of the
    // type (0, false, empty), not the default. A default appearing here would mean that the entry
    // was already live.
    m_store.SetInt("Global", "CPSize", 50);
    m_store.SetString("Default", "Location", "x");
    m_store.LoadPreferences(); // ignored while open
    EXPECT_FALSE(m_store.FileWasRead());
    EXPECT_EQ(m_store.GetInt("Global", "CPSize"), 0);
    EXPECT_FALSE(m_store.GetBool("Global", "DrawBoundingRect"));
    EXPECT_EQ(m_store.GetDouble("Graph", "Step"), 0.0);
    EXPECT_EQ(m_store.GetColour("Global", "AttractedColor"), 0u);
    EXPECT_EQ(m_store.GetString("Default", "Location"), QString());
    EXPECT_EQ(m_store.GetPen("Line", "Pen").colour, 0u);
    // Saving is refused as well, so a store that is still being defined cannot write a partial
    // file.
    EXPECT_FALSE(m_store.SavePreferences());
    EXPECT_FALSE(QFile::exists(IniPath()));

    m_store.CloseRegistration();
    m_store.DefineInt("Late", "Key", 7, 0, 0); // ignored once closed
    m_store.LoadPreferences();
    // No file was there to read, yet the entries now hold their defaults.
    EXPECT_FALSE(m_store.FileWasRead());
    EXPECT_EQ(m_store.GetInt("Global", "CPSize"), 100); // the Set before closing was lost
    EXPECT_EQ(m_store.GetString("Default", "Location"), QStringLiteral("home"));
    EXPECT_TRUE(m_store.GetBool("Global", "DrawBoundingRect"));
    EXPECT_EQ(m_store.GetDouble("Graph", "Step"), 0.25);
    EXPECT_EQ(m_store.GetColour("Global", "AttractedColor"), KZRGB(255, 0, 0));
    EXPECT_EQ(m_store.GetPen("Line", "Pen").colour, KZRGB(255, 0, 0));
    EXPECT_EQ(m_store.GetBrush("Fill", "Brush").style, 3);
    EXPECT_EQ(m_store.GetFont("Text", "Font").logFont.faceName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(m_store.GetInt("Late", "Key"), 0);
}

TEST_F(PreferenceStoreTest, UndefinedKeysAndOtherTypesAreNeutral)
{
    Load("");
    // A missing key and a key of another type are treated alike: the getter gives the neutral
    // value and converts nothing, so asking for the integer 100 as text gives an empty string.
    EXPECT_EQ(m_store.GetInt("Global", "Missing"), 0);
    EXPECT_EQ(m_store.GetInt("Default", "Location"), 0);
    EXPECT_EQ(m_store.GetString("Global", "CPSize"), QString());
    EXPECT_FALSE(m_store.GetBool("Global", "CPSize"));
    // For pens and brushes the neutral value is a default-constructed record, not the default
    // given in the definition.
    EXPECT_EQ(m_store.GetPen("Fill", "Brush").width, KZLogPen().width);
    EXPECT_EQ(m_store.GetBrush("Line", "Pen").style, KZLogBrush().style);

    // Setters follow the same rule: a wrong type or an undefined key changes nothing and creates
    // no entry.
    m_store.SetBool("Global", "CPSize", true);
    m_store.SetInt("Default", "Location", 3);
    m_store.SetInt("Nowhere", "Key", 3);
    EXPECT_EQ(m_store.GetInt("Global", "CPSize"), 100);
    EXPECT_EQ(m_store.GetString("Default", "Location"), QStringLiteral("home"));

    m_store.SetString("Figure", "Template", "$A"); // strings of both kinds take SetString
    EXPECT_EQ(m_store.GetString("Figure", "Template"), QStringLiteral("$A"));
}

TEST(PreferenceStore, RangesNeedTwoNonZeroBounds)
{
    // A value outside the range is not clamped to the nearer bound but replaced by the middle. For
    // 1..100 that is 101 / 2 = 50, for 1..4 it is 2, and for -5..-2 it is -7 / 2 = -3. The bounds
    // themselves are inside, so 4 in 1..4 stays 4.
    const struct
    {
        double minimum, maximum;
        int set, stored;
    } ints[] = {
        {0, 100, 500, 500}, // a zero bound switches the range off
        {1, 100, 500, 50},  {1, 100, 0, 50},
        {1, 4, 9, 2},       {-5, -2, 0, -3}, // the middle is truncated toward zero
        {1, 4, 3, 3},       {1, 4, 4, 4},
    };
    for (const auto &c : ints) {
        KZPreferenceStore store;
        store.DefineInt("S", "K", 5, static_cast<int>(c.minimum), static_cast<int>(c.maximum));
        store.CloseRegistration();
        store.LoadPreferences();
        store.SetInt("S", "K", c.set);
        EXPECT_EQ(store.GetInt("S", "K"), c.stored) << c.minimum << ".." << c.maximum;
    }

    // The middle is not truncated for doubles: 1..4 gives 2.5 whether the value was too high or
    // too low.
    const struct
    {
        double minimum, maximum, set, stored;
    } doubles[] = {
        {0.0, 100.0, 500.0, 500.0}, {1e-9, 100.0, 500.0, 500.0}, // within 1e-8 of zero counts as
                                                                 // zero
        {1.0, 4.0, 9.0, 2.5},       {1.0, 4.0, 0.5, 2.5},        {-4.0, -1.0, 0.0, -2.5},
    };
    for (const auto &c : doubles) {
        KZPreferenceStore store;
        store.DefineDouble("S", "K", 2.0, c.minimum, c.maximum);
        store.CloseRegistration();
        store.LoadPreferences();
        store.SetDouble("S", "K", c.set);
        EXPECT_EQ(store.GetDouble("S", "K"), c.stored) << c.minimum << ".." << c.maximum;
    }
}

TEST_F(PreferenceStoreTest, ReadingAppliesTheRangeButKeepsTheStoredValue)
{
    // Defined before Load, because definitions made after registration closes are ignored.
    m_store.DefineInt("Narrow", "K", 2, 1, 4);
    m_store.DefineDouble("Narrow", "D", 2.0, 1.0, 4.0);
    // Both values lie outside 1..4. The getters answer with the middle, 2 and 2.5, while the
    // entries go on holding 9 and 9.5.
    Load("[Narrow]\r\nK=9\r\nD=9.5\r\n");
    EXPECT_EQ(m_store.GetInt("Narrow", "K"), 2);
    EXPECT_EQ(m_store.GetDouble("Narrow", "D"), 2.5);
    ASSERT_TRUE(m_store.SavePreferences());
    // Saving writes the held values, so a read that was out of range does not alter the user's
    // file. Doubles gain six decimals on the way: 9.5 becomes 9.500000.
    const QByteArray saved = ReadAll(IniPath());
    EXPECT_TRUE(saved.contains("[Narrow]\r\nK=9\r\nD=9.500000\r\n")) << saved.constData();
}

TEST_F(PreferenceStoreTest, StoredTextsReplaceDefaultsByEachTypesRule)
{
    // The defaults are 7, true, 7.5 and "seven", so a result with one of these shows that the file
    // text was not used. Numbers are read from the front of the text up to the first character
    // that does not fit: 12px gives 12, 1,5 gives 1.0, and abc gives 0 rather than the default.
    const struct
    {
        const char *line; // under [T]
        int type;
        // One field serves three types. For a bool, 1 expects true; K=2 expects 0, as the text 1
        // reads as true and other numbers do not.
        int intValue; // int, bool (0/1), colour
        double doubleValue;
        const char *text;
    } cases[] = {
        {"K=42", kzPrefInt, 42, 0, ""},
        {"K=12px", kzPrefInt, 12, 0, ""},
        {"K=abc", kzPrefInt, 0, 0, ""},
        {"K=-1", kzPrefInt, 7, 0, ""}, // -1 reads as the default, like a missing text
        {"K=", kzPrefInt, 7, 0, ""},
        {"Other=1", kzPrefInt, 7, 0, ""},
        {"K=1", kzPrefBool, 1, 0, ""},
        {"K=2", kzPrefBool, 0, 0, ""},
        {"K=0", kzPrefBool, 0, 0, ""},
        {"Other=0", kzPrefBool, 1, 0, ""},
        {"K=0.5", kzPrefDouble, 0, 0.5, ""},
        {"K=  -1.5e2mm", kzPrefDouble, 0, -150.0, ""},
        {"K=1,5", kzPrefDouble, 0, 1.0, ""},
        {"K=abc", kzPrefDouble, 0, 0.0, ""},
        {"K=", kzPrefDouble, 0, 7.5, ""},
        {"K=255", kzPrefColour, 255, 0, ""},
        {"K=-1", kzPrefColour, 7, 0, ""},
        {"K=-16777216", kzPrefColour, -16777216, 0, ""},
        {"K=text", kzPrefString, 0, 0, "text"},
        {"K=", kzPrefString, 0, 0, "seven"},
        {"K= spaced ", kzPrefString, 0, 0, " spaced "},
        {"K=", kzPrefStringNoDefault, 0, 0, ""},
        {"K=x", kzPrefStringNoDefault, 0, 0, "x"},
    };
    for (const auto &c : cases) {
        // Each case needs a new store, since a closed one would ignore the next definition, and a
        // new folder keeps the files apart.
        kztest::ScopedConfigHome home;
        KZPreferenceStore store;
        store.SetCompanyFolder("Orvanta");
        store.SetStem("t");
        switch (c.type) {
        case kzPrefInt:
            store.DefineInt("T", "K", 7, 0, 0);
            break;
        case kzPrefBool:
            store.DefineBool("T", "K", true);
            break;
        case kzPrefDouble:
            store.DefineDouble("T", "K", 7.5, 0, 0);
            break;
        case kzPrefColour:
            store.DefineColour("T", "K", 7);
            break;
        case kzPrefString:
            store.DefineString("T", "K", "seven");
            break;
        default:
            store.DefineStringNoDefault("T", "K");
            break;
        }
        // Written before the store loads, with the CRLF line ends that the store itself writes.
        WriteAll(home.path() + "/Orvanta/t.ini", QByteArray("[T]\r\n") + c.line + "\r\n");
        store.CloseRegistration();
        store.LoadPreferences();
        EXPECT_TRUE(store.FileWasRead());
        switch (c.type) {
        case kzPrefInt:
            EXPECT_EQ(store.GetInt("T", "K"), c.intValue) << c.line;
            break;
        case kzPrefBool:
            EXPECT_EQ(store.GetBool("T", "K"), c.intValue == 1) << c.line;
            break;
        case kzPrefDouble:
            EXPECT_EQ(store.GetDouble("T", "K"), c.doubleValue) << c.line;
            break;
        case kzPrefColour:
            // Colours are unsigned, so the text -16777216 is compared as 0xFF000000. The text -1
            // never becomes a colour: like for integers, it gives the default.
            EXPECT_EQ(store.GetColour("T", "K"), static_cast<KZColorRef>(c.intValue)) << c.line;
            break;
        // Takes both string kinds, which share GetString and differ in how they treat an empty
        // text.
        default:
            EXPECT_EQ(store.GetString("T", "K"), QString::fromLatin1(c.text)) << c.line;
            break;
        }
    }
}

TEST(PreferenceText, RecordsReadFromShortAndOddTexts)
{
    // Fields missing at the end read as 0 and do not fall back to the record's defaults: the width
    // becomes 0, although a new pen has about 17.64.
    const KZLogPen shortPen = KZPreferenceText::ToPen("255,0,0");
    EXPECT_EQ(shortPen.colour, KZRGB(255, 0, 0));
    EXPECT_EQ(shortPen.style, 0);
    EXPECT_EQ(shortPen.kind, 0);
    EXPECT_EQ(shortPen.width, 0.0);

    // The order is red, green, blue, style, kind, width. Spaces around a number are skipped and
    // text after it is ignored, so "25.5 pt" gives 25.5.
    const KZLogPen pen = KZPreferenceText::ToPen(" 1, 2 ,3,65537,1,25.5 pt");
    EXPECT_EQ(pen.colour, KZRGB(1, 2, 3));
    EXPECT_EQ(pen.style, 65537);
    EXPECT_EQ(pen.kind, 1);
    EXPECT_EQ(pen.width, 25.5);

    const KZLogBrush brush = KZPreferenceText::ToBrush("0,0,255,2,1,5");
    EXPECT_EQ(brush.colour, KZRGB(0, 0, 255));
    EXPECT_EQ(brush.style, 2);
    EXPECT_EQ(brush.kind, 1);
    EXPECT_EQ(brush.hatch, 5);

    // Fifteen numbers come first, with colour and size as the last two. Whatever follows the
    // fifteenth comma is the face name, so commas in it are kept. The ninth number, 258, goes into
    // a byte field and becomes 258 - 256 = 2.
    const KZLogFont font =
        KZPreferenceText::ToFont("-20,0,900,0,700,1,0,0,258,7,48,2,34,255,500,Face, with, commas");
    EXPECT_EQ(font.logFont.height, -20);
    EXPECT_EQ(font.logFont.escapement, 900);
    EXPECT_EQ(font.logFont.weight, 700);
    EXPECT_EQ(font.logFont.italic, 1);
    EXPECT_EQ(font.logFont.charSet, 2); // byte fields keep the low 8 bits
    EXPECT_EQ(font.logFont.clipPrecision, 48);
    EXPECT_EQ(font.logFont.pitchAndFamily, 34);
    EXPECT_EQ(font.colour, 255u);
    EXPECT_EQ(font.size, 500);
    EXPECT_EQ(font.logFont.faceName, QStringLiteral("Face, with, commas"));

    // A face name is cut to 31 characters, here from 40.
    const KZLogFont longFace =
        KZPreferenceText::ToFont("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0," + QString(40, u'F'));
    EXPECT_EQ(longFace.logFont.faceName, QString(31, u'F'));

    // Without a comma the single field serves twice: as a number it gives 0, and as the last field
    // it becomes the face name.
    const KZLogFont empty = KZPreferenceText::ToFont("garbage");
    EXPECT_EQ(empty.logFont.height, 0);
    EXPECT_EQ(empty.logFont.faceName, QStringLiteral("garbage"));
}

TEST(PreferenceText, WritesTheFileForms)
{
    // The written order matches the order ToPen reads; changing one side alone would break
    // existing files.
    EXPECT_EQ(KZPreferenceText::FromPen(RedPen()), QStringLiteral("255,0,0,65542,0,17.638888"));
    KZLogBrush brush;
    brush.colour = KZRGB(10, 20, 30);
    brush.hatch = 4;
    EXPECT_EQ(KZPreferenceText::FromBrush(brush), QStringLiteral("10,20,30,1,0,4"));
    KZLogFont font;
    // Colours are written as signed numbers, so 0xFFFFFFFF appears as -1 in the fourteenth field.
    font.colour = 0xFFFFFFFF;
    EXPECT_EQ(KZPreferenceText::FromFont(font),
              QStringLiteral("-14,0,0,0,400,0,0,0,0,7,48,2,2,-1,388,Arial"));
    // Doubles have exactly six decimals and no exponent. Anything smaller is lost, as 0.0000001
    // shows, and large values are written out in full.
    const struct
    {
        double value;
        const char *text;
    } doubles[] = {
        {0.0000001, "0.000000"},
        {0.5, "0.500000"},
        {-2.25, "-2.250000"},
        {1e20, "100000000000000000000.000000"},
    };
    for (const auto &c : doubles)
        EXPECT_EQ(KZPreferenceText::FromDouble(c.value), QString::fromLatin1(c.text));
}

TEST_F(PreferenceStoreTest, SaveWritesEveryTypeAndLoadsBackTheSame)
{
    m_store.CloseRegistration();
    m_store.LoadPreferences();
    m_store.SetInt("Global", "CPSize", 250);
    m_store.SetInt("Global", "SelectTolerance", -7);
    m_store.SetString("Default", "Location", "/home/u/Документы");
    m_store.SetString("Figure", "Template", "$L = $A");
    m_store.SetBool("Global", "DrawBoundingRect", false);
    // Chosen too small for six decimals, to show below that the loss on saving is expected.
    m_store.SetDouble("Graph", "Step", 0.0000001);
    m_store.SetColour("Global", "AttractedColor", 0x00ABCDEF);
    KZLogPen pen;
    pen.colour = KZRGB(1, 2, 3);
    pen.kind = 1;
    pen.style = 0x10002;
    pen.width = 35.2777755;
    m_store.SetPen("Line", "Pen", pen);
    KZLogBrush brush;
    brush.kind = 1;
    brush.style = 2;
    brush.colour = KZRGB(4, 5, 6);
    brush.hatch = 3;
    m_store.SetBrush("Fill", "Brush", brush);
    KZLogFont font;
    // The comma tests that the face name, as the last field, needs no quoting.
    font.logFont.faceName = "Courier, New";
    font.logFont.italic = 1;
    font.size = 600;
    font.colour = KZRGB(7, 8, 9);
    m_store.SetFont("Text", "Font", font);
    ASSERT_TRUE(m_store.SavePreferences());

    const QByteArray file = ReadAll(IniPath());
    // Within a section the keys follow the order of definition, and a blank line ends the section.
    // The colour 0x00ABCDEF is 11259375 in decimal, and a bool is written as 0 or 1.
    EXPECT_TRUE(file.contains("[Global]\r\nCPSize=250\r\nSelectTolerance=-7\r\n"
                              "DrawBoundingRect=0\r\nAttractedColor=11259375\r\n\r\n"))
        << file.constData();
    EXPECT_TRUE(file.contains("Step=0.000000\r\n"));
    EXPECT_TRUE(file.contains("Pen=1,2,3,65538,1,35.277775\r\n"));
    EXPECT_TRUE(file.contains("Brush=4,5,6,2,1,3\r\n"));
    // The colour has red in its lowest byte: 7 + 8 * 256 + 9 * 65536 = 591879.
    EXPECT_TRUE(file.contains("Font=-14,0,0,0,400,1,0,0,0,7,48,2,2,591879,600,Courier, New\r\n"));

    // The second store shares nothing with the first but the folder, stem and definitions, so its
    // values can only come from the file or the defaults. The values set above differ from the
    // defaults for this reason.
    KZPreferenceStore again;
    again.SetCompanyFolder("Orvanta");
    again.SetStem("kzp3");
    DefineAll(again);
    again.CloseRegistration();
    again.LoadPreferences();
    EXPECT_TRUE(again.FileWasRead());
    EXPECT_EQ(again.GetInt("Global", "CPSize"), 250);
    EXPECT_EQ(again.GetInt("Global", "SelectTolerance"), -7);
    EXPECT_EQ(again.GetString("Default", "Location"), QStringLiteral("/home/u/Документы"));
    EXPECT_EQ(again.GetString("Figure", "Template"), QStringLiteral("$L = $A"));
    EXPECT_FALSE(again.GetBool("Global", "DrawBoundingRect"));
    // Exactly 0, because 0.000000 was written. The pen width below is likewise compared within
    // 1e-6 and not exactly.
    EXPECT_EQ(again.GetDouble("Graph", "Step"), 0.0);
    EXPECT_EQ(again.GetColour("Global", "AttractedColor"), 0x00ABCDEFu);
    const KZLogPen penBack = again.GetPen("Line", "Pen");
    EXPECT_EQ(penBack.colour, pen.colour);
    EXPECT_EQ(penBack.kind, 1);
    EXPECT_EQ(penBack.style, 0x10002);
    EXPECT_NEAR(penBack.width, pen.width, 1e-6);
    const KZLogBrush brushBack = again.GetBrush("Fill", "Brush");
    EXPECT_EQ(brushBack.colour, brush.colour);
    EXPECT_EQ(brushBack.kind, 1);
    EXPECT_EQ(brushBack.style, 2);
    EXPECT_EQ(brushBack.hatch, 3);
    const KZLogFont fontBack = again.GetFont("Text", "Font");
    EXPECT_EQ(fontBack.logFont, font.logFont);
    EXPECT_EQ(fontBack.colour, font.colour);
    EXPECT_EQ(fontBack.size, 600);
}

TEST_F(PreferenceStoreTest, AMinusOneIntCannotSurviveASaveAndLoad)
{
    Load("");
    // -1 is valid in memory and gets saved, but on loading it counts as a missing text and the
    // default 500 returns. Other negative numbers, such as the -7 in the test above, do survive.
    m_store.SetInt("Global", "SelectTolerance", -1);
    ASSERT_TRUE(m_store.SavePreferences());
    KZPreferenceStore again;
    again.SetCompanyFolder("Orvanta");
    again.SetStem("kzp3");
    DefineAll(again);
    again.CloseRegistration();
    again.LoadPreferences();
    EXPECT_EQ(again.GetInt("Global", "SelectTolerance"), 500);
}

TEST_F(PreferenceStoreTest, SaveKeepsWhatNoPreferenceDefines)
{
    // Saving merges into the existing file. The unknown section and the unknown key keep their
    // places, known keys are updated where they stand, and defined keys that were absent go to the
    // end of their section, so SelectTolerance follows Legacy.
    Load("[Old]\r\nkept=yes\r\n[Global]\r\nCPSize=150\r\nLegacy=1\r\n");
    ASSERT_TRUE(m_store.SavePreferences());
    const QByteArray file = ReadAll(IniPath());
    EXPECT_TRUE(file.startsWith("[Old]\r\nkept=yes\r\n\r\n[Global]\r\nCPSize=150\r\nLegacy=1\r\n"
                                "SelectTolerance=500\r\n"))
        << file.constData();
}

TEST(PreferenceStore, JoinedSectionAndKeyShareOneEntry)
{
    KZPreferenceStore store;
    // Entries are found by section and key joined without a separator, so AB + X and A + BX are
    // both ABX. The later definition replaces the earlier one with its type, which is why GetInt
    // now gives 0. New names have to be checked for such overlaps.
    store.DefineInt("AB", "X", 1, 0, 0);
    store.DefineString("A", "BX", "later");
    store.CloseRegistration();
    store.LoadPreferences();
    EXPECT_EQ(store.GetInt("AB", "X"), 0);
    EXPECT_EQ(store.GetString("AB", "X"), QStringLiteral("later"));
    EXPECT_EQ(store.GetString("A", "BX"), QStringLiteral("later"));
}

TEST_F(PreferenceStoreTest, NumbersIgnoreTheProcessLocale)
{
    // Copied into a string because the next setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string oldNumeric = std::setlocale(LC_NUMERIC, nullptr);
    // A default-constructed QLocale takes the current default, so it must be created before
    // setDefault changes it.
    const QLocale oldDefault;
    // If the locale is missing, the call changes nothing and the test still covers the Qt default
    // locale set next.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where installed
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    // German uses a decimal comma, so locale-dependent code would stop at the point and read 0, or
    // write 1,500000.
    Load("[Graph]\r\nStep=0.75\r\n");
    const double read = m_store.GetDouble("Graph", "Step");
    m_store.SetDouble("Graph", "Step", 1.5);
    const bool saved = m_store.SavePreferences();

    // Both locales are restored before the first check. A failing ASSERT returns at once and would
    // otherwise leave German settings to later tests.
    QLocale::setDefault(oldDefault);
    std::setlocale(LC_NUMERIC, oldNumeric.c_str());
    EXPECT_EQ(read, 0.75);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(ReadAll(IniPath()).contains("Step=1.500000\r\n"));
}

TEST_F(PreferenceStoreTest, FailedSaveReportsAndKeepsTheFile)
{
    QStringList captions;
    // Records the caption and answers OK, so the failure can be checked without a box on screen.
    KZMessageBox::SetHandlerForTesting([&](const QString &, const QString &caption, int) {
        captions.append(caption);
        return kzIDOK;
    });
    Load("[Global]\r\nCPSize=150\r\n");
    m_store.SetInt("Global", "CPSize", 200);
    // The ini path is a folder now, so no file can replace it.
    ASSERT_TRUE(QFile::remove(IniPath()));
    // A folder in the file's place makes the save fail without relying on access rights, which may
    // not bind every user account.
    ASSERT_TRUE(QDir().mkdir(IniPath()));
    EXPECT_FALSE(m_store.SavePreferences());
    EXPECT_EQ(captions, QStringList{"File Save Error"});
    // The failed save leaves the value in memory as it was set, so the change is not lost with it.
    EXPECT_EQ(m_store.GetInt("Global", "CPSize"), 200);
}

TEST_F(PreferenceStoreTest, IniPathAndDeletion)
{
    // The path depends on the names alone and is available while registration is still open.
    EXPECT_EQ(m_store.GetIniPath(), IniPath());
    Load("[Global]\r\nCPSize=150\r\n");
    EXPECT_TRUE(m_store.FileWasRead());
    m_store.DeleteIniFile();
    EXPECT_FALSE(QFile::exists(IniPath()));
    m_store.DeleteIniFile(); // nothing left to delete: no error

    // Comes last because the path is empty from here on, and the checks above need the real one.
    m_store.SetLocationKind(6);
    EXPECT_EQ(m_store.GetIniPath(), QString());

    KZPreferenceStore unnamed;
    // Closed first, so that the refusal comes from the missing names and not from open
    // registration.
    unnamed.CloseRegistration();
    EXPECT_FALSE(unnamed.SavePreferences());
}

TEST(PreferenceStore, TheTwoProcessWideStores)
{
    kztest::ScopedConfigHome home;
    // Both stores last as long as the process, so anything an earlier test defined or closed must
    // be cleared first.
    KZPreferenceStore::ResetMainForTesting();
    KZPreferenceStore::ResetInternationalForTesting();
    KZPreferenceStore &main = KZPreferenceStore::Main();
    KZPreferenceStore &international = KZPreferenceStore::International();
    EXPECT_NE(&main, &international);
    // The two stores share a folder and differ in the stem, so neither save overwrites the other's
    // file.
    EXPECT_EQ(main.GetIniPath(), home.path() + "/Orvanta/kzp3.ini");
    EXPECT_EQ(international.GetIniPath(), home.path() + "/Orvanta/kzp3international.ini");

    main.DefineInt("Global", "CPSize", 100, 20, 300);
    main.CloseRegistration();
    // Closed through the reference and seen through Main(), which shows that both reach the same
    // store.
    EXPECT_TRUE(KZPreferenceStore::Main().IsRegistrationClosed());
    KZPreferenceStore::ResetMainForTesting();
    // Asked for again through Main(), since the reset may have replaced the store that the
    // reference was bound to.
    EXPECT_FALSE(KZPreferenceStore::Main().IsRegistrationClosed());
    EXPECT_FALSE(KZPreferenceStore::International().IsRegistrationClosed());
}
