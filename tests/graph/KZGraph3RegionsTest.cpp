/*
 * These tests check the areas the graph engine builds for inequalities, either as sampled grid
 * points or as traced polygons. A test sets function texts and the three region options, calls
 * Update() and then reads RegionCount, RegionOwners, Regions and RegionsArePolygons, or draws into
 * the fixture's image and looks at pixels. Two slow references stand beside the engine: a
 * cell-by-cell scan for the points, and a point-by-point stroke drawing for the picture. The
 * engine object lives as long as one test, so loops inside a test clear the function slots they do
 * not use.
 */
#include "core/KZColourButton.h"
#include "graph/KZFunctionDlg.h"
#include "core/KZPen.h"
#include "tests/common/PictureTolerance.h"
#include "tests/graph/DialogTestSupport.h"
#include "tests/graph/GraphEngineSupport.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The window is fixed at -10 to 10 both ways before a test body runs, so coordinates in the tests
// can be written as plain numbers.
class GraphRegionsTest : public ::testing::Test, public graphtest::EngineFixture
{
protected:
    GraphRegionsTest() { SetWindow("-10", "10", "-10", "10"); }

    // With only false, each inequality gets its own region, made of the points where it holds
    // (agree true) or fails (agree false). With only true, one region is shared by the whole set.
    // The options are only stored here; the tests call Update() afterwards to have the regions
    // rebuilt.
    void SetMode(bool only, bool agree, bool solid)
    {
        KZOptionGraph3 &o = engine.Data.Options;
        o.FROnly.SetValue(only);
        o.FRAgree.SetValue(agree);
        o.FRSolid.SetValue(solid);
    }

    // The sampled regions as they were first drawn: one stroke from each point to the next
    // one of its column that lies within twice the smallest rise seen so far.
    void DrawRegionsPointByPoint(KZDC &dc) const
    {
        for (int k = 0; k < engine.RegionCount; ++k) {
            // An owner of -1 marks the shared feasible region, which belongs to no single function
            // and so takes the colour from the graph's options instead of a function's pen.
            const int owner = engine.RegionOwners[size_t(k)];
            KZLogPen logPen;
            logPen.style = kSolidPenStyle;
            logPen.width = 17.63888775;
            logPen.colour =
                owner >= 0 ? engine.Data.Functions[size_t(owner)].data.options.Pen.GetValue().colour
                           : engine.Data.Options.FRPixel.GetValue();
            KZPen pen(logPen);
            pen.Select(dc);
            // The start lies far outside the drawing, so the first point fails the same-column
            // test and becomes a MoveTo. Its huge rise also leaves gap at 10000.
            QPoint previous(-1000000, 1000000);
            long long gap = 10000;
            for (const KZPoint &p : engine.Regions[size_t(k)]) {
                const QPoint d(engine.Plane.xAxis.ValueToPixel(p.x),
                               engine.Plane.yAxis.ValueToPixel(p.y));
                // Widened to long long before subtracting, so that two int coordinates far apart
                // cannot overflow.
                const long long rise = std::llabs(static_cast<long long>(d.y()) - previous.y());
                // Takes the smallest rise so far as the row spacing. With a gap of 40, a point 40
                // further on is joined by a line, while one 120 further on exceeds 80 and starts a
                // new stroke, which leaves holes in a column open.
                if (d.x() == previous.x() && rise <= 2 * gap)
                    dc.LineTo(d.x(), d.y());
                else
                    dc.MoveTo(d.x(), d.y());
                // Updated after the test, so a point is judged by the earlier rises only. The gap
                // can only shrink within a region and starts again at 10000 for the next one.
                gap = std::min(gap, rise);
                previous = d;
            }
            pen.Release(dc);
        }
    }
};

