/*
 * Paints a rectangle or an ellipse with a PS_INSIDEFRAME pen on white and checks how far the ink
 * reaches and which colour lies at chosen pixels. Paint makes the picture and InkBox measures it.
 * One test takes pens as wide as the shape or wider, the other a pen thinner than it.
 */
#include "platform/KZDC.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

constexpr KZColorRef kPenColour = 0x202020;
// Red is the low byte, so this is the qRgb(0xFF, 0, 0) expected in the middle of a framed shape.
constexpr KZColorRef kBrushColour = 0x0000FF;

// Even a faint antialiased pixel counts, so a spill of one pixel past the shape widens the box.
QRect InkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

enum class Shape { Rectangle, Ellipse };

QImage Paint(Shape shape, int penWidth, const QRect &box)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    KZDC dc(&image);
    dc.SelectObject(KZGdiPen{PS_GEOMETRIC | PS_INSIDEFRAME, penWidth, kPenColour});
    dc.SelectObject(KZGdiBrush{BS_SOLID, kBrushColour, 0});
    // One past the last pixel, unlike QRect::right(): 20 + 8 gives 28, and the ink ends at 27.
    const int right = box.x() + box.width();
    const int bottom = box.y() + box.height();
    if (shape == Shape::Rectangle)
        dc.Rectangle(box.x(), box.y(), right, bottom);
    else
        dc.Ellipse(box.x(), box.y(), right, bottom);
    return image;
}

// A pen wider than the shape leaves no room for an outline inside it: the shape comes out
// solid in the pen's colour, over the whole box and no further.
TEST(KZDCInsideFrameTest, APenWiderThanTheShapePaintsItSolidInThePensColour)
{
    const QRect box(20, 20, 8, 8);
    for (const Shape shape : {Shape::Rectangle, Shape::Ellipse}) {
        for (const int penWidth : {8, 9, 30}) {
            SCOPED_TRACE(testing::Message() << "ellipse " << (shape == Shape::Ellipse)
                                            << " pen " << penWidth);
            const QImage image = Paint(shape, penWidth, box);
            EXPECT_EQ(InkBox(image), box);
            EXPECT_EQ(image.pixel(box.center()), qRgb(0x20, 0x20, 0x20));
            EXPECT_EQ(image.pixel(box.x() + 1, box.center().y()), qRgb(0x20, 0x20, 0x20));
        }
    }
}

TEST(KZDCInsideFrameTest, APenThinnerThanTheShapeStillFramesTheBrush)
{
    const QRect box(20, 20, 12, 12);
    for (const Shape shape : {Shape::Rectangle, Shape::Ellipse}) {
        const QImage image = Paint(shape, 4, box);
        EXPECT_EQ(InkBox(image), box);
        // The pen takes columns 20 to 23 and 28 to 31, which leaves the centre, 25, to the brush.
        EXPECT_EQ(image.pixel(box.center()), qRgb(0xFF, 0, 0));
        EXPECT_EQ(image.pixel(box.x() + 1, box.center().y()), qRgb(0x20, 0x20, 0x20));
    }
}

} // namespace
