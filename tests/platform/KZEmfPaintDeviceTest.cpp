/*
 * Paints small pictures onto a KZEmfPaintDevice, parses the bytes it yields and checks the
 * metafile record by record. The fixture's paint methods let a KZDC or a QPainter draw, end it,
 * take the device's data into m_data and return the parsed EmfFile. Tests then run
 * ExpectWellFormed for the rules of a whole file and read single fields by byte offset, counted
 * from the start of a record, whose first 8 bytes are its type and size. Logical y runs up and
 * device y down, so a y painted through Paint's context appears in the records as 3000 - y.
 */
#include "platform/KZEmfPaintDevice.h"
#include "platform/KZDC.h"
#include "platform/KZEmfPaintEngine.h"

#include "tests/common/EmfRecords.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <numeric>

using namespace KZEmf;
using kztest::EmfFile;
using kztest::EmfRecord;

namespace {

constexpr int kWidth = 5000;
constexpr int kHeight = 3000;
// Colours are 0x00BBGGRR, red in the lowest byte, both in the context and in the records.
constexpr KZColorRef kRed = 0x0000FF;
constexpr KZColorRef kBlue = 0xFF0000;

// Offsets of fields inside their records.
constexpr int kPenStyle = 28;
// Pen records hold the handle at 8 and four bitmap fields before the style at 28; the dash lengths
// are 4 bytes each from 52, as many as the count at 48 says.
constexpr int kPenWidth = 32;
constexpr int kPenColour = 40;
constexpr int kPenEntryCount = 48;
constexpr int kPenEntries = 52;
constexpr int kFontHeight = 12;
constexpr int kFontEscapement = 20;
constexpr int kFontOrientation = 24;
constexpr int kFontWeight = 28;
constexpr int kFontFace = 40;

// The file walks whole, its header agrees with what was walked, and every object record
// names a handle that is alive: created, not yet deleted, and not deleted while selected.
void ExpectWellFormed(const EmfFile &file, const QByteArray &data)
{
    // A failed ASSERT leaves only this function; the test that called it goes on with its own
    // checks.
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    EXPECT_EQ(file.signature, kSignature);
    EXPECT_EQ(file.version, kVersion);
    EXPECT_EQ(file.bytes, uint32_t(data.size()));
    EXPECT_EQ(file.recordCount, uint32_t(file.records.size()));
    EXPECT_EQ(file.records.back().type, uint32_t(EMR_EOF));
    EXPECT_EQ(file.OfType(EMR_EOF).size(), 1u);
    // 100 device units a millimetre.
    EXPECT_EQ(file.deviceWidth, file.millimetresWidth * 100);
    EXPECT_EQ(file.deviceHeight, file.millimetresHeight * 100);

    std::map<uint32_t, uint32_t> alive;    // handle -> the type of the record that made it
    std::map<uint32_t, uint32_t> selected; // that type -> the selected handle
    for (const EmfRecord &record : file.records) {
        const uint32_t handle = record.U32(8);
        switch (record.type) {
        case EMR_EXTCREATEPEN:
        case EMR_CREATEBRUSHINDIRECT:
        case EMR_EXTCREATEFONTINDIRECTW:
            // Handle 0 stands for the metafile itself and is counted in file.handles, so made
            // objects use 1 to handles - 1.
            EXPECT_GT(handle, 0u);
            EXPECT_LT(handle, file.handles);
            EXPECT_FALSE(alive.contains(handle)) << "handle " << handle << " made twice";
            alive[handle] = record.type;
            break;
        case EMR_SELECTOBJECT:
            if (handle & kStockObject) {
                // Stock numbers run from brushes, up to NULL_BRUSH (5), through pens, up to
                // NULL_PEN (8), to fonts. Selecting a stock object also takes the place of a made
                // one of its kind, which may then be deleted.
                const uint32_t stock = handle & ~kStockObject;
                selected[stock <= NULL_BRUSH ? EMR_CREATEBRUSHINDIRECT
                         : stock <= NULL_PEN ? EMR_EXTCREATEPEN
                                             : EMR_EXTCREATEFONTINDIRECTW] = handle;
            } else {
                ASSERT_TRUE(alive.contains(handle)) << "handle " << handle << " selected dead";
                // A selection replaces only the object of the same kind, so it is kept under the
                // type of the creating record.
                selected[alive[handle]] = handle;
            }
            break;
        case EMR_DELETEOBJECT:
            ASSERT_TRUE(alive.contains(handle)) << "handle " << handle << " deleted dead";
            // If nothing of this kind has been selected, the lookup adds an entry of 0, which
            // matches no made handle.
            EXPECT_NE(selected[alive[handle]], handle) << "handle " << handle << " is selected";
            // A freed number may be given to a later object, so reuse is not reported as made
            // twice.
            alive.erase(handle);
            break;
        default:
            break;
        }
    }
}

bool Encloses(const kztest::EmfRect &outer, const kztest::EmfRect &inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// A picture of kWidth x kHeight hundredths of a millimetre painted through a y-up HIMETRIC
// context whose window starts at the frame's top left, as the drawing's exports map it.
class EmfPictureTest : public ::testing::Test
{
protected:
    // Each call starts a new picture on the same device; the pen test relies on this when it
    // paints once for each case and expects one pen record. The inner scope ends the context
    // first, so that Data() is read after painting has finished.
    EmfFile Paint(const std::function<void(KZDC &)> &paint)
    {
        {
            KZDC dc(&m_device);
            dc.SetMapMode(MM_HIMETRIC);
            dc.SetWindowOrg(0, kHeight);
            paint(dc);
        }
        m_data = m_device.Data();
        return kztest::ParseEmf(m_data);
    }

    EmfFile PaintWithPainter(const std::function<void(QPainter &)> &paint)
    {
        {
            QPainter painter(&m_device);
            paint(painter);
        }
        m_data = m_device.Data();
        return kztest::ParseEmf(m_data);
    }

    KZEmfPaintDevice m_device{kWidth, kHeight};
    // Kept beside the parsed file so that tests can hold the header's size, and a written file,
    // against the raw bytes.
    QByteArray m_data;
};

TEST_F(EmfPictureTest, DeviceUnitsAreHundredthsOfAMillimetre)
{
    // 2540 dots to an inch of 25.4 mm are 100 to the millimetre, so 5000 units make 50 mm.
    EXPECT_EQ(m_device.logicalDpiX(), 2540);
    EXPECT_EQ(m_device.logicalDpiY(), 2540);
    EXPECT_EQ(m_device.width(), kWidth);
    EXPECT_EQ(m_device.widthMM(), kWidth / 100);
    KZDC dc(&m_device);
    dc.SetMapMode(MM_HIMETRIC);
    EXPECT_EQ(dc.LPtoDP(QPoint(1234, -567)), QPoint(1234, 567));
}

TEST_F(EmfPictureTest, LineRectangleTextAndImageBecomeTheirRecords)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    int textWidth = 0;
    const EmfFile file = Paint([&](KZDC &dc) {
        dc.SelectObject(KZGdiPen{PS_SOLID, 20, kRed});
        dc.MoveTo(500, 2500);
        dc.LineTo(4500, 2500);

        // The null pen keeps the rectangle from being outlined, so the line's is the only stroked
        // path, and as a stock object it makes no pen record.
        dc.SelectObject(StockPen(NULL_PEN));
        dc.SelectObject(KZGdiBrush{BS_SOLID, kBlue, 0});
        dc.Rectangle(1000, 2000, 2000, 1000);

        KZGdiFont font;
        font.height = -400;
        font.weight = FW_BOLD;
        font.faceName = QStringLiteral("Arial");
        dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kBlue);
        dc.TextOut(1000, 800, QStringLiteral("Hello"));
        textWidth = dc.GetTextExtent(QStringLiteral("Hello")).width();

        // From y 2000 the negative height reaches down to 1000; on the device that is the 1000
        // units from y 1000, with the image upright.
        dc.StretchBlt(3000, 2000, 1000, -1000, image);
    });
    ExpectWellFormed(file, m_data);

