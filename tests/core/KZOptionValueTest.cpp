/*
 * Checks option objects that hold a current value and a default under a section and key, some with
 * a range or a maximum length. The tests set an option up, change it, and pass it through an ini
 * file with Load and Save or through an archive with Serialize. Stored and Restore do the archive
 * half in memory, so the exact bytes can be compared. Those bytes carry the value but no key or
 * default, so these must come from Setup on the receiving side.
 */
#include "core/CIniFile.h"
#include "core/KZOptionBool.h"
#include "core/KZOptionChar.h"
#include "core/KZOptionClasses.h"
#include "core/KZOptionColorRef.h"
#include "core/KZOptionDouble.h"
#include "core/KZOptionInt.h"
#include "core/KZOptionKZLogBrush.h"
#include "core/KZOptionKZLogFont.h"
#include "core/KZOptionKZLogPen.h"
#include "core/KZOptionString.h"
#include "platform/KZArchive.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <memory>

namespace {

// Bytes that one Serialize call stores.
template <class Option> QByteArray Stored(Option &option)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the archive before the buffer is read, so anything it still
        // writes at its end is included.
        KZArchive ar(&buffer, KZArchive::Store);
        option.Serialize(ar);
    }
    return buffer.data();
}

template <class Option> void Restore(Option &option, const QByteArray &bytes)
{
    QBuffer buffer;
    // setData does nothing on an open QBuffer, so it has to come before open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    option.Serialize(ar);
}

} // namespace

TEST(KZOptionInt, RangeIsAlwaysInForce)
{
    const struct
    {
        // A value outside the range becomes the middle, not the nearer end: 9 in 1..4 gives 5 / 2
        // = 2, and 0 in -5..-2 gives -7 / 2 = -3, cut towards zero.
        int minimum, maximum, value, kept;
    } cases[] = {
        {1, 4, 9, 2}, {1, 4, 0, 2}, {1, 4, 4, 4}, {-5, -2, 0, -3}, {0, 0, 5, 0}, {0, 72, 24, 24},
    };
    for (const auto &c : cases) {
        KZOptionInt option;
        // The default is the minimum here, so a result of 2 in 1..4 cannot be the default coming
        // back.
        option.Setup("Axes", "PolarRays", true, c.minimum, c.minimum, c.maximum);
        option.SetValue(c.value);
        EXPECT_EQ(option.GetValue(), c.kept) << c.minimum << ".." << c.maximum << " " << c.value;
    }

    // A value read from an archive is checked when it is next read, and the result kept.
    KZOptionInt option;
    option.Setup("S", "K", false, 3, 1, 4);
    Restore(option, QByteArray("\x09\x00\x00\x00", 4));
    // Must run before GetValue, which replaces the stored 9 with the middle, 2.
    EXPECT_EQ(Stored(option), QByteArray("\x09\x00\x00\x00", 4));
    EXPECT_EQ(option.GetValue(), 2);
    EXPECT_EQ(Stored(option), QByteArray("\x02\x00\x00\x00", 4));
}

TEST(KZOptionInt, LoadsAndSavesThroughAnIniFile)
{
    CIniFile ini;
    // With a default of 24 and a range of 0..72, -1, an empty value and a missing key give the
    // default. 100 is out of range and gives the middle, 36, while 7x is read up to the letter.
    ini.ReadText("[Axes]\r\nA=-1\r\nB=\r\nC=50\r\nD=100\r\nE=7x\r\n");
    const struct
    {
        const char *key;
        int loaded;
    } cases[] = {{"A", 24}, {"B", 24}, {"C", 50}, {"D", 36}, {"E", 7}, {"Missing", 24}};
    for (const auto &c : cases) {
        KZOptionInt option;
        option.Setup("Axes", c.key, true, 24, 0, 72);
        EXPECT_TRUE(option.Load(ini));
        EXPECT_EQ(option.GetValue(), c.loaded) << c.key;
        EXPECT_EQ(option.GetSavedValue(), c.loaded) << c.key;
    }

    KZOptionInt option;
    option.Setup("Axes", "New", true, 24, 0, 72);
    option.SetValue(30);
    EXPECT_TRUE(option.Save(ini, false));
    EXPECT_EQ(ini.GetValue("Axes", "New"), QStringLiteral("30"));
    EXPECT_EQ(option.GetSavedValue(), 30);
    // True writes the default instead of the current value, and the remembered saved value stays
    // at 30.
    EXPECT_TRUE(option.Save(ini, true));
    EXPECT_EQ(ini.GetValue("Axes", "New"), QStringLiteral("24"));
    EXPECT_EQ(option.GetSavedValue(), 30);
}

