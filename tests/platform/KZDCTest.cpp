/*
 * Draws with KZDC on small QImages and compares pixels, ink boxes, returned values or whole
 * pictures with what is expected. HimetricCanvas gives a y-up context in which a pixel is exactly
 * 20 units, so positions can be worked out by hand, while PixelAt and IsInk read the image itself,
 * past mapping and clip. The later tests compare two pictures: kept fonts with new ones, KZDC with
 * plain QPainter calls, and drawing with skipping on and off. A KZMemDC reaches its target only
 * when it is destroyed, so the blocks around those objects decide when the target can be checked.
 */
#include "platform/KZDC.h"
#include "platform/KZDCFontTable.h"
#include "platform/KZMemDC.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace {

constexpr KZColorRef kBlack = 0x000000;
constexpr KZColorRef kWhite = 0xFFFFFF;
// A KZColorRef has red in its low byte and blue in its third, the reverse of QRgb, so colours read
// from an image go through PixelAt before they are compared.
constexpr KZColorRef kRed = 0x0000FF;
constexpr KZColorRef kBlue = 0xFF0000;

QImage WhiteImage(int width = 200, int height = 200)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white); // 3780 dots per metre: 96 dpi
    return image;
}

// 127 dpi: one pixel is exactly 20 hundredths of a millimetre.
constexpr int kUnitsPerPixel = 20;

QImage WhiteImage127(int width = 200, int height = 200)
{
    QImage image = WhiteImage(width, height);
    // A metre is 100000 hundredths of a millimetre, and 100000 / 5000 gives the 20 of
    // kUnitsPerPixel without a remainder. At 96 dpi the quotient is about 26.46, and hand-worked
    // positions would need rounding.
    image.setDotsPerMeterX(5000);
    image.setDotsPerMeterY(5000);
    return image;
}

