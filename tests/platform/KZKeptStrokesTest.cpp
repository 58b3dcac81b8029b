#include "platform/KZKeptStrokes.h"
#include "platform/KZDC.h"
#include "tests/common/PictureTolerance.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRegion>

#include <functional>
#include <random>
#include <vector>

namespace {

class KZKeptStrokesTest : public testing::Test
{
protected:
    void TearDown() override
    {
        KZKeptStrokes::SetEnabled(true);
        KZKeptStrokes::Clear();
    }

    // A background with every level of red and green, half of it seen through.
    static QImage Background(QImage::Format format)
    {
        QImage image(240, 240, format);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixelColor(x, y, QColor(x, y, 160, y < 120 ? 255 : 128));
        return image;
    }

    // The picture drawn with strokes kept and with every stroke stroked afresh.
    static void ExpectSameWithAndWithoutKeeping(const QImage &blank,
                                                const std::function<void(QImage &)> &draw)
    {
        QImage stroked = blank.copy();
        KZKeptStrokes::SetEnabled(false);
        draw(stroked);
        KZKeptStrokes::SetEnabled(true);
        QImage kept = blank.copy();
        draw(kept);
        const kztest::PictureChange d = kztest::PictureChangeBetween(stroked, kept, 0);
        EXPECT_EQ(d.changed, 0) << "largest difference " << d.largest;
        EXPECT_NE(kept, blank) << "nothing was drawn";
    }
};

// The shapes of typeset signs and bars at sub-pixel places, some on top of each other, in pens
// that differ only in colour, width, ends or joins, open and closed, each shape drawn again where
// it was and moved by whole pixels: kept strokes give every pixel the stroke itself gives.
TEST_F(KZKeptStrokesTest, KeptStrokesLookAsStrokedAtEveryCall)
{
    const KZGdiPen pens[] = {
        {PS_SOLID, 29, 0x000000},
        {PS_SOLID, 29, 0x2040C0},
        {PS_SOLID, 31, 0x000000},
        {PS_SOLID, 90, 0x000000},
        {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 42, 0x000000},
        {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 42, 0x000000},
        {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_BEVEL, 42, 0x000000},
    };
    const std::vector<QPoint> sign = {{0, 62}, {10, 73}, {73, 10}, {76, 28}, {21, 83}};
    const std::vector<QPoint> bar = {{0, 0}, {180, 0}};
    const std::vector<QPoint> tick = {{0, 0}, {40, 120}, {300, 120}};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> place(100, 8500);
    std::vector<QPoint> places;
    for (int i = 0; i < 40; ++i)
        places.emplace_back(place(random), place(random));
    const auto draw = [&](KZDC &dc) {
        const KZKeptStrokes keeping;
        for (const KZGdiPen &pen : pens) {
            dc.SelectObject(pen);
            for (const QPoint &at : places)
                for (const QPoint &shift : {QPoint(0, 0), QPoint(0, 0), QPoint(1016, -254)}) {
                    auto moved = [&](const std::vector<QPoint> &shape) {
                        QPolygon polygon;
                        for (const QPoint &p : shape)
                            polygon << p + at + shift;
                        return polygon;
                    };
                    dc.Polygon(moved(sign));
                    dc.Polyline(moved(sign));
                    dc.MoveTo(moved(bar)[0].x(), moved(bar)[0].y());
                    dc.LineTo(moved(bar)[1].x(), moved(bar)[1].y());
                    dc.Polyline(moved(tick));
                }
        }
    };
    const auto page = [](KZDC &dc) {
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetWindowOrg(0, 10000);
        dc.SelectObject(KZGdiBrush{BS_SOLID, 0x00C0FF, 0});
    };
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(format);
        ExpectSameWithAndWithoutKeeping(Background(format), [&](QImage &image) {
            KZDC dc(&image);
            page(dc);
            draw(dc);
        });
        // Through a clip that cuts shapes and holes them.
        ExpectSameWithAndWithoutKeeping(Background(format), [&](QImage &image) {
            KZDC dc(&image);
            page(dc);
            dc.SelectClipRgn(QRegion(20, 20, 180, 90) + QRegion(20, 20, 70, 200) -
                             QRegion(41, 41, 7, 5));
            draw(dc);
        });
    }
    EXPECT_GT(KZKeptStrokes::KeptCount(), 0) << "strokes are kept";
}

