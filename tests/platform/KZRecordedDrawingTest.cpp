/*
 * Checks that a drawing kept by KZRecordedDrawing and replayed gives the same pixels and the same
 * context state as running the drawing code again, and that it is not replayed where it could
 * differ. The tests hand Draw a callback and count its runs: no run means a replay, one run means
 * a fresh drawing. Page supplies a raster target with a fractional scale, and Sample the drawing
 * whose pictures are compared. The switches of KZRecordedDrawing and KZKeptStrokes are static and
 * outlive a test, so the fixture sets them back after each one.
 */
#include "platform/KZRecordedDrawing.h"
#include "platform/KZDC.h"
#include "platform/KZDCFontTable.h"
#include "platform/KZKeptStrokes.h"
#include "tests/common/PictureTolerance.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRegion>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Matches the Qt::white that pages are filled with, so a surface flood fill started on an empty
// spot of the page finds the colour it is told to replace.
constexpr KZColorRef kWhite = 0xFFFFFF;

// A page of 1000 logical units to 371 pixels, so that most points fall between pixels.
struct Page
{
    // The image member has to stay declared before dc: members are built in order of declaration,
    // and dc is given the image's address. At 0.371 pixels to a unit, x = 40 lands at pixel 14.84.
    explicit Page(int dotsPerMeter = 3780) : image(Blank(dotsPerMeter)), dc(&image)
    {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1000, 1000);
        dc.SetViewportExt(371, 371);
    }
    // Static because the constructor calls it while no member exists yet. At 0.371 pixels to a
    // unit the image shows about 700 by 539 units, enough for the shapes of Sample at (40, 60),
    // which reach x = 460 and y = 420.
    static QImage Blank(int dotsPerMeter)
    {
        QImage image(260, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }
    QImage image;
    KZDC dc;
};

// Text, lines and shapes as typeset drawing makes them: first in what the caller selected,
// then in objects of its own, with strokes kept as typeset drawing keeps them.
void Sample(KZDC &dc, QPoint at)
{
    const int x = at.x();
    const int y = at.y();
    // This text and the polygon below come before anything is selected, so their look depends on
    // the caller's font, pen, brush, colours and modes. That dependence is what makes a later
    // change of the caller's state matter to a kept drawing.
    dc.TextOut(x, y, QStringLiteral("x^2"));
    const QPoint inherited[] = {{x, y + 60}, {x + 130, y + 80}, {x + 90, y + 190}};
    dc.Polygon(inherited, 3);

    // The scope lasts to the end of the function, so it covers the strokes that follow but not the
    // polygon above.
    const KZKeptStrokes keptStrokes;
    // Selecting and setting return the previous value. The values are held here and put back at
    // the end, so the caller gets back its pen, brush, text colour, alignment and background mode.
    const KZGdiPen pen = dc.SelectObject(KZGdiPen{PS_GEOMETRIC | PS_SOLID, 9, 0x2040C0});
    const KZGdiBrush brush = dc.SelectObject(KZGdiBrush{BS_HATCHED, 0x00A000, HS_DIAGCROSS});
    const KZColorRef colour = dc.SetTextColor(0x0000C0);
    const unsigned align = dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    const QPoint sign[] = {
        {x + 200, y + 100}, {x + 230, y + 60}, {x + 270, y + 230}, {x + 330, y + 230}};
    dc.Polyline(sign, 4);
    dc.Polygon(sign, 4);
    // Setting the position first makes the line independent of where the caller left off. The line
    // then leaves the position at its own end, (460, 312) for a drawing at (40, 60), and a replay
    // has to leave it there too.
    dc.MoveTo(x + 200, y + 250);
    dc.LineTo(x + 420, y + 252);
    dc.Rectangle(x + 20, y + 280, x + 160, y + 340);
    dc.Ellipse(x + 180, y + 280, x + 260, y + 360);
    const int mode = dc.SetBkMode(OPAQUE);
    // Unlike the other settings this one is not put back, so the drawing has a lasting effect on
    // the context that a replay must reproduce.
    dc.SetBkColor(0xC0FFFF);
    dc.TextOut(x + 330, y + 300, QStringLiteral("1/2"));
    dc.SetBkMode(mode);
    dc.SetTextAlign(align);
    dc.SetTextColor(colour);
    dc.SelectObject(brush);
    dc.SelectObject(pen);
}

class KZRecordedDrawingTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Put back even after a failed assertion, since a test that switched replaying off would
        // otherwise change the outcome of the tests after it.
        KZRecordedDrawing::SetEnabled(true);
        KZKeptStrokes::SetEnabled(true);
        KZKeptStrokes::Clear();
    }

    static void ExpectSamePicture(const QImage &fresh, const QImage &drawn)
    {
        // Not one changed pixel is accepted; the largest difference is printed only when the check
        // fails, to show how far off the picture is.
        const kztest::PictureChange d = kztest::PictureChangeBetween(fresh, drawn, 0);
        EXPECT_EQ(d.changed, 0) << "largest difference " << d.largest;
    }
};

// Kept once, drawn again on pages whose mapping moved by whole and by part pixels and whose
// clip cuts the drawing: every pixel as the drawing itself puts it down there, and the context
// left as the drawing leaves it.
TEST_F(KZRecordedDrawingTest, DrawnAgainLooksAsDrawnAfresh)
{
    struct Place
    {
        const char *name;
        std::function<void(KZDC &)> set;
    };
    // The viewport origin moves the page by whole pixels, while a window origin of (-13, 7) moves
    // it by 4.823 and 2.597 pixels, so edges are smoothed differently than when the drawing was
    // kept. The first clip is two rectangles with a gap of 20 pixels between them; the last leaves
    // one corner pixel, which the drawing's shapes do not reach.
    const Place places[] = {
        {"where it was kept", [](KZDC &) {}},
        {"moved by whole pixels", [](KZDC &dc) { dc.SetViewportOrg(17, -9); }},
        {"moved by part of a pixel", [](KZDC &dc) { dc.SetWindowOrg(-13, 7); }},
        {"clipped",
         [](KZDC &dc) { dc.SelectClipRgn(QRegion(0, 0, 130, 200) + QRegion(150, 40, 110, 60)); }},
        {"clipped to nothing of it", [](KZDC &dc) { dc.SelectClipRgn(QRegion(0, 0, 1, 1)); }},
    };
    const QPoint at(40, 60);
    KZRecordedDrawing record;
    {
        // This page is gone before the first replay, so what the record holds must not depend on
        // the context or image it was kept from.
        Page page;
        record.Draw(page.dc, at, [&] { Sample(page.dc, at); });
    }
    // Stops the test here if nothing was kept, as the comparisons below would have no replay to
    // look at.
    ASSERT_TRUE(record.Holds());
    for (const Place &place : places) {
        SCOPED_TRACE(place.name);
        Page fresh;
        place.set(fresh.dc);
        // Both pages start from the same position, one that differs from the end of the line in
        // Sample. A replay that failed to move the position would leave (5, 5) and be noticed
        // below.
        fresh.dc.MoveTo(5, 5);
        Sample(fresh.dc, at);

        Page again;
        place.set(again.dc);
        again.dc.MoveTo(5, 5);
        // The count is shared by all records and keeps growing, so only its increase over this one
        // call is checked.
        const qint64 replays = KZRecordedDrawing::ReplayCount();
        int drawn = 0;
        // The callback draws nothing, so whatever appears on this page comes from the record. If
        // it ran by mistake, both the count and the picture would show it.
        record.Draw(again.dc, at, [&] { ++drawn; });
        EXPECT_EQ(drawn, 0);
        EXPECT_EQ(KZRecordedDrawing::ReplayCount(), replays + 1);
        ExpectSamePicture(fresh.image, again.image);
        // From here on the state left behind is compared getter by getter, because correct pixels
        // alone would not show a pen left selected or a position not moved.
        EXPECT_EQ(again.dc.GetCurrentPosition(), fresh.dc.GetCurrentPosition());
        EXPECT_EQ(again.dc.GetCurrentPen(), fresh.dc.GetCurrentPen());
        EXPECT_EQ(again.dc.GetCurrentBrush(), fresh.dc.GetCurrentBrush());
        EXPECT_EQ(again.dc.GetCurrentFont(), fresh.dc.GetCurrentFont());
        EXPECT_EQ(again.dc.GetTextColor(), fresh.dc.GetTextColor());
        EXPECT_EQ(again.dc.GetTextAlign(), fresh.dc.GetTextAlign());
        EXPECT_EQ(again.dc.GetBkMode(), fresh.dc.GetBkMode());
        EXPECT_EQ(again.dc.GetBkColor(), fresh.dc.GetBkColor());
    }
}