// Takes device pixels with y down and ignores the context's mapping and clip, so it can check
// places where GetPixel returns CLR_INVALID.
KZColorRef PixelAt(const QImage &image, int x, int y)
{
    const QRgb rgb = image.pixel(x, y);
    return KZRGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// The threshold is on grey, not on black: pure red has grey 87 and pure blue 39, so both count as
// ink. An antialiased edge pixel of a black shape counts once the shape covers about half of it.
bool IsInk(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The bounding box of the dark pixels.
QRect InkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// A negative height is the em height and a positive one the cell height, which includes the
// internal leading. For this face -100 and 112 select the same font.
KZGdiFont Arial(int height)
{
    KZGdiFont font;
    font.height = height;
    font.faceName = QStringLiteral("Arial");
    return font;
}

// A device context over a white 200 x 200 image at 127 dpi, with a y-up HIMETRIC mapping
// whose logical origin is the image's bottom-left corner.
struct HimetricCanvas
{
    // Must stay above dc: members are built in this order and destroyed in reverse, so the image
    // is there for as long as the context that points to it.
    QImage image = WhiteImage127();
    KZDC dc{&image};

    HimetricCanvas()
    {
        dc.SetMapMode(MM_HIMETRIC);
        // Puts logical y 4000 on row 0. A point (x, y) then lands on pixel (x / 20, 200 - y / 20),
        // and y = 0 is row 200, just below the last one.
        dc.SetWindowOrg(0, 200 * kUnitsPerPixel);
    }
};

} // namespace

TEST(KZDCTest, MulDivRoundsHalfAwayFromZero)
{
    struct Case
    {
        int number, numerator, denominator, expected;
    };
    // 250 x 96 / 2540 is 9.45 and gives 9, while -1 x 1 / 2 is exactly -0.5 and gives -1. A zero
    // denominator and a quotient too large for int also give -1, so that value alone does not
    // prove a failure. INT_MAX x INT_MAX / INT_MAX comes out right only if the product is held in
    // more than 32 bits.
    const Case cases[] = {
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {3, 1, 2, 2},
        {5, 1, 4, 1},
        {7, 1, 4, 2},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {1, 1, -2, -1},
        {-1, 1, -2, 1},
        {-5, 3, 7, -2},
        {250, 96, 2540, 9},
        {1, 2540, 96, 26},
        {5, 0, 3, 0},
        {7, 3, 0, -1},
        {INT_MAX, 2, 1, -1},
        {INT_MIN, 1, 1, INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " x " << c.numerator << " / " << c.denominator;
}

TEST(KZDCTest, MappingModesConvertPointsAndSizes)
{
    QImage image = WhiteImage();
    KZDC dc(&image);

    dc.SetWindowOrg(10, 20);
    dc.SetViewportOrg(5, 5);
    // The window origin maps onto the viewport origin. Going back, 6 - 5 + 10 is 11 and 7 - 5 + 20
    // is 22.
    EXPECT_EQ(dc.LPtoDP(QPoint(10, 20)), QPoint(5, 5));
    EXPECT_EQ(dc.DPtoLP(QPoint(6, 7)), QPoint(11, 22));
    dc.SetWindowExt(7, 7); // ignored outside MM_ANISOTROPIC
    EXPECT_EQ(dc.GetWindowExt(), QSize(1, 1));

    dc.SetViewportOrg(0, 0);
    dc.SetWindowOrg(0, 0);
    EXPECT_EQ(dc.SetMapMode(MM_HIMETRIC), MM_TEXT);
    // 2540 hundredths of a millimetre are one inch, which is 96 pixels on this image.
    EXPECT_EQ(dc.LPtoDP(QPoint(2540, 2540)), QPoint(96, -96)); // y up
    EXPECT_EQ(dc.DPtoLP(QPoint(96, 96)), QPoint(2540, -2540));
    EXPECT_EQ(dc.DPtoLP(QSize(1, 1)), QSize(26, 26)); // one pixel, sizes keep their sign
    EXPECT_EQ(dc.LPtoDP(QSize(2540, 2540)), QSize(96, 96));
    // 250 x 96 / 2540 is 9.45, rounded to 9. The other way, one pixel is 26.46 units, rounded to
    // 26.
    EXPECT_EQ(dc.HIMETRICtoDP(QSize(250, 250)), QSize(9, 9));
    EXPECT_EQ(dc.DPtoHIMETRIC(QSize(1, 1)), QSize(26, 26));

    // Entering MM_ANISOTROPIC keeps the extents in force until they are set.
    dc.SetMapMode(MM_ANISOTROPIC);
    EXPECT_EQ(dc.LPtoDP(QPoint(2540, 2540)), QPoint(96, -96));
    dc.SetWindowOrg(0, 1000);
    dc.SetWindowExt(1000, -1000);
    dc.SetViewportExt(100, 100);
    // (500 - 1000) x 100 / -1000 is 50: the negative window extent turns y round, so logical 1000
    // is the top row and logical 0 is row 100.
    EXPECT_EQ(dc.LPtoDP(QPoint(500, 500)), QPoint(50, 50));
    EXPECT_EQ(dc.LPtoDP(QPoint(0, 1000)), QPoint(0, 0));
    EXPECT_EQ(dc.DPtoLP(QPoint(100, 100)), QPoint(1000, 0));
    EXPECT_EQ(dc.DPtoLP(QSize(1, 1)), QSize(10, 10));
    // The setter returns the extent in force before the call. As the refused call changes nothing,
    // the getter gives the same value afterwards.
    EXPECT_EQ(dc.SetWindowExt(0, 5), QSize(1000, -1000)); // a zero extent is refused
    EXPECT_EQ(dc.GetWindowExt(), QSize(1000, -1000));
}

TEST(KZDCTest, HimetricDrawsWithYUp)
{
    HimetricCanvas canvas;
    // The order is left, top, right, bottom. With y up, the top is the larger number.
    canvas.dc.FillSolidRect({1000, 2000, 2000, 1000}, kBlack);
    // Logical y 1000..2000 is 50..100 pixels above the bottom edge.
    EXPECT_EQ(PixelAt(canvas.image, 75, 200 - 75), kBlack);
    // The same distance from the upper edge must stay white. It would be black if y were taken to
    // run down.
    EXPECT_EQ(PixelAt(canvas.image, 75, 75), kWhite);
    const KZRect box = canvas.dc.GetClipBox();
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.bottom, 0);
    EXPECT_GT(box.top, box.bottom);
}

TEST(KZDCTest, ShapesHonourPenBrushAndInsideFrame)
{
    QImage image = WhiteImage();
    KZDC dc(&image);
    // SelectObject returns what it replaces, which also shows that a new context starts with the
    // stock black pen and white brush.
    EXPECT_EQ(dc.SelectObject(KZGdiPen{PS_GEOMETRIC | PS_INSIDEFRAME, 10, kBlack}),
              StockPen(BLACK_PEN));
    const KZGdiBrush previous = dc.SelectObject(KZGdiBrush{BS_SOLID, kRed, 0});
    EXPECT_EQ(previous, StockBrush(WHITE_BRUSH));

    dc.Rectangle(20, 20, 60, 60);
    EXPECT_EQ(PixelAt(image, 19, 40), kWhite);
    EXPECT_EQ(PixelAt(image, 60, 40), kWhite); // the right edge is outside the box
    // The box covers columns 20 to 59, and the inside frame takes 20 to 29 of them. Column 21 is
    // therefore pen and column 40 brush.
    EXPECT_EQ(PixelAt(image, 21, 40), kBlack);
    EXPECT_EQ(PixelAt(image, 40, 40), kRed);

    // A plain geometric pen is centred on the box's edge.
    dc.SelectObject(KZGdiPen{PS_GEOMETRIC | PS_SOLID, 10, kBlack});
    dc.SelectObject(StockBrush(NULL_BRUSH));
    dc.Rectangle(120, 20, 160, 60);
    // Half of the ten-pixel pen lies outside the edge at 120, from about 115, so column 117 is
    // inked although it is left of the box.
    EXPECT_EQ(PixelAt(image, 117, 40), kBlack);
    EXPECT_EQ(PixelAt(image, 140, 40), kWhite); // hollow

    dc.SelectObject(StockPen(NULL_PEN));
    dc.SelectObject(KZGdiBrush{BS_SOLID, kBlue, 0});
    const QPoint triangle[] = {{20, 120}, {80, 120}, {20, 180}};
    dc.Polygon(triangle, 3);
    // The slanted side runs along x + y = 200. (30, 130) adds up to 160 and is inside, (70, 170)
    // adds up to 240 and is outside.
    EXPECT_EQ(PixelAt(image, 30, 130), kBlue);
    EXPECT_EQ(PixelAt(image, 70, 170), kWhite);
}

TEST(KZDCTest, ArcsRunAnticlockwiseOnTheDevice)
{
    // From the right radial to the bottom one: three quarters of the circle, over the top.
    auto drawArc = [](KZDC &dc, QPoint topLeft, QPoint bottomRight, QPoint start, QPoint end) {
        // Three device pixels in either mapping: one pixel is 1 unit under MM_TEXT and 20 on the
        // canvas, so the width is 3 or 60.
        dc.SelectObject(KZGdiPen{PS_SOLID, 3 * dc.DPtoLP(QSize(1, 1)).width(), kBlack});
        dc.Arc(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y(), start.x(), start.y(),
               end.x(), end.y());
    };
    QImage text = WhiteImage(101, 101);
    {
        KZDC dc(&text);
        drawArc(dc, {0, 0}, {101, 101}, {100, 50}, {50, 100});
    }
    HimetricCanvas himetric;
    const int u = kUnitsPerPixel;
    // The same circle and radials with y up: the top of the box is now 101 * u, and the lower
    // radial ends at y = 0 instead of 100. If the direction followed logical instead of device
    // axes, this arc would leave out a different quarter.
    drawArc(himetric.dc, {0, 101 * u}, {101 * u, 0}, {100 * u, 50 * u}, {50 * u, 0});

    // The circle stands in the canvas's bottom-left corner, on rows 99 to 199. Cutting those out
    // lets the same three pixels be checked in both pictures.
    const QImage y_up = himetric.image.copy(0, 99, 101, 101);
    for (const QImage *image : std::array<const QImage *, 2>{&text, &y_up}) {
        EXPECT_TRUE(IsInk(*image, 50, 1)) << "top";
        EXPECT_TRUE(IsInk(*image, 1, 50)) << "left";
        EXPECT_FALSE(IsInk(*image, 85, 85)) << "the lower right quarter is left out";
    }

    QImage pie = WhiteImage(101, 101);
    KZDC dc(&pie);
    dc.SelectObject(KZGdiBrush{BS_SOLID, kBlack, 0});
    // From the right radial anticlockwise to the top one is a single quarter, the upper right.
    // (70, 30) lies in it, and (30, 70) lies in the opposite quarter.
    dc.Pie(0, 0, 101, 101, 100, 50, 50, 0);
    EXPECT_EQ(PixelAt(pie, 70, 30), kBlack);
    EXPECT_EQ(PixelAt(pie, 30, 70), kWhite);
}

TEST(KZDCTest, XorTwiceRestoresAndNotInverts)
{
    QImage image = WhiteImage(100, 100);
    KZDC dc(&image);
    dc.FillSolidRect({0, 0, 50, 100}, kRed);
    const QImage before = image.copy();

    dc.SetROP2(R2_XORPEN);
    dc.SelectObject(StockPen(WHITE_PEN));
    dc.SelectObject(StockBrush(NULL_BRUSH));
    dc.Rectangle(10, 10, 90, 90);
    // Exact inversion: raster operations draw without antialiasing.
    EXPECT_EQ(PixelAt(image, 70, 10), kBlack);
    // White xor red: 0xFFFFFF ^ 0x0000FF is 0xFFFF00.
    EXPECT_EQ(PixelAt(image, 10, 50), 0xFFFF00);
    // The outline is one pixel wide, so the row below it keeps its colour.
    EXPECT_EQ(PixelAt(image, 70, 11), kWhite);
    dc.Rectangle(10, 10, 90, 90);
    EXPECT_EQ(image, before);

    EXPECT_EQ(dc.SetROP2(R2_NOT), R2_XORPEN);
    // R2_NOT inverts what is there and takes no account of the pen's colour. The R2_NOTXORPEN line
    // then runs over the same row and inverts it back, which is why the image must equal the first
    // copy again.
    dc.MoveTo(0, 50);
    dc.LineTo(100, 50);
    EXPECT_EQ(PixelAt(image, 70, 50), kBlack);
    dc.SetROP2(R2_NOTXORPEN);
    dc.SelectObject(StockPen(BLACK_PEN));
    dc.MoveTo(0, 50);
    dc.LineTo(100, 50); // black pen: not (black xor dest) inverts
    EXPECT_EQ(image, before);

    dc.SetROP2(R2_NOP);
    dc.LineTo(0, 0);
    EXPECT_EQ(image, before);
}

TEST(KZDCTest, ClipLimitsDrawing)
{
    QImage image = WhiteImage(100, 100);
    KZDC dc(&image);
    dc.IntersectClipRect(0, 0, 50, 50);
    const KZRect box = dc.GetClipBox();
    EXPECT_EQ(box, (KZRect{0, 0, 50, 50}));
    dc.FillSolidRect({0, 0, 100, 100}, kBlack);
    EXPECT_EQ(PixelAt(image, 25, 25), kBlack);
    EXPECT_EQ(PixelAt(image, 75, 25), kWhite);
    // The pixel exists in the image, but GetPixel treats places outside the clip as invalid.
    // PixelAt has to be used to see that it stayed white.
    EXPECT_EQ(dc.GetPixel(75, 25), CLR_INVALID);

    // Replaces the clip instead of narrowing it: this region has no pixel in common with the
    // former 50 x 50 box, so an intersection would be empty and nothing would turn red.
    dc.SelectClipRgn(QRegion(60, 60, 10, 10));
    dc.FillSolidRect({0, 0, 100, 100}, kRed);
    EXPECT_EQ(PixelAt(image, 65, 65), kRed);
    EXPECT_EQ(PixelAt(image, 25, 25), kBlack);
    dc.RemoveClipRgn();
    EXPECT_EQ(dc.GetClipBox(), (KZRect{0, 0, 100, 100}));
}

TEST(KZDCTest, PixelsAreExactInEveryMapping)
{
    HimetricCanvas canvas;
    EXPECT_EQ(canvas.dc.SetPixel(2000, 1000, kRed), kRed);
    EXPECT_EQ(canvas.dc.GetPixel(2000, 1000), kRed);
    // 2000 / 20 is 100 and 200 - 1000 / 20 is 150. The neighbours checked next show that a single
    // pixel was set, although one pixel spans 20 units each way.
    EXPECT_EQ(PixelAt(canvas.image, 100, 150), kRed);
    EXPECT_EQ(PixelAt(canvas.image, 101, 150), kWhite);
    EXPECT_EQ(PixelAt(canvas.image, 100, 149), kWhite);
    // This is pixel (-5, 200), left of the image and below it.
    EXPECT_EQ(canvas.dc.GetPixel(-100, 0), CLR_INVALID);
}

TEST(KZDCTest, FloodFillStopsAtOtherColours)
{
    HimetricCanvas canvas;
    KZDC &dc = canvas.dc;
    dc.SetAntialiasing(false); // a border of exactly one colour
    // 40 units are two pixels, which gives the fill a closed ring to stop at.
    dc.SelectObject(KZGdiPen{PS_SOLID, 40, kBlack});
    dc.SelectObject(StockBrush(NULL_BRUSH));
    dc.Ellipse(400, 3600, 3600, 400); // pixels 20 to 180
    dc.SelectObject(KZGdiBrush{BS_SOLID, kRed, 0});
    // FLOODFILLSURFACE spreads over pixels of the given colour, here from the circle's centre. It
    // returns false when the starting pixel has another colour, so the same call fails once the
    // inside is red.
    EXPECT_TRUE(dc.ExtFloodFill(2000, 2000, kWhite, FLOODFILLSURFACE));
    EXPECT_EQ(PixelAt(canvas.image, 100, 100), kRed);
    EXPECT_EQ(PixelAt(canvas.image, 100, 40), kRed);
    EXPECT_EQ(PixelAt(canvas.image, 5, 5), kWhite);
    EXPECT_EQ(PixelAt(canvas.image, 195, 195), kWhite);
    EXPECT_FALSE(dc.ExtFloodFill(2000, 2000, kWhite, FLOODFILLSURFACE)) << "no longer white";

    dc.SelectObject(KZGdiBrush{BS_SOLID, kBlue, 0});
    // FLOODFILLBORDER spreads over whatever is not the border colour. It starts at pixel (5, 195),
    // outside the circle, and gets round the ring to the opposite corner (5, 5), while the ring
    // keeps it from the red inside.
    EXPECT_TRUE(dc.ExtFloodFill(100, 100, kBlack, FLOODFILLBORDER));
    EXPECT_EQ(PixelAt(canvas.image, 5, 5), kBlue);
    EXPECT_EQ(PixelAt(canvas.image, 100, 100), kRed);
}

TEST(KZDCTest, HatchesAndOpaqueBackgrounds)
{
    QImage image = WhiteImage(100, 100);
    KZDC dc(&image);
    dc.SetBkColor(kRed);
    dc.SetBkMode(TRANSPARENT);
    dc.FillRect({0, 0, 50, 50}, KZGdiBrush{BS_HATCHED, kBlack, HS_FDIAGONAL});
    // For each ink pixel these count ink at its lower right and at its upper right. The loops run
    // from 1 to 48, so both neighbours stay within the 50 x 50 square that was filled.
    int falling = 0;
    int rising = 0;
    for (int y = 1; y < 49; ++y)
        for (int x = 1; x < 49; ++x)
            if (IsInk(image, x, y)) {
                falling += IsInk(image, x + 1, y + 1);
                rising += IsInk(image, x + 1, y - 1);
            }
    // The added 1 keeps the limit above zero: with no rising neighbours at all, more than 10
    // falling ones are still needed, so an empty hatch cannot pass.
    EXPECT_GT(falling, 10 * (rising + 1)) << "HS_FDIAGONAL runs from top left to bottom right";
    int gapsFilled = 0;
    for (int y = 0; y < 50; ++y)
        gapsFilled += PixelAt(image, 25, y) == kRed;
    EXPECT_EQ(gapsFilled, 0) << "a transparent hatch leaves its gaps alone";

    dc.SetBkMode(OPAQUE);
    dc.FillRect({50, 0, 100, 50}, KZGdiBrush{BS_HATCHED, kBlack, HS_HORIZONTAL});
    int red = 0;
    for (int y = 0; y < 50; ++y)
        red += PixelAt(image, 75, y) == kRed;
    // Column 75 crosses 50 rows. The hatch lines take some of them, and the gaps must make up more
    // than 30.
    EXPECT_GT(red, 30) << "an opaque hatch fills its gaps with the background colour";
}

TEST(KZDCTest, TextAlignmentPlacesTheInk)
{
    struct Case
    {
        unsigned align;
        const char *name;
    };
    const Case cases[] = {{TA_LEFT | TA_TOP, "left top"},
                          {TA_RIGHT | TA_BOTTOM, "right bottom"},
                          {TA_CENTER | TA_BASELINE, "centre baseline"}};
    for (const Case &c : cases) {
        QImage image = WhiteImage();
        KZDC dc(&image);
        dc.SelectObject(Arial(-40));
        dc.SetBkMode(TRANSPARENT);
        EXPECT_EQ(dc.SetTextAlign(c.align), TA_LEFT | TA_TOP);
        dc.TextOut(100, 100, QStringLiteral("H"));
        const QRect ink = InkBox(image);
        // TA_BOTTOM puts the bottom of the cell on y = 100. The H stands on the baseline, one
        // descent higher, so its ink is expected to end near 100 - descent.
        const int descent = dc.GetTextMetrics().descent;
        SCOPED_TRACE(c.name);
        // Leaves the test at once, because the edges of an empty box would only give misleading
        // distances below.
        ASSERT_FALSE(ink.isEmpty());
        switch (c.align) {
        case TA_LEFT | TA_TOP:
            EXPECT_NEAR(ink.left(), 103, 3);
            EXPECT_NEAR(ink.top(), 107, 3); // the cell's internal leading is above the H
            break;
        case TA_RIGHT | TA_BOTTOM:
            EXPECT_NEAR(ink.right(), 97, 3);
            EXPECT_NEAR(ink.bottom(), 100 - descent, 2);
            break;
        default:
            EXPECT_NEAR(ink.center().x(), 100, 2);
            // The baseline is at y = 100 and the H rests on it, so its last ink row is the one
            // above.
            EXPECT_NEAR(ink.bottom(), 99, 1);
            break;
        }
    }
}

TEST(KZDCTest, TextIsUprightWithYUpAndTurnsByEscapement)
{
    // "T": the widest ink row is its bar, which must be on top.
    auto barIsOnTop = [](const QImage &image) {
        const QRect ink = InkBox(image);
        auto rowInk = [&](int y) {
            int n = 0;
            for (int x = ink.left(); x <= ink.right(); ++x)
                n += IsInk(image, x, y);
            return n;
        };
        // Looks one row in from either end, as the outermost rows may be only faintly covered. The
        // bar must have more than twice the ink of the foot of the stem; upside-down text would
        // reverse the two.
        return rowInk(ink.top() + 1) > 2 * rowInk(ink.bottom() - 1);
    };
    HimetricCanvas canvas;
    canvas.dc.SelectObject(Arial(-1500));
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.TextOut(1000, 4000, QStringLiteral("T"));
    const QPoint at = canvas.dc.LPtoDP(QPoint(1000, 4000));
    EXPECT_TRUE(barIsOnTop(canvas.image));
    EXPECT_GE(InkBox(canvas.image).top(), at.y()) << "TA_TOP hangs the text below the point";

    // Escapement 900 turns the baseline from logical +x towards logical -y: up a y-down
    // device, down a y-up one.
    KZGdiFont turned = Arial(-30);
    turned.escapement = 900;
    QImage plain = WhiteImage();
    {
        KZDC dc(&plain);
        dc.SelectObject(turned);
        dc.SetTextAlign(TA_LEFT | TA_BASELINE);
        dc.TextOut(100, 150, QStringLiteral("HHHH"));
    }
    const QRect up = InkBox(plain);
    // Four letters in a line are much wider than high, so a box more than twice as high as wide
    // shows the quarter turn. The next check shows its direction: the ink stays above the starting
    // point at y = 150.
    EXPECT_GT(up.height(), 2 * up.width());
    EXPECT_LE(up.bottom(), 151);

    HimetricCanvas y_up;
    // 800 units are 40 pixels.
    turned.height = -800;
    y_up.dc.SelectObject(turned);
    y_up.dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    // Logical y 4000 is row 0, the image's top edge. The text has to run down from there to be
    // seen at all.
    y_up.dc.TextOut(2600, 4000, QStringLiteral("HHHH"));
    const QRect down = InkBox(y_up.image);
    EXPECT_GT(down.height(), 2 * down.width());
    EXPECT_GE(down.top(), y_up.dc.LPtoDP(QPoint(2600, 4000)).y() - 1);
}

TEST(KZDCTest, TextMetricsAreInLogicalUnits)
{
    QImage image = WhiteImage();
    KZDC dc(&image);
    dc.SelectObject(Arial(-100));
    const KZTextMetrics metrics = dc.GetTextMetrics();
    // Arial's metrics, which Liberation Sans shares: ascent 1854, descent 434 of 2048.
    EXPECT_EQ(metrics.ascent, 91);
    EXPECT_EQ(metrics.descent, 21);
    EXPECT_EQ(metrics.height, 112);
    EXPECT_EQ(metrics.internalLeading, 12);
    EXPECT_NEAR(metrics.aveCharWidth, 44, 2);
    const QSize extent = dc.GetTextExtent(QStringLiteral("WAVE"));
    EXPECT_EQ(extent.height(), 112);
    // The split falls between A and V, a pair that kerning would draw together. The two halves add
    // up to the whole only if no such adjustment is made.
    EXPECT_EQ(extent.width(), dc.GetTextExtent(QStringLiteral("WA")).width() +
                                  dc.GetTextExtent(QStringLiteral("VE")).width())
        << "no kerning";

    dc.SelectObject(Arial(112)); // a cell height gives the same font
    EXPECT_EQ(dc.GetTextMetrics().ascent, 91);

    // Metrics do not depend on the device: the same logical font in HIMETRIC.
    dc.SetMapMode(MM_HIMETRIC);
    dc.SelectObject(Arial(-100));
    EXPECT_EQ(dc.GetTextExtent(QStringLiteral("WAVE")), extent);

    // Twice as many device units across as down: text is half as wide in logical units.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(200, 100);
    // A unit is 0.2 pixels across and 0.1 down. The font takes its size from the vertical scale,
    // so a text w units wide becomes 0.1 w pixels, which is w / 2 when measured in units across.
    EXPECT_NEAR(dc.GetTextExtent(QStringLiteral("WAVE")).width(), extent.width() / 2, 1);
    EXPECT_EQ(dc.GetTextMetrics().height, 112);
}

TEST(KZDCTest, WindowsCodesAndSymbolFace)
{
    auto draw = [](const KZGdiFont &font, const QString &text) {
        QImage image = WhiteImage(100, 100);
        KZDC dc(&image);
        dc.SelectObject(font);
        dc.TextOut(10, 10, text);
        return image;
    };
    // A text face draws 0x96 as the en dash it stands for in Windows-1252.
    const QImage stored = draw(Arial(-40), QString(QChar(0x96)));
    EXPECT_EQ(stored, draw(Arial(-40), QString(QChar(0x2013))));
    // Two blank pictures would be equal too, so the equality above counts only together with this
    // check.
    EXPECT_FALSE(InkBox(stored).isEmpty());

    KZGdiFont symbol = Arial(-40);
    symbol.faceName = QStringLiteral("Symbol");
    symbol.charSet = SYMBOL_CHARSET;
    const QImage alpha = draw(symbol, QStringLiteral("a"));
    EXPECT_FALSE(InkBox(alpha).isEmpty());
    EXPECT_NE(alpha, draw(Arial(-40), QStringLiteral("a")));
}

TEST(KZDCTest, PathsRecordInsteadOfDrawing)
{
    HimetricCanvas canvas;
    KZDC &dc = canvas.dc;
    const QImage before = canvas.image.copy();
    dc.BeginPath();
    dc.MoveTo(100, 100);
    dc.LineTo(3000, 100);
    // One curve: a start, two control points and an end. The start repeats the end of the line
    // before it.
    const QPoint curve[] = {{3000, 100}, {4000, 100}, {4000, 2000}, {3000, 2000}};
    dc.PolyBezier(curve, 4);
    dc.EndPath();
    EXPECT_EQ(canvas.image, before);

    const QPolygon raw = dc.GetPath();
    // One point from MoveTo, one from LineTo and four from PolyBezier: the repeated start is kept,
    // not merged.
    ASSERT_EQ(raw.size(), 6);
    EXPECT_EQ(raw[0], QPoint(100, 100));
    EXPECT_EQ(raw[1], QPoint(3000, 100));
    dc.FlattenPath();
    const QPolygon flat = dc.GetPath();
    // Flattening puts a chain of line points in place of the curve's control points, so the count
    // grows. The chain still ends where the curve did.
    EXPECT_GT(flat.size(), 6);
    EXPECT_EQ(flat.back(), QPoint(3000, 2000));
    // A Bezier curve stays within the hull of its four points, so no flattened point may leave
    // their common box. QRect built from two points includes both corners.
    for (const QPoint &p : flat)
        EXPECT_TRUE(QRect(QPoint(100, 100), QPoint(4000, 2000)).contains(p)) << p.x() << p.y();
}

TEST(KZDCTest, StretchBltMirrorsAgainstTheImageDirection)
{
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 0, 255));
    QImage image = WhiteImage(100, 100);
    KZDC dc(&image);
    dc.StretchBlt(0, 0, 100, 50, source);
    EXPECT_EQ(PixelAt(image, 10, 25), kRed);
    EXPECT_EQ(PixelAt(image, 90, 25), kBlue);
    // x = 100 is the right-hand edge here, and the negative width runs back to 0. The source's
    // left pixel, red, therefore ends up on the right.
    dc.StretchBlt(100, 50, -100, 50, source);
    EXPECT_EQ(PixelAt(image, 10, 75), kBlue);
    EXPECT_EQ(PixelAt(image, 90, 75), kRed);
}

