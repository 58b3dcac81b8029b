/*
 * Paints one set of overlapping ellipses twice over the same speckled page, with KZDC's batching
 * off and then on, and requires that no pixel differs. A FillCase holds what varies between runs;
 * Paint turns it into a picture by setting up the image, an optional painter, the context, its pen
 * and brush, and a KZEllipseFills on top. Batching is a static switch on KZDC, so each run sets it
 * before building its context and turns it on again afterwards. The plain tests cover the
 * kept-bytes limit and the selected brush.
 */
#include "platform/KZDC.h"
#include "platform/KZEllipseFills.h"
#include "tests/common/PictureTolerance.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <functional>
#include <memory>
#include <random>

namespace {

constexpr int kHeight = 4000; // hundredths of a millimetre, y up

// A speckled page, so that a blend gone wrong by one level shows.
QImage Speckled(QImage::Format format)
{
    QImage image(160, 160, format);
    // The seed is fixed, so each call gives the same page; the tests rely on this when they
    // compare a painted picture with a fresh one.
    std::mt19937 random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(int(random() % 256), int(random() % 256), int(random() % 256)));
    return image;
}

// The cases below name their fields in braces, which requires them to keep the declaration order
// used here.
struct FillCase
{
    const char *name;
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    double pixelRatio = 1.0;
    std::function<void(QPainter &)> painter = {}; // when set, the context draws through it
    std::function<void(KZDC &)> context = {};
    KZGdiPen pen{PS_GEOMETRIC | PS_SOLID, 9, 0x3C50C8};
    KZGdiBrush brush{BS_SOLID, 0x3C50C8, 0};
};

// Overlapping ellipses at many sub-pixel phases and a few sizes, from a dot of 2.9 pixels
// to one of 15, with one box that is empty on the device.
void DrawEllipses(const std::function<void(int, int, int, int)> &ellipse)
{
    const int reaches[] = {52, 78, 200, 0};
    // k runs on across rows. A row has 78 columns and 78 % 4 is 2, so a row that starts with reach
    // 52 is followed by one that starts with 200, and neighbouring rows are out of step.
    int k = 0;
    for (int y = 100; y < kHeight - 100; y += 61)
        for (int x = 100; x < 4200; x += 53, ++k) {
            const int r = reaches[k % 4];
            ellipse(x - r, y - r, x + r, y + r);
        }
}

QImage Paint(const FillCase &s, bool shortcut)
{
    QImage image = Speckled(s.format);
    image.setDevicePixelRatio(s.pixelRatio);
    KZDC::SetBatching(shortcut);
    {
        // Declared in this order so that they end in reverse: fills, then context, then the
        // painter it draws through, all while the switch still has this run's value.
        std::unique_ptr<QPainter> painter;
        std::unique_ptr<KZDC> dc;
        if (s.painter) {
            painter = std::make_unique<QPainter>(&image);
            s.painter(*painter);
            dc = std::make_unique<KZDC>(painter.get());
        } else {
            dc = std::make_unique<KZDC>(&image);
        }
        dc->SetMapMode(MM_HIMETRIC);
        dc->SetWindowOrg(0, kHeight);
        if (s.context)
            s.context(*dc);
        dc->SelectObject(s.pen);
        dc->SelectObject(s.brush);
        KZEllipseFills fills(*dc);
        DrawEllipses([&](int l, int t, int r, int b) { fills.Ellipse(l, t, r, b); });
    }
    KZDC::SetBatching(true);
    return image;
}

class KZEllipseFillsTest : public ::testing::TestWithParam<FillCase>
{
};

TEST_P(KZEllipseFillsTest, FillsLookAsEachEllipseDrawnByItself)
{
    const FillCase &s = GetParam();
    const QImage alone = Paint(s, false);
    const QImage kept = Paint(s, true);
    const kztest::PictureChange d =
        kztest::PictureChangeBetween(alone, kept, Speckled(s.format).pixel(0, 0));
    EXPECT_EQ(d.changed, 0) << d.changed << " pixels changed, by up to " << d.largest;
    EXPECT_NE(Speckled(s.format), alone) << "nothing was drawn";
}

// The bars cover x 10 to 129, y 10 to 49 and x 10 to 49, y 50 to 139. A clip taken from the
// bounding box alone would let paint into the empty corner from (50, 50).
const QRegion kLShape = QRegion(10, 10, 120, 40) + QRegion(10, 50, 40, 90);