    EXPECT_EQ(file.frame.left, 0);
    EXPECT_EQ(file.frame.top, 0);
    EXPECT_EQ(file.frame.right, kWidth);
    EXPECT_EQ(file.frame.bottom, kHeight);
    // 490 is the line's y of 500 less half of the 20-unit pen; 4500 is its right end and 2000 the
    // bottom of the rectangle and image.
    EXPECT_TRUE(Encloses(file.bounds, {500, 490, 4500, 2000}));
    EXPECT_TRUE(Encloses({0, 0, kWidth, kHeight}, file.bounds));
    // One for slot 0 and one each for pen, brush and font make 4, with one to spare.
    EXPECT_LE(file.handles, 5);

    // The line: a stroked path from (500, 500) to (4500, 500) with a 20-unit red pen.
    ASSERT_EQ(file.Count(EMR_STROKEPATH), 1);
    const auto moves = file.OfType(EMR_MOVETOEX);
    ASSERT_FALSE(moves.empty());
    EXPECT_NEAR(moves[0]->I32(8), 500, 1);
    EXPECT_NEAR(moves[0]->I32(12), 500, 1);
    const auto lines = file.OfType(EMR_POLYLINETO);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]->U32(24), 1u);
    EXPECT_NEAR(lines[0]->I32(28), 4500, 1);
    EXPECT_NEAR(lines[0]->I32(32), 500, 1);
    const auto pens = file.OfType(EMR_EXTCREATEPEN);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens[0]->U32(kPenWidth), 20u);
    EXPECT_EQ(pens[0]->U32(kPenColour), kRed);

    // The rectangle: a filled path over (1000, 1000)-(2000, 2000) in blue, no outline.
    const auto fills = file.OfType(EMR_FILLPATH);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_NEAR(fills[0]->I32(8), 1000, 1);
    EXPECT_NEAR(fills[0]->I32(12), 1000, 1);
    EXPECT_NEAR(fills[0]->I32(16), 2000, 2);
    EXPECT_NEAR(fills[0]->I32(20), 2000, 2);
    const auto brushes = file.OfType(EMR_CREATEBRUSHINDIRECT);
    ASSERT_EQ(brushes.size(), 1u);
    EXPECT_EQ(brushes[0]->U32(12), uint32_t(BS_SOLID));
    EXPECT_EQ(brushes[0]->U32(16), kBlue);

    // The text: its characters in Arial, bold, 400 units high, on a baseline below the top
    // at y 2200, the advances adding up to the width the context measured.
    const auto fonts = file.OfType(EMR_EXTCREATEFONTINDIRECTW);
    ASSERT_EQ(fonts.size(), 1u);
    // 8 bytes of head, 4 of handle and 320 of extended font description.
    EXPECT_EQ(fonts[0]->bytes.size(), 332);
    EXPECT_EQ(fonts[0]->I32(kFontHeight), -400);
    EXPECT_EQ(fonts[0]->I32(kFontWeight), FW_BOLD);
    EXPECT_EQ(fonts[0]->Utf16(kFontFace, -1), QStringLiteral("Arial"));
    const auto texts = file.OfType(EMR_EXTTEXTOUTW);
    ASSERT_EQ(texts.size(), 1u);
    const EmfRecord &text = *texts[0];
    EXPECT_NEAR(text.I32(36), 1000, 1);
    EXPECT_GT(text.I32(40), 2200 + 300);
    EXPECT_LT(text.I32(40), 2200 + 400);
    ASSERT_EQ(text.U32(44), 5u);
    // The record itself tells where its characters (at 48) and its advances (at 72) are; both
    // offsets count from the record's start.
    EXPECT_EQ(text.Utf16(int(text.U32(48)), 5), QStringLiteral("Hello"));
    int advances = 0;
    for (int i = 0; i < 5; ++i)
        advances += text.I32(int(text.U32(72)) + 4 * i);
    EXPECT_NEAR(advances, textWidth, 2);
    const auto colours = file.OfType(EMR_SETTEXTCOLOR);
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.back()->U32(8), kBlue);

    // The image: 2 x 2 pixels, 24 bits, bottom row first, stretched over (3000, 1000) by 1000.
    const auto bitmaps = file.OfType(EMR_STRETCHDIBITS);
    ASSERT_EQ(bitmaps.size(), 1u);
    const EmfRecord &bitmap = *bitmaps[0];
    EXPECT_EQ(bitmap.I32(24), 3000);
    EXPECT_EQ(bitmap.I32(28), 1000);
    EXPECT_EQ(bitmap.I32(72), 1000);
    EXPECT_EQ(bitmap.I32(76), 1000);
    const int info = int(bitmap.U32(48));
    EXPECT_EQ(bitmap.I32(info + 4), 2);
    // A positive height marks the rows as stored from the bottom up.
    EXPECT_EQ(bitmap.I32(info + 8), 2);
    EXPECT_EQ(bitmap.U16(info + 14), 24);
    const int bits = int(bitmap.U32(56));
    const auto pixel = [&](int row, int column) {
        // Rows are padded to 4 bytes, so 2 pixels of 3 bytes take 8, not 6, and the bytes run
        // blue, green, red. Row 1, column 1 is thus at bits + 11.
        const int at = bits + row * 8 + column * 3;
        return qRgb(bitmap.U8(at + 2), bitmap.U8(at + 1), bitmap.U8(at));
    };
    EXPECT_EQ(pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(1, 1), qRgb(0, 255, 0));
}