// Region numbers count inequalities only, while RegionOwners leads back to the function slot. The
// equation in slot 1 is passed over, so the later inequality in slot 2 becomes region 1 with owner
// 2.
TEST_F(GraphRegionsTest, OneRegionPerInequalityWhereItHoldsOrFails)
{
    SetText(0, QStringLiteral("y>x"));
    SetText(1, QStringLiteral("y=3")); // an equation builds no region in either mode
    for (bool agree : {true, false}) {
        SCOPED_TRACE(agree);
        SetMode(false, agree, false);
        Update();
        ASSERT_EQ(engine.RegionCount, 1);
        EXPECT_FALSE(engine.RegionsArePolygons);
        EXPECT_EQ(engine.RegionOwners[0], 0);
        // A large count is demanded first, because the loop over the points would pass on an empty
        // region.
        ASSERT_GT(engine.Regions[0].size(), 1000u);
        // Both comparisons admit equality, so a grid point lying on the line itself is accepted in
        // either mode.
        for (const KZPoint &p : engine.Regions[0])
            ASSERT_TRUE(agree ? p.y >= p.x : p.y <= p.x) << p.x << " " << p.y;
    }

    // A second inequality's grid is moved half a step both ways.
    SetText(2, QStringLiteral("y<5"));
    SetMode(false, true, false);
    Update();
    ASSERT_EQ(engine.RegionCount, 2);
    EXPECT_EQ(engine.RegionOwners[1], 2);
    const double step = engine.GridStep();
    // y<5 holds at the bottom left of the window, so the region's first point is the grid's first
    // node and shows the shift directly: half a step in x and in y.
    const KZPoint first = engine.Regions[1].front();
    EXPECT_NEAR(first.x, engine.Plane.GetXMinimum() + step / 2, 1e-9);
    EXPECT_NEAR(first.y, engine.Plane.GetYMinimum() + step / 2, 1e-9);

    // No inequality empties the regions.
    SetText(0, QString());
    SetText(2, QString());
    Update();
    EXPECT_EQ(engine.RegionCount, 0);
}

// Each region's points as the cell-by-cell test of the whole relation finds them, in the
// grid's order.
std::vector<KZPoint> CellByCell(KZGraph3 &engine, int region, bool agree)
{
    // The reference is built column by column, with rows rising inside a column. The callers
    // compare whole vectors with ==, so order and exact double values count as well as membership.
    // Coordinates must therefore be formed as start + index * step, not by repeated adding, which
    // would round differently.
    std::vector<KZPoint> points;
    const double step = engine.GridStep();
    // One node more than the divisions, with the window's maximum excluded. For a width of 20 and
    // 200 divisions, node 200 would fall on the maximum and is dropped unless rounding leaves it
    // just below.
    const int limit = engine.Data.Options.FRDivisions.GetValue() + 1;
    // The shift depends on how many inequalities there are and on which of them this region is, so
    // the same relation samples different points in another set.
    const KZPoint offset = KZGraph3::GridOffset(engine.CountInequalities(), region);
    const double x0 = engine.Plane.GetXMinimum() + offset.x * step;
    const double y0 = engine.Plane.GetYMinimum() + offset.y * step;
    KZFunction3 &f = engine.Data.Functions[size_t(engine.RegionOwners[size_t(region)])];
    for (int i = 0; i < limit && x0 + i * step < engine.Plane.GetXMaximum(); ++i) {
        for (int j = 0; j < limit && y0 + j * step < engine.Plane.GetYMaximum(); ++j) {
            if (f.SatisfiesInequality(x0 + i * step, y0 + j * step) == agree)
                points.emplace_back(x0 + i * step, y0 + j * step);
        }
    }
    return points;
}

// Columns searched for where y alone meets a side of x: every point a cell-by-cell test
// keeps, for sides with holes and markers, every order, y on either side, and relations
// whose answer changes more than once up a column.
TEST_F(GraphRegionsTest, SearchedColumnsKeepEveryCell)
{
    const std::vector<std::vector<QString>> graphs = {
        {"y<x/2+2"},
        {"x/2+2>=y", "y>=sin(x)", "y<=sqrt(x)"},
        {"y>1/x", "y<tan(x)", "x<3", "y>5"},
        {"y<x/2+a; x>a", "y>log(x)"},
        {"y^2<x", "y<sin(3y)+x", "-y<x", "2x>y^3"},
    };
    for (const std::vector<QString> &graph : graphs) {
        // Slots past the end of this graph are emptied, or relations left from the previous graph
        // would add regions and change the grid shifts.
        for (int i = 0; i < KZGraphData3::kUserFunctions; ++i)
            SetText(i, i < int(graph.size()) ? graph[size_t(i)] : QString());
        for (int divisions : {0, 500}) {
            for (bool agree : {true, false}) {
                SCOPED_TRACE(graph.front().toStdString() + " " + std::to_string(divisions) +
                             (agree ? " agree" : " fail"));
                if (divisions > 0)
                    engine.Data.Options.FRDivisions.SetValue(divisions);
                SetMode(false, agree, false);
                Update();
                // Every text in these graphs is an inequality, so region k belongs to graph[k] and
                // the failure message below can name it.
                ASSERT_EQ(engine.RegionCount, int(graph.size()));
                for (int k = 0; k < engine.RegionCount; ++k)
                    EXPECT_EQ(engine.Regions[size_t(k)], CellByCell(engine, k, agree))
                        << graph[size_t(k)].toStdString();
            }
        }
    }
}

