/*
 * Checks how number line data is stored, read back and copied, byte for byte where it is written.
 * Expected records are built by hand with RecordBytes and compared with what Serialize produces,
 * or fed to it for loading. Besides the current version 2, the tests cover the conversion of
 * version 1 records and the handling of version numbers outside these two.
 */
#include "figures/annotation/KZEditDataNumberLine.h"

#include "platform/KZArchive.h"
#include "tests/figures/annotation/NumberLineTestBytes.h"
#include "tests/model/KZFigureTestBytes.h"

#include <gtest/gtest.h>

using kztest::PreviousNumberLineRecord;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

// Serialize both loads and stores, so it is called on a copy rather than on the const pen. The
// bytes become a piece of a larger expected record.
QByteArray StoredPen(const KZLogPen &pen)
{
    KZLogPen copy;
    copy.Copy(pen);
    return Stored([&](KZArchive &ar) { copy.Serialize(ar); });
}

QByteArray StoredFont(const KZLogFont &font)
{
    KZLogFont copy;
    copy.Copy(font);
    return Stored([&](KZArchive &ar) { copy.Serialize(ar); });
}

} // namespace

TEST(KZEditDataNumberLineTest, RecordIsWrittenFieldByFieldAndReadBack)
{
    KZEditDataNumberLine data;
    data.min = QStringLiteral("-2");
    data.minor = QStringLiteral("0.1");
    data.showTicks = false;
    data.fixed = true;
    data.scale = QStringLiteral("1cm");
    data.sets[1] = QStringLiteral("x > 2");
    data.pens[2].SetLineStyle(KZLS_DASHED);
    data.font.size = 500;

    RecordBytes expected;
    // The version word 2 follows the base data. The text 5 is the maximum, left at its default,
    // while -2 and 0.1 are the values set above.
    expected.EditData().Word(2).Text("5").Text("-2").Text("0.1").Text("1");
    // The zero among the three flags is showTicks, and the flag after the font is fixed. Changing
    // the order of these fields in Serialize breaks this comparison and the reading of stored
    // records.
    expected.Byte(1).Byte(0).Byte(1).Append(StoredFont(data.font)).Byte(1).Text("1cm");
    // Each set's text is followed directly by its own pen. The text is changed at index 1 and the
    // pen at index 2, so a mixed-up index or grouping shows in the bytes.
    for (int i = 0; i < KZEditDataNumberLine::kSetCount; ++i)
        expected.Text(i == 1 ? "x > 2" : "").Append(StoredPen(data.pens[i]));
    EXPECT_EQ(Stored([&](KZArchive &ar) { data.Serialize(ar); }), expected.Data());

    KZEditDataNumberLine read;
    EXPECT_EQ(kztest::Load(expected, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(read.min, QStringLiteral("-2"));
    EXPECT_EQ(read.minor, QStringLiteral("0.1"));
    EXPECT_FALSE(read.showTicks);
    EXPECT_TRUE(read.fixed);
    EXPECT_EQ(read.scale, QStringLiteral("1cm"));
    EXPECT_EQ(read.sets[1], QStringLiteral("x > 2"));
    EXPECT_EQ(read.pens[2].style, data.pens[2].style);
    EXPECT_EQ(read.font.size, 500);

    // Comparing the stored bytes of the copy also covers fields that are not checked one by one
    // above.
    KZEditDataNumberLine copy;
    copy.CopyFrom(read);
    EXPECT_EQ(Stored([&](KZArchive &ar) { copy.Serialize(ar); }), expected.Data());
}

TEST(KZEditDataNumberLineTest, DefaultPensAreThreePointSetColours)
{
    const KZEditDataNumberLine data;
    EXPECT_EQ(data.pens[0].colour, 0xFF8080u);
    EXPECT_EQ(data.pens[1].colour, 0x8080FFu);
    EXPECT_EQ(data.pens[2].colour, 0x80FF80u);
    // The default pens differ in colour alone; kind, style and width are shared.
    for (const KZLogPen &pen : data.pens) {
        EXPECT_EQ(pen.kind, KZPK_GEOMETRIC);
        EXPECT_EQ(pen.style, kSolidPenStyle);
        EXPECT_DOUBLE_EQ(pen.width, 105.8333265);
    }
}

TEST(KZEditDataNumberLineTest, PreviousRecordsTakeTheFirstThreeSetsAndWidenTheirPens)
{
    RecordBytes v1;
    v1.EditData();
    // Each entry holds a set's text, its colour and its pen id. Four go in, and the last, x < 9,
    // has no place among the three that are taken.
    PreviousNumberLineRecord(v1,
        {{"x > 2", 0x0000FF, 32806}, {"[1, 4)", 0x00FF00, 32802}, {"x = 0.5", 0x123456, 32807},
         {"x < 9", 0x111111, 32810}});
    KZEditDataNumberLine data;
    data.fixed = true; // a version-1 record has no fixed scale: the constructed one stays
    EXPECT_EQ(kztest::Load(v1, [&](KZArchive &ar) { data.Serialize(ar); }), 0);
    EXPECT_EQ(data.max, QStringLiteral("10"));
    EXPECT_EQ(data.min, QStringLiteral("-10"));
    EXPECT_EQ(data.major, QStringLiteral("2"));
    EXPECT_EQ(data.minor, QStringLiteral("0.25"));
    EXPECT_TRUE(data.showAxis);
    EXPECT_FALSE(data.showTicks);
    EXPECT_TRUE(data.showScale);
    EXPECT_TRUE(data.fixed);
    EXPECT_EQ(data.scale, QStringLiteral("10mm"));
    EXPECT_EQ(data.font.logFont.faceName, QStringLiteral("Times"));
    EXPECT_EQ(data.font.logFont.height, -20);
    EXPECT_EQ(data.font.logFont.weight, 700);
    EXPECT_EQ(data.font.logFont.italic, 1);
    EXPECT_EQ(data.font.colour, 0x0000FFu);
    EXPECT_EQ(data.font.size, 423);

    EXPECT_EQ(data.sets[0], QStringLiteral("x > 2"));
    EXPECT_EQ(data.sets[2], QStringLiteral("x = 0.5"));
    // 0.5 pt becomes 3 pt, 0.25 pt 1.5 pt, 1 pt 6 pt.
    EXPECT_DOUBLE_EQ(data.pens[0].width, 3.0 * kPenUnitsPerPoint);
    // Pen widths grow sixfold on loading: 0.25 pt × 6 = 1.5 pt. The figure's own line, checked at
    // the end, keeps its quarter point.
    EXPECT_DOUBLE_EQ(data.pens[1].width, 1.5 * kPenUnitsPerPoint);
    EXPECT_DOUBLE_EQ(data.pens[2].width, 6.0 * kPenUnitsPerPoint);
    EXPECT_EQ(data.pens[0].colour, 0x0000FFu);
    KZLogPen dashed;
    dashed.SetLineStyle(KZLS_DASHED);
    EXPECT_EQ(data.pens[1].style, dashed.style);

    // The figure's own line: pen id 32802 is a dashed quarter point.
    EXPECT_EQ(data.lineThickness, QStringLiteral("0.25pt"));
    EXPECT_EQ(data.lineStyle, KZLS_DASHED);
}

TEST(KZEditDataNumberLineTest, UnknownVersionsReadNothingMore)
{
    // The values on either side of the known versions 1 and 2. The record ends after the version
    // word, so the maximum must keep its default of 5 and the first set must stay empty.
    for (const uint16_t version : {0, 3}) {
        KZEditDataNumberLine data;
        EXPECT_EQ(kztest::Load(RecordBytes().EditData().Word(version),
                               [&](KZArchive &ar) { data.Serialize(ar); }),
                  0)
            << version;
        EXPECT_EQ(data.max, QStringLiteral("5"));
        EXPECT_TRUE(data.sets[0].isEmpty());
    }
}