INSTANTIATE_TEST_SUITE_P(
    Cases, KZEllipseFillsTest,
    ::testing::Values(
        FillCase{.name = "Plain"},
        FillCase{.name = "Rgb32", .format = QImage::Format_RGB32},
        FillCase{.name = "RectangularClip",
                 .context = [](KZDC &dc) { dc.SelectClipRgn(QRegion(23, 17, 91, 77)); }},
        FillCase{.name = "LShapedClip", .context = [](KZDC &dc) { dc.SelectClipRgn(kLShape); }},
        FillCase{.name = "XorRasterOp", .context = [](KZDC &dc) { dc.SetROP2(R2_XORPEN); }},
        FillCase{.name = "Aliased", .context = [](KZDC &dc) { dc.SetAntialiasing(false); }},
        FillCase{.name = "HatchedBrush", .brush = {BS_HATCHED, 0x3C50C8, HS_CROSS}},
        FillCase{.name = "WideInsideFramePen", .pen = {PS_GEOMETRIC | PS_INSIDEFRAME, 60, 0x202020}},
        FillCase{.name = "ThinInsideFramePen", .pen = {PS_GEOMETRIC | PS_INSIDEFRAME, 9, 0x202020}},
        FillCase{.name = "WidePen", .pen = {PS_GEOMETRIC | PS_SOLID, 60, 0x202020}},
        FillCase{.name = "NoPen", .pen = {PS_NULL, 0, 0}},
        FillCase{.name = "ThreeBytePixels", .format = QImage::Format_RGB888},
        FillCase{.name = "TwoDevicePixelsAUnit", .pixelRatio = 2.0},
        FillCase{.name = "TurnedPainter", .painter = [](QPainter &p) { p.rotate(7); }},
        FillCase{.name = "MovedPainter", .painter = [](QPainter &p) { p.translate(3.25, 1.5); }},
        FillCase{.name = "HalfOpaquePainter", .painter = [](QPainter &p) { p.setOpacity(0.5); }}),
    [](const ::testing::TestParamInfo<FillCase> &info) { return std::string(info.param.name); });

// More fills of distinct phases than the kept coverage holds: it is dropped on the way, and
// what is drawn after stays exact.
TEST(KZEllipseFillsTest, FillsPastTheKeptLimitStayExact)
{
    const auto draw = [](bool shortcut) {
        QImage image = Speckled(QImage::Format_ARGB32_Premultiplied);
        KZDC::SetBatching(shortcut);
        {
            KZDC dc(&image);
            dc.SelectObject(KZGdiPen{PS_NULL, 0, 0});
            dc.SelectObject(KZGdiBrush{BS_SOLID, 0x3C50C8, 0});
            dc.SetMapMode(MM_HIMETRIC);
            dc.SetWindowOrg(0, kHeight);
            KZEllipseFills fills(dc);
            // 55-pixel fills keep about 3,400 bytes each.
            for (int i = 0; i < 12000; ++i) {
                // x steps by 7 and wraps after 343 steps, as 343 * 7 is 2401; y then moves up by
                // 11. Step 343 is thus at (801, 811), one unit over from step 0 at (800, 800), and
                // no two centres coincide.
                const int x = 800 + (i * 7) % 2400;
                const int y = 800 + (i / 343) * 11;
                fills.Ellipse(x - 720, y - 720, x + 720, y + 720);
            }
        }
        KZDC::SetBatching(true);
        return image;
    };
    const QImage alone = draw(false);
    const kztest::PictureChange d = kztest::PictureChangeBetween(alone, draw(true), 0);
    EXPECT_EQ(d.changed, 0) << d.changed << " pixels changed, by up to " << d.largest;
    // At one byte a pixel the fills come to 36,300,000 bytes. If the limit is raised beyond that,
    // this fails, as the loop would no longer be known to reach it.
    EXPECT_GT(qint64(12000) * 55 * 55, KZEllipseFills::kMaxKeptBytes);
}

// The brush the fills were made with is the context's again afterwards.
TEST(KZEllipseFillsTest, KeepsTheSelectedBrush)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    KZDC dc(&image);
    const KZGdiBrush brush{BS_SOLID, 0x123456, 0};
    dc.SelectObject(brush);
    {
        KZEllipseFills fills(dc);
        fills.Ellipse(10, 10, 20, 20);
        fills.Ellipse(-5, -5, 5, 5); // reaches past the image
    }
    EXPECT_EQ(dc.GetCurrentBrush(), brush);
}

} // namespace