TEST(KZMemDCTest, PaintsOffScreenThenCopiesOnce)
{
    auto paint = [](KZDC &dc) {
        dc.SelectObject(KZGdiPen{PS_GEOMETRIC | PS_SOLID, 300, kBlue});
        dc.SelectObject(KZGdiBrush{BS_SOLID, kRed, 0});
        dc.Ellipse(500, 3500, 3000, 1000);
        dc.SelectObject(Arial(-600));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(600, 3900, QStringLiteral("Ag"));
    };
    HimetricCanvas direct;
    paint(direct.dc);

    HimetricCanvas buffered;
    {
        KZMemDC mem(&buffered.dc);
        EXPECT_FALSE(mem.IsPrinting());
        EXPECT_EQ(mem.GetMapMode(), MM_HIMETRIC);
        EXPECT_EQ(mem.Image().size(), QSize(200, 200));
        paint(mem);
        // The pixel lies inside the ellipse, whose box spans 25 to 150 both ways, so it would be
        // red had the drawing gone straight to the target.
        EXPECT_EQ(PixelAt(buffered.image, 60, 100), kWhite) << "nothing reaches the target yet";
    }
    // Held to exact equality: drawing by way of the buffer must not shift or soften a single pixel
    // compared with drawing directly.
    EXPECT_EQ(buffered.image, direct.image);

    // A part of the target: only that part is painted, with the target's background.
    HimetricCanvas part;
    part.dc.SetBkColor(0xEEEEEE);
    {
        // Logical 0 to 2000 both ways is the target's lower-left quarter, columns 0 to 99 and rows
        // 100 to 199, hence the 100 x 100 buffer.
        KZMemDC mem(&part.dc, {0, 2000, 2000, 0});
        EXPECT_EQ(mem.Image().size(), QSize(100, 100));
        // Reaches far beyond the part on three sides but starts at column 50. Column 20 shows the
        // buffer's background, column 80 the fill, and the two pixels outside the part must keep
        // the target's white.
        mem.FillSolidRect({1000, 10000, 10000, -5000}, kBlack);
    }
    EXPECT_EQ(PixelAt(part.image, 20, 150), 0xEEEEEEu);
    EXPECT_EQ(PixelAt(part.image, 80, 150), kBlack);
    EXPECT_EQ(PixelAt(part.image, 80, 50), kWhite);
    EXPECT_EQ(PixelAt(part.image, 150, 150), kWhite);
}