// Whatever the drawing starts from that its calls read, changed after it was kept, draws the
// drawing afresh, as does a context that cannot take the kept calls the same way.
TEST_F(KZRecordedDrawingTest, AnythingTheDrawingReadsChangedDrawsAfresh)
{
    struct Change
    {
        const char *name;
        std::function<void(KZDC &)> apply;
        QPoint at{40, 60};
        int dotsPerMeter = 3780;
        // The mapping both pages start from, where it is not the usual one.
        std::function<void(KZDC &)> mapping = [](KZDC &) {};
    };
    KZGdiFont larger;
    larger.height = -90;
    // Each entry differs from the kept state in one thing, often by the smallest step: one unit of
    // place is 0.371 pixels, and a viewport extent of 372 changes the scale from 0.371 to 0.372.
    // With the mapping turned over, x from 40 to 460 falls at negative pixels, so there the count
    // of drawings says more than the picture.
    const Change changes[] = {
        {"another place", [](KZDC &) {}, QPoint(41, 60)},
        {"pen",
         [](KZDC &dc) {
             dc.SelectObject(KZGdiPen{PS_SOLID, 12, 0x0000FF});
         }},
        {"brush",
         [](KZDC &dc) {
             dc.SelectObject(KZGdiBrush{BS_SOLID, 0xFF8000, 0});
         }},
        {"font", [&](KZDC &dc) { dc.SelectObject(larger); }},
        {"text colour", [](KZDC &dc) { dc.SetTextColor(0x00FF00); }},
        {"text alignment", [](KZDC &dc) { dc.SetTextAlign(TA_RIGHT | TA_BOTTOM); }},
        {"background mode", [](KZDC &dc) { dc.SetBkMode(TRANSPARENT); }},
        {"background colour", [](KZDC &dc) { dc.SetBkColor(0x8080FF); }},
        {"raster operation", [](KZDC &dc) { dc.SetROP2(R2_NOTXORPEN); }},
        {"fill mode", [](KZDC &dc) { dc.SetPolyFillMode(WINDING); }},
        {"aliased", [](KZDC &dc) { dc.SetAntialiasing(false); }},
        {"mapping scale", [](KZDC &dc) { dc.SetViewportExt(372, 371); }},
        {"mapping turned over", [](KZDC &dc) { dc.SetViewportExt(-371, 371); }},
        {"window extent", [](KZDC &dc) { dc.SetWindowExt(1000, 999); }},
        {"dots per inch", [](KZDC &) {}, QPoint(40, 60), 5000},
        {"mapping mode", [](KZDC &dc) { dc.SetMapMode(MM_TEXT); }, QPoint(40, 60), 3780,
         [](KZDC &dc) {
             // With both extents at 1 a unit is already one pixel, as it is in MM_TEXT. Switching
             // to MM_TEXT therefore changes the mode alone and not the scale.
             dc.SetWindowExt(1, 1);
             dc.SetViewportExt(1, 1);
         }},
        {"fonts made afresh", [](KZDC &) { KZDCFontTable::SetKeepingGlyphRuns(true); }},
        {"replaying off", [](KZDC &) { KZRecordedDrawing::SetEnabled(false); }},
        {"strokes kept around it", [](KZDC &) {}},
    };
    // Gives the kept drawing a known starting state that the changes above then depart from:
    // ALTERNATE here makes WINDING a real change, and a height of -60 makes -90 one.
    const auto inherit = [](KZDC &dc) {
        dc.SelectObject(KZGdiPen{PS_GEOMETRIC | PS_SOLID | PS_JOIN_MITER, 7, 0x404040});
        dc.SelectObject(KZGdiBrush{BS_HATCHED, 0x0000FF, HS_CROSS});
        KZGdiFont font;
        font.height = -60;
        dc.SelectObject(font);
        dc.SetBkColor(0xE0E0E0);
        dc.SetPolyFillMode(ALTERNATE);
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        // A new record for each change, so that what one change caused to be kept cannot serve the
        // next.
        KZRecordedDrawing record;
        {
            Page page;
            change.mapping(page.dc);
            inherit(page.dc);
            record.Draw(page.dc, QPoint(40, 60), [&] { Sample(page.dc, QPoint(40, 60)); });
        }
        // Comparing with a std::string compares the characters; two plain char pointers would be
        // compared by address.
        const bool keptAround = change.name == std::string("strokes kept around it");
        // Runs the drawing through the record on a new page in the changed state and returns the
        // picture. The switch is set before the change is applied, so that the entry that turns
        // replaying off has the last word.
        const auto picture = [&](bool replaying) {
            KZRecordedDrawing::SetEnabled(replaying);
            Page page(change.dotsPerMeter);
            change.mapping(page.dc);
            inherit(page.dc);
            change.apply(page.dc);
            // Optional, because the scope must last across the Draw call but be opened for one
            // entry only. Being declared after the page, it closes before the page goes.
            std::optional<KZKeptStrokes> scope;
            if (keptAround)
                scope.emplace();
            int drawn = 0;
            record.Draw(page.dc, change.at, [&] {
                ++drawn;
                Sample(page.dc, change.at);
            });
            KZRecordedDrawing::SetEnabled(true);
            // Holds for both runs: with replaying on, the change must rule out the kept calls;
            // with it off, the callback runs anyway.
            EXPECT_EQ(drawn, 1);
            return page.image;
        };
        // The run with replaying on comes first, so it meets the record just as the first page
        // left it. The second run, with replaying off, supplies the picture to compare with.
        const QImage drawn = picture(true);
        ExpectSamePicture(picture(false), drawn);
    }
}

