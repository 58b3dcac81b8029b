/*
 * Checks the attribute records of the figure kinds byte for byte, in the current layout and in
 * older ones. Two things select the layout: a version word inside the records of particular kinds,
 * and the global file generation in the model settings, which the reader consults. Most tests
 * build the expected bytes with RecordBytes, compare them with what Serialize writes and read them
 * into a fresh record. The copy tests settle which attributes pass between records of the same or
 * different kinds.
 */
#include "tests/model/KZFigureTestBytes.h"

#include "core/KZLogBrush.h"
#include "core/KZLogPen.h"
#include "model/KZEditData.h"
#include "model/KZEditDataBitmap.h"
#include "model/KZEditDataCircle.h"
#include "model/KZEditDataPolygon.h"
#include "model/KZEditDataRect.h"
#include "model/KZEditDataRoundRect.h"
#include "model/KZEditDataRuler.h"
#include "model/KZEditDataSmoothLine.h"
#include "model/KZModelSettings.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

using kztest::HexDump;
using kztest::RecordBytes;

namespace {

// The file generation is global state, so the settings are reset before and after each test. That
// also covers a test that ends by an exception while the previous generation is selected.
class KZEditDataTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetModelSettings(); }
    void TearDown() override { ResetModelSettings(); }

    // The record is not const because Serialize both reads and writes.
    static QByteArray Written(KZEditData &record)
    {
        return kztest::Stored([&](KZArchive &ar) { record.Serialize(ar); });
    }
    // Reads the bytes into the record and insists that they were all used.
    static void Read(KZEditData &record, const QByteArray &bytes)
    {
        // Load returns the number of bytes left over, so a reader that stops too early fails here
        // even when the fields it did read are right.
        EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { record.Serialize(ar); }), 0);
    }
    static void ReadPrevious(KZEditData &record, const QByteArray &bytes)
    {
        // The previous generation is selected for the read alone; a later write in the same test
        // uses the current layout again. If Serialize throws, the line that switches back is
        // skipped and TearDown restores the settings.
        ModelSettings().fileGeneration = kzPreviousFileGeneration;
        Read(record, bytes);
        ModelSettings().fileGeneration = kzCurrentFileGeneration;
    }
};

TEST_F(KZEditDataTest, DefaultRecordIs18Bytes)
{
    KZEditData record;
    EXPECT_EQ(HexDump(Written(record)), HexDump(RecordBytes().EditData()));
    // The size is checked separately because the kind records put their own fields after these 18
    // bytes.
    EXPECT_EQ(Written(record).size(), 18);
}

TEST_F(KZEditDataTest, CommonRecordRoundTrips)
{
    // The arguments are line colour, fill colour, line style, fill style, thickness and lock, each
    // away from its neighbours' values so that an exchange is noticed.
    const QByteArray bytes = RecordBytes().EditData(0x0A0B0C, 0xC8C8C8, 3, 5, "0.75pt", 1);
    KZEditData record;
    Read(record, bytes);
    EXPECT_EQ(record.lineColour, 0x0A0B0Cu);
    EXPECT_EQ(record.fillColour, 0xC8C8C8u);
    EXPECT_EQ(record.lineStyle, 3);
    EXPECT_EQ(record.fillStyle, 5);
    EXPECT_EQ(record.lineThickness, QStringLiteral("0.75pt"));
    EXPECT_TRUE(record.locked);
    EXPECT_EQ(HexDump(Written(record)), HexDump(bytes));
}

// The previous generation stored one pen id where there are now a style and a thickness. Ids 32800
// to 32805 select a style at 0.25pt; 32806 to 32811 give style 13 in growing thickness. The
// unknown id 0 falls back to style 13 at 0.25pt.
TEST_F(KZEditDataTest, PreviousPenIdsBecomeStylesAndThicknesses)
{
    struct Case
    {
        int32_t stored;
        int lineStyle;
        const char *thickness;
    };
    const Case cases[] = {
        {32800, 1, "0.25pt"}, {32801, 13, "0.25pt"}, {32802, 2, "0.25pt"}, {32803, 3, "0.25pt"},
        {32804, 4, "0.25pt"}, {32805, 13, "0.25pt"}, {32806, 13, "0.5pt"}, {32807, 13, "1pt"},
        {32808, 13, "1.5pt"}, {32809, 13, "2pt"},    {32810, 13, "3pt"},   {32811, 13, "4pt"},
        {0, 13, "0.25pt"},
    };
    for (const Case &c : cases) {
        KZEditData record;
        // The previous layout has no lock. Setting it beforehand shows that the read clears it
        // rather than leaving it untouched.
        record.locked = true;
        // The previous record is four integers: line colour, fill colour, pen id and brush id.
        ReadPrevious(record, RecordBytes().Int(0x123456).Int(0).Int(c.stored).Int(0));
        EXPECT_EQ(record.lineStyle, c.lineStyle) << c.stored;
        EXPECT_EQ(record.lineThickness, QString::fromLatin1(c.thickness)) << c.stored;
        EXPECT_FALSE(record.locked);
        EXPECT_EQ(record.lineColour, 0x123456u);
    }
}

