#include "axes/KZPlane2.h"
#include "platform/KZDC.h"
#include "tests/common/BatchedPicture.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// The grids of a 150 x 100 mm plane in hundredths of a millimetre with y up, at the zoom:
// drawn batched they must look as when every line and dot is drawn by itself.
struct GridCase
{
    const char *name;
    double zoom;
    bool polar;
    bool dots;
    const char *minorStep; // both axes; empty keeps the automatic step
};

class KZGridBatchingTest : public ::testing::TestWithParam<GridCase>
{
};

TEST_P(KZGridBatchingTest, BatchedGridLooksLikeOneCallPerPrimitive)
{
    const GridCase &c = GetParam();
    KZOptionAxes2 options;
    options.SizeFactor = c.zoom;
    options.ShowGrid.SetValue(true);
    options.UsePolarGrid.SetValue(c.polar);
    options.ShowGridDots.SetValue(c.dots);
    if (c.polar)
        options.ScaleRestriction.SetValue(KZSR_EQUAL_ASPECT);
    if (*c.minorStep) {
        options.AutoxMinor.SetValue(false);
        options.AutoyMinor.SetValue(false);
        options.xMinorS.SetValue(QLatin1String(c.minorStep));
        options.yMinorS.SetValue(QLatin1String(c.minorStep));
    }
    QImage blank(int(567 * c.zoom) + 1, int(378 * c.zoom) + 1,
                 QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    kztest::ExpectBatchedPictureAlike(blank, [&](QImage &image) {
        KZDC dc(&image);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetWindowOrg(0, int(10000 * c.zoom));
        KZPlane2 plane;
        plane.Layout(0, int(10000 * c.zoom), int(15000 * c.zoom), 0, 0, 0, 0, 0, options, &dc);
        plane.DrawGrid(dc);
    });
}

INSTANTIATE_TEST_SUITE_P(
    BenchPictures, KZGridBatchingTest,
    ::testing::Values(GridCase{"DottedMinorLines", 4.0, false, false, ""},
                      GridCase{"DottedMinorLinesAtFullSize", 1.0, false, false, ""},
                      GridCase{"PolarAt400", 4.0, true, false, ""},
                      GridCase{"DotsAt400", 4.0, false, true, ""},
                      GridCase{"LargestLines", 1.0, false, false, "0.00226"},
                      GridCase{"LargestDots", 1.0, false, true, "0.0451"}),
    [](const ::testing::TestParamInfo<GridCase> &info) { return std::string(info.param.name); });

} // namespace