// A drawing that makes a call the record does not keep, changes the mapping or the clip, or
// reads a current position it did not set, is drawn at every call.
TEST_F(KZRecordedDrawingTest, DrawingsWithCallsThatAreNotKeptDrawEveryTime)
{
    struct Drawing
    {
        const char *name;
        std::function<void(KZDC &)> draw;
    };
    const QPoint corners[] = {{10, 10}, {90, 40}, {120, 140}, {200, 120}};
    const QLine lines[] = {QLine(10, 10, 200, 30)};
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::red);
    // The mapping entries set the values the page already has, such as a window extent of 1000 by
    // 1000, so the call itself counts and not whether it alters anything. The path is empty for
    // the same reason. The lambdas refer to the arrays and the tile above, which outlive them.
    const Drawing drawings[] = {
        {"fill",
         [](KZDC &dc) {
             dc.FillSolidRect(KZRect{10, 10, 90, 90}, 0x0000FF);
         }},
        {"brushed fill",
         [](KZDC &dc) {
             dc.FillRect(KZRect{10, 10, 90, 90}, StockBrush(GRAY_BRUSH));
         }},
        {"batched lines", [&](KZDC &dc) { dc.DrawLines(lines, 1); }},
        {"curve", [&](KZDC &dc) { dc.PolyBezier(corners, 4); }},
        {"arc", [](KZDC &dc) { dc.Arc(10, 10, 200, 200, 200, 100, 10, 100); }},
        {"pie", [](KZDC &dc) { dc.Pie(10, 10, 200, 200, 200, 100, 10, 100); }},
        {"chord", [](KZDC &dc) { dc.Chord(10, 10, 200, 200, 200, 100, 10, 100); }},
        {"pixel", [](KZDC &dc) { dc.SetPixel(20, 20, 0x0000FF); }},
        {"pixel read", [](KZDC &dc) { dc.GetPixel(20, 20); }},
        {"flood fill", [](KZDC &dc) { dc.ExtFloodFill(20, 20, kWhite, FLOODFILLSURFACE); }},
        {"image", [&](KZDC &dc) { dc.StretchBlt(10, 10, 40, 40, tile); }},
        {"path",
         [](KZDC &dc) {
             dc.BeginPath();
             dc.EndPath();
         }},
        {"line from where the caller left off", [](KZDC &dc) { dc.LineTo(200, 150); }},
        {"mapping mode", [](KZDC &dc) { dc.SetMapMode(MM_ANISOTROPIC); }},
        {"window origin", [](KZDC &dc) { dc.SetWindowOrg(0, 0); }},
        {"viewport origin", [](KZDC &dc) { dc.SetViewportOrg(0, 0); }},
        {"window extent", [](KZDC &dc) { dc.SetWindowExt(1000, 1000); }},
        {"viewport extent", [](KZDC &dc) { dc.SetViewportExt(371, 371); }},
        {"clip", [](KZDC &dc) { dc.SelectClipRgn(QRegion(0, 0, 50, 50)); }},
        {"clip narrowed", [](KZDC &dc) { dc.IntersectClipRect(0, 0, 500, 500); }},
        {"clip removed", [](KZDC &dc) { dc.RemoveClipRgn(); }},
    };
    for (const Drawing &drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        Page page;
        KZRecordedDrawing record;
        int drawn = 0;
        // Two rounds on one page: had the first been kept, the second would replay it and the
        // count would stay at 1.
        for (int i = 0; i < 2; ++i)
            record.Draw(page.dc, QPoint(), [&] {
                ++drawn;
                // Text is a call that can be kept, as Sample shows, so one unsuitable call after
                // it must be enough to give up the whole drawing.
                page.dc.TextOut(30, 30, QStringLiteral("a"));
                drawing.draw(page.dc);
            });
        EXPECT_EQ(drawn, 2);
        EXPECT_FALSE(record.Holds());
    }
}