TEST(KZOptionBool, OnlyOneCountsAsSet)
{
    CIniFile ini;
    ini.ReadText("[S]\r\none=1\r\ntwo=2\r\nzero=0\r\n");
    const struct
    {
        const char *key;
        bool loaded;
    } cases[] = {{"one", true}, {"two", false}, {"zero", false}, {"missing", true}};
    for (const auto &c : cases) {
        KZOptionBool option;
        // The default is true, so a false result must come from the file.
        option.Setup("S", c.key, false, true);
        EXPECT_TRUE(option.Load(ini));
        EXPECT_EQ(option.GetValue(), c.loaded) << c.key;
    }

    // A byte of 2 from an archive reads as true but is saved as 0.
    KZOptionBool option;
    option.Setup("S", "byte", false, true);
    Restore(option, QByteArray("\x02", 1));
    EXPECT_TRUE(option.GetValue());
    EXPECT_EQ(Stored(option), QByteArray("\x02", 1));
    EXPECT_TRUE(option.Save(ini, false));
    EXPECT_EQ(ini.GetValue("S", "byte"), QStringLiteral("0"));
    EXPECT_TRUE(option.Save(ini, true));
    EXPECT_EQ(ini.GetValue("S", "byte"), QStringLiteral("1"));
}

TEST(KZOptionString, MaximumLengthCutsTheValue)
{
    KZOptionString cut;
    cut.Setup("S", "K", false, "ab", 3);
    cut.SetValue("abcdef");
    EXPECT_EQ(cut.GetValue(), QStringLiteral("abc"));

    KZOptionString free;
    free.Setup("S", "K", false, "ab", KZOptionString::kNoMaxLength);
    free.SetValue("abcdef");
    EXPECT_EQ(free.GetValue(), QStringLiteral("abcdef"));

    CIniFile ini;
    ini.ReadText("[S]\r\nlong=abcdef\r\nempty=\r\n");
    KZOptionString loaded;
    loaded.Setup("S", "long", false, "default", 4);
    EXPECT_TRUE(loaded.Load(ini));
    EXPECT_EQ(loaded.GetValue(), QStringLiteral("abcd"));
    EXPECT_EQ(loaded.GetSavedValue(), QStringLiteral("abcd"));
    KZOptionString empty;
    empty.Setup("S", "empty", false, "default", 4);
    EXPECT_TRUE(empty.Load(ini));
    // An empty entry falls back to the default, which is then cut to four characters.
    EXPECT_EQ(empty.GetValue(), QStringLiteral("defa"));

    loaded.SetValue("xyz");
    EXPECT_TRUE(loaded.Save(ini, false));
    EXPECT_EQ(ini.GetValue("S", "long"), QStringLiteral("xyz"));
    EXPECT_TRUE(loaded.Save(ini, true));
    // The default is written whole, although it is longer than the maximum of 4.
    EXPECT_EQ(ini.GetValue("S", "long"), QStringLiteral("default"));

    // The copy was never set up, so its default, key and maximum length can only come from the
    // source.
    KZOptionString copy;
    copy.CopyFrom(loaded);
    EXPECT_EQ(copy.GetValue(), QStringLiteral("xyz"));
    EXPECT_EQ(copy.GetDefault(), QStringLiteral("default"));
    EXPECT_EQ(copy.GetKey(), QStringLiteral("long"));
    EXPECT_EQ(copy.GetMaxLength(), 4);
}

TEST(KZOptionChar, FirstCharacterOrZero)
{
    KZOptionChar option;
    EXPECT_EQ(option.GetChar(), QChar());
    option.SetValue(",;");
    EXPECT_EQ(option.GetChar(), QChar(u','));
}

TEST(KZOptionDouble, RangeGivesTheMiddle)
{
    KZOptionDouble option;
    option.Setup("S", "K", false, 2.0, 1.0, 4.0);
    option.SetValue(9.0);
    // (1 + 4) / 2 is 2.5, which differs from the default of 2.0.
    EXPECT_EQ(option.GetValue(), 2.5);
    option.SetValue(3.5);
    EXPECT_EQ(option.GetValue(), 3.5);
}