TEST_F(KZEditDataTest, PreviousBrushIdsBecomeFillStyles)
{
    // The style is the distance from 32814, so 32820 gives 6. The ids 32822 and 3 lie outside the
    // range and give 0.
    const std::pair<int32_t, int> cases[] = {{32814, 0}, {32815, 1}, {32816, 2}, {32820, 6},
                                             {32821, 7}, {32822, 0}, {3, 0}};
    for (const auto &[stored, fillStyle] : cases) {
        KZEditData record;
        ReadPrevious(record, RecordBytes().Int(0).Int(0).Int(0).Int(stored));
        EXPECT_EQ(record.fillStyle, fillStyle) << stored;
    }
}

TEST_F(KZEditDataTest, PreviousPaletteCodesBecomeGreys)
{
    // Values up to 0xFFFFFF are ordinary colours and pass unchanged, as 0x00FF00 does. Larger ones
    // are codes that turn into a grey, with 0x646464 for codes such as 0x1000001 and 0xFFFFFFFF.
    // The stored side is unsigned because 0xFFFFFFFF does not fit an int32_t.
    const std::pair<uint32_t, KZColorRef> cases[] = {
        {0x2000000, 0x000000}, {0x1000000, 0x464646}, {38028356, 0x464646},   {39146837, 0x464646},
        {42502280, 0x5A5A5A},  {43620761, 0x6E6E6E},  {45857723, 0x8C8C8C},   {46976204, 0x8C8C8C},
        {0x2777777, 0x969696}, {0x1000007, 0xC8C8C8}, {48094685, 0xC8C8C8},   {0x1000013, 0xFFFFFF},
        {0x2FFFFFF, 0xFFFFFF}, {0x1000001, 0x646464}, {0xFFFFFFFF, 0x646464}, {0x00FF00, 0x00FF00},
        {0xFFFFFF, 0xFFFFFF},
    };
    for (const auto &[stored, colour] : cases) {
        KZEditData record;
        // The cast keeps the bit pattern, so 0xFFFFFFFF is written as -1 and must be read back as
        // unsigned.
        ReadPrevious(record, RecordBytes().Int(0).Int(int32_t(stored)).Int(0).Int(0));
        EXPECT_EQ(record.fillColour, colour) << std::hex << stored;
    }
}

TEST_F(KZEditDataTest, CopyCommonTakesTheLockAndCopyFromDoesNot)
{
    KZEditDataCircle source;
    source.lineColour = 1;
    source.fillColour = 2;
    source.lineStyle = 3;
    source.fillStyle = 4;
    source.lineThickness = QStringLiteral("5pt");
    source.locked = true;
    source.centreMark = 6;
    source.markSize = 7;

    KZEditDataCircle common;
    // CopyCommon takes the shared attributes including the lock, and leaves the circle's own
    // fields at their defaults.
    common.CopyCommon(source);
    EXPECT_TRUE(common.locked);
    EXPECT_EQ(common.lineThickness, QStringLiteral("5pt"));
    EXPECT_EQ(common.centreMark, 0);

    KZEditDataCircle full;
    // CopyFrom is the other way round: the circle's fields come along, but the lock does not.
    full.CopyFrom(source);
    EXPECT_FALSE(full.locked);
    EXPECT_EQ(full.fillStyle, 4);
    EXPECT_EQ(full.centreMark, 6);
    EXPECT_EQ(full.markSize, 7);

    // A record of another kind gives only what both have.
    KZEditDataRoundRect other;
    other.CopyFrom(source);
    EXPECT_EQ(other.lineColour, 1u);
    EXPECT_EQ(other.cornerRadius, 0);
    KZEditDataCircle fromPlain;
    fromPlain.centreMark = 9;
    // A plain record has no centre mark to offer, so the 9 must survive instead of being reset.
    fromPlain.CopyFrom(KZEditData());
    EXPECT_EQ(fromPlain.centreMark, 9);
}

