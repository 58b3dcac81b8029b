/*
 * Checks the pen, brush and font records, the GDI values they convert to, and the KZPen, KZBrush
 * and KZFont owners that select them into a device context. Stored and Load carry a record through
 * an archive in memory, which lets the tests pin the exact bytes as well as the round trip. The
 * table tests set up a fresh record per case and compare the converted result. The owner tests use
 * a Canvas and watch what the device context holds after Select, Release and destruction.
 */
#include "core/KZAttributeClasses.h"
#include "core/KZBrush.h"
#include "core/KZFont.h"
#include "core/KZLogBrush.h"
#include "core/KZLogFont.h"
#include "core/KZLogPen.h"
#include "core/KZPen.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"

#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <memory>

namespace {

QByteArray Stored(KZObject &record)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the archive before the buffer is read, so anything it writes at
        // its end is included.
        KZArchive ar(&buffer, KZArchive::Store);
        record.Serialize(ar);
    }
    return buffer.data();
}

// Fills an existing record, so fields that the archive does not carry keep the values they had.
// Too few bytes let a KZArchiveException through to the caller.
void Load(KZObject &record, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    record.Serialize(ar);
}

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// A plain 96-dpi device context for the owners.
struct Canvas
{
    QImage image{50, 50, QImage::Format_RGB32};
    // Declared after image so that it is destroyed first, while the image it paints on still
    // exists.
    std::unique_ptr<KZDC> dc;

    Canvas()
    {
        image.fill(Qt::white);
        dc = std::make_unique<KZDC>(&image);
    }
};

} // namespace

TEST(KZAttributeTest, DefaultRecordsAndTheirArchiveBytes)
{
    KZLogPen pen;
    // Little-endian: kind 0, style 0x10006, colour 0 and the width as a double, 17.63888775, which
    // is half a point in hundredths of a millimetre.
    EXPECT_EQ(kztest::HexDump(Stored(pen)), kztest::HexDump(Hex("00000000"
                                                                "06000100"
                                                                "00000000"
                                                                "a510c8258ea33140")));
    const KZGdiPen gdi = pen.ToGdiPen();
    // The width 17.64 is rounded to 18 whole units.
    EXPECT_EQ(gdi, (KZGdiPen{PS_GEOMETRIC | PS_INSIDEFRAME, 18, 0}));

    KZLogBrush brush;
    brush.colour = 0x00336699;
    // The style 1 comes before the colour, whose lowest byte 99 is written first.
    EXPECT_EQ(kztest::HexDump(Stored(brush)), kztest::HexDump(Hex("00000000"
                                                                  "01000000"
                                                                  "99663300"
                                                                  "00000000")));

    KZLogFont font;
    const QByteArray fontBytes = Stored(font);
    // 12 bytes for height, weight and flags, 32 for the face name, then 4 each for colour and
    // size.
    ASSERT_EQ(fontBytes.size(), 52);
    QByteArray face("Arial");
    face.append(32 - face.size(), '\0');
    // f2ffffff is the height -14, 90010000 the weight 400 and 84010000 the size 388.
    EXPECT_EQ(kztest::HexDump(fontBytes), kztest::HexDump(Hex("f2ffffff"
                                                              "90010000"
                                                              "00000000") +
                                                          face +
                                                          Hex("00000000"
                                                              "84010000")));
}

