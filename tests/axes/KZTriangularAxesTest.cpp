/*
 * Checks layout, coordinate mapping and drawing of ternary axes on an in-memory canvas whose y
 * values grow upward. Layout takes the rectangle, options and titles and sets the frame, side and
 * origin on which TernaryToPixel and Draw rely, so it comes first and runs again whenever the
 * titles change. The drawing tests look for ink in boxes placed around mapped points, or compare
 * two drawings, instead of holding a stored picture.
 */
#include "axes/KZTriangularAxes.h"
#include "tests/axes/AxesTestSupport.h"

#include "axes/KZAxisSteps.h"

#include <gtest/gtest.h>

#include <cmath>

using axestest::Canvas;

namespace {

constexpr int kHeight = 388; // of the default fonts under the fixed measures
constexpr double kSin60 = 0.866025403;

class KZTriangularAxesTest : public ::testing::Test
{
protected:
    KZTriangularAxesTest()
    {
        titles.TitleA = QStringLiteral("Sand");
        titles.TitleB = QStringLiteral("Silt");
        titles.TitleC = QStringLiteral("Clay");
        titles.GridColour = 0x404040;
    }

    Canvas canvas;
    KZOptionAxes2 options;
    KZTriangularAxesTitles titles;
    KZTriangularAxes axes;
};

TEST_F(KZTriangularAxesTest, TheTriangleIsTheLargestThatFitsTheMargins)
{
    kztest::ScopedFixedTextMeasure measure;
    // Three digits of half the text height each: 3 * 388 / 2 = 582. The frame keeps twice that
    // free on either side.
    const int w = 3 * kHeight / 2; // "100"
    axes.Layout(0, 5000, 10000, 0, options, titles, &canvas.dc);
    const int top = 5000 - kHeight;
    const int bottom = int(1.5 * kHeight) + int(1.5 * kHeight);
    EXPECT_EQ(axes.frameRect, (KZRect{2 * w, top, 10000 - 2 * w, bottom}));
    // Here top is 4612 and bottom 1164, so the side is 3448 / sin 60, cut to 3981; the width alone
    // would allow 7672.
    EXPECT_EQ(axes.side, int((top - bottom) / kSin60)); // limited by the height
    EXPECT_EQ(axes.origin.x(), 5000 - axes.side / 2);
    // The triangle is centred: 2888 - 1990 * sin 60 is about 1164.6, cut to 1164, which puts the
    // base on the bottom margin.
    EXPECT_EQ(axes.origin.y(), int((top + bottom) / 2 - (axes.side / 2) * kSin60));
    EXPECT_EQ(axes.cornerTexts[2], "Clay");

    // With twice the height, 8448 / sin 60 would allow 9754, so the 7672 left by the width
    // decides.
    axes.Layout(0, 10000, 10000, 0, options, titles, &canvas.dc);
    EXPECT_EQ(axes.side, 10000 - 4 * w); // limited by the width
}

TEST_F(KZTriangularAxesTest, ProportionsMapToTheTriangle)
{
    axes.Layout(0, 10000, 10000, 0, options, titles, &canvas.dc);
    const QPoint o = axes.origin;
    const int s = axes.side;
    EXPECT_EQ(axes.TernaryToPixel(0, 0, 1), o);
    EXPECT_EQ(axes.TernaryToPixel(0, 1, 0), QPoint(o.x() + s, o.y()));
    // The first proportion belongs to the top corner, the second to the right end of the base and
    // the third to the origin.
    EXPECT_EQ(axes.TernaryToPixel(1, 0, 0), QPoint(o.x() + s / 2, int(s * kSin60 + o.y())));
    // Proportions are divided by their sum, so they need not add up to 1 or 100; a sum of zero or
    // a NaN has no position.
    EXPECT_EQ(axes.TernaryToPixel(2, 2, 2), axes.TernaryToPixel(1, 1, 1));
    EXPECT_EQ(axes.TernaryToPixel(0, 0, 0), QPoint(kNoPosition, kNoPosition));
    EXPECT_EQ(axes.TernaryToPixel(1, std::nan(""), 0), QPoint(kNoPosition, kNoPosition));
}

TEST_F(KZTriangularAxesTest, GridStyleDecidesTheLinesOnly)
{
    const auto draw = [&](int style) {
        // The canvas is wiped first, so ink of the previous style cannot satisfy a check on the
        // next.
        canvas.image.fill(Qt::white);
        titles.GridStyle = style;
        axes.Layout(500, 10500, 15500, 500, options, titles, &canvas.dc);
        axes.Draw(canvas.dc);
    };
    const auto inkAt = [&](double a, double b, double c) {
        const QPoint p = axes.TernaryToPixel(a, b, c);
        return canvas.InkNear(p.x(), p.y(), 40);
    };
    const auto percentages = [&] {
        // The middle of the left side; the box ends 100 units short of it, which keeps the side's
        // own line out.
        const QPoint p = axes.TernaryToPixel(50, 0, 50);
        return canvas.InkIn(p.x() - 1500, p.y() - 300, p.x() - 100, p.y() + 300);
    };
    const auto titleA = [&] {
        const QPoint p = axes.TernaryToPixel(50, 0, 50);
        return canvas.InkIn(p.x() - 3000, p.y() - 800, p.x() - 600, p.y() + 2500);
    };
    draw(KZTriangularAxesTitles::kSolidGrid);
    EXPECT_TRUE(inkAt(50, 25, 25)); // on the grid line a = 50
    EXPECT_TRUE(inkAt(0, 50, 50));  // the base
    EXPECT_GT(percentages(), 0);
    const int withGrid = titleA();
    EXPECT_GT(withGrid, 0);
    // 7 is no named style and must behave like kNoGrid: the lines go, the base included, but the
    // labels stay.
    for (int style : {KZTriangularAxesTitles::kNoGrid, 7}) {
        draw(style);
        EXPECT_FALSE(inkAt(55, 25, 20)) << style;
        EXPECT_FALSE(inkAt(0, 50, 50)) << style;
        EXPECT_GT(percentages(), 0) << style;
        EXPECT_GT(titleA(), 0) << style;
    }
    // The arrow beside the base runs from the 35 % to the 65 % point.
    draw(KZTriangularAxesTitles::kNoGrid);
    // The middle of the base lies inside the arrow's run, and subtracting from y looks below the
    // base.
    const QPoint base = axes.TernaryToPixel(0, 50, 50);
    EXPECT_GT(canvas.InkIn(base.x() - 200, base.y() - 300, base.x() + 200, base.y() - 1200), 0);
}

TEST_F(KZTriangularAxesTest, CornerTitlesAreTurnedAlongTheirSides)
{
    titles.GridStyle = KZTriangularAxesTitles::kNoGrid;
    axes.Layout(500, 10500, 15500, 500, options, titles, &canvas.dc);
    axes.Draw(canvas.dc);
    // A copy of the picture with the title; drawing again without it leaves the title's pixels as
    // the difference.
    const QImage with = canvas.image;
    canvas.image.fill(Qt::white);
    KZTriangularAxesTitles untitled = titles;
    untitled.TitleA.clear();
    axes.Layout(500, 10500, 15500, 500, options, untitled, &canvas.dc);
    axes.Draw(canvas.dc);
    QRect title;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != canvas.image.pixel(x, y))
                title |= QRect(x, y, 1, 1);
    // Along the left side, which rises at 60 degrees: far taller than a line of text.
    const int line = canvas.PixelBox(0, 0, 0, 388).height();
    // If no pixel differed, the rectangle stays null with height 0 and this fails.
    EXPECT_GT(title.height(), 2 * line);
    EXPECT_LT(title.right(), canvas.Pixel(axes.TernaryToPixel(50, 0, 50).x(), 0).x());
}

} // namespace