TEST_F(EmfPictureTest, ObjectsAreMadeOnlyWhenTheyChangeAndTheReplacedOnesDeleted)
{
    const EmfFile file = Paint([](KZDC &dc) {
        for (int i = 0; i < 20; ++i) {
            // The colour alternates, so each of the 20 turns needs a new pen; the last, for i =
            // 19, is red.
            dc.SelectObject(KZGdiPen{PS_SOLID, 10, i % 2 ? kRed : kBlue});
            dc.MoveTo(100, 100 + 50 * i);
            dc.LineTo(4000, 100 + 50 * i);
        }
        // Equal to the pen already selected, so no record is expected for it.
        dc.SelectObject(KZGdiPen{PS_SOLID, 10, kRed});
        for (int i = 0; i < 10; ++i) {
            dc.MoveTo(100, 2000 + 50 * i);
            dc.LineTo(4000, 2000 + 50 * i);
        }
        // Shapes fill with no pen and then outline: the pen and brush are made once.
        dc.SelectObject(KZGdiBrush{BS_SOLID, kBlue, 0});
        for (int i = 0; i < 10; ++i)
            dc.Rectangle(100 + 400 * i, 2900, 400 + 400 * i, 2600);
    });
    ExpectWellFormed(file, m_data);
    EXPECT_EQ(file.Count(EMR_EXTCREATEPEN), 20);
    EXPECT_EQ(file.Count(EMR_CREATEBRUSHINDIRECT), 1);
    // Each new pen but the first replaces one, which makes 19; the last stays alive to the end.
    EXPECT_EQ(file.Count(EMR_DELETEOBJECT), 19);
    EXPECT_EQ(file.Count(EMR_STROKEPATH), 40);
    EXPECT_EQ(file.Count(EMR_FILLPATH), 10);
    // Slot 0, the brush, and two pens at a change, as the old one may go only after the new one is
    // selected.
    EXPECT_LE(file.handles, 4);
}