// A window whose rows pass a value marker: y alone is no number there, and the columns
// are asked cell by cell.
TEST_F(GraphRegionsTest, RowsThroughAValueMarkerAreAskedCellByCell)
{
    SetText(0, QStringLiteral("y>0"));
    engine.Data.Options.FRDivisions.SetValue(500);
    SetMode(false, true, false);
    Update();
    engine.Plane.xAxis.rangeMin = -1;
    engine.Plane.xAxis.rangeMax = 1;
    engine.Plane.yAxis.rangeMin = 1000000000001.0;
    engine.Plane.yAxis.rangeMax = 1000000000003.0;
    // The precondition of the test: the step is 2 / 500 = 0.004, so row 50 lies at 1000000000001 +
    // 0.2, exactly the value that stands for "undefined". If the marker or the step changed, the
    // rows would miss it and the test would prove nothing.
    ASSERT_EQ(engine.Plane.GetYMinimum() + 50 * engine.GridStep(), kUndefinedValue);
    // The builder is called directly on the ranges just written into the plane, with no further
    // Update() in between.
    engine.BuildInequalityRegions(true);
    ASSERT_EQ(engine.RegionCount, 1);
    // The count below is checked as well as the equality, because the engine and the reference
    // could lose the same points: 500 columns of 500 rows, less 3 rows, give 248500.
    const std::vector<KZPoint> cells = CellByCell(engine, 0, true);
    EXPECT_EQ(engine.Regions[0], cells);
    // Every column but its three marker rows.
    EXPECT_EQ(cells.size(), size_t(500 * 497));
}

// Checks the step and the shifts as plain numbers, then two windows where a grid loop could run on
// without end or divide by nothing.
TEST_F(GraphRegionsTest, GridStepsAndOffsets)
{
    engine.Data.Options.FRDivisions.SetValue(200);
    engine.Plane.xAxis.rangeMin = -10;
    engine.Plane.xAxis.rangeMax = 10;
    engine.Plane.yAxis.rangeMin = 0;
    engine.Plane.yAxis.rangeMax = 10;
    // The x range of 20 over 200 divisions gives 0.1; the y range of 10 would give 0.05.
    EXPECT_DOUBLE_EQ(engine.GridStep(), 0.1);
    // Shifts are fractions of a step, chosen so that hatchings of several inequalities do not fall
    // on each other. Region 0 stays unshifted, and so does an index past the count, as in (4, 5).
    EXPECT_EQ(KZGraph3::GridOffset(3, 1), KZPoint(0, 0.5));
    EXPECT_EQ(KZGraph3::GridOffset(2, 1), KZPoint(0.5, 0.5));
    EXPECT_EQ(KZGraph3::GridOffset(10, 9), KZPoint(0.5, 0.75));
    EXPECT_EQ(KZGraph3::GridOffset(4, 0), KZPoint(0, 0));
    EXPECT_EQ(KZGraph3::GridOffset(4, 5), KZPoint(0, 0));

    // A narrow window far from 0: the step is below the resolution of x, and the grid still
    // ends after its divisions; an empty window has no grid at all.
    engine.Plane.xAxis.rangeMin = 1e16;
    // Doubles near 1e16 are 2 apart, while the step is 4 / 200 = 0.02. Adding one step to x gives
    // x again, so the loop has to be bounded by its index.
    engine.Plane.xAxis.rangeMax = 1e16 + 4;
    engine.Plane.yAxis.rangeMin = 0;
    engine.Plane.yAxis.rangeMax = 0.01;
    engine.BuildFeasibleGrid();
    // At most 200 divisions + 1 nodes each way, 40401 points.
    EXPECT_LE(engine.Regions[0].size(), size_t(201 * 201));
    engine.Plane.xAxis.rangeMax = engine.Plane.xAxis.rangeMin;
    engine.Plane.yAxis.rangeMax = engine.Plane.yAxis.rangeMin;
    EXPECT_EQ(engine.GridStep(), 0.0);
    engine.BuildFeasibleGrid();
    EXPECT_TRUE(engine.Regions[0].empty());
}