TEST(KZMemDCTest, HighDensityTargetsGetFullResolutionBuffers)
{
    QImage target = WhiteImage(100, 100);
    target.setDevicePixelRatio(2.0);
    KZDC dc(&target);
    // The image has 100 pixels across, but at a ratio of 2 the context counts 50 units.
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 50);
    {
        KZMemDC mem(&dc);
        EXPECT_EQ(mem.Image().size(), QSize(100, 100));
        // Units 10 to 20 are device pixels 20 to 40, the last one excluded. Pixel 39 is inked and
        // 40 is not, which a buffer of half the resolution scaled up could also give; the size
        // check above rules that out.
        mem.FillSolidRect({10, 10, 20, 20}, kBlack);
        mem.SetPixel(30, 30, kRed);
    }
    EXPECT_EQ(PixelAt(target, 20, 20), kBlack);
    EXPECT_EQ(PixelAt(target, 39, 39), kBlack);
    EXPECT_EQ(PixelAt(target, 40, 40), kWhite);
    EXPECT_EQ(dc.GetPixel(30, 30), kRed);
}

namespace {

// A font and mapping a text is measured and drawn in.
struct TextState
{
    KZGdiFont font;
    int mapMode;
    QSize windowExtent;
};

// The order matters to the test below, which picks states by index. Font k stands at 2k under
// MM_TEXT and at 2k + 1 in the stretched mapping, so bold, the fourth font, is 6 and narrow, the
// sixth, is 10. Nine fonts twice and the HIMETRIC one at the end make 19 states.
std::vector<TextState> TextStates()
{
    KZGdiFont bold = Arial(-40);
    bold.weight = FW_BOLD;
    KZGdiFont italic = Arial(-40);
    italic.italic = 1;
    KZGdiFont narrow = Arial(-40);
    narrow.width = 10;
    KZGdiFont times = Arial(-40);
    times.faceName = QStringLiteral("Times New Roman");
    KZGdiFont unnamed; // height 0, no face: the default size of the application's family
    KZGdiFont symbol = Arial(-40);
    symbol.faceName = QStringLiteral("Symbol");
    std::vector<TextState> states;
    for (const KZGdiFont &font :
         {Arial(-40), Arial(40), Arial(-41), bold, italic, narrow, times, unnamed, symbol}) {
        states.push_back({font, MM_TEXT, {}});
        // 400 x 300 units on 200 x 200 pixels give scales of 0.5 across and 0.67 down, so widths
        // and heights are stretched differently.
        states.push_back({font, MM_ANISOTROPIC, {400, 300}});
    }
    states.push_back({unnamed, MM_HIMETRIC, {}});
    return states;
}

struct TextResult
{
    KZTextMetrics metrics;
    QSize extent;
    QImage image;
};

// Runs on a new context and on one that has been through other states, with results that must
// agree. It therefore clears the image and sets mapping and font itself, relying on nothing an
// earlier call left behind.
TextResult MeasureAndDraw(KZDC &dc, QImage &image, const TextState &state)
{
    image.fill(Qt::white);
    dc.SetMapMode(state.mapMode);
    // MM_ANISOTROPIC starts with the extents of the mode before it. Both are set here so that the
    // result does not depend on which state came earlier.
    if (state.mapMode == MM_ANISOTROPIC) {
        dc.SetWindowExt(state.windowExtent.width(), state.windowExtent.height());
        dc.SetViewportExt(200, 200);
    }
    dc.SelectObject(state.font);
    const QString text = QStringLiteral("Wave\xe9 ax");
    // In HIMETRIC y runs up from the top edge, so the text needs a negative y: 100 units down is
    // about 4 pixels at 96 dpi.
    dc.TextOut(10, state.mapMode == MM_HIMETRIC ? -100 : 10, text);
    return {dc.GetTextMetrics(), dc.GetTextExtent(text), image.copy()};
}

} // namespace