TEST_F(KZEditDataTest, CircleRecordAndItsFirstVersion)
{
    KZEditDataCircle record;
    record.centreMark = 4;
    record.markSize = 50;
    // Version 2 stores the mark and then its size.
    const QByteArray current = RecordBytes().EditData().Word(2).Int(4).Int(50);
    EXPECT_EQ(HexDump(Written(record)), HexDump(current));

    // Version 1 numbered two marks the other way round, so 4 and 6 change places on reading while
    // 2 stays. It stored no size, and 35 is used.
    const std::pair<int32_t, int> marks[] = {{4, 6}, {6, 4}, {2, 2}};
    for (const auto &[stored, mark] : marks) {
        KZEditDataCircle old;
        Read(old, RecordBytes().EditData().Word(1).Int(stored));
        EXPECT_EQ(old.centreMark, mark) << stored;
        EXPECT_EQ(old.markSize, 35);
    }

    KZEditDataCircle empty;
    empty.centreMark = 3;
    // With version 0 nothing follows the version word. The mark keeps its earlier value, and Read
    // confirms that no bytes were expected or left.
    Read(empty, RecordBytes().EditData().Word(0));
    EXPECT_EQ(empty.centreMark, 3);
}

TEST_F(KZEditDataTest, RoundRectRecord)
{
    KZEditDataRoundRect record;
    record.cornerRadius = 1000;
    // One integer follows the version word.
    const QByteArray bytes = RecordBytes().EditData().Word(1).Int(1000);
    EXPECT_EQ(HexDump(Written(record)), HexDump(bytes));
    KZEditDataRoundRect read;
    Read(read, bytes);
    EXPECT_EQ(read.cornerRadius, 1000);
}

TEST_F(KZEditDataTest, RectangleAndPolygonMarksAndTheirPreviousGeneration)
{
    KZEditDataRect rect;
    // A side in the middle is marked, so that a wrong order or a wrong stride shows up in the
    // bytes.
    rect.sides[2] = {5, 36, true};
    RecordBytes rectBytes;
    rectBytes.EditData().Word(1);
    for (int i = 0; i < 4; ++i)
        rectBytes.Int(i == 2 ? 5 : 0).Int(i == 2 ? 36 : 0).Byte(i == 2 ? 1 : 0);
    EXPECT_EQ(HexDump(Written(rect)), HexDump(rectBytes));
    KZEditDataRect rectRead;
    Read(rectRead, rectBytes);
    EXPECT_EQ(rectRead.sides, rect.sides);

    KZEditDataPolygon polygon;
    // The last of the forty sides, to make sure that the loops reach the end.
    polygon.sides[39] = {2, 30, false};
    const QByteArray polygonBytes = Written(polygon);
    // 18 for the common record, 2 for the version and 9 for each side (4 + 4 + 1), which makes
    // 380.
    EXPECT_EQ(polygonBytes.size(), 18 + 2 + 40 * 9);
    KZEditDataPolygon polygonRead;
    Read(polygonRead, polygonBytes);
    EXPECT_EQ(polygonRead.sides, polygon.sides);

    // The previous generation stored neither version nor marks.
    const QByteArray previous = RecordBytes().Int(0).Int(0).Int(32802).Int(0);
    KZEditDataRect oldRect;
    // Here the reader must stop after the common record. Looking for a version word would run past
    // the 16 bytes.
    ReadPrevious(oldRect, previous);
    EXPECT_EQ(oldRect.lineStyle, KZLS_DASHED);
    KZEditDataPolygon oldPolygon;
    ReadPrevious(oldPolygon, previous);
    EXPECT_EQ(oldPolygon.lineStyle, KZLS_DASHED);
}

TEST_F(KZEditDataTest, SmoothLineRecordAndItsFirstVersion)
{
    KZEditDataSmoothLine record;
    record.startMark = 1;
    record.stopMark = 2;
    record.middleMark = 3;
    record.startSize = 12;
    record.stopSize = 13;
    record.middleSize = 14;
    record.middlePosition = 0.5;
    record.lengthValue = 500;
    record.closed = true;
    record.lineType = 2;
    record.width = 250;
    // The part after the three marks is the same in both versions, so both records share it.
    RecordBytes body;
    // The three sizes take a single byte each, unlike the marks, which are full integers.
    body.Byte(12).Byte(13).Byte(14).Double(0.5).Int(500).Byte(1).Int(2).Int(250);
    const QByteArray bytes =
        RecordBytes().EditData().Word(2).Int(1).Int(2).Int(3).Append(body).Data();
    EXPECT_EQ(HexDump(Written(record)), HexDump(bytes));

    KZEditDataSmoothLine old;
    // Version 1 stored the marks ten higher: 11, 12 and 10 become 1, 2 and 0.
    Read(old, RecordBytes().EditData().Word(1).Int(11).Int(12).Int(10).Append(body));
    EXPECT_EQ(old.startMark, 1);
    EXPECT_EQ(old.stopMark, 2);
    EXPECT_EQ(old.middleMark, 0);
    EXPECT_TRUE(old.closed);
    EXPECT_EQ(old.width, 250);
}