TEST(KZAttributeTest, RecordsRoundTripAndFontKeepsWhatIsNotStored)
{
    // Values unlike the defaults, so a field that is skipped on the way shows up.
    KZLogPen pen;
    pen.kind = 3;
    pen.style = 0x10203;
    pen.colour = 0x123456;
    pen.width = 52.91666325;
    KZLogPen penBack;
    Load(penBack, Stored(pen));
    EXPECT_EQ(penBack.kind, 3);
    EXPECT_EQ(penBack.style, 0x10203);
    EXPECT_EQ(penBack.colour, 0x123456u);
    EXPECT_EQ(penBack.width, 52.91666325);

    KZLogFont font;
    font.logFont.height = -500;
    font.logFont.weight = FW_BOLD;
    font.logFont.italic = 1;
    font.logFont.strikeOut = 1;
    font.logFont.charSet = SYMBOL_CHARSET;
    font.logFont.faceName = QStringLiteral("Symbol");
    font.logFont.escapement = 900; // not stored
    font.colour = 0xFF;
    font.size = 600;

    KZLogFont back;
    // Set beforehand to values that differ from the source, to show that loading leaves both
    // fields alone: 450 must survive although the source had 900.
    back.logFont.escapement = 450;
    back.logFont.outPrecision = 3;
    Load(back, Stored(font));
    EXPECT_EQ(back.logFont.height, -500);
    EXPECT_EQ(back.logFont.weight, FW_BOLD);
    EXPECT_EQ(back.logFont.italic, 1);
    EXPECT_EQ(back.logFont.underline, 0);
    EXPECT_EQ(back.logFont.strikeOut, 1);
    EXPECT_EQ(back.logFont.charSet, SYMBOL_CHARSET);
    EXPECT_EQ(back.logFont.faceName, QStringLiteral("Symbol"));
    EXPECT_EQ(back.colour, 0xFFu);
    EXPECT_EQ(back.size, 600);
    EXPECT_EQ(back.logFont.escapement, 450);
    EXPECT_EQ(back.logFont.outPrecision, 3);
}

TEST(KZAttributeTest, FaceNameStopsAtThirtyTwoBytes)
{
    // 32 letters and no terminator, then the colour and the size.
    const QByteArray bytes = Hex("f2ffffff"
                                 "90010000"
                                 "00000000") +
                             QByteArray(32, 'F') +
                             Hex("11223300"
                                 "64000000");
    KZLogFont font;
    Load(font, bytes);
    EXPECT_EQ(font.logFont.faceName, QString(32, QLatin1Char('F')));
    EXPECT_EQ(font.colour, 0x332211u);
    EXPECT_EQ(font.size, 100);

    // Written back, the name keeps its terminator inside the 32 bytes.
    const QByteArray again = Stored(font);
    ASSERT_EQ(again.size(), 52);
    // The name starts after 12 bytes. Its 32nd letter gives way to the terminator, so storing such
    // a name again shortens it to 31 letters.
    EXPECT_EQ(again.mid(12, 32), QByteArray(31, 'F') + QByteArray(1, '\0'));

    // Bytes after a terminator carry no meaning.
    QByteArray junk = bytes;
    // The explicit length 6 takes the terminator along; the letters F behind it must then be
    // ignored.
    junk.replace(12, 6, QByteArray("Times\0", 6));
    Load(font, junk);
    EXPECT_EQ(font.logFont.faceName, QStringLiteral("Times"));

    KZLogFont truncated;
    // 40 bytes end inside the name, which runs from 12 to 44, so loading must throw instead of
    // accepting a partial record.
    EXPECT_THROW(Load(truncated, bytes.left(40)), KZArchiveException);
}

TEST(KZAttributeTest, LineStyleCodes)
{
    struct Case
    {
        int code, style, kind;
    };
    // Codes 13, 7 and 0 all end as the solid style 0x10006. Of these codes, 12 alone leaves a kind
    // other than 1.
    const Case cases[] = {
        {1, 0x10002, 1},   {2, 0x10001, 1},  {3, 0x10003, 1}, {4, 0x10004, 1},
        {12, 0x10005, 12}, {13, 0x10006, 1}, {7, 0x10006, 1}, {0, 0x10006, 1},
    };
    for (const Case &c : cases) {
        KZLogPen pen;
        pen.kind = 1;
        pen.SetLineStyle(c.code);
        EXPECT_EQ(pen.style, c.style) << c.code;
        EXPECT_EQ(pen.kind, c.kind) << c.code;
    }
}