TEST_F(EmfPictureTest, PensKeepWidthStyleCapsAndJoins)
{
    struct Case
    {
        KZGdiPen pen;
        uint32_t style;
        uint32_t width;
        std::vector<uint32_t> dashes;
    };
    // A plain pen of width 0 is written one wide, and one of width 30 becomes geometric with round
    // caps and joins. Dashed pens are written as style 7 with their lengths listed: for a width of
    // 40 they are 160 on and 80 off, four and two pen widths.
    const std::vector<Case> cases = {
        // Thin pens are the format's one-pixel pens; their dashes are pixels of the player.
        {{PS_SOLID, 0, 0}, PS_COSMETIC | PS_SOLID, 1, {}},
        {{PS_DASH, 0, 0}, PS_COSMETIC | 7, 1, {18, 6}},
        {{PS_SOLID, 30, 0}, PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 30, {}},
        {{PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, 50, 0},
         PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER,
         50,
         {}},
        {{PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL | PS_DASH, 40, 0},
         PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL | 7,
         40,
         {160, 80}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pen.style);
        const EmfFile file = Paint([&](KZDC &dc) {
            dc.SetBkMode(TRANSPARENT);
            dc.SelectObject(c.pen);
            dc.MoveTo(100, 100);
            dc.LineTo(2000, 1000);
        });
        ExpectWellFormed(file, m_data);
        const auto pens = file.OfType(EMR_EXTCREATEPEN);
        ASSERT_EQ(pens.size(), 1u);
        EXPECT_EQ(pens[0]->U32(kPenStyle), c.style);
        EXPECT_EQ(pens[0]->U32(kPenWidth), c.width);
        std::vector<uint32_t> dashes;
        for (uint32_t i = 0; i < pens[0]->U32(kPenEntryCount); ++i)
            dashes.push_back(pens[0]->U32(kPenEntries + 4 * int(i)));
        EXPECT_EQ(dashes, c.dashes);
    }
}

