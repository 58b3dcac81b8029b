/*
 * Round-trips KZSOptions through its two stored forms, a binary archive record and an ini file
 * behind a preference store. The record tests write a set to bytes, alter or cut those bytes, and
 * read them back to see which fields change, what stays unread and which exception cause comes
 * out. The preference tests register keys, close registration, load an ini text, and then move
 * values between store and options. Both fixtures pin the locale before any option set is built,
 * because the set takes its decimal point from it.
 */
#include "tests/typeset/TokenDump.h"
#include "typeset/KZSOptions.h"
#include "typeset/TypesetRegistration.h"

#include "core/KZLogPen.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZArchive.h"
#include "platform/KZLocale.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray Store(KZSOptions &options)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KZArchive ar(&buffer, KZArchive::Store);
    options.Serialize(ar);
    // The bytes are copied out while the archive is still alive, so this relies on Serialize
    // having passed its output to the buffer by the time it returns.
    return buffer.data();
}

// Reads the bytes into the set and gives the number of bytes left unread.
qint64 Load(const QByteArray &bytes, KZSOptions &options)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    // An exception from Serialize passes straight to the caller; the truncated-record test depends
    // on that.
    options.Serialize(ar);
    return ar.BytesRemaining();
}

// Builds a string as the record holds it: one length byte, then the characters without a closing
// zero. "KZSOptions" becomes the byte 10 and ten characters, 11 bytes in all. It suits short
// texts, since the length must fit one byte.
QByteArray Text(const char *text)
{
    const QByteArray bytes(text);
    return char(bytes.size()) + bytes;
}

class OptionsRecordTest : public ::testing::Test
{
protected:
    OptionsRecordTest() { KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44)); }
    ~OptionsRecordTest() override { KZLocale::ResetForTesting(); }
};

// The fields that version 2 and later add, just before the end tag: BoxGap, PermCombStyle,
// UseWingdings, VerticalAlignStyle, WipeBackground, AlignEquals and ArrowHeadStyle.
constexpr int kLaterFieldBytes = 4 + 4 + 1 + 4 + 1 + 1 + 4;
// 13 bytes: the length byte 12 and twelve characters. Tests that edit a record count back from its
// end by this size.
const QByteArray kEndTag = Text("/KZSOptions/");

TEST_F(OptionsRecordTest, RecordIsTaggedAndVersioned)
{
    KZSOptions options;
    const QByteArray bytes = Store(options);
    // The version is two bytes, low byte first, and the first field is a four-byte 1. The lengths
    // are passed explicitly because the literals hold zero bytes, where a plain conversion from a
    // C string would stop.
    EXPECT_TRUE(bytes.startsWith(Text("KZSOptions") + QByteArray("\x04\x00", 2) +
                                 QByteArray("\x01\x00\x00\x00", 4)))
        << kztest::HexDump(bytes.left(20)).toStdString();
    // ArrowHeadStyle is the last field and is 0 by default, which gives the four zero bytes before
    // the end tag.
    EXPECT_TRUE(bytes.endsWith(QByteArray("\x00\x00\x00\x00", 4) + kEndTag));

    // The two lists are the variable part of the record, each with one length byte and one byte
    // per character. The default units list has 28 characters and so takes 29 bytes. The sum holds
    // as long as both lengths fit one byte.
    const int units = int(options.UnitsList.GetValue().size());
    const int macros = int(options.MacroList.GetValue().size());
    const int fields = 5 * 4 + 8 + 26 + 52 + 4 + 8 + 7 * 4 + 2 * 8 + 4 + 20 + 4 + 8 + 4 * 6 +
                       6 * 4 + (1 + units) + (1 + macros) + 2 + 4 * 4 + 1 + kLaterFieldBytes;
    EXPECT_EQ(bytes.size(), 11 + 2 + fields + kEndTag.size());
}

