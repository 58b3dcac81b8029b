/*
 * Tests the drawing options of one graph function through four routes: defaults, copying, the
 * binary archive and the preference store. SetupOptions picks the defaults from the function
 * number and comes first, before values are changed, loaded or read. Archive tests compare exact
 * bytes and then load altered records to check older versions. Preference tests use a fixture
 * whose store lives in a private folder. There, keys shared by the functions sit in the base
 * section, and keys of one function in that section's name with the number added.
 */
#include "AlgebraTestSupport.h"

#include "algebra/KZOptionFunction3.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZArchive.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace {

// Serialize both writes and reads; the mode of the archive decides which. The bytes are fetched
// while the archive still exists, so they must have reached the buffer by then.
QByteArray Store(KZOptionFunction3 &options)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KZArchive ar(&buffer, KZArchive::Store);
    options.Serialize(ar);
    return buffer.data();
}

void Load(KZOptionFunction3 &options, const QByteArray &bytes)
{
    QBuffer buffer;
    // QBuffer ignores setData once it is open, so the bytes go in first.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    options.Serialize(ar);
}

// A text in the archive is one length byte and then the characters: "KZOptionFunction3" becomes
// 0x11 and 17 bytes. A single length byte limits this helper to 255 characters.
QByteArray Text(const char *text)
{
    return QByteArray(1, static_cast<char>(qstrlen(text))) + text;
}

// A main store in a private folder with the graph's function keys defined for 0 to 9.
class FunctionPreferencesTest : public ::testing::Test
{
protected:
    // Keys are defined here because Load closes the registration before it reads the file.
    FunctionPreferencesTest()
    {
        store.SetCompanyFolder("Orvanta");
        store.SetStem("kzp3");
        for (int n = 0; n < 10; ++n)
            KZOptionFunction3::DefinePreferences(store, base, n);
    }

    // Inside the fixture's tests this hides the archive Load above. The order matters: the file is
    // written and closed, then registration is closed, then the values are read.
    void Load(const QByteArray &ini)
    {
        QDir().mkpath(home.path() + "/Orvanta");
        QFile file(home.path() + "/Orvanta/kzp3.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
        file.close();
        store.CloseRegistration();
        store.LoadPreferences();
    }

    // Declared before the store, so the private folder is in place when the store is built and
    // outlives it.
    kztest::ScopedConfigHome home;
    KZPreferenceStore store;
    const QString base = QStringLiteral("Graph Functions");
};

} // namespace

TEST(KZOptionFunction3, DefaultsByFunctionNumber)
{
    const struct
    {
        int n;
        KZColorRef pen;
        KZColorRef shade;
        int hatch;
    } cases[] = {{0, 0xFF0000, 0xFFD2D2, 2},
                 {4, 0x7F7F7F, 0xF0F0F0, 4},
                 {8, 0xF7CBA5, 0xE6AA91, 0},
                 {9, 0xC3C3C3, 0x646464, 4}};
    for (const auto &c : cases) {
        KZOptionFunction3 options;
        // A value other than 1, to show that SetupOptions sets the scale back.
        options.drawingScale = 3.0;
        options.SetupOptions(c.n);
        EXPECT_EQ(options.Pen.GetValue().colour, c.pen) << c.n;
        EXPECT_EQ(options.ShadeColor.GetValue(), c.shade) << c.n;
        EXPECT_EQ(options.HatchType.GetValue(), c.hatch) << c.n;
        // Options that differ by function carry its number in their section; shared ones such as
        // VAsym below use the plain name.
        EXPECT_EQ(options.Pen.GetSection(), QString("KZFunction3-%1").arg(c.n));
        EXPECT_EQ(options.drawingScale, 1.0);
    }
    KZOptionFunction3 options;
    options.SetupOptions(2);
    EXPECT_TRUE(options.VAsym.GetValue());
    EXPECT_FALSE(options.HAsym.GetValue());
    EXPECT_TRUE(options.ShowFunctionArrows.GetValue());
    EXPECT_EQ(options.EndCircleSize.GetValue(), 120);
    EXPECT_EQ(options.PointDiscontinuitySize.GetValue(), 100);
    EXPECT_EQ(options.PointSize.GetValue(), 50);
    EXPECT_EQ(options.ShadeStyle.GetValue(), 0);
    EXPECT_EQ(options.VAsym.GetSection(), QStringLiteral("KZFunction3"));
    EXPECT_EQ(options.Pen.GetValue().kind, 1);
    EXPECT_EQ(options.Pen.GetValue().style, 0x10006);
    EXPECT_DOUBLE_EQ(options.Pen.GetValue().width, 26.458331625);
    EXPECT_FALSE(options.Pen.GetPersist());
}

TEST(KZOptionFunction3, CopyLeavesTheDrawingScale)
{
    KZOptionFunction3 source;
    source.SetupOptions(5);
    source.PointSize.SetValue(140);
    source.HAsym.SetValue(true);
    KZOptionFunction3 copy;
    copy.SetupOptions(0);
    copy.drawingScale = 2.0;
    // The section travels with the value: a copy set up as function 0 reports KZFunction3-5
    // afterwards. The drawing scale stays at the 2.0 set above.
    copy.CopyFrom(source);
    EXPECT_EQ(copy.PointSize.GetValue(), 140);
    EXPECT_TRUE(copy.HAsym.GetValue());
    EXPECT_EQ(copy.Pen.GetValue().colour, 0x00FF00u);
    EXPECT_EQ(copy.ShadeColor.GetSection(), QStringLiteral("KZFunction3-5"));
    EXPECT_EQ(copy.drawingScale, 2.0);
}