// With only and solid set, the engine tries to trace the common area as polygons. Where it cannot,
// it falls back to one sampled grid region, and RegionsArePolygons tells the two results apart.
TEST_F(GraphRegionsTest, FeasibleRegionsTraceOrFallBackToTheGrid)
{
    struct Case
    {
        const char *what;
        std::vector<const char *> texts;
        bool polygons;
        int count;
    };
    // The last case needs many separate pieces: sin(4x) rises above 0 once every pi/2, which makes
    // about 13 humps across a window 20 wide. That and the function with a second branch must end
    // in the grid.
    const Case cases[] = {
        {"half-plane", {"y<x/2"}, true, 1},
        {"triangle", {"y<x", "y>-x", "x<5"}, true, 1},
        {"second branch", {"y<x", "y=+-sqrt(x)"}, false, 1},
        {"more polygons than lists", {"y<sin(4x)", "y>0"}, false, 1},
    };
    SetMode(true, true, true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < KZGraphData3::kUserFunctions; ++i)
            SetText(i, i < int(c.texts.size()) ? QLatin1String(c.texts[size_t(i)]) : QString());
        Update();
        EXPECT_EQ(engine.RegionsArePolygons, c.polygons);
        EXPECT_EQ(engine.RegionCount, c.count);
        EXPECT_EQ(engine.RegionOwners[0], -1);
        // Keeps the loop below from passing on a region without points.
        ASSERT_FALSE(engine.Regions[0].empty());
        // Every vertex lies inside the window, within the boundary functions.
        for (const KZPoint &p : engine.Regions[0]) {
            ASSERT_GE(p.x, engine.Plane.GetXMinimum());
            ASSERT_LE(p.x, engine.Plane.GetXMaximum());
            ASSERT_GE(p.y, engine.Plane.GetYMinimum());
            ASSERT_LE(p.y, engine.Plane.GetYMaximum());
        }
    }

    // The triangle's corners are among its vertices.
    SetText(0, QStringLiteral("y<x"));
    SetText(1, QStringLiteral("y>-x"));
    SetText(2, QStringLiteral("x<5"));
    SetText(3, QString());
    Update();
    ASSERT_TRUE(engine.RegionsArePolygons);
    // The corners are where the boundary lines meet in pairs: y=x with y=-x at 0, and each of them
    // with x=5. They are computed while tracing, hence the small tolerance instead of equality.
    for (const KZPoint &corner : {KZPoint(0, 0), KZPoint(5, 5), KZPoint(5, -5)}) {
        const bool found = std::any_of(engine.Regions[0].begin(), engine.Regions[0].end(),
                                       [&](const KZPoint &p) {
                                           return std::hypot(p.x - corner.x, p.y - corner.y) < 1e-6;
                                       });
        EXPECT_TRUE(found) << corner.x << " " << corner.y;
    }

    // Drawn as a filled polygon under the curves.
    fixture.image.fill(Qt::white);
    engine.Draw(fixture.dc, 0);
    // (3, 0.5) satisfies all three relations, while (-3, 0.5) fails y<x. WorldToPixel gives
    // logical units, so LPtoDP is needed to reach the image's own pixels.
    const QPoint inside = fixture.dc.LPtoDP(engine.Plane.WorldToPixel(3, 0.5));
    EXPECT_NE(fixture.image.pixelColor(inside), QColor(Qt::white));
    const QPoint outside = fixture.dc.LPtoDP(engine.Plane.WorldToPixel(-3, 0.5));
    EXPECT_NE(fixture.image.pixelColor(outside), fixture.image.pixelColor(inside));
}