TEST(KZAttributeTest, GdiPenByKindAndStyle)
{
    struct Case
    {
        int kind, style;
        double width;
        KZGdiPen expected;
    };
    // Kind 0 maps the small style numbers: 1 and 2 change places, 1 to 4 get width 1, and 6, 9 and
    // 11 become solid pens of 25, 100 and 250 whatever width is set. A style that already has the
    // geometric bit is taken as it is, with the width rounded, 40.5 to 41. Kind 1 adds that bit
    // when it is missing, while kind 3 leaves 0x00203 unchanged.
    const Case cases[] = {
        {0, 1, 40, {0x10202, 1, 7}},
        {0, 2, 40, {0x10201, 1, 7}},
        {0, 3, 40, {0x10203, 1, 7}},
        {0, 4, 40, {0x10204, 1, 7}},
        {0, 6, 40, {0x10206, 25, 7}},
        {0, 9, 40, {0x10206, 100, 7}},
        {0, 11, 40, {0x10206, 250, 7}},
        {0, 0x10001, 40.5, {0x10001, 41, 7}},
        {1, 2, 17.4, {0x10002, 17, 7}},
        // Styles set by SetLineStyle already carry PS_GEOMETRIC: it is not added twice.
        {1, 0x10006, 17.6, {0x10006, 18, 7}},
        {2, 0x10004, 8.8, {0x10004, 9, 7}},
        {3, 0x00203, 10, {0x00203, 10, 7}},
        {12, 0x10005, 18, {0x10005, 18, 7}},
        {7, 0x10001, 18, {0x10001, 18, 7}},
        // A null style is the null pen whatever the kind.
        {1, 5, 40, {PS_NULL, 1, 7}},
        {3, 12, 40, {PS_NULL, 1, 7}},
    };
    for (const Case &c : cases) {
        KZLogPen pen;
        pen.kind = c.kind;
        pen.style = c.style;
        pen.width = c.width;
        pen.colour = 7;
        EXPECT_EQ(pen.ToGdiPen(), c.expected) << "kind " << c.kind << " style " << c.style;
    }
}

TEST(KZAttributeTest, LegacyPenIds)
{
    struct Case
    {
        int id, style, kind;
        double points;
    };
    // The id stands for both style and width. An unknown id such as 99 gives a solid pen of width
    // 0, and 12 gives the null style with its own kind, also at width 0.
    const Case cases[] = {
        {32800, 0x10002, 1, 0.25}, {32802, 0x10001, 1, 0.25}, {32804, 0x10004, 1, 0.25},
        {32805, 0x10006, 1, 0.25}, {32807, 0x10006, 1, 1.0},  {32811, 0x10006, 1, 4.0},
        {99, 0x10006, 1, 0.0},     {12, 0x10005, 12, 0.0},
    };
    for (const Case &c : cases) {
        KZLogPen pen;
        pen.SetFromLegacyPenId(c.id, 0xABCDEF);
        EXPECT_EQ(pen.style, c.style) << c.id;
        EXPECT_EQ(pen.kind, c.kind) << c.id;
        // Points become hundredths of a millimetre: 0.25 * 35.2777755 is about 8.82, and 4 points
        // are about 141.1.
        EXPECT_DOUBLE_EQ(pen.width, c.points * 35.2777755) << c.id;
        EXPECT_EQ(pen.colour, 0xABCDEFu);
    }
}

TEST(KZAttributeTest, PenFromAWidthText)
{
    struct Case
    {
        int code;
        const char *width;
        int kind;
        double hundredths;
    };
    // A bare number counts as points, so 1.5 gives about 52.92, while 2mm gives 200. The no-line
    // case still keeps its width.
    const Case cases[] = {
        {KZLS_DASHED, "1.5", KZPK_GEOMETRIC, 1.5 * kPenUnitsPerPoint}, // points without a unit
        {KZLS_SOLID, "2mm", KZPK_GEOMETRIC, 200.0},
        {KZLS_NOLINE, "1pt", KZPK_NOLINE, kPenUnitsPerPoint},
    };
    for (const Case &c : cases) {
        const KZLogPen pen = KZLogPen::FromWidthText(c.code, 0x123456, QLatin1String(c.width));
        EXPECT_EQ(pen.kind, c.kind) << c.width;
        // Reading the code back shows that GetLineStyle undoes the style mapping for these codes.
        EXPECT_EQ(pen.GetLineStyle(), c.code) << c.width;
        EXPECT_NEAR(pen.width, c.hundredths, 0.01) << c.width;
        EXPECT_EQ(pen.colour, 0x123456u);
    }
}

