#include "tests/common/BatchedPicture.h"
#include "tests/graph/GraphEngineSupport.h"

#include <gtest/gtest.h>

namespace {

// The animation bench's graph, its sampled region at the default grid and at 500 divisions:
// the region's strokes drawn as batched lines must look as when every stroke is drawn alone.
class GraphRegionBatchingTest : public ::testing::TestWithParam<int>,
                                public graphtest::EngineFixture
{
};

TEST_P(GraphRegionBatchingTest, BatchedRegionLooksLikeOneCallPerStroke)
{
    SetWindow("-10", "10", "-10", "10");
    int i = 0;
    for (const char *text : {"y=a*x^2-3", "y=2x+1", "y=sin(x)", "y=x^3/20", "y<x/2+2"})
        SetText(i++, QLatin1String(text));
    if (GetParam() > 0)
        engine.Data.Options.FRDivisions.SetValue(GetParam());
    engine.Data.Options.FROnly.SetValue(false);
    engine.Data.Options.FRSolid.SetValue(false);
    Update();
    ASSERT_EQ(engine.RegionCount, 1);
    ASSERT_FALSE(engine.RegionsArePolygons);
    QImage blank(fixture.image.size(), fixture.image.format());
    blank.fill(Qt::white);
    kztest::ExpectBatchedPictureAlike(blank, [&](QImage &image) {
        KZDC dc(&image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(0, 10000);
        dc.SetWindowExt(15000, -10000);
        dc.SetViewportExt(600, 400);
        engine.Draw(dc, 0);
    });
}

INSTANTIATE_TEST_SUITE_P(DefaultAnd500Divisions, GraphRegionBatchingTest,
                         ::testing::Values(0, 500));

} // namespace