// The points are drawn as upright strokes with white between the columns, so a single pixel may
// fall in a gap. Each probe therefore scans 13 pixels across.
TEST_F(GraphRegionsTest, SampledRegionsAreHatchedInTheirColour)
{
    SetText(0, QStringLiteral("y>x"));
    SetMode(false, true, false);
    Update();
    fixture.image.fill(Qt::white);
    engine.Draw(fixture.dc, 0);
    // Blue strokes above the line, none far below it.
    const auto blueAround = [&](double x, double y) {
        const QPoint d = fixture.dc.LPtoDP(engine.Plane.WorldToPixel(x, y));
        int blue = 0;
        for (int dx = -6; dx <= 6; ++dx) {
            const QColor c = fixture.image.pixelColor(d + QPoint(dx, 0));
            blue += c.blue() > 200 && c.red() < 150 ? 1 : 0;
        }
        return blue;
    };
    EXPECT_GT(blueAround(-5, 5), 0);
    EXPECT_EQ(blueAround(5, -5), 0);
}

// Takes a colour change through the function dialog and back. The dialog works on its own copy of
// the data, so the engine sees the new colour only after the second CopyFrom.
TEST_F(GraphRegionsTest, RecolouringAnInequalityRecoloursItsHatching)
{
    const graphtest::DialogFixture dialogs;
    SetText(0, QStringLiteral("y>x"));
    SetMode(false, true, false);
    Update();
    KZFunctionDlg dialog;
    dialog.Data.CopyFrom(engine.Data);
    // Counted from 1: this is Functions[0], which holds y>x.
    dialog.FunctionNumber = 1;
    dialog.GraphOptions = &engine.Data.Options;
    dialog.Initialise();
    graphtest::Find<KZColourButton>(dialog, 20153)->SetColour(0x00C000); // green
    dialog.OnOK();
    engine.Data.CopyFrom(dialog.Data);
    Update();
    fixture.image.fill(Qt::white);
    engine.Draw(fixture.dc, 0);
    // Far above the line the hatching is green, none of it in the first function's blue.
    int green = 0, blue = 0;
    // The y axis points up but image rows run down, so (-8, 7) is the block's top left and (-4, 3)
    // its bottom right. Even that last corner lies well above y=x, so the whole block is hatched.
    const QPoint from = fixture.dc.LPtoDP(engine.Plane.WorldToPixel(-8, 7));
    const QPoint to = fixture.dc.LPtoDP(engine.Plane.WorldToPixel(-4, 3));
    for (int x = from.x(); x <= to.x(); ++x) {
        for (int y = from.y(); y <= to.y(); ++y) {
            const QColor c = fixture.image.pixelColor(x, y);
            // A channel must lead both others by more than 60, so white and grey grid pixels count
            // for neither colour. Over white, a stroke of green 192 covering a share t of a pixel
            // leads by 192t, so about a third is enough.
            green += c.green() > c.red() + 60 && c.green() > c.blue() + 60 ? 1 : 0;
            blue += c.blue() > c.red() + 60 && c.blue() > c.green() + 60 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 50);
    EXPECT_EQ(blue, 0);
}

// Holds the hatching in two ways: an exact hash of the image, which fails on any changed byte, and
// a tolerant comparison with the point-by-point drawing, which shows that a picture is still
// right.
TEST_F(GraphRegionsTest, SampledRegionsKeepTheirPixels)
{
    struct Case
    {
        const char *first;
        const char *second;
        int divisions; // 0 keeps the default
        int zoom;      // viewport pixels across the image's 600
        const char *fingerprint;
    };
    const Case cases[] = {
        {"y<x/2+2", "", 0, 600, "453f3be145b8814c"},
        {"y<x/2+2", "", 500, 600, "037ae760a8a85f44"},
        {"y>x^2-3", "y<sin(x)+4", 0, 600, "63733ba71cf61a9f"},
        {"y>x^2-3", "y<sin(x)+4", 120, 2400, "e650a30518731abb"},
    };
    // Read before the loop, since the cases overwrite the option and 0 has to bring the default
    // back.
    const int defaultDivisions = engine.Data.Options.FRDivisions.GetValue();
    for (const Case &c : cases) {
        SetText(0, QLatin1String(c.first));
        SetText(1, QLatin1String(c.second));
        engine.Data.Options.FRDivisions.SetValue(c.divisions > 0 ? c.divisions : defaultDivisions);
        SetMode(false, true, false);
        // Zoomed in round the window's centre.
        fixture.dc.SetViewportExt(c.zoom, c.zoom * 2 / 3);
        // A zoom of 2400 gives an extent of 2400 by 1600 and an origin of (-900, -600), so the 600
        // by 400 image shows the middle of the enlarged drawing. A zoom of 600 gives origin (0,
        // 0).
        fixture.dc.SetViewportOrg((600 - c.zoom) / 2, (400 - c.zoom * 2 / 3) / 2);
        Update();
        fixture.image.fill(Qt::white);
        engine.DrawRegions(fixture.dc);
        const QByteArray bits(reinterpret_cast<const char *>(fixture.image.constBits()),
                              fixture.image.sizeInBytes());
        EXPECT_EQ(
            QCryptographicHash::hash(bits, QCryptographicHash::Sha1).toHex().left(16).toStdString(),
            c.fingerprint)
            << c.first << " " << c.second << " " << c.divisions << " " << c.zoom;
        // Strokes joined into one line per run move antialiased pixels only.
        const QImage joined = fixture.image.copy();
        // The engine's picture was copied first because the reference is drawn into the same
        // image, with the same viewport.
        fixture.image.fill(Qt::white);
        DrawRegionsPointByPoint(fixture.dc);
        const kztest::PictureChange d =
            kztest::PictureChangeBetween(fixture.image, joined, qRgb(255, 255, 255));
        // Two blank pictures would agree perfectly, so a minimum of ink is required before the
        // differences mean anything.
        EXPECT_GT(d.inked, 1000);
        EXPECT_LE(double(d.changed), 0.005 * double(d.pixels)) << d.changed << " changed";
        EXPECT_LE(d.largest, 64);
    }
}

} // namespace