// Fonts kept from earlier selections measure and draw as fonts made afresh.
TEST(KZDCTest, KeptFontsMeasureAndDrawAsNewOnes)
{
    const std::vector<TextState> states = TextStates();
    std::vector<TextResult> fresh;
    for (const TextState &state : states) {
        // Emptied before each state, so that the reference is measured and drawn with a font made
        // for it alone.
        KZDCFontTable::Clear();
        QImage image = WhiteImage();
        KZDC dc(&image);
        fresh.push_back(MeasureAndDraw(dc, image, state));
    }
    QImage image = WhiteImage();
    KZDC dc(&image);
    // In the second round the fonts have been selected before, so the comparison then covers reuse
    // of each one.
    for (int round = 0; round < 2; ++round) {
        for (size_t k = 0; k < states.size(); ++k) {
            // 7 and 19 have no common factor, so the steps 0, 7, 14, 2 and so on visit each state
            // once a round, in an order that separates the two mappings of a font.
            const size_t i = (k * 7) % states.size(); // each font between others
            const TextResult kept = MeasureAndDraw(dc, image, states[i]);
            const KZTextMetrics &m = fresh[i].metrics;
            EXPECT_EQ(kept.metrics.height, m.height) << i;
            EXPECT_EQ(kept.metrics.ascent, m.ascent) << i;
            EXPECT_EQ(kept.metrics.descent, m.descent) << i;
            EXPECT_EQ(kept.metrics.internalLeading, m.internalLeading) << i;
            EXPECT_EQ(kept.metrics.externalLeading, m.externalLeading) << i;
            EXPECT_EQ(kept.metrics.aveCharWidth, m.aveCharWidth) << i;
            EXPECT_EQ(kept.metrics.maxCharWidth, m.maxCharWidth) << i;
            EXPECT_EQ(kept.extent, fresh[i].extent) << i;
            EXPECT_EQ(kept.image, fresh[i].image) << i;
        }
    }
    // The fonts differ where their fields do: no font stands in for another.
    EXPECT_NE(fresh[0].extent, fresh[6].extent);                             // bold
    EXPECT_NE(fresh[0].extent, fresh[10].extent);                            // narrow
    EXPECT_NE(fresh[0].metrics.aveCharWidth, fresh[1].metrics.aveCharWidth); // another mapping
}