TEST_F(KZEditDataTest, RulerRecordAndItsFirstVersion)
{
    KZEditDataRuler record;
    record.font.size = 300;
    record.height = 1500;
    record.baseScale = 100;
    record.numberModulus = 10;
    record.level1Modulus = 10000000;
    record.level2Modulus = 5;
    record.divisionBase = 1;
    record.margin = 200;
    record.scaleShown = true;
    record.scaleFactor = 1.5;
    record.reversed = true;
    record.startValue = -3;
    record.scaleAtTop = true;
    record.scaleUnit = 2;
    record.offset = 100;
    // The font is serialised on its own and its bytes are inserted as a block, so this test does
    // not depend on the font's layout.
    const QByteArray font = kztest::Stored([&](KZArchive &ar) { record.font.Serialize(ar); });
    RecordBytes body;
    // height, baseScale and divisionBase are stored as doubles although their values here are
    // whole numbers; margin is an integer.
    body.Append(font).Double(1500).Double(100).Int(10).Int(10000000).Int(5).Double(1).Int(200);
    body.Byte(1).Double(1.5).Byte(1).Int(-3).Byte(1).Int(2);
    // Version 2 differs from version 1 only in the offset, a double at the very end.
    const QByteArray bytes = RecordBytes().EditData().Word(2).Append(body).Double(100).Data();
    EXPECT_EQ(HexDump(Written(record)), HexDump(bytes));

    KZEditDataRuler read;
    Read(read, bytes);
    EXPECT_EQ(read.font.size, 300);
    EXPECT_EQ(read.scaleFactor, 1.5);
    EXPECT_EQ(read.startValue, -3);
    EXPECT_EQ(read.scaleUnit, 2);
    EXPECT_EQ(read.offset, 100);

    KZEditDataRuler old;
    // Version 1 has no offset, so the value set here must still be there after the read.
    old.offset = 7;
    Read(old, RecordBytes().EditData().Word(1).Append(body));
    EXPECT_EQ(old.margin, 200);
    EXPECT_EQ(old.offset, 7);
}

// A 3 x 2 image of 24 bits in rows of 10 bytes (the system pads rows to an even length).
KZEditDataBitmap::Bitmap SmallImage()
{
    KZEditDataBitmap::Bitmap image;
    image.width = 3;
    image.height = 2;
    image.bytesPerRow = 10;
    image.planes = 1;
    image.bitsPerPixel = 24;
    // The last byte of each row, 0A and 1A, is padding. It is stored and compared like the rest.
    image.bits = QByteArray::fromHex("0102030405060708090A"
                                     "1112131415161718191A");
    return image;
}

// Builds a record with all effects at zero up to the end of the bitmap header. The caller appends
// the rows, so header and data can be made to disagree.
RecordBytes BitmapHeader(int32_t width, int32_t height, int32_t bytesPerRow, uint16_t planes,
                         uint16_t bitsPerPixel)
{
    RecordBytes bytes;
    bytes.EditData().Word(1).Byte(0).Byte(0).Byte(0).Int(0).Int(0).Int(0).Int(0);
    bytes.Int(0).Int(width).Int(height).Int(bytesPerRow).Word(planes).Word(bitsPerPixel);
    return bytes;
}

