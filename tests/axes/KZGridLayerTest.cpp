#include "axes/KZPlane2.h"
#include "platform/KZDC.h"
#include "platform/KZEmfPaintDevice.h"
#include "platform/KZEmfPaintEngine.h"
#include "tests/common/PictureTolerance.h"
#include "tests/common/EmfRecords.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>

#include <functional>

namespace {

constexpr int kWidth = 15000; // a 150 x 100 mm plane, hundredths of a millimetre, y up
constexpr int kHeight = 10000;

KZOptionAxes2 DottedGrid()
{
    KZOptionAxes2 options;
    options.ShowGrid.SetValue(true);
    return options;
}

// The plane's grid drawn on a white image at the zoom, its window origin moved by shift
// logical units; prepare may clip the context or change its state first.
QImage GridImage(KZPlane2 &plane, const KZOptionAxes2 &options, double zoom, QPoint shift = {},
                 const std::function<void(KZDC &)> &prepare = {})
{
    QImage image(int(567 * zoom) + 1, int(378 * zoom) + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    KZDC dc(&image);
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetWindowOrg(shift.x(), int(kHeight * zoom) + shift.y());
    if (prepare)
        prepare(dc);
    plane.Layout(0, int(kHeight * zoom), int(kWidth * zoom), 0, 0, 0, 0, 0, options, &dc);
    plane.DrawGrid(dc);
    return image;
}

// A plane that has drawn one grid, asked to draw another, draws what a new plane draws.
struct Change
{
    const char *name;
    std::function<void(KZOptionAxes2 &)> options;
    QPoint shift;
    std::function<void(KZDC &)> prepare;
};

class KZGridLayerChangeTest : public ::testing::TestWithParam<Change>
{
};

TEST_P(KZGridLayerChangeTest, ChangedGridIsDrawnAnew)
{
    const Change &c = GetParam();
    KZPlane2 kept;
    const QImage first = GridImage(kept, DottedGrid(), 1.0);
    KZOptionAxes2 changed = DottedGrid();
    if (c.options)
        c.options(changed);
    const QImage again = GridImage(kept, changed, 1.0, c.shift, c.prepare);
    KZPlane2 fresh;
    const QImage expected = GridImage(fresh, changed, 1.0, c.shift, c.prepare);
    EXPECT_TRUE(again == expected);
    if (!c.options && c.shift.isNull() && !c.prepare) {
        EXPECT_TRUE(again == first);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KZGridLayerChangeTest,
    ::testing::Values(
        Change{"Unchanged", {}, {}, {}},
        Change{"MinorPenColour",
               [](KZOptionAxes2 &o) {
                   KZLogPen pen = o.xGridMinorPen.GetValue();
                   pen.colour = 0x0000FF;
                   o.xGridMinorPen.SetValue(pen);
               },
               {},
               {}},
        Change{
            "Range", [](KZOptionAxes2 &o) { o.xMinShowS.SetValue(QStringLiteral("-7")); }, {}, {}},
        Change{"MinorStep",
               [](KZOptionAxes2 &o) {
                   o.AutoyMinor.SetValue(false);
                   o.yMinorS.SetValue(QStringLiteral("0.25"));
               },
               {},
               {}},
        Change{"Dots", [](KZOptionAxes2 &o) { o.ShowGridDots.SetValue(true); }, {}, {}},
        Change{"SubPixelShift", {}, QPoint(13, 0), {}},
        Change{"NoAntialiasing", {}, {}, [](KZDC &dc) { dc.SetAntialiasing(false); }},
        Change{"Clipped", {}, {}, [](KZDC &dc) { dc.SelectClipRgn(QRegion(40, 30, 200, 150)); }}),
    [](const ::testing::TestParamInfo<Change> &info) { return std::string(info.param.name); });

// A grid kept from a paint through one clip, painted through another of the same bounds,
// shows through the new clip only.
TEST(KZGridLayerTest, KeptGridShowsThroughTheNewClip)
{
    const QRegion left = QRegion(20, 20, 100, 300).united(QRegion(420, 20, 100, 300));
    const QRegion middle = QRegion(20, 20, 500, 10).united(QRegion(20, 310, 500, 10));
    KZPlane2 kept;
    GridImage(kept, DottedGrid(), 1.0, {}, [&](KZDC &dc) { dc.SelectClipRgn(left); });
    const QImage again =
        GridImage(kept, DottedGrid(), 1.0, {}, [&](KZDC &dc) { dc.SelectClipRgn(middle); });
    KZPlane2 fresh;
    EXPECT_TRUE(again == GridImage(fresh, DottedGrid(), 1.0, {},
                                   [&](KZDC &dc) { dc.SelectClipRgn(middle); }));
}

// Moved by whole device pixels (the view scrolled, a repaint of another part), a kept grid
// is the same picture moved.
TEST(KZGridLayerTest, WholePixelMoveMovesThePicture)
{
    // 635 hundredths of a millimetre are 24 pixels at 96 dpi.
    KZPlane2 kept;
    const QImage first = GridImage(kept, DottedGrid(), 1.0);
    const QImage moved = GridImage(kept, DottedGrid(), 1.0, QPoint(0, 0),
                                   [](KZDC &dc) { dc.SetViewportOrg(24, 0); });
    KZPlane2 fresh;
    EXPECT_TRUE(moved == GridImage(fresh, DottedGrid(), 1.0, QPoint(0, 0),
                                   [](KZDC &dc) { dc.SetViewportOrg(24, 0); }));
    EXPECT_TRUE(moved.copy(24, 0, 400, 300) == first.copy(0, 0, 400, 300));
}

// Laid over the page, a layer differs from the lines drawn on the page only where blends
// round apart, by a level or two: nothing is cut off at the layer's edges or moved.
TEST(KZGridLayerTest, LayerDiffersFromDrawingOnThePageByRoundingOnly)
{
    for (const bool polar : {false, true})
        for (const double zoom : {1.0, 4.0}) {
            SCOPED_TRACE(testing::Message() << "polar " << polar << ", zoom " << zoom);
            KZOptionAxes2 options = DottedGrid();
            options.SizeFactor = zoom;
            options.UsePolarGrid.SetValue(polar);
            if (polar)
                options.ScaleRestriction.SetValue(KZSR_EQUAL_ASPECT);
            KZDC::SetBatching(false);
            KZPlane2 direct;
            const QImage page = GridImage(direct, options, zoom);
            KZDC::SetBatching(true);
            KZPlane2 layered;
            const QImage laid = GridImage(layered, options, zoom);
            const kztest::PictureChange d =
                kztest::PictureChangeBetween(page, laid, qRgb(255, 255, 255));
            EXPECT_GT(d.inked, 1000);
            EXPECT_LE(d.largest, 2);
            EXPECT_LE(double(d.changed), 0.005 * double(d.pixels));
        }
}

// Metafiles keep every grid line as its own stroked path and no picture of the grid.
// A damaged option's pen far wider than any page is drawn, not laid out as a layer round it.
TEST(KZGridLayerTest, APenWiderThanAnyPageDrawsStraightOntoTheImage)
{
    KZOptionAxes2 options = DottedGrid();
    for (KZOptionKZLogPen *option : {&options.xGridMinorPen, &options.yGridMinorPen}) {
        KZLogPen pen = option->GetValue();
        pen.width = 1.2e173;
        option->SetValue(pen);
    }
    KZPlane2 plane;
    const QImage first = GridImage(plane, options, 4.0);
    EXPECT_TRUE(GridImage(plane, options, 4.0) == first);
}

TEST(KZGridLayerTest, MetafileGetsEveryLine)
{
    KZEmfPaintDevice device(kWidth, kHeight);
    KZPlane2 plane;
    {
        KZDC dc(&device);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetWindowOrg(0, kHeight);
        plane.Layout(0, kHeight, kWidth, 0, 0, 0, 0, 0, DottedGrid(), &dc);
        plane.DrawGrid(dc);
    }
    int lines = 0;
    for (const KZGridFamily &family : plane.GridPicture())
        lines += int(family.lines.size());
    ASSERT_GT(lines, 20);
    const kztest::EmfFile file = kztest::ParseEmf(device.Data());
    EXPECT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    EXPECT_EQ(file.Count(KZEmf::EMR_STROKEPATH), lines);
    EXPECT_EQ(file.Count(KZEmf::EMR_STRETCHDIBITS), 0);
}

} // namespace