// Many-point polylines and polygons go straight to the painter; what they paint must stay what
// a stroked and filled path of the same device points paints: fill first, then the pen moved
// onto the pixel centres, with the pen's caps and joins and the fill rule of the context.
TEST(KZDCPolygons, PaintLikeTheStrokedPathOfTheirPoints)
{
    std::vector<QPoint> wave;
    for (int i = 0; i < 90; ++i)
        wave.push_back(QPoint(100 + i * 40, 2000 + int(1500 * std::sin(i / 7.0))));
    // The outline crosses itself and goes twice round the area near (1900, 2000). WINDING fills
    // that area and ALTERNATE leaves it open, so a wrong fill rule shows in the picture.
    const QPoint star[] = {{400, 400}, {3400, 2600}, {400, 3000}, {3400, 400}, {1900, 3600}};
    const struct
    {
        int penStyle;
        Qt::PenCapStyle cap;
        Qt::PenJoinStyle join;
        bool closed;
        int fillMode;
    } cases[] = {
        {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, Qt::RoundCap, Qt::RoundJoin,
         false, ALTERNATE},
        {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, Qt::FlatCap, Qt::MiterJoin, true,
         WINDING},
        {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL, Qt::SquareCap, Qt::BevelJoin,
         true, ALTERNATE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.penStyle);
        QImage drawn = WhiteImage();
        {
            KZDC dc(&drawn);
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(200 * kUnitsPerPixel, -200 * kUnitsPerPixel);
            dc.SetWindowOrg(0, 200 * kUnitsPerPixel);
            dc.SetViewportExt(200, 200);
            dc.SetPolyFillMode(c.fillMode);
            // 60 units are three pixels, the width of the QPen used for the expected picture.
            dc.SelectObject(KZGdiPen{c.penStyle, 3 * kUnitsPerPixel, kRed});
            dc.SelectObject(KZGdiBrush{BS_SOLID, kBlue, 0});
            if (c.closed)
                dc.Polygon(star, 5);
            else
                dc.Polyline(wave.data(), int(wave.size()));
        }
        QImage expected = WhiteImage();
        {
            QPainterPath path;
            // Keeps fractions of a pixel. The second wave point has y = 2213, which is row 200 -
            // 110.65 = 89.35; rounding to whole rows would give a different antialiased edge.
            const auto device = [](QPoint p) {
                return QPointF(p.x() / double(kUnitsPerPixel),
                               200.0 - p.y() / double(kUnitsPerPixel));
            };
            if (c.closed) {
                path.moveTo(device(star[0]));
                for (int i = 1; i < 5; ++i)
                    path.lineTo(device(star[i]));
                // Makes the last corner a join. A mere line back to the start would leave two caps
                // there.
                path.closeSubpath();
            } else {
                path.moveTo(device(wave[0]));
                for (size_t i = 1; i < wave.size(); ++i)
                    path.lineTo(device(wave[i]));
            }
            path.setFillRule(c.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            // The open wave is left unfilled, although the context had a blue brush selected:
            // Polyline must draw with the pen alone.
            if (c.closed)
                painter.fillPath(path, QColor(0, 0, 255));
            QPen pen(QColor(255, 0, 0), 3.0, Qt::SolidLine, c.cap, c.join);
            // Comes after the fill on purpose, because the half-pixel shift belongs to the pen
            // only and would move the filled area as well.
            painter.translate(0.5, 0.5);
            painter.strokePath(path, pen);
        }
        EXPECT_EQ(drawn, expected);
    }
}

TEST(KZDCPolygons, LinesAndEllipsesPaintLikeTheirStrokedPaths)
{
    const struct
    {
        int penStyle;
        int width; // device pixels
        Qt::PenCapStyle cap;
        bool ellipse;
    } cases[] = {
        {PS_SOLID, 0, Qt::FlatCap, false},
        {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND, 4, Qt::RoundCap, false},
        {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND, 3, Qt::RoundCap, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        QImage drawn = WhiteImage127();
        {
            KZDC dc(&drawn);
            // Device units: one a pixel.
            dc.SelectObject(KZGdiPen{c.penStyle, c.width, kRed});
            dc.SelectObject(KZGdiBrush{BS_SOLID, kBlue, 0});
            if (c.ellipse) {
                dc.Ellipse(20, 30, 170, 110);
            } else {
                dc.MoveTo(10, 20);
                dc.LineTo(183, 151);
            }
        }
        QImage expected = WhiteImage127();
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            if (c.ellipse) {
                // The right and bottom device edges lie outside the box.
                path.addEllipse(QRectF(QPointF(20, 30), QPointF(169, 109)));
                painter.fillPath(path, QColor(0, 0, 255));
            } else {
                path.moveTo(10, 20);
                path.lineTo(183, 151);
            }
            painter.translate(0.5, 0.5);
            // A pen of width 0 is a hairline one pixel wide, hence the lower limit of 1; QPen's
            // own width of 0 is avoided. The hairline is expected with a mitre join and the wider
            // pens with a round one.
            painter.strokePath(path, QPen(QColor(255, 0, 0), std::max(1, c.width), Qt::SolidLine,
                                          c.cap, c.width <= 1 ? Qt::MiterJoin : Qt::RoundJoin));
        }
        EXPECT_EQ(drawn, expected);
    }
}

// The painter keeps the last clip it was given; each context's own clip must still hold.
TEST(KZDCClip, EveryDrawingKeepsToTheClipOfItsMoment)
{
    QImage image = WhiteImage127(100, 100);
    const auto fillAll = [](KZDC &dc) {
        // Without an outline, what gets inked depends on the fill and the clip alone.
        dc.SelectObject(KZGdiPen{PS_NULL, 0, kBlack});
        dc.SelectObject(KZGdiBrush{BS_SOLID, kBlack, 0});
        // Far larger than the 100 x 100 image, so the clip is the only thing that can hold the
        // fill back.
        const QPoint box[] = {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}};
        dc.Polygon(box, 4);
    };
    {
        KZDC dc(&image);
        dc.SelectClipRgn(QRegion(0, 0, 10, 10));
        fillAll(dc);
        dc.SelectClipRgn(QRegion(50, 50, 10, 10));
        fillAll(dc);
    }
    EXPECT_TRUE(IsInk(image, 5, 5));
    EXPECT_TRUE(IsInk(image, 55, 55));
    // Lies between the two clip squares. Ink here would mean that one of the fills ran without its
    // clip.
    EXPECT_FALSE(IsInk(image, 30, 30));
    {
        // A new painter on the image starts without the old one's clip.
        KZDC dc(&image);
        dc.SelectClipRgn(QRegion(0, 0, 10, 10));
        fillAll(dc);
        dc.RemoveClipRgn();
        fillAll(dc);
    }
    // Only the second fill can reach these two pixels. They stay white if the painter still holds
    // the clip after RemoveClipRgn.
    EXPECT_TRUE(IsInk(image, 30, 30));
    EXPECT_TRUE(IsInk(image, 95, 95));
}