TEST_F(EmfPictureTest, HatchedAndHollowBrushes)
{
    const EmfFile file = Paint([](KZDC &dc) {
        // With an opaque background GDI also paints between the hatch lines; transparent leaves
        // the hatch as the one brush counted below.
        dc.SetBkMode(TRANSPARENT);
        dc.SelectObject(KZGdiBrush{BS_HATCHED, kRed, HS_CROSS});
        dc.Rectangle(100, 1000, 1000, 100);
        dc.SelectObject(StockBrush(NULL_BRUSH));
        dc.Rectangle(2000, 1000, 3000, 100);
    });
    ExpectWellFormed(file, m_data);
    const auto brushes = file.OfType(EMR_CREATEBRUSHINDIRECT);
    ASSERT_EQ(brushes.size(), 1u);
    EXPECT_EQ(brushes[0]->U32(12), uint32_t(BS_HATCHED));
    EXPECT_EQ(brushes[0]->U32(16), kRed);
    EXPECT_EQ(brushes[0]->U32(20), uint32_t(HS_CROSS));
    // The context fills and outlines apart; the hollow rectangle is an outline only, drawn
    // with the stock hollow brush selected.
    EXPECT_EQ(file.Count(EMR_FILLPATH), 1);
    EXPECT_EQ(file.Count(EMR_STROKEPATH), 2);
    // A stock object is named by its number with the kStockObject bit and has no record that makes
    // it, so it shows up only when selected.
    bool hollowSelected = false;
    for (const EmfRecord *select : file.OfType(EMR_SELECTOBJECT))
        hollowSelected |= select->U32(8) == (kStockObject | NULL_BRUSH);
    EXPECT_TRUE(hollowSelected);
}

TEST_F(EmfPictureTest, ClipIsWrittenOnceAndLimitsTheBounds)
{
    const EmfFile file = Paint([](KZDC &dc) {
        // Logical 2000 to 1000 becomes device y 1000 to 2000, and the three lines fall inside at
        // 1800, 1600 and 1400.
        dc.IntersectClipRect(1000, 2000, 2000, 1000);
        for (int i = 0; i < 3; ++i) {
            dc.MoveTo(0, 1200 + 200 * i);
            dc.LineTo(kWidth, 1200 + 200 * i);
        }
        dc.RemoveClipRgn();
        dc.MoveTo(0, 100);
        dc.LineTo(100, 100);
    });
    ExpectWellFormed(file, m_data);
    const auto clips = file.OfType(EMR_INTERSECTCLIPRECT);
    ASSERT_EQ(clips.size(), 1u);
    const kztest::EmfRect clip = clips[0]->Rect(8);
    EXPECT_EQ(clip.left, 1000);
    EXPECT_EQ(clip.top, 1000);
    EXPECT_EQ(clip.right, 2000);
    EXPECT_EQ(clip.bottom, 2000);
    // Reset before the rectangle and again when the clip is removed.
    const auto resets = file.OfType(EMR_EXTSELECTCLIPRGN);
    // An intersection can only narrow the clip, so the old one is reset first. A reset is a region
    // record with 0 bytes of region data.
    ASSERT_EQ(resets.size(), 2u);
    EXPECT_EQ(resets[1]->U32(8), 0u);
    // The clipped lines reach no further than the clip; the last line is at the far left.
    for (const EmfRecord *stroke : file.OfType(EMR_STROKEPATH)) {
        const kztest::EmfRect bounds = stroke->Rect(8);
        if (bounds.left < 500)
            continue;
        EXPECT_GE(bounds.left, 1000);
        EXPECT_LE(bounds.right, 2000);
    }
    EXPECT_LE(file.bounds.left, 0);
    EXPECT_LE(file.bounds.right, 2000);
}