TEST(KZOptionFunction3, TaggedArchiveRecord)
{
    KZOptionFunction3 options;
    options.SetupOptions(1);
    options.HAsym.SetValue(true);
    options.PointSize.SetValue(77);
    const QByteArray bytes = Store(options);

    // The pen takes 20 bytes, low byte first: kind 1, style 0x10006 and colour 0x0000FF in four
    // bytes each, then the width as an eight-byte double.
    const QByteArray pen = QByteArray::fromHex("01000000"
                                               "06000100"
                                               "ff000000") +
                           QByteArray::fromHex("f818ac3855753a40"); // 26.458331625
    // The record is the tag, a two-byte version 4, five flags of one byte, the shade colour, the
    // shade style, hatch type 3, the pen, the three sizes 120, 100 and 77, and a closing text.
    const QByteArray expected = Text("KZOptionFunction3") + QByteArray::fromHex("0400") +
                                QByteArray::fromHex("0101010101") +
                                QByteArray::fromHex("ffdcd200") + // shade colour 0xD2DCFF
                                QByteArray::fromHex("00000000"
                                                    "03000000") +
                                pen +
                                QByteArray::fromHex("78000000"
                                                    "64000000"
                                                    "4d000000") +
                                Text("/KZOptionFunction3/");
    EXPECT_EQ(bytes, expected) << kztest::HexDump(bytes).toStdString();

    KZOptionFunction3 read;
    read.SetupOptions(0);
    Load(read, bytes);
    EXPECT_TRUE(read.HAsym.GetValue());
    EXPECT_EQ(read.PointSize.GetValue(), 77);
    EXPECT_EQ(read.Pen.GetValue().colour, 0x0000FFu);
    EXPECT_EQ(read.HatchType.GetValue(), 3);

    // Version 3 lacks PointSize; versions 1 and 2 carry nothing.
    QByteArray version3 = bytes;
    // The tag takes 1 + 17 bytes, so offset 18 is the low byte of the version.
    version3[18] = 3;
    // The closing text takes 1 + 19 = 20 bytes, and the four bytes before it are PointSize.
    version3.remove(version3.size() - 20 - 4, 4);
    KZOptionFunction3 older;
    older.SetupOptions(0);
    // Neither the default 50 nor the stored 77, so finding 9 afterwards proves that the load left
    // it alone.
    older.PointSize.SetValue(9);
    Load(older, version3);
    EXPECT_TRUE(older.HAsym.GetValue());
    EXPECT_EQ(older.PointSize.GetValue(), 9);

    KZOptionFunction3 empty;
    empty.SetupOptions(0);
    Load(empty, Text("KZOptionFunction3") + QByteArray::fromHex("0200") + Text("/x/"));
    EXPECT_FALSE(empty.HAsym.GetValue());

    // Another tag: only the first text is read.
    QBuffer buffer;
    buffer.setData(Text("Other") + QByteArray::fromHex("0400"));
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    empty.Serialize(ar);
    // The two version bytes are still unread, so the stream stands just behind the foreign tag.
    EXPECT_EQ(ar.BytesRemaining(), 2);
}

TEST_F(FunctionPreferencesTest, ReadingAppliesEachOptionsRange)
{
    // 400 and 40000 are out of range and come back as 75 and 0, while the valid HatchType=1 is
    // kept. Keys that are absent take the registered preference default.
    Load("[Graph Functions]\r\nPointSize=400\r\nVAsym=0\r\n"
         "[Graph Functions3]\r\nShadeStyle=40000\r\nHatchType=1\r\n");
    KZOptionFunction3 options;
    options.SetupOptions(3);
    options.ReadFromPreferences(store, base, 3);
    EXPECT_EQ(options.PointSize.GetValue(), 75);
    EXPECT_EQ(options.ShadeStyle.GetValue(), 0);
    EXPECT_EQ(options.HatchType.GetValue(), 1);
    EXPECT_FALSE(options.VAsym.GetValue());
    EXPECT_EQ(options.EndCircleSize.GetValue(), 150); // the preference default, not 120
    EXPECT_EQ(options.ShadeColor.GetValue(), 0xE6DCB4u);
    EXPECT_EQ(options.Pen.GetValue().colour, 0xFFFF00u);
}

TEST_F(FunctionPreferencesTest, WritingRewritesTheSharedKeys)
{
    // An empty file still closes the registration and leaves the registered defaults in place.
    Load(QByteArray());
    KZOptionFunction3 options;
    options.SetupOptions(7);
    options.HAsym.SetValue(true);
    options.PointDiscontinuitySize.SetValue(250);
    options.WriteToPreferences(store, base, 7);
    // Shared options are written to the base section though the call names function 7, so they
    // change for all ten functions.
    EXPECT_TRUE(store.GetBool(base, "HAsym"));
    EXPECT_EQ(store.GetInt(base, "PointDiscontinuitySize"), 250);
    EXPECT_EQ(store.GetInt(base, "EndCircleSize"), 120);
    EXPECT_EQ(store.GetColour(base + "7", "ShadeColor"), 0xAA7FAAu);
    EXPECT_EQ(store.GetPen(base + "7", "Pen").colour, 0x007F00u);
    EXPECT_EQ(store.GetColour(base + "6", "ShadeColor"), 0xAAAA7Fu); // other functions stay
}