TEST_F(KZEditDataTest, BitmapRecordStoresItsEffectsAndItsRows)
{
    KZEditDataBitmap record;
    record.grayscale = true;
    // The value 7 shows that this byte is stored as it is and not reduced to 0 or 1.
    record.hasImage = 7;
    record.brightness = -10;
    record.contrast = 20;
    record.sharpness = 3;
    record.rotation = 2;
    record.image = SmallImage();
    RecordBytes expected;
    expected.EditData().Word(1).Byte(1).Byte(0).Byte(7).Int(-10).Int(20).Int(3).Int(2);
    expected.Int(0).Int(3).Int(2).Int(10).Word(1).Word(24).Append(SmallImage().bits);
    EXPECT_EQ(HexDump(Written(record)), HexDump(expected));

    KZEditDataBitmap read;
    Read(read, expected);
    EXPECT_EQ(read.image, record.image);
    EXPECT_TRUE(read.grayscale);
    EXPECT_EQ(read.rotation, 2);

    // No image at all: an empty header and no rows.
    KZEditDataBitmap empty;
    const QByteArray emptyBytes = Written(empty);
    // Even without an image the header is written in full, with zero dimensions, so the record has
    // the same fixed part.
    EXPECT_EQ(HexDump(emptyBytes), HexDump(BitmapHeader(0, 0, 0, 0, 0)));
    KZEditDataBitmap emptyRead;
    Read(emptyRead, emptyBytes);
    EXPECT_TRUE(emptyRead.image.IsNull());
}

TEST_F(KZEditDataTest, BitmapHeadersThatNoBitmapHasAreArchiveErrors)
{
    struct Case
    {
        const char *what;
        int32_t width;
        int32_t height;
        int32_t bytesPerRow;
        uint16_t planes;
        uint16_t bitsPerPixel;
    };
    // Most cases spoil one field of the valid 3 x 2 header. A row needs 3 * 3 = 9 bytes, so 8 is
    // too short; rows of 11 would need 22 bytes, but 20 follow. The huge total is 32767 * 131068 =
    // 4294705156 bytes, which would wrap to a negative number in 32 bits.
    const Case cases[] = {
        {"depth 3", 3, 2, 10, 1, 3},
        {"depth 0", 3, 2, 10, 1, 0},
        {"two planes", 3, 2, 10, 2, 24},
        {"no width", 0, 2, 10, 1, 24},
        {"negative height", 3, -2, 10, 1, 24},
        {"too wide", KZEditDataBitmap::kMaxSide + 1, 1, 100000, 1, 1},
        {"rows too short", 3, 2, 8, 1, 24},
        {"negative rows", 3, 2, -10, 1, 24},
        {"rows past the data", 3, 2, 11, 1, 24},
        {"huge total", 32767, 32767, 131068, 1, 32},
    };
    for (const Case &c : cases) {
        RecordBytes bytes =
            BitmapHeader(c.width, c.height, c.bytesPerRow, c.planes, c.bitsPerPixel);
        bytes.Append(SmallImage().bits);
        KZEditDataBitmap record;
        EXPECT_THROW(kztest::Load(bytes, [&](KZArchive &ar) { record.Serialize(ar); }),
                     KZArchiveException)
            << c.what;
    }
    // One row of a one-bit image needs a byte per eight pixels, rounded up.
    RecordBytes bytes = BitmapHeader(9, 1, 2, 1, 1);
    bytes.Append(QByteArray(2, '\xFF'));
    KZEditDataBitmap record;
    Read(record, bytes);
    // Nine pixels need two bytes; dividing 9 by 8 without rounding up would ask for one.
    EXPECT_EQ(record.image.bits.size(), 2);
}

TEST_F(KZEditDataTest, BitmapCopyCopiesTheImageButNotTheCommonAttributes)
{
    KZEditDataBitmap source;
    source.lineColour = 0xFF;
    source.negative = true;
    source.image = SmallImage();
    KZEditDataBitmap copy;
    // Unlike the circle's CopyFrom, the bitmap's leaves the common attributes alone, so the line
    // colour stays 0.
    copy.CopyFrom(source);
    EXPECT_EQ(copy.lineColour, 0u);
    EXPECT_TRUE(copy.negative);
    EXPECT_EQ(copy.image, source.image);
    // QByteArray shares its data until one side writes. Changing the source must therefore leave
    // the copy's bytes as they were.
    source.image.bits[0] = 'x';
    EXPECT_NE(copy.image.bits[0], 'x');
}

TEST_F(KZEditDataTest, ATruncatedKindRecordIsAnArchiveError)
{
    KZEditDataSmoothLine record;
    const QByteArray bytes = Written(record);
    // Tries each proper prefix, from no bytes to one byte short. The full length is left out
    // because it reads without error. A cut at a field boundary must fail like one inside a field,
    // and not pass for a shorter version.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        KZEditDataSmoothLine read;
        EXPECT_THROW(kztest::Load(bytes.left(size), [&](KZArchive &ar) { read.Serialize(ar); }),
                     KZArchiveException)
            << size;
    }
}

} // namespace