TEST_F(EmfPictureTest, ClipShapesBecomeRectanglesRegionsOrPaths)
{
    const EmfFile file = PaintWithPainter([](QPainter &painter) {
        painter.setBrush(Qt::black);
        painter.setClipRect(QRectF(100, 100, 400, 300));
        painter.drawRect(0, 0, 1000, 1000);
        painter.setClipRegion(QRegion(0, 0, 200, 200) + QRegion(500, 500, 200, 200));
        painter.drawRect(0, 0, 1000, 1000);
        QPainterPath ellipse;
        ellipse.addEllipse(QRectF(1000, 1000, 1000, 500));
        painter.setClipPath(ellipse);
        painter.drawRect(0, 0, 3000, 3000);
    });
    ExpectWellFormed(file, m_data);
    const auto rects = file.OfType(EMR_INTERSECTCLIPRECT);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->I32(16), 500);
    EXPECT_EQ(rects[0]->I32(20), 400);
    // The two-piece region: reset, then the region with both rectangles.
    const auto regions = file.OfType(EMR_EXTSELECTCLIPRGN);
    ASSERT_EQ(regions.size(), 2u);
    // A 32-byte region header and 16 bytes for each of the two rectangles.
    EXPECT_EQ(regions[1]->U32(8), 32u + 2 * 16);
    EXPECT_EQ(regions[1]->U32(12), 5u); // replacing the clip
    EXPECT_EQ(regions[1]->U32(24), 2u);
    const auto paths = file.OfType(EMR_SELECTCLIPPATH);
    ASSERT_EQ(paths.size(), 1u);
    // The path also replaces the clip, so no third region record is needed to reset it first.
    EXPECT_EQ(paths[0]->U32(8), 5u);
    // What was drawn lies within the clips.
    EXPECT_EQ(file.bounds.left, 0);
    EXPECT_EQ(file.bounds.top, 0);
    // The ellipse's clip ends at x 2000 and y 1500, though the rectangle drawn through it goes on
    // to 3000.
    EXPECT_LE(file.bounds.right, 2000);
    EXPECT_LE(file.bounds.bottom, 1500);
}

TEST_F(EmfPictureTest, TurnedTextKeepsItsEscapement)
{
    const EmfFile file = PaintWithPainter([](QPainter &painter) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(150);
        painter.setFont(font);
        painter.translate(2500, 1500);
        painter.scale(2, 2);
        painter.rotate(-90); // the baseline runs up the device
        painter.drawText(QPointF(0, 0), QStringLiteral("Up"));
    });
    ExpectWellFormed(file, m_data);
    const auto fonts = file.OfType(EMR_EXTCREATEFONTINDIRECTW);
    ASSERT_EQ(fonts.size(), 1u);
    // 150 pixels scaled by 2 give 300.
    EXPECT_EQ(fonts[0]->I32(kFontHeight), -300);
    // Tenths of a degree, counted anticlockwise: the painter's -90 with y down is 900 here.
    EXPECT_EQ(fonts[0]->I32(kFontEscapement), 900);
    EXPECT_EQ(fonts[0]->I32(kFontOrientation), 900);
    const auto texts = file.OfType(EMR_EXTTEXTOUTW);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->I32(36), 2500);
    EXPECT_EQ(texts[0]->I32(40), 1500);
    const kztest::EmfRect bounds = texts[0]->Rect(8);
    EXPECT_LT(bounds.right - bounds.left, bounds.bottom - bounds.top);
    // The text runs up from its origin at 1500, so almost nothing may lie below that.
    EXPECT_LE(bounds.bottom, 1500 + 10);
}

TEST_F(EmfPictureTest, PainterPrimitivesStayVectors)
{
    const EmfFile file = PaintWithPainter([](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        // Pens and brushes in the format carry no alpha, so this half-transparent pen and the 0.5
        // opacity further down could lead to a bitmap, which the last check rules out.
        painter.setPen(QPen(QColor(0, 0, 0, 128), 10));
        painter.setBrush(QColor(0, 128, 0));
        painter.drawPolyline(QPolygonF({{100, 100}, {900, 100}, {900, 900}}));
        painter.drawPolygon(QPolygonF({{1000, 100}, {1900, 100}, {1500, 900}}), Qt::WindingFill);
        painter.drawEllipse(QRectF(2000, 100, 800, 600));
        painter.drawPoint(QPointF(3000, 100));
        painter.setOpacity(0.5);
        painter.drawRect(QRectF(3500, 100, 500, 500));
    });
    ExpectWellFormed(file, m_data);
    EXPECT_EQ(file.Count(EMR_POLYLINE), 1);
    EXPECT_EQ(file.Count(EMR_POLYGON), 1);
    EXPECT_GE(file.Count(EMR_POLYBEZIERTO), 1);
    const auto modes = file.OfType(EMR_SETPOLYFILLMODE);
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.front()->U32(8), uint32_t(WINDING));
    EXPECT_EQ(file.Count(EMR_STRETCHDIBITS), 0) << "drawn as a bitmap";
}