// Drawings wholly outside the image or the clip are skipped: whatever they would have drawn
// at the edges must still be drawn. Each shape slides across every edge of a small image and
// of a clip, and paints as it does with nothing skipped.
TEST(KZDCClip, ShapesAtTheEdgeOfTheViewPaintAsWithNothingSkipped)
{
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    const struct
    {
        int penStyle;
        int width;
        int shape; // 0 line, 1 sharp polyline, 2 polygon, 3 ellipse, 4 rectangle, 5 pixel
        bool clipped;
    } cases[] = {
        {PS_SOLID, 0, 0, false},
        {PS_DOT, 1, 0, true},
        {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, 5, 0, false},
        {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 6, 1, false},
        {PS_GEOMETRIC | PS_SOLID | PS_JOIN_MITER, 4, 2, true},
        {PS_GEOMETRIC | PS_SOLID, 3, 3, false},
        {PS_SOLID, 0, 3, true},
        {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 4, 4, false},
        {PS_SOLID, 0, 5, true},
    };
    const auto draw = [](KZDC &dc, int shape, int x, int y) {
        switch (shape) {
        case 0:
            dc.MoveTo(x, y);
            dc.LineTo(x + 9, y + 4);
            break;
        case 1: {
            // The two sides meet at about 13 degrees. A mitred corner this sharp may reach well
            // past the points themselves, so a box around the points alone is not enough to decide
            // that nothing will show.
            const QPoint spike[] = {{x, y}, {x + 9, y + 1}, {x, y + 2}};
            dc.Polyline(spike, 3);
            break;
        }
        case 2: {
            const QPoint wedge[] = {{x, y}, {x + 8, y + 1}, {x + 1, y + 6}};
            dc.Polygon(wedge, 3);
            break;
        }
        case 3:
            dc.Ellipse(x, y, x + 7, y + 5);
            break;
        case 4:
            dc.Rectangle(x, y, x + 6, y + 8);
            break;
        default:
            dc.SetPixel(x, y, kBlue);
            break;
        }
    };
    const auto paint = [&](const auto &c, int step) {
        // A new image and context for each call, so the two pictures of a step differ only by the
        // switch.
        QImage image = WhiteImage(kWidth, kHeight);
        KZDC dc(&image);
        if (c.clipped)
            dc.SelectClipRgn(QRegion(8, 6, 20, 15));
        dc.SelectObject(KZGdiPen{c.penStyle, c.width, kRed});
        dc.SelectObject(KZGdiBrush{BS_SOLID, kBlue, 0});
        // Across the left and top edges, then the right and bottom ones.
        for (const QPoint &p : {QPoint(step - 6, step), QPoint(step + kWidth / 2, -step - 4),
                                QPoint(kWidth + step - 4, kHeight / 2 + step),
                                QPoint(step + 12, kHeight + step)})
            draw(dc, c.shape, p.x(), p.y());
        return image;
    };
    for (const auto &c : cases) {
        // Shape and width in one number: the ellipse with the three-pixel pen shows as 303.
        SCOPED_TRACE(c.shape * 100 + c.width);
        // The first placement goes from (-26, -20), wholly outside, to (14, 20), wholly inside.
        // Moving by one pixel at a time includes the positions where only a cap, a join or half
        // the pen's width reaches into view.
        for (int step = -20; step <= 20; ++step) {
            SCOPED_TRACE(step);
            const QImage skipping = paint(c, step);
            KZDC::SetSkippingOutsideView(false);
            const QImage everything = paint(c, step);
            // The switch is static and applies to contexts made later too. Left off, it would make
            // both pictures of the next step come from unskipped drawing, and the comparison would
            // prove nothing.
            KZDC::SetSkippingOutsideView(true);
            EXPECT_EQ(skipping, everything);
        }
    }
}