TEST(KZAttributeTest, BrushFromFillStyle)
{
    struct Case
    {
        int kind, style, hatch;
        KZGdiBrush expected;
    };
    // Kind 0 turns the fill styles 2 to 7 into hatch patterns, whereas kind 1 passes style and
    // hatch through directly. An unknown style or kind, such as 8 or 4, falls back to hollow, and
    // the colour is kept even then.
    const Case cases[] = {
        {0, 0, 0, {BS_HOLLOW, 5, 0}},
        {0, 1, 0, {BS_SOLID, 5, 0}},
        {0, 2, 0, {BS_HATCHED, 5, HS_FDIAGONAL}},
        {0, 3, 0, {BS_HATCHED, 5, HS_BDIAGONAL}},
        {0, 4, 0, {BS_HATCHED, 5, HS_HORIZONTAL}},
        {0, 5, 0, {BS_HATCHED, 5, HS_VERTICAL}},
        {0, 6, 0, {BS_HATCHED, 5, HS_CROSS}},
        {0, 7, 0, {BS_HATCHED, 5, HS_DIAGCROSS}},
        {1, BS_HATCHED, HS_CROSS, {BS_HATCHED, 5, HS_CROSS}},
        {0, 8, 0, {BS_HOLLOW, 5, 0}},
        {4, 1, 0, {BS_HOLLOW, 5, 0}},
    };
    for (const Case &c : cases) {
        KZLogBrush brush;
        brush.kind = c.kind;
        brush.style = c.style;
        brush.hatch = c.hatch;
        brush.colour = 5;
        EXPECT_EQ(brush.ToLogBrush(), c.expected) << "kind " << c.kind << " style " << c.style;
    }
}

TEST(KZAttributeTest, CopyTakesEveryField)
{
    KZLogFont font;
    // Escapement is not stored in an archive, but Copy must take it, so comparing the whole
    // logFont asks for more than a round trip does.
    font.logFont.escapement = 900;
    font.logFont.quality = 5;
    font.logFont.faceName = QStringLiteral("Courier New");
    font.colour = 9;
    font.size = 123;
    KZLogFont copy;
    copy.Copy(font);
    EXPECT_EQ(copy.logFont, font.logFont);
    EXPECT_EQ(copy.colour, 9u);
    EXPECT_EQ(copy.size, 123);

    KZLogPen pen;
    pen.kind = 2;
    pen.style = 3;
    pen.colour = 4;
    pen.width = 5.5;
    KZLogPen penCopy;
    penCopy.Copy(pen);
    EXPECT_EQ(penCopy.ToGdiPen(), pen.ToGdiPen());
    // Compared on its own because ToGdiPen rounds the width and would hide a lost fraction.
    EXPECT_EQ(penCopy.width, 5.5);

    KZLogBrush brush;
    // Kind 1 passes style and hatch through, so a difference in either would reach the comparison.
    brush.kind = 1;
    brush.style = 2;
    brush.colour = 3;
    brush.hatch = 4;
    KZLogBrush brushCopy;
    brushCopy.Copy(brush);
    EXPECT_EQ(brushCopy.ToLogBrush(), brush.ToLogBrush());
}

TEST(KZAttributeTest, RegisteredClassesReadBackAsObjects)
{
    // Comes before the lookups by name below, which rely on the classes being registered.
    RegisterCoreAttributeClasses();
    ASSERT_NE(KZRuntimeClass::FromName(QStringLiteral("KZLogPen")), nullptr);
    ASSERT_NE(KZRuntimeClass::FromName(QStringLiteral("KZLogBrush")), nullptr);
    EXPECT_EQ(KZRuntimeClass::FromName(QStringLiteral("KZLogFont"))->m_schema, 1);

    KZLogFont font;
    font.size = 777;
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        KZArchive ar(&buffer, KZArchive::Store);
        ar.WriteObject(&font);
    }
    // Writing left the position at the end, so the buffer is rewound before reading.
    buffer.seek(0);
    KZArchive ar(&buffer, KZArchive::Load);
    // The unique_ptr takes over the object that ReadObject returns and deletes it at the end of
    // the test.
    std::unique_ptr<KZObject> object(ar.ReadObject(KZ_RUNTIME_CLASS(KZLogFont)));
    const auto *back = dynamic_cast<const KZLogFont *>(object.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->size, 777);
    EXPECT_EQ(back->logFont.faceName, QStringLiteral("Arial"));
}