TEST_F(EmfPictureTest, TurnedImageIsClippedToItsOutline)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const EmfFile file = PaintWithPainter([&](QPainter &painter) {
        painter.translate(2000, 1500);
        painter.rotate(30);
        painter.drawImage(QRectF(-500, -500, 1000, 1000), image);
    });
    ExpectWellFormed(file, m_data);
    // A bitmap can only be stretched to an upright rectangle, so the turned outline has to clip
    // it. The save must come before the clip and the restore after the bitmap, or later drawing
    // would stay clipped to the outline.
    std::vector<uint32_t> order;
    for (const EmfRecord &record : file.records) {
        if (record.type == EMR_SAVEDC || record.type == EMR_SELECTCLIPPATH ||
            record.type == EMR_STRETCHDIBITS || record.type == EMR_RESTOREDC) {
            order.push_back(record.type);
        }
    }
    EXPECT_EQ(order, (std::vector<uint32_t>{EMR_SAVEDC, EMR_SELECTCLIPPATH, EMR_STRETCHDIBITS,
                                            EMR_RESTOREDC}));
    // The outline of a square of 1000 turned by 30 degrees is about 1366 wide.
    EXPECT_NEAR(file.bounds.right - file.bounds.left, 1366, 3);
}

TEST_F(EmfPictureTest, DataAndFiles)
{
    // Before any painting there is no picture, so there is neither data nor anything to write.
    EXPECT_TRUE(m_device.Data().isEmpty());
    QString error;
    EXPECT_FALSE(m_device.WriteFile(QDir::tempPath() + QStringLiteral("/never.emf"), &error));
    EXPECT_FALSE(error.isEmpty());

    const EmfFile empty = PaintWithPainter([](QPainter &) {});
    ExpectWellFormed(empty, m_data);
    EXPECT_EQ(empty.bounds.right, -1); // nothing drawn: an empty rectangle
    EXPECT_EQ(empty.handles, 1);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.emf"));
    ASSERT_TRUE(m_device.WriteFile(path, &error)) << error.toStdString();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), m_data);

    const QString unwritable = dir.filePath(QStringLiteral("missing/picture.emf"));
    EXPECT_FALSE(m_device.WriteFile(unwritable, &error));
    // The same error string is passed to each write, so the path is looked for to tell this
    // message from the first one.
    EXPECT_TRUE(error.contains(unwritable)) << error.toStdString();
}

} // namespace

namespace {

// A batch of lines reaches a metafile as the lines one by one would: each its own stroked
// path, so readers see every line.
TEST_F(EmfPictureTest, BatchedLinesKeepOneStrokedPathEach)
{
    const QList<QLine> lines = {QLine(500, 2500, 4500, 2500), QLine(500, 2000, 4500, 2000),
                                QLine(1000, 500, 1000, 2800)};
    const EmfFile file = Paint([&](KZDC &dc) {
        dc.SelectObject(KZGdiPen{PS_GEOMETRIC | PS_DOT, 20, kRed});
        dc.DrawLines(lines);
        // As with MoveTo and LineTo, the position ends at the last line's end, in logical units.
        EXPECT_EQ(dc.GetCurrentPosition(), QPoint(1000, 2800));
    });
    ExpectWellFormed(file, m_data);
    EXPECT_EQ(file.Count(EMR_STROKEPATH), 3);
    // Each line's start is moved to; y runs down on the device.
    for (const QLine &line : lines) {
        // A start at (500, 2500) must appear as a move to (500, 500), give or take a unit of
        // rounding.
        const auto moves = file.OfType(EMR_MOVETOEX);
        EXPECT_TRUE(std::any_of(moves.begin(), moves.end(), [&](const auto *move) {
            return std::abs(move->I32(8) - line.x1()) <= 1 &&
                   std::abs(move->I32(12) - (kHeight - line.y1())) <= 1;
        })) << line.x1() << ", " << line.y1();
    }
}

} // namespace