TEST(OptionValues, ArchiveForms)
{
    KZOptionInt number;
    number.Setup("S", "K", false, -2, -5, 5);
    // Four bytes in two's complement, lowest byte first.
    EXPECT_EQ(Stored(number), QByteArray("\xFE\xFF\xFF\xFF", 4));

    KZOptionColorRef colour;
    colour.Setup("S", "K", false, 0x00112233);
    EXPECT_EQ(Stored(colour), QByteArray("\x33\x22\x11\x00", 4));

    KZOptionDouble real;
    real.Setup("S", "K", false, 1.0, 0.0, 2.0);
    // 1.0 is 3FF0000000000000 in IEEE 754, again stored from the lowest byte.
    EXPECT_EQ(Stored(real), QByteArray("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8));

    KZOptionString text;
    text.Setup("S", "K", false, QString(300, u'a'), KZOptionString::kNoMaxLength);
    // 300 is 0x012C. It does not fit in one length byte, so FF comes first and the length follows
    // in two bytes, low byte first; 61 is the letter a. The total is 1 + 2 + 300 = 303 bytes.
    EXPECT_EQ(kztest::HexDump(Stored(text).left(4)), QStringLiteral("FF 2C 01 61"));
    EXPECT_EQ(Stored(text).size(), 303);

    KZOptionChar separator;
    separator.SetValue(",");
    // A short text needs just one length byte before its characters.
    EXPECT_EQ(Stored(separator), QByteArray("\x01,", 2));
    KZOptionChar back;
    Restore(back, QByteArray("\x01;", 2));
    EXPECT_EQ(back.GetChar(), QChar(u';'));
}

TEST(RecordOptions, ArchiveHoldsTheValueRecordOnly)
{
    KZLogPen red;
    red.colour = KZRGB(255, 0, 0);
    KZOptionKZLogPen option;
    option.Setup("Line", "Pen", true, red);
    KZLogPen blue;
    blue.colour = KZRGB(0, 0, 255);
    blue.width = 50.0;
    option.SetValue(blue);
    const QByteArray bytes = Stored(option);
    EXPECT_EQ(bytes.size(), 20);

    KZOptionKZLogPen back;
    // Section, key and default differ from the source's pen, so the checks below can tell what the
    // archive leaves alone.
    back.Setup("Other", "Key", false, red);
    Restore(back, bytes);
    EXPECT_EQ(back.GetValue().colour, KZRGB(0, 0, 255));
    EXPECT_EQ(back.GetValue().width, 50.0);
    EXPECT_EQ(back.GetDefault().colour, KZRGB(255, 0, 0));
    EXPECT_EQ(back.GetSection(), QStringLiteral("Other"));
    EXPECT_EQ(back.GetKey(), QStringLiteral("Key"));

    KZOptionKZLogFont font;
    EXPECT_EQ(Stored(font).size(), 52);
}

TEST(RecordOptions, FreshBrushIsSolidAndCopiesWhole)
{
    KZOptionKZLogBrush fresh;
    EXPECT_EQ(fresh.GetValue().kind, 0);
    EXPECT_EQ(fresh.GetValue().style, 1);
    EXPECT_EQ(fresh.GetDefault().style, 1);

    KZLogBrush hatched;
    hatched.style = 4;
    KZOptionKZLogBrush source;
    source.Setup("Fill", "Brush", true, hatched);
    // The value's style differs from the default's 4, so a copy that mixed up the two would show.
    KZLogBrush value;
    value.style = 6;
    source.SetValue(value);
    fresh.CopyFrom(source);
    EXPECT_EQ(fresh.GetValue().style, 6);
    EXPECT_EQ(fresh.GetDefault().style, 4);
    EXPECT_TRUE(fresh.GetPersist());
    EXPECT_EQ(fresh.GetSection(), QStringLiteral("Fill"));
    EXPECT_EQ(fresh.GetKey(), QStringLiteral("Brush"));
}

TEST(RecordOptions, ArchivesCreateThemByClassName)
{
    // Registers the classes first, because reading back has to find the class from the name in the
    // archive.
    RegisterCoreOptionClasses();
    KZOptionKZLogFont font;
    KZLogFont times;
    times.logFont.faceName = "Times New Roman";
    font.Setup("Text", "Font", false, times);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        KZArchive ar(&buffer, KZArchive::Store);
        // Unlike a direct Serialize call, WriteObject also stores the class name, which lets
        // ReadObject create the object itself.
        ar.WriteObject(&font);
    }
    EXPECT_TRUE(buffer.data().contains("KZOptionKZLogFont"));

    QBuffer in;
    in.setData(buffer.data());
    in.open(QIODevice::ReadOnly);
    KZArchive ar(&in, KZArchive::Load);
    // ReadObject returns a new object that the caller must delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<KZObject> object(ar.ReadObject(KZ_RUNTIME_CLASS(KZOptionKZLogFont)));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass()->m_schema, 1);
    EXPECT_EQ(static_cast<KZOptionKZLogFont *>(object.get())->GetValue().logFont.faceName,
              QStringLiteral("Times New Roman"));
}