TEST(KZAttributeTest, PenWidthsFollowTheMapping)
{
    Canvas canvas;
    KZDC &dc = *canvas.dc;
    // 96 dpi: 250 hundredths of a millimetre are 9 pixels.
    struct Case
    {
        int mapMode;
        double width, scale;
        KZGdiPen expected;
    };
    // In MM_HIMETRIC a unit is a hundredth of a millimetre, so 17.64 rounds to 18 and 100 * 2.5 is
    // 250. In MM_TEXT even 100 * 0.01 still gives a pen one pixel wide. MM_ANISOTROPIC drops the
    // geometric bit, 0x10006 becoming 0x00006.
    const Case cases[] = {
        {MM_TEXT, 17.63888775, 1.0, {0x10006, 1, 0}},
        {MM_TEXT, 100, 1.0, {0x10006, 6, 0}},
        {MM_TEXT, 100, 0.01, {0x10006, 1, 0}},
        {MM_HIMETRIC, 17.63888775, 1.0, {0x10006, 18, 0}},
        {MM_HIMETRIC, 100, 2.5, {0x10006, 250, 0}},
        {MM_ANISOTROPIC, 100, 1.0, {0x00006, 100, 0}},
    };
    for (const Case &c : cases) {
        // The mapping mode is set before Select, since the selected pen depends on it.
        dc.SetMapMode(c.mapMode);
        KZLogPen record;
        record.width = c.width;
        KZPen pen(record, c.scale);
        pen.Select(dc);
        EXPECT_EQ(dc.GetCurrentPen(), c.expected) << c.mapMode << " " << c.width;
        pen.Release(dc);
        EXPECT_EQ(dc.GetCurrentPen(), StockPen(BLACK_PEN));
        EXPECT_FALSE(pen.IsSelected());
    }

    // In MM_ANISOTROPIC dashes are one unit wide cosmetic pens.
    dc.SetMapMode(MM_ANISOTROPIC);
    KZLogPen dashed;
    dashed.kind = 1;
    dashed.SetLineStyle(KZLS_DASHED);
    dashed.width = 300;
    KZPen pen(dashed);
    pen.Select(dc);
    EXPECT_EQ(dc.GetCurrentPen(), (KZGdiPen{PS_DASH, 1, 0}));
    pen.Release(dc);
}

TEST(KZAttributeTest, OwnersPutThePreviousObjectsBack)
{
    Canvas canvas;
    KZDC &dc = *canvas.dc;
    const KZGdiPen red{PS_SOLID, 3, 0xFF};
    // A pen other than the stock one, so that restoring it and falling back to the stock pen can
    // be told apart.
    dc.SelectObject(red);
    {
        KZPen pen{KZLogPen()};
        pen.Select(dc);
        EXPECT_TRUE(pen.IsSelected());
    }
    // Destruction without Release selects the stock pen, not the red one that was there before.
    EXPECT_EQ(dc.GetCurrentPen(), StockPen(BLACK_PEN)) << "destroyed while selected";

    const KZGdiBrush blue{BS_SOLID, 0xFF0000, 0};
    dc.SelectObject(blue);
    {
        KZLogBrush record;
        record.style = KZFS_CROSS;
        KZBrush brush(record);
        // Select returns the brush it replaces, which Release puts back below.
        EXPECT_EQ(brush.Select(dc), blue);
        EXPECT_EQ(dc.GetCurrentBrush(), (KZGdiBrush{BS_HATCHED, 0, HS_CROSS}));
        brush.Release(dc);
        EXPECT_EQ(dc.GetCurrentBrush(), blue);
        // Selected once more and left so, to reach the destructor's fallback to the null brush.
        brush.Select(dc);
    }
    EXPECT_EQ(dc.GetCurrentBrush(), StockBrush(NULL_BRUSH)) << "destroyed while selected";

    const KZGdiFont before = dc.GetCurrentFont();
    dc.SetTextColor(0x00FF00);
    KZLogFont record;
    record.colour = 0xFF;
    KZFont font(record, 0.5);
    // With true the font is sized from the record's size, 388 * 0.5 = 194. Select returns the
    // height as a positive number, while the device context holds it as -194.
    EXPECT_EQ(font.Select(dc, true), 194);
    EXPECT_EQ(dc.GetCurrentFont().height, -194);
    EXPECT_EQ(dc.GetCurrentFont().faceName, QStringLiteral("Arial"));
    EXPECT_EQ(dc.GetTextColor(), 0xFFu);
    font.Release(dc);
    EXPECT_EQ(dc.GetCurrentFont(), before);
    // Release must bring back the text colour along with the font, as Select changed both.
    EXPECT_EQ(dc.GetTextColor(), 0x00FF00u);

    KZFont plain(record, 0.5);
    EXPECT_EQ(plain.Select(dc, false), 7) << "-14 x 0.5, the logical font's own height";
    plain.Release(dc);
}