// Where a kept image would not blend as the stroke does, or would land between pixels, the
// stroke is drawn afresh: raster operations, aliased drawing, other image formats, a painter
// scaled or moved by part of a pixel, and a denser image.
TEST_F(KZKeptStrokesTest, StrokesThatCannotBeLaidAsImagesAreStroked)
{
    const std::vector<QPoint> sign = {{0, 62}, {10, 73}, {73, 10}, {76, 28}, {21, 83}};
    const auto draw = [&](KZDC &dc, const KZGdiPen &pen, int rop, bool antialiasing) {
        const KZKeptStrokes keeping;
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetWindowOrg(0, 6000);
        dc.SelectObject(pen);
        dc.SetROP2(rop);
        dc.SetAntialiasing(antialiasing);
        for (int i = 0; i < 30; ++i) {
            QPolygon polygon;
            for (const QPoint &p : sign)
                polygon << p + QPoint(300 + i * 171, 800 + i * 137);
            for (int again = 0; again < 3; ++again)
                dc.Polygon(polygon);
        }
    };
    struct Case
    {
        const char *name;
        QImage::Format format;
        int rop;
        bool antialiasing;
        QTransform transform;
        double pixelRatio;
        KZGdiPen pen = {PS_SOLID, 31, 0x3060A0};
    };
    const Case cases[] = {
        {"xor", QImage::Format_RGB32, R2_XORPEN, true, {}, 1.0},
        {"not-xor", QImage::Format_ARGB32_Premultiplied, R2_NOTXORPEN, true, {}, 1.0},
        {"aliased", QImage::Format_RGB32, R2_COPYPEN, false, {}, 1.0},
        {"unpremultiplied", QImage::Format_ARGB32, R2_COPYPEN, true, {}, 1.0},
        {"16-bit", QImage::Format_RGB16, R2_COPYPEN, true, {}, 1.0},
        {"scaled", QImage::Format_RGB32, R2_COPYPEN, true, QTransform::fromScale(1.5, 1.5), 1.0},
        {"part pixel", QImage::Format_RGB32, R2_COPYPEN, true, QTransform::fromTranslate(0.25, 0.5),
         1.0},
        {"denser", QImage::Format_RGB32, R2_COPYPEN, true, {}, 2.0},
        {"dashed",
         QImage::Format_RGB32,
         R2_COPYPEN,
         true,
         {},
         1.0,
         {PS_GEOMETRIC | PS_DASH, 42, 0x3060A0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage blank = Background(c.format);
        blank.setDevicePixelRatio(c.pixelRatio);
        KZKeptStrokes::Clear();
        ExpectSameWithAndWithoutKeeping(blank, [&](QImage &image) {
            QPainter painter(&image);
            painter.setTransform(c.transform);
            KZDC dc(&painter);
            draw(dc, c.pen, c.rop, c.antialiasing);
        });
        EXPECT_EQ(KZKeptStrokes::KeptCount(), 0);
    }
}

// Printers and metafiles record every stroke as it comes, kept or not.
TEST_F(KZKeptStrokesTest, RecordingDevicesGetEveryStroke)
{
    const auto record = [](bool keep) {
        KZKeptStrokes::SetEnabled(keep);
        QPicture picture;
        {
            KZDC dc(&picture);
            const KZKeptStrokes keeping;
            dc.SetMapMode(MM_HIMETRIC);
            dc.SelectObject(KZGdiPen{PS_SOLID, 31, 0x3060A0});
            for (int again = 0; again < 3; ++again) {
                dc.MoveTo(100, 100);
                dc.LineTo(400, 160);
            }
        }
        KZKeptStrokes::SetEnabled(true);
        return QByteArray(picture.data(), int(picture.size()));
    };
    KZKeptStrokes::Clear();
    const QByteArray stroked = record(false);
    EXPECT_EQ(record(true), stroked);
    EXPECT_EQ(KZKeptStrokes::KeptCount(), 0);
}

} // namespace