// Printers and metafiles record the calls as they come: a recording device gets every call
// of every drawing, the same with keeping on and off, and nothing is kept.
TEST_F(KZRecordedDrawingTest, RecordingDevicesGetEveryCall)
{
    const auto recorded = [&](bool keeping) {
        KZRecordedDrawing::SetEnabled(keeping);
        QPicture picture;
        KZRecordedDrawing record;
        int drawn = 0;
        {
            // The block ends the context before the bytes are read, since a QPicture is complete
            // only when painting on it has ended.
            KZDC dc(&picture);
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(1000, 1000);
            dc.SetViewportExt(371, 371);
            for (int i = 0; i < 2; ++i)
                record.Draw(dc, QPoint(40, 60), [&] {
                    ++drawn;
                    Sample(dc, QPoint(40, 60));
                });
        }
        KZRecordedDrawing::SetEnabled(true);
        // Nothing is replayed on the second round, even though the same Sample at the same place
        // is kept on a raster page.
        EXPECT_EQ(drawn, 2);
        EXPECT_FALSE(record.Holds());
        // Copies the bytes, as the picture they belong to ends with this call.
        return QByteArray(picture.data(), int(picture.size()));
    };
    // The recorded streams are compared byte for byte, so an added, missing or reordered call
    // would show even if the picture looked the same.
    EXPECT_EQ(recorded(true), recorded(false));
}

} // namespace