TEST_F(OptionsRecordTest, StoredFieldsComeBackAndTheRestKeepsTheReader)
{
    KZSOptions source;
    source.LowerCase.SetValue(2);
    source.TabWidth.SetValue(1234);
    source.Letters[0].SetValue(true);
    source.GreekBold.SetValue(true);
    KZLogFont font;
    font.size = 500;
    font.logFont.faceName = QStringLiteral("Times New Roman");
    source.Font.SetValue(font);
    source.PowerRaise.SetValue(0.25);
    KZLogPen pen;
    pen.width = 12.5;
    source.GeneralPen.SetValue(pen);
    source.VectorFont.SetValue(QStringLiteral("Courier New"));
    source.FunctionColor.SetValue(0x000000FF);
    source.UnitsList.SetValue(QStringLiteral("m,s"));
    source.BoxGap.SetValue(250);
    source.AlignEquals.SetValue(false);
    source.ArrowHeadStyle.SetValue(1);
    // These three settings are not part of the record, so the target must keep the values it had
    // before the load.
    source.UsePiVariant.SetValue(true);
    source.DecimalPoint.SetValue(QStringLiteral(","));
    source.FunctionList = QStringLiteral("f");
    const QByteArray bytes = Store(source);

    KZSOptions target;
    EXPECT_EQ(Load(bytes, target), 0);
    EXPECT_EQ(target.LowerCase.GetValue(), 2);
    EXPECT_EQ(target.TabWidth.GetValue(), 1234);
    EXPECT_TRUE(target.Letters[0].GetValue());
    EXPECT_TRUE(target.GreekBold.GetValue());
    EXPECT_EQ(target.Font.GetValue().size, 500);
    EXPECT_EQ(target.Font.GetValue().logFont.faceName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(target.PowerRaise.GetValue(), 0.25);
    EXPECT_EQ(target.GeneralPen.GetValue().width, 12.5);
    EXPECT_EQ(target.VectorFont.GetValue(), QStringLiteral("Courier New"));
    EXPECT_EQ(target.FunctionColor.GetValue(), 0x000000FFu);
    EXPECT_EQ(target.UnitsList.GetValue(), QStringLiteral("m,s"));
    EXPECT_EQ(target.BoxGap.GetValue(), 250);
    EXPECT_FALSE(target.AlignEquals.GetValue());
    EXPECT_EQ(target.ArrowHeadStyle.GetValue(), 1);
    // Writing the target again compares the whole record, including the stored fields that have no
    // check of their own above.
    EXPECT_EQ(Store(target), bytes);

    EXPECT_FALSE(target.UsePiVariant.GetValue());
    EXPECT_EQ(target.DecimalPoint.GetValue(), QStringLiteral("."));
    EXPECT_EQ(target.FunctionList, KZSOptions().FunctionList);
}

TEST_F(OptionsRecordTest, VersionOneLacksTheLaterFields)
{
    KZSOptions source;
    source.TabWidth.SetValue(777);
    QByteArray bytes = Store(source);
    // Offset 11 is the low byte of the version, just after the 11-byte tag. The later fields must
    // go as well, or the reader would meet their 19 bytes where it expects the end tag.
    bytes[11] = 1;
    bytes.remove(bytes.size() - kEndTag.size() - kLaterFieldBytes, kLaterFieldBytes);

    KZSOptions target;
    // The target gets values of its own, so that a field read by mistake would show: PermCombStyle
    // is 1 here, while the source holds its default of 2.
    target.BoxGap.SetValue(222);
    target.PermCombStyle.SetValue(1);
    target.UseWingdings.SetValue(false);
    target.VerticalAlignStyle.SetValue(1);
    target.WipeBackground.SetValue(true);
    target.AlignEquals.SetValue(false);
    target.ArrowHeadStyle.SetValue(1);
    EXPECT_EQ(Load(bytes, target), 0);
    EXPECT_EQ(target.TabWidth.GetValue(), 777);
    EXPECT_EQ(target.BoxGap.GetValue(), 222);
    EXPECT_EQ(target.PermCombStyle.GetValue(), 1);
    EXPECT_FALSE(target.UseWingdings.GetValue());
    EXPECT_EQ(target.VerticalAlignStyle.GetValue(), 1);
    EXPECT_TRUE(target.WipeBackground.GetValue());
    EXPECT_FALSE(target.AlignEquals.GetValue());
    EXPECT_EQ(target.ArrowHeadStyle.GetValue(), 1);
}

TEST_F(OptionsRecordTest, VersionZeroHoldsNothingMore)
{
    KZSOptions target;
    target.TabWidth.SetValue(5);
    // The reader takes 11 bytes of tag and 2 of version, then stops without looking for an end
    // tag, so the four bytes of "more" are left.
    const QByteArray bytes = Text("KZSOptions") + QByteArray("\x00\x00", 2) + "more";
    EXPECT_EQ(Load(bytes, target), 4);
    EXPECT_EQ(target.TabWidth.GetValue(), 5);
}

TEST_F(OptionsRecordTest, AForeignRecordIsAFormatError)
{
    KZSOptions target;
    target.TabWidth.SetValue(5);
    // The archive is built here and not through the Load helper, because its remaining count is
    // needed after the exception.
    QBuffer buffer;
    buffer.setData(Text("KZOptionAxes2") + QByteArray("\x04\x00\x01\x00\x00\x00", 6));
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    try {
        target.Serialize(ar);
        FAIL() << "a foreign record was read as options";
    } catch (const KZArchiveException &e) {
        EXPECT_EQ(e.cause(), KZArchiveException::Generic);
    }
    EXPECT_EQ(ar.BytesRemaining(), 6); // only the tag was consumed
    EXPECT_EQ(target.TabWidth.GetValue(), 5);
}

TEST_F(OptionsRecordTest, ATruncatedRecordEndsInTheArchiveError)
{
    KZSOptions source;
    const QByteArray bytes = Store(source);
    KZSOptions target;
    try {
        // Half the length falls among the fields, well after the tag and version, so the reader
        // runs out of bytes in the middle of the record.
        Load(bytes.left(bytes.size() / 2), target);
        FAIL() << "a truncated record was read";
    } catch (const KZArchiveException &e) {
        EXPECT_EQ(e.cause(), KZArchiveException::EndOfFile);
    }
}

// A store like the main one in a private configuration folder, with the maths-text keys.
class OptionsPreferencesTest : public OptionsRecordTest
{
protected:
    OptionsPreferencesTest()
    {
        // The folder and the stem make up the path of the ini file, and must agree with the path
        // that Load writes below.
        m_store.SetCompanyFolder(QStringLiteral("Orvanta"));
        m_store.SetStem(QStringLiteral("kzp3"));
        RegisterTypesetPreferences(m_store);
    }

    // Hides the free Load in these tests. The file has to exist before LoadPreferences, and
    // registration has to be closed between the constructor's registering and the loading.
    void Load(const QByteArray &text)
    {
        const QString path = m_home.path() + QStringLiteral("/Orvanta/kzp3.ini");
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // A failed assertion leaves this helper but not the calling test, which then goes on with
        // an unloaded store.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        m_store.CloseRegistration();
        m_store.LoadPreferences();
    }

    // The keys the saved file holds in section "Main Equation".
    QStringList SavedKeys()
    {
        EXPECT_TRUE(m_store.SavePreferences());
        QFile file(m_store.GetIniPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList keys;
        bool inSection = false;
        // A header line switches the section on or off, and trimming drops a carriage return.
        // "TabWidth=1000" yields "TabWidth", the part before the first equals sign.
        for (const QByteArray &raw : file.readAll().split('\n')) {
            const QString line = QString::fromLatin1(raw).trimmed();
            if (line.startsWith(QLatin1Char('[')))
                inSection = line == QStringLiteral("[Main Equation]");
            else if (inSection && line.contains(QLatin1Char('=')))
                keys << line.section(QLatin1Char('='), 0, 0);
        }
        return keys;
    }

    const QString m_section = QStringLiteral("Main Equation");
    // Declared before the store, so the private folder is in place when the store is built and
    // outlives it.
    kztest::ScopedConfigHome m_home;
    KZPreferenceStore m_store;
};

TEST_F(OptionsPreferencesTest, RegistersTheKeysOfPresetZero)
{
    // With an empty file, the values checked below are the registered defaults.
    Load(QByteArray());
    const QStringList keys = SavedKeys();
    EXPECT_EQ(keys.size(), 91);
    EXPECT_EQ(keys.first(), QStringLiteral("PowerRaise"));
    // The stored key has an underscore that the option's own key lacks, so the two spellings are
    // not interchangeable.
    EXPECT_TRUE(keys.contains(QStringLiteral("Letters_Q")));
    EXPECT_FALSE(keys.contains(QStringLiteral("LettersQ")));
    EXPECT_FALSE(keys.contains(QStringLiteral("DecimalPoint")));
    EXPECT_EQ(m_store.GetString(m_section, QStringLiteral("UnitsList")),
              QStringLiteral("cm,km,mm,L,mL,cL,kL,ML,mg,kg"));
    EXPECT_EQ(m_store.GetInt(m_section, QStringLiteral("TabWidth")), 1000);
    EXPECT_TRUE(m_store.GetBool(m_section, QStringLiteral("Letters_R")));
}

TEST_F(OptionsPreferencesTest, AxisNumberPresetRegistersNoPresetKeys)
{
    KZPreferenceStore store;
    store.SetCompanyFolder(QStringLiteral("Orvanta"));
    store.SetStem(QStringLiteral("other"));
    // Two sets share one store under different sections. Preset 4 registers the common TabWidth
    // but neither UnitsList nor AlignEquals, and those lookups give an empty string and false.
    KZSOptions(4).DefinePreferences(store, m_section);
    KZSOptions(2).DefinePreferences(store, QStringLiteral("Formulas"));
    store.CloseRegistration();
    store.LoadPreferences();
    EXPECT_EQ(store.GetInt(m_section, QStringLiteral("TabWidth")), 1000);
    EXPECT_TRUE(store.GetString(m_section, QStringLiteral("UnitsList")).isEmpty());
    EXPECT_FALSE(store.GetBool(m_section, QStringLiteral("AlignEquals")));
    EXPECT_TRUE(store.GetBool(QStringLiteral("Formulas"), QStringLiteral("AlignEquals")));
}

TEST_F(OptionsPreferencesTest, ReadingBringsValuesIntoTheOptionRanges)
{
    Load("[Main Equation]\r\nFractionGap=50\r\nSqrtGap=900\r\nPowerRaise=1.5\r\n"
         "TabWidth=40000\r\nFunctionColor=255\r\nQuoteFont=Courier New\r\n"
         "Letters_A=1\r\nLetters_I=0\r\n");
    KZSOptions options;
    // The ini text has no line for this option, so reading replaces the preset's true with the
    // registered default, false.
    ASSERT_TRUE(options.UseIndicatedVectors.GetValue());
    options.ReadFromPreferences(m_store, m_section);
    // A value out of range does not fall back to the default: 900 for SqrtGap gives 250 where the
    // default is 100, and 40000 for TabWidth gives 0 where it is 1000.
    EXPECT_EQ(options.FractionGap.GetValue(), 0);
    EXPECT_EQ(options.SqrtGap.GetValue(), 250);
    EXPECT_EQ(options.PowerRaise.GetValue(), 0.5);
    EXPECT_EQ(options.TabWidth.GetValue(), 0);
    EXPECT_EQ(options.FunctionColor.GetValue(), 255u);
    EXPECT_EQ(options.QuoteFont.GetValue(), QStringLiteral("Courier New"));
    EXPECT_TRUE(options.Letters[0].GetValue());
    EXPECT_FALSE(options.Letters['i' - 'a'].GetValue());
    // The registered default differs from the preset's.
    EXPECT_FALSE(options.UseIndicatedVectors.GetValue());
    // Only values change.
    EXPECT_EQ(options.SqrtGap.GetDefault(), 100);
    EXPECT_EQ(options.SqrtGap.GetKey(), QStringLiteral("SqrtGap"));
}

TEST_F(OptionsPreferencesTest, WritingStoresCorrectedValuesInBothPlaces)
{
    Load(QByteArray());
    KZSOptions options;
    options.SqrtGap.SetValue(123);
    options.FunctionColor.SetValue(0x000000FF);
    options.VariableColor.SetValue(0x0000FF00);
    // The two spacings differ, as do the two colours above, so that keys swapped in the writing
    // would show.
    options.MatrixHorizontalSpacing.SetValue(800);
    options.MatrixVerticalSpacing.SetValue(400);
    options.PowerRaise.SetValue(1.5); // held as set; corrected when written
    KZLogFont font;
    font.size = 600;
    options.Font.SetValue(font);
    options.WriteToPreferences(m_store, m_section);

    EXPECT_EQ(m_store.GetInt(m_section, QStringLiteral("SqrtGap")), 123);
    EXPECT_EQ(m_store.GetColour(m_section, QStringLiteral("FunctionColor")), 0x000000FFu);
    EXPECT_EQ(m_store.GetColour(m_section, QStringLiteral("VariableColor")), 0x0000FF00u);
    EXPECT_EQ(m_store.GetInt(m_section, QStringLiteral("MatrixHorizontalSpacing")), 800);
    EXPECT_EQ(m_store.GetInt(m_section, QStringLiteral("MatrixVerticalSpacing")), 400);
    EXPECT_EQ(m_store.GetFont(m_section, QStringLiteral("Font")).size, 600);
    EXPECT_EQ(m_store.GetDouble(m_section, QStringLiteral("PowerRaise")), 0.5);
    EXPECT_EQ(options.PowerRaise.GetValue(), 0.5);

    // "FractionGap" stored as 50 reads as 0 and is written back as 0.
    m_store.SetInt(m_section, QStringLiteral("FractionGap"), 50);
    KZSOptions read;
    read.ReadFromPreferences(m_store, m_section);
    EXPECT_EQ(read.FractionGap.GetValue(), 0);
    read.WriteToPreferences(m_store, m_section);
    EXPECT_EQ(m_store.GetInt(m_section, QStringLiteral("FractionGap")), 0);
}

TEST_F(OptionsPreferencesTest, ReadingHoldsTheGeneralPenToTheStylesPageWidths)
{
    Load(QByteArray());
    const struct
    {
        double stored;
        double read;
    } cases[] = {{30.0, 30.0}, {-3e9, 0.0}, {1e300, 4 * kPenUnitsPerPoint}};
    // Unlike the integer options, the width goes to the nearer limit, 0 or four points. The two
    // extremes do not fit a 32-bit integer, so the limit has to act on the double. Each case uses
    // a fresh set, so no width carries over.
    for (const auto &c : cases) {
        KZLogPen pen;
        pen.width = c.stored;
        m_store.SetPen(m_section, QStringLiteral("GeneralPen"), pen);
        KZSOptions options;
        options.ReadFromPreferences(m_store, m_section);
        EXPECT_EQ(options.GeneralPen.GetValue().width, c.read) << c.stored;
    }
}

} // namespace
