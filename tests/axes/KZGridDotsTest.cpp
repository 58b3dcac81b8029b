#include "axes/KZPlane2.h"
#include "core/KZPointMark1.h"
#include "platform/KZDC.h"
#include "platform/KZEmfPaintDevice.h"
#include "platform/KZEmfPaintEngine.h"
#include "tests/common/EmfRecords.h"
#include "tests/common/PictureTolerance.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

constexpr int kWidth = 15000; // a 150 x 100 mm plane, hundredths of a millimetre, y up
constexpr int kHeight = 10000;

struct DotGrid
{
    const char *name;
    double zoom;
    const char *minorStep; // both axes; empty keeps the automatic step
    int minorKind = 2;
    QPoint shift = {}; // of the window origin, logical units
};

KZOptionAxes2 DotOptions(const DotGrid &g)
{
    KZOptionAxes2 options;
    options.SizeFactor = g.zoom;
    options.ShowGrid.SetValue(true);
    options.ShowGridDots.SetValue(true);
    options.MinorDot.SetValue(g.minorKind);
    if (*g.minorStep) {
        options.AutoxMinor.SetValue(false);
        options.AutoyMinor.SetValue(false);
        options.xMinorS.SetValue(QLatin1String(g.minorStep));
        options.yMinorS.SetValue(QLatin1String(g.minorStep));
    }
    return options;
}

// The grid on a white image, every dot drawn by a call of its own or as the context draws
// many.
QImage DotImage(const DotGrid &g, bool shortcut)
{
    QImage image(int(567 * g.zoom) + 1, int(378 * g.zoom) + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    KZDC::SetBatching(shortcut);
    {
        KZDC dc(&image);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetWindowOrg(g.shift.x(), int(kHeight * g.zoom) + g.shift.y());
        KZPlane2 plane;
        plane.Layout(0, int(kHeight * g.zoom), int(kWidth * g.zoom), 0, 0, 0, 0, 0, DotOptions(g),
                     &dc);
        plane.DrawGrid(dc);
    }
    KZDC::SetBatching(true);
    return image;
}

class KZGridDotsTest : public ::testing::TestWithParam<DotGrid>
{
};

TEST_P(KZGridDotsTest, DotsLookAsEachDrawnByItself)
{
    const DotGrid &g = GetParam();
    const QImage alone = DotImage(g, false);
    const kztest::PictureChange d =
        kztest::PictureChangeBetween(alone, DotImage(g, true), qRgb(255, 255, 255));
    EXPECT_GT(d.inked, 0) << "nothing was drawn";
    EXPECT_EQ(d.changed, 0) << d.changed << " of " << d.pixels << " pixels changed, by up to "
                            << d.largest;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, KZGridDotsTest,
    ::testing::Values(DotGrid{"Largest", 1.0, "0.0451"}, DotGrid{"Overlapping", 1.0, "0.08"},
                      DotGrid{"Apart", 1.0, "0.25"}, DotGrid{"DefaultAt400", 4.0, ""},
                      DotGrid{"OverlappingAt400", 4.0, "0.08"},
                      DotGrid{"Circles", 1.0, "0.15", KZPT_CIRCLE},
                      DotGrid{"ShiftedAThirdOfAPixel", 1.0, "0.08", 2, QPoint(9, -9)},
                      DotGrid{"ShiftedBySome", 1.0, "0.25", 2, QPoint(-131, 47)}),
    [](const ::testing::TestParamInfo<DotGrid> &info) { return std::string(info.param.name); });

// Printing and metafiles keep one filled and stroked ellipse per round dot.
TEST(KZGridDotsMetafileTest, OneEllipsePerDot)
{
    const DotGrid g{"Apart", 1.0, "0.25"};
    KZEmfPaintDevice device(kWidth, kHeight);
    KZPlane2 plane;
    {
        KZDC dc(&device);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetWindowOrg(0, kHeight);
        plane.Layout(0, kHeight, kWidth, 0, 0, 0, 0, 0, DotOptions(g), &dc);
        plane.DrawGrid(dc);
    }
    const KZGridPicture picture = plane.GridPicture();
    ASSERT_FALSE(picture.empty());
    const int dots = int(picture.front().dots.size());
    ASSERT_GT(dots, 1000);
    const kztest::EmfFile file = kztest::ParseEmf(device.Data());
    EXPECT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    // Each dot's fill and outline are a path of curves each; the major dots are plus marks.
    EXPECT_EQ(file.Count(KZEmf::EMR_FILLPATH), dots);
    EXPECT_EQ(file.Count(KZEmf::EMR_POLYBEZIERTO), 2 * dots);
    EXPECT_EQ(file.Count(KZEmf::EMR_STRETCHDIBITS), 0);
}

} // namespace