namespace {

// Seeds of the graph records fuzz target: graphs whose recalculation builds regions,
// intersections, integrals and tangents. Written only when KZ_GRAPH_SEED_DIR names a folder.
TEST_F(GraphRegionsTest, WritesFuzzSeedsWhenAsked)
{
    // An ordinary run skips here and writes nothing to disk.
    const QString folder = qEnvironmentVariable("KZ_GRAPH_SEED_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "KZ_GRAPH_SEED_DIR not set";
    struct Seed
    {
        const char *name;
        std::vector<const char *> texts;
        bool only, solid;
    };
    // One seed for each way of building regions: traced polygons of a common area, and sampled
    // points per inequality beside a curve with a second branch.
    const Seed seeds[] = {
        {"regions-traced", {"y<x", "y>-x", "x<5", "y=x^2/4"}, true, true},
        {"regions-sampled", {"y>sin(x)", "y<2", "y=+-sqrt(x)"}, false, false},
    };
    for (const Seed &seed : seeds) {
        for (int i = 0; i < KZGraphData3::kUserFunctions; ++i)
            SetText(i, i < int(seed.texts.size()) ? QLatin1String(seed.texts[size_t(i)])
                                                  : QString());
        SetMode(seed.only, true, seed.solid);
        KZIntegralFunction integral;
        integral.Function1 = 0;
        integral.LowerText = QStringLiteral("-1");
        integral.UpperText = QStringLiteral("2");
        engine.AddIntegral(integral, false);
        KZDerivativeFunction tangent;
        tangent.FunctionIndex = 0;
        tangent.XText = QStringLiteral("1");
        engine.AddTangent(tangent, true);
        Update();
        // Stops before writing when the graph gave no region, so a seed that misses its purpose is
        // not stored.
        ASSERT_GT(engine.RegionCount, 0);
        // The file is a single zero byte followed by the stored graph data.
        graphtest::WriteFile(folder + QLatin1Char('/') + QLatin1String(seed.name),
                             QByteArray(1, '\0') + graphtest::Store(engine.Data));
    }
}

} // namespace
