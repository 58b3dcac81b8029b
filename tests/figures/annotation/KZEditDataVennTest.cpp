/*
 * Checks that the two Venn records store their fields in a fixed byte order, read them back
 * unchanged and copy only what the other record's kind allows. The expected bytes are put together
 * field by field with RecordBytes, apart from the font, whose bytes come from its own Serialize.
 * Stored runs a record's Serialize for writing and Load runs the same Serialize for reading, so
 * one method is tested in both directions.
 */
#include "figures/annotation/KZEditDataVenn.h"

#include "tests/model/KZFigureTestBytes.h"

#include <gtest/gtest.h>

namespace {

using kztest::RecordBytes;
using kztest::Stored;

// Works on a copy because the font arrives as const. The tests thus fix where the font stands in
// the record, not how it is laid out inside.
QByteArray FontBytes(const KZLogFont &font)
{
    KZLogFont copy;
    copy.Copy(font);
    return Stored([&](KZArchive &ar) { copy.Serialize(ar); });
}

TEST(KZEditDataVennTest, TwoSetRecordIsWrittenFlagsTextsFontAndReadBack)
{
    KZEditDataVenn2 data;
    data.shade[KZEditDataVenn2::kShadeBOnly] = true;
    data.shade[KZEditDataVenn2::kShadeOutside] = true;
    data.texts[KZEditDataVenn2::kTextAAndB] = QStringLiteral("x");
    data.texts[KZEditDataVenn2::kLabelB] = QStringLiteral("Odd");
    data.font.size = 500;
    data.font.colour = KZRGB(1, 2, 3);
    // The flags go out in index order as one byte each, so 0, 1, 0, 1 means that flags 1 and 3 are
    // set. Seven texts follow, with "x" first and "Odd" last. Empty texts are still written, which
    // keeps the later ones in their places.
    const QByteArray expected = RecordBytes()
                                    .EditData()
                                    .Word(1)
                                    .Byte(0)
                                    .Byte(1)
                                    .Byte(0)
                                    .Byte(1)
                                    .Text("x")
                                    .Text("")
                                    .Text("")
                                    .Text("")
                                    .Text("")
                                    .Text("")
                                    .Text("Odd")
                                    .Append(FontBytes(data.font));
    EXPECT_EQ(Stored([&](KZArchive &ar) { data.Serialize(ar); }), expected);

    KZEditDataVenn2 read;
    EXPECT_EQ(kztest::Load(expected, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(read.shade, data.shade);
    EXPECT_EQ(read.texts, data.texts);
    EXPECT_EQ(read.font.size, 500);
    EXPECT_EQ(read.font.colour, KZRGB(1, 2, 3));
}

TEST(KZEditDataVennTest, ThreeSetRecordHoldsEightFlagsAndFifteenTexts)
{
    KZEditDataVenn3 data;
    data.shade[KZEditDataVenn3::kShadeAAndBAndC] = true;
    data.texts[KZEditDataVenn3::kTextAAndBOnly] = QStringLiteral("first");
    data.texts[KZEditDataVenn3::kLabelC] = QStringLiteral("last");
    RecordBytes expected;
    expected.EditData().Word(1);
    for (int i = 0; i < 8; ++i)
        expected.Byte(i == KZEditDataVenn3::kShadeAAndBAndC ? 1 : 0);
    expected.Text("first");
    // Thirteen empty texts, indices 1 to 13, stand between the first and the last, which makes
    // fifteen.
    for (int i = 1; i < 14; ++i)
        expected.Text("");
    expected.Text("last").Append(FontBytes(data.font));
    EXPECT_EQ(Stored([&](KZArchive &ar) { data.Serialize(ar); }), expected.Data());

    KZEditDataVenn3 read;
    EXPECT_EQ(kztest::Load(expected, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(read.shade, data.shade);
    EXPECT_EQ(read.texts, data.texts);
}

TEST(KZEditDataVennTest, VersionZeroEndsTheRecordAndKeepsEveryField)
{
    KZEditDataVenn3 data;
    data.texts[KZEditDataVenn3::kLabelA] = QStringLiteral("kept");
    data.font.size = 123;
    // The line colour comes before the version number, so 0xFF still arrives. After version 0
    // nothing more is read, and the values set above must survive.
    EXPECT_EQ(kztest::Load(RecordBytes().EditData(0xFF).Word(0),
                           [&](KZArchive &ar) { data.Serialize(ar); }),
              0);
    EXPECT_EQ(data.lineColour, 0xFFu);
    EXPECT_EQ(data.texts[KZEditDataVenn3::kLabelA], QStringLiteral("kept"));
    EXPECT_EQ(data.font.size, 123);
    EXPECT_EQ(data.shade, (std::array<bool, 8>{}));
}

TEST(KZEditDataVennTest, CopyTakesTheWholeRecordOfItsKindOnlyTheCommonPartOfAnother)
{
    KZEditDataVenn2 source;
    source.lineColour = KZRGB(9, 9, 9);
    source.shade[KZEditDataVenn2::kShadeAOnly] = true;
    source.texts[KZEditDataVenn2::kLabelA] = QStringLiteral("A");
    source.font.size = 777;

    KZEditDataVenn2 same;
    same.CopyFrom(source);
    EXPECT_EQ(same.lineColour, KZRGB(9, 9, 9));
    EXPECT_EQ(same.shade, source.shade);
    EXPECT_EQ(same.texts, source.texts);
    EXPECT_EQ(same.font.size, 777);

    KZEditDataVenn3 other;
    // The source is of the other kind, so the line colour is taken over while flags, texts and
    // font stay at their defaults.
    other.CopyFrom(source);
    EXPECT_EQ(other.lineColour, KZRGB(9, 9, 9));
    EXPECT_FALSE(other.shade[KZEditDataVenn3::kShadeAOnly]);
    EXPECT_TRUE(other.texts[KZEditDataVenn3::kTextAAndBOnly].isEmpty());
    EXPECT_EQ(other.font.size, KZLogFont().size);
}

} // namespace
