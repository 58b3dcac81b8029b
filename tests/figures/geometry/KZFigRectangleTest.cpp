/*
 * Checks plain and rounded rectangle figures from the first mouse point through editing,
 * measuring, storing and painting. A typical test draws a figure with a tool number and two
 * points, changes its edit data in place, then compares geometry, texts, bytes or pixels with
 * values worked out by hand. Coordinates are hundredths of a millimetre, so a side of 3000
 * measures 30 in the unit the tests start with and 3 in centimetres. The storage tests build the
 * expected bytes with RecordBytes and also load short or extreme records. The drawing tests share
 * one image per test, which has to be painted before its pixels are read.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "core/KZArrowMark1.h"
#include "figures/geometry/KZFigRectangle.h"
#include "figures/geometry/KZFigRoundRect.h"
#include "model/GADRelationshipArray.h"
#include "model/KZParameter.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QBuffer>
#include <QImage>

#include <limits>
#include <memory>

using kztest::At;
using kztest::HexDump;
using kztest::PointNear;
using kztest::ReadBack;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

constexpr uint32_t kRectangleTool = 32705;
constexpr uint32_t kFilledRectangleTool = 32925;
constexpr uint32_t kRoundRectTool = 32798;
constexpr uint32_t kFilledRoundRectTool = 32926;

// The helpers turn a press and a release point into a finished figure. Tests do not delete what
// Draw returns, in contrast to the figure from CreateForTool further down.
class KZFigRectangleTest : public kztest::GeometryTest
{
protected:
    static QString Value(const KZFigure &figure, const char *name)
    {
        return figure.GetVariableValue(QString::fromLatin1(name), KZParameter());
    }
    KZFigRectangle *Rectangle(const KZPoint &press, const KZPoint &release)
    {
        return Draw<KZFigRectangle>(kRectangleTool,
                                    {At(press.x, press.y), At(release.x, release.y)});
    }
    KZFigRoundRect *RoundRect(const KZPoint &press, const KZPoint &release)
    {
        return Draw<KZFigRoundRect>(kRoundRectTool,
                                    {At(press.x, press.y), At(release.x, release.y)});
    }
};

// A filled tool changes the fill style of the new figure and leaves the type id at that of the
// plain tool: 32925 gives type 32705 with KZFS_SOLID. Filled and plain boxes are therefore told
// apart by fill style, not by type.
TEST_F(KZFigRectangleTest, ToolsMakeTheirKindsAndTheFilledToolsStoreThePlainOne)
{
    struct Case
    {
        uint32_t tool;
        int typeId;
        int fillStyle;
        const char *kindText;
    };
    const Case cases[] = {
        {kRectangleTool, 32705, KZFS_NONE, "Rectangle"},
        {kFilledRectangleTool, 32705, KZFS_SOLID, "Rectangle"},
        {kRoundRectTool, 32798, KZFS_NONE, "RoundRectangle"},
        {kFilledRoundRectTool, 32798, KZFS_SOLID, "RoundRectangle"},
    };
    for (const Case &c : cases) {
        KZFigure *figure = Draw(c.tool, {At(0, 0), At(1000, 500)});
        // Ends the test when a tool makes no figure, since the checks below dereference the
        // pointer.
        ASSERT_NE(figure, nullptr) << c.tool;
        EXPECT_EQ(figure->GetTypeId(), c.typeId) << c.tool;
        EXPECT_EQ(figure->GetEditData().fillStyle, c.fillStyle) << c.tool;
        EXPECT_EQ(figure->GetTypeText(), QLatin1String(c.kindText)) << c.tool;
    }
}

// Corner 0 is the press and corner 2 the release; corner 1 takes x from the release and y from the
// press, here (-500, 1000). Corners are not sorted, so a drag to the left leaves the first side
// pointing left.
TEST_F(KZFigRectangleTest, RectangleSpansTheDragAndASquareWithShift)
{
    KZFigRectangle *box = Rectangle({1000, 1000}, {-500, 400});
    EXPECT_EQ(box->GetCreationStep(), 3);
    EXPECT_TRUE(PointNear(box->GetControlPoints().GetPoint(1), KZPoint(-500, 1000)));
    EXPECT_TRUE(PointNear(box->GetControlPoints().GetPoint(2), KZPoint(-500, 400)));
    for (const KZEditDataSideMark &side : box->GetRectData().sides)
        EXPECT_EQ(side, (KZEditDataSideMark{0, 12, false}));

    // With Shift the shorter extent sets both sides and each keeps its direction: a drag of 3000
    // by -1000 ends at (1000, -1000).
    SetShiftHeldForTesting(true);
    KZFigRectangle *square = Rectangle({0, 0}, {3000, -1000});
    EXPECT_TRUE(PointNear(square->GetControlPoints().GetPoint(2), KZPoint(1000, -1000)));
}

TEST_F(KZFigRectangleTest, MeasurementsAreTrueSidesAndTheStatusShowsExtents)
{
    KZFigRectangle *box = Rectangle({0, 0}, {3000, 4000});
    // Sides of 30 and 40 give a perimeter of 2 x (30 + 40) = 140 and an area of 1200. Variables
    // print without trailing zeros, while the status text keeps two decimals.
    EXPECT_EQ(Value(*box, "$width"), QStringLiteral("30"));
    EXPECT_EQ(Value(*box, "$height"), QStringLiteral("40"));
    EXPECT_EQ(Value(*box, "$perimeter"), QStringLiteral("140"));
    EXPECT_EQ(Value(*box, "$area"), QStringLiteral("1200"));
    EXPECT_EQ(box->GetStatusText(), QStringLiteral("Rectangle - 30.00 by 40.00"));
    // Indexes run from 0 to count - 1; one past the end yields an empty name.
    EXPECT_EQ(box->GetVariableCount(KZParameter()), 4);
    EXPECT_EQ(box->GetVariableName(3, KZParameter()), QStringLiteral("$area"));
    EXPECT_TRUE(box->GetVariableName(4, KZParameter()).isEmpty());

    // A quarter turn swaps the extents but keeps the sides.
    box->Rotate(90.0, KZPoint(0, 0));
    // The width follows the length of the turned side and still reads 30. That side now has no
    // horizontal extent and the next one no vertical extent, which is why the status shows zero
    // for both.
    EXPECT_EQ(Value(*box, "$width"), QStringLiteral("30"));
    EXPECT_EQ(box->GetStatusText(), QStringLiteral("Rectangle - 0.00 by 0.00"));
    // In centimetres the sides are 3 and 4, so the area shrinks by 100, not by 10.
    SetUnit(2);
    EXPECT_EQ(Value(*box, "$area"), QStringLiteral("12"));
}

TEST_F(KZFigRectangleTest, BoundsGrowByTheLargestMarkOrHalfThePen)
{
    // The margin is the larger of 20 units per step of mark size and half the pen width. With 12 x
    // 20 = 240 the left edge moves from 1000 to 760; right and bottom carry one unit more, 3000 +
    // 240 + 1 = 3241.
    KZFigRectangle *box = Rectangle({1000, 1000}, {3000, 2000});
    // Size 12 marks reach 240 whether shown or not; half of 0.5pt is far less.
    EXPECT_EQ(box->GetBoundingRect(true), (KZRect{760, 760, 3241, 2241}));
    // A single large mark widens the box on all four sides: 30 x 20 = 600.
    box->GetRectData().sides[2].size = 30;
    EXPECT_EQ(box->GetBoundingRect(true), (KZRect{400, 400, 3601, 2601}));
    box->GetEditData().lineThickness = QStringLiteral("100pt");
    // Integer division gives 3527 and then 1763. That beats the 600 of the marks, so left becomes
    // -763; the comparison is exact, so the rounding has to agree with the figure's.
    const int halfPen = int(100 * 2540 / 72 / 2);
    EXPECT_EQ(box->GetBoundingRect(true).left, 1000 - halfPen);
    // A size from a file that would overflow stays in range.
    box->GetRectData().sides[0].size = INT32_MAX;
    // INT32_MAX x 20 does not fit into 32 bits, and a wrapped margin could turn the box inside
    // out. The signs of left and right are therefore checked, not exact values.
    const KZRect huge = box->GetBoundingRect(true);
    EXPECT_LT(huge.left, 0);
    EXPECT_GT(huge.right, 0);
}

TEST_F(KZFigRectangleTest, TheEdgeDialogTakesTheLastNearEdgeElseTheNearest)
{
    // Edge 0 lies at y 0, edge 1 at x 4000, edge 2 at y 2000 and edge 3 at x 0. At (0, 0) edges 0
    // and 3 are both near and 3 wins; at (2000, 9000) none is near, and edge 2 at a distance of
    // 7000 is the closest.
    KZFigRectangle *box = Rectangle({0, 0}, {4000, 2000});
    struct Case
    {
        KZPoint at;
        int edge;
    };
    const Case cases[] = {
        {{2000, 0}, 0},     {{4000, 1000}, 1},   {{2000, 2000}, 2}, {{0, 1000}, 3},
        {{0, 0}, 3},        {{4000, 0}, 1},      // near a corner the higher edge
        {{2000, 9000}, 2},  {{-9000, 1000}, 3}, // far away the nearest
    };
    for (const Case &c : cases)
        EXPECT_EQ(box->EdgeAt(c.at), c.edge) << c.at.x << "," << c.at.y;
}

TEST_F(KZFigRectangleTest, EdgeMarkRecordIsByteExactAndThePreviousGenerationHasNone)
{
    KZFigRectangle *box = Rectangle({0, 0}, {1, 1});
    KZEditDataRect &data = box->GetRectData();
    data.sides[0] = {10, 14, true};
    data.sides[3] = {2, 20, false};
    RecordBytes expected;
    // After the common edit data come a version word of 1 and then kind, size and reverse flag for
    // the four edges in order. Edges 1 and 2 were left alone, so they show the defaults 0, 12 and
    // false.
    expected.EditData(0, 0x787878, 13, 0, "0.5pt").Word(1);
    expected.Int(10).Int(14).Byte(1);
    expected.Int(0).Int(12).Byte(0);
    expected.Int(0).Int(12).Byte(0);
    expected.Int(2).Int(20).Byte(0);
    EXPECT_EQ(HexDump(Stored([&](KZArchive &ar) { data.Serialize(ar); })), HexDump(expected));

    auto fresh = std::make_unique<KZFigRectangle>();
    RecordBytes version0;
    // A version 0 record ends after the version word, so reading must not ask for marks, and the
    // defaults stay.
    version0.EditData().Word(0);
    EXPECT_EQ(kztest::Load(version0, [&](KZArchive &ar) { fresh->GetRectData().Serialize(ar); }),
              0);
    EXPECT_EQ(fresh->GetRectData().sides[0], (KZEditDataSideMark{0, 12, false}));

    // Set before loading, because the generation decides which layout Serialize expects: here four
    // integers and nothing after them, not even a version word.
    ModelSettings().fileGeneration = kzPreviousFileGeneration;
    RecordBytes previous;
    previous.Int(0).Int(0).Int(0).Int(0);
    EXPECT_EQ(kztest::Load(previous, [&](KZArchive &ar) { fresh->GetRectData().Serialize(ar); }),
              0);
    EXPECT_EQ(fresh->GetRectData().sides[3], (KZEditDataSideMark{0, 12, false}));
}

TEST_F(KZFigRectangleTest, EveryKindReadsBackThroughTheArchive)
{
    KZFigRectangle *box = Draw<KZFigRectangle>(kFilledRectangleTool, {At(0, 0), At(2000, 1000)});
    box->GetRectData().sides[1] = {12, 8, true};
    KZFigRoundRect *round = RoundRect({100, 100}, {5100, 3100});
    // 777 is below half of the shorter side, 3000 / 2 = 1500, so the shape uses it unreduced and
    // its first edge starts at 100 + 777 = 877.
    round->GetRoundRectData().cornerRadius = 777;

    std::unique_ptr<KZFigure> readBox = ReadBack(*box);
    // ReadBack returns the base type; the cast shows that the archive restored the right class and
    // not merely its fields.
    auto *rect = dynamic_cast<KZFigRectangle *>(readBox.get());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetTypeId(), 32705);
    EXPECT_EQ(rect->GetRectData().sides, box->GetRectData().sides);
    EXPECT_EQ(rect->GetEditData().fillStyle, KZFS_SOLID);

    std::unique_ptr<KZFigure> readRound = ReadBack(*round);
    auto *rr = dynamic_cast<KZFigRoundRect *>(readRound.get());
    ASSERT_NE(rr, nullptr);
    EXPECT_EQ(rr->GetRoundRectData().cornerRadius, 777);
    EXPECT_EQ(rr->GetSecondaryPointCount(), 1);
    // Rebuilds the outline from the points and radius just read before its edges are compared.
    rr->Recalculate();
    EXPECT_TRUE(PointNear(rr->GetRoundRect().edges[0].p1, KZPoint(877, 100)));
}

TEST_F(KZFigRectangleTest, TheUndoSnapshotKeepsTheKindsOwnFields)
{
    KZFigRectangle *box = Rectangle({0, 0}, {1000, 1000});
    box->GetRectData().sides[2] = {5, 30, true};
    auto snapshot = box->CreateEditData();
    // The snapshot has to be of the derived data class. A plain KZEditData has no place for edge
    // marks, and undo would lose them.
    ASSERT_NE(dynamic_cast<KZEditDataRect *>(snapshot.get()), nullptr);
    box->GetRectData().sides[2] = {};
    // The target comes first and the source second. Swapped, the call would write the cleared mark
    // into the snapshot.
    box->CopyEditData(box->GetEditData(), *snapshot);
    EXPECT_EQ(box->GetRectData().sides[2], (KZEditDataSideMark{5, 30, true}));

    KZFigRoundRect *round = RoundRect({0, 0}, {5000, 5000});
    round->GetRoundRectData().cornerRadius = 321;
    auto roundSnapshot = round->CreateEditData();
    round->GetRoundRectData().cornerRadius = 0;
    round->CopyEditData(round->GetEditData(), *roundSnapshot);
    EXPECT_EQ(round->GetRoundRectData().cornerRadius, 321);
}

// Rounded rectangles.

TEST_F(KZFigRectangleTest, RoundRectCreationStepsAndTheHiddenRadiusHandle)
{
    // This figure has no points placed yet, and the test deletes it itself at the end. Its fifth
    // control point is the radius handle, which already exists before the first click.
    auto *round = CreateForTool<KZFigRoundRect>(kRoundRectTool);
    EXPECT_EQ(round->GetRoundRectData().cornerRadius, 1000);
    EXPECT_EQ(round->GetControlPoints().GetCount(), 5);
    EXPECT_EQ(round->GetSecondaryPointCount(), 1);
    EXPECT_EQ(round->CountParts(), 6);
    round->PlaceCreationPoint(At(5000, 5000));
    // False means that another point is wanted. After the second point the step goes from 2
    // straight to 4, passing over the handle, which the user does not place; a further call still
    // answers true.
    EXPECT_FALSE(round->NextCreationStep());
    EXPECT_EQ(round->GetCreationStep(), 2);
    round->PlaceCreationPoint(At(2000, 9000));
    EXPECT_TRUE(round->NextCreationStep());
    EXPECT_EQ(round->GetCreationStep(), 4);
    // Dragged to the left, the handle stays to the right of corner 0 until the next edit.
    EXPECT_TRUE(PointNear(round->GetControlPoints().GetPoint(4), KZPoint(6000, 5000)));
    EXPECT_TRUE(PointNear(round->GetControlPoints().GetPoint(2), KZPoint(2000, 9000)));
    EXPECT_TRUE(round->NextCreationStep());
    delete round;
}

TEST_F(KZFigRectangleTest, DragsHoldTheRadiusToHalfTheFirstSide)
{
    struct Case
    {
        int index;
        KZPoint to;
        int radius;
        KZPoint handle;
    };
    const Case cases[] = {
        // The handle slides along side 1 from wherever it is dragged.
        {4, {1500, 700}, 1500, {1500, 0}},
        {4, {9000, 700}, 2000, {2000, 0}},
        // Corner 1 inwards: side 1 shortens to 1000, the radius to 500.
        {1, {1000, 0}, 500, {500, 0}},
        // Corner 3 far down: side 1 keeps its length, the radius stays.
        {3, {0, 20000}, 1000, {1000, 0}},
        // Corner 1 onto corner 0: no side, no radius.
        {1, {0, 0}, 0, {0, 0}},
    };
    for (const Case &c : cases) {
        // A new figure for each case, because a drag changes corners and radius and would shift
        // the start of the next case.
        KZFigRoundRect *round = RoundRect({0, 0}, {4000, 3000});
        round->SetControlPoint(c.index, At(c.to.x, c.to.y), KZPoint(), false, true);
        // A drag limits the stored radius by side 1 alone: 9000 is held to 4000 / 2 = 2000,
        // although the other side of 3000 would allow just 1500. The shorter side comes into play
        // when the shape is built.
        EXPECT_EQ(round->GetRoundRectData().cornerRadius, c.radius) << c.index;
        EXPECT_TRUE(PointNear(round->GetControlPoints().GetPoint(4), c.handle)) << c.index;
    }
}

TEST_F(KZFigRectangleTest, RoundRectMeasurementsUseTheStoredRadius)
{
    KZFigRoundRect *round = RoundRect({0, 0}, {4000, 3000});
    EXPECT_EQ(Value(*round, "$width"), QStringLiteral("40"));
    EXPECT_EQ(Value(*round, "$height"), QStringLiteral("30"));
    EXPECT_EQ(Value(*round, "$radius"), QStringLiteral("10"));
    // Square corners would give 140 and 1200. Four quarter circles of radius 10 replace 80 of the
    // perimeter by 62.83, giving 122.83, and take (4 - pi) x 100 = 85.84 off the area, giving
    // 1114.16; both are then rounded to one decimal.
    EXPECT_EQ(Value(*round, "$perimeter"), QStringLiteral("122.8"));
    EXPECT_EQ(Value(*round, "$area"), QStringLiteral("1114.2"));
    EXPECT_EQ(round->GetStatusText(),
              QStringLiteral("Rounded Rectangle - 40.00 by 30.00, radius 10.00"));
    EXPECT_EQ(round->GetVariableCount(KZParameter()), 5);
    EXPECT_EQ(round->GetVariableName(4, KZParameter()), QStringLiteral("$radius"));
    // Not limited by what the drawing can show.
    round->GetRoundRectData().cornerRadius = 5000;
    EXPECT_EQ(Value(*round, "$radius"), QStringLiteral("50"));
}

TEST_F(KZFigRectangleTest, RoundRectShapeLimitsTheRadiusByTheShorterSide)
{
    KZFigRoundRect *round = RoundRect({0, 0}, {4000, 2000});
    round->GetRoundRectData().cornerRadius = 5000;
    // The drawn radius is held to 2000 / 2 = 1000 while the data keep 5000. Edge 1 then starts and
    // ends at the same point, so a straight edge of length zero is a valid result.
    round->Recalculate();
    // The reference is read again after the second Recalculate, so that call has to update the
    // same shape object in place.
    const GADRoundRect &shape = round->GetRoundRect();
    // Arcs of radius 1000 meet on the short sides.
    EXPECT_TRUE(PointNear(shape.edges[1].p1, KZPoint(4000, 1000)));
    EXPECT_TRUE(PointNear(shape.edges[1].p2, KZPoint(4000, 1000)));
    EXPECT_TRUE(PointNear(shape.edges[0].p1, KZPoint(1000, 0)));

    round->GetRoundRectData().cornerRadius = 0;
    round->Recalculate();
    EXPECT_TRUE(PointNear(shape.edges[0].p1, KZPoint(0, 0)));
    EXPECT_TRUE(PointNear(shape.edges[2].p1, KZPoint(4000, 2000)));
}

TEST_F(KZFigRectangleTest, RoundRectOffersEightShapesAndIsHitOnlyNearItsOutline)
{
    KZFigRoundRect *round = RoundRect({0, 0}, {4000, 3000});
    GADRelationshipArray shapes;
    round->AddGeometryTo(shapes, 2);
    // Asserted because the loop and the lines after it index up to 7. Part indexes start at 1, so
    // entry 0 reports part 1.
    ASSERT_EQ(shapes.GetCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(shapes[i].partIndex, i + 1);
        EXPECT_EQ(shapes[i].firstFigure, round);
    }
    EXPECT_EQ(shapes[0].shape->shapeKind, GADSHAPE_LINE);
    EXPECT_EQ(shapes[7].shape->shapeKind, GADSHAPE_BEZIER);
    // The figure has no fill and its middle does not count as a hit. At the box corner the arc of
    // radius 1000 is 1000 x (sqrt(2) - 1), about 414, away, far more than the tolerance of 50.
    EXPECT_TRUE(round->HitTest(KZPoint(2000, 10), 50));
    EXPECT_FALSE(round->HitTest(KZPoint(2000, 1500), 50));
    // The corner itself is cut off by the arc.
    EXPECT_FALSE(round->HitTest(KZPoint(0, 0), 50));
    EXPECT_FALSE(SnapPoints(*round).empty());

    // With attraction switched off the figure adds no shapes at all, so the array stays empty.
    round->SetNoAttraction(true);
    GADRelationshipArray none;
    round->AddGeometryTo(none, -1);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(KZFigRectangleTest, RoundRectRecordIsTheVersionAndRadius)
{
    KZFigRoundRect *round = RoundRect({0, 0}, {1, 1});
    KZEditDataRoundRect &data = round->GetRoundRectData();
    data.cornerRadius = 1234;
    RecordBytes expected;
    expected.EditData(0, 0x787878, 13, 0, "0.5pt").Word(1).Int(1234);
    EXPECT_EQ(HexDump(Stored([&](KZArchive &ar) { data.Serialize(ar); })), HexDump(expected));

    KZFigRoundRect fresh;
    RecordBytes version0;
    version0.EditData().Word(0);
    // Without a stored radius the value set at construction, 1000, has to survive the load.
    EXPECT_EQ(kztest::Load(version0, [&](KZArchive &ar) { fresh.GetRoundRectData().Serialize(ar); }),
              0);
    EXPECT_EQ(fresh.GetRoundRectData().cornerRadius, 1000);
}

// Painting into an image, in the three draw modes.

class KZFigRectangleDrawTest : public KZFigRectangleTest
{
protected:
    void Paint(KZFigure &figure, int mode = kzDrawNormal)
    {
        kztest::PaintOnWhite(m_image, figure, mode);
    }
    // There is no range check here, so the coordinates must map to a point inside the image;
    // InkedNear tests each neighbour itself.
    QRgb PixelAt(double x, double y)
    {
        return m_image.pixel(kztest::DevicePoint(m_image, x, y));
    }
    bool Inked(double x, double y) { return PixelAt(x, y) != qRgb(255, 255, 255); }
    // Anything drawn within three pixels: the rubber band's pen is dotted.
    bool InkedNear(double x, double y)
    {
        const QPoint p = kztest::DevicePoint(m_image, x, y);
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                if (m_image.valid(p.x() + dx, p.y() + dy) &&
                    m_image.pixel(p.x() + dx, p.y() + dy) != qRgb(255, 255, 255))
                    return true;
        return false;
    }

    // Format_RGB32 keeps pixels opaque, so they compare directly with qRgb values. Each test gets
    // its own image, as the fixture is built anew for each one.
    QImage m_image{300, 300, QImage::Format_RGB32};
};

TEST_F(KZFigRectangleDrawTest, EveryModeDrawsTheOutlineAndOnlyTheNormalOneFills)
{
    for (const uint32_t tool : {kFilledRectangleTool, kFilledRoundRectTool}) {
        KZFigure *figure = Draw(tool, {At(1000, 1000), At(6000, 5000)});
        // Blue differs from the white ground, so the pixel at the middle tells fill from blank.
        figure->GetEditData().fillColour = KZRGB(0, 0, 255);
        for (const int mode : {kzDrawNormal, kzDrawOutline, kzDrawSingleColour}) {
            Paint(*figure, mode);
            EXPECT_TRUE(InkedNear(3500, 1000)) << tool << " mode " << mode;
            EXPECT_TRUE(InkedNear(6000, 3000)) << tool << " mode " << mode;
            // This point lies 1000 to the right of the box and catches an outline drawn too far
            // out.
            EXPECT_FALSE(InkedNear(7000, 3000)) << tool << " mode " << mode;
            if (mode == kzDrawNormal) {
                EXPECT_EQ(PixelAt(3500, 3000), qRgb(0, 0, 255)) << tool;
            }
        }
    }
}

TEST_F(KZFigRectangleDrawTest, RoundedCornersLeaveTheBoxCornerBlank)
{
    KZFigRoundRect *round = RoundRect({1000, 1000}, {6000, 5000});
    Paint(*round);
    EXPECT_FALSE(Inked(1000, 1000));
    EXPECT_TRUE(Inked(3500, 1000));
    // Only the data change here and the test does not call Recalculate, so painting itself has to
    // pick up the new radius.
    round->GetRoundRectData().cornerRadius = 0;
    Paint(*round);
    EXPECT_TRUE(Inked(1000, 1000));
}

TEST_F(KZFigRectangleDrawTest, AHugeRoundRectIsStillFilled)
{
    // The outline lies far outside the image, so only the fill can colour the pixel tested. The
    // radius of 1900000 is within half of the 4000000 side and is not reduced.
    KZFigRoundRect *round =
        Draw<KZFigRoundRect>(kFilledRoundRectTool, {At(-2000000, -2000000), At(2000000, 2000000)});
    round->GetRoundRectData().cornerRadius = 1900000;
    round->GetEditData().fillColour = KZRGB(0, 0, 255);
    Paint(*round);
    EXPECT_EQ(PixelAt(3000, 3000), qRgb(0, 0, 255));
}

TEST_F(KZFigRectangleDrawTest, EdgeMarksSitAtTheEdgesMiddles)
{
    KZFigRectangle *box = Rectangle({1000, 1000}, {6000, 5000});
    Paint(*box);
    EXPECT_FALSE(Inked(3500, 1300));
    // Edge 0 has its middle at x 3500. The bar is 30 x 20 = 600 long, from y 700 to 1300, and
    // stands 300 further along at x 3800; reversing it moves it to the other side, x 3200.
    box->GetRectData().sides[0] = {KZEM_BAR, 30, false};
    Paint(*box);
    // A bar of 600 across edge 1, placed half its size past the middle; nothing at the
    // edge's quarter.
    EXPECT_TRUE(InkedNear(3800, 1250));
    EXPECT_FALSE(InkedNear(2250, 1250));
    box->GetRectData().sides[0].reverse = true;
    Paint(*box);
    EXPECT_TRUE(InkedNear(3200, 1250));
    EXPECT_FALSE(InkedNear(3800, 1250));
}

// An edge mark's stored size of INT_MIN made the mark's box overflow; read back, sizes are at
// most what the edge mark dialog stores and never below nothing, and the box draws.
TEST_F(KZFigRectangleDrawTest, StoredEdgeMarkSizesReadHeldToTheDialogsAndDraw)
{
    const struct
    {
        int32_t stored;
        int read;
    } cases[] = {{30, 30},
                 {std::numeric_limits<int32_t>::min(), 0},
                 {-1, 0},
                 {41, 40},
                 {std::numeric_limits<int32_t>::max(), 40}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        KZFigRectangle *box = Rectangle({1000, 1000}, {6000, 5000});
        KZEditDataRect &data = box->GetRectData();
        RecordBytes record;
        record.EditData().Word(1);
        // The same size goes to all four edges, with edge 1 reversed, so both directions of the
        // mark are drawn at the limits.
        for (int edge = 0; edge < 4; ++edge)
            record.Int(KZEM_BAR).Int(c.stored).Byte(edge == 1);
        EXPECT_EQ(kztest::Load(record, [&](KZArchive &ar) { data.Serialize(ar); }), 0);
        for (const KZEditDataSideMark &side : data.sides)
            EXPECT_EQ(side.size, c.read);
        // The largest scale gives the mark arithmetic its biggest values. The second painting at
        // scale 1 puts the left edge back at x 1000, where the pixel check expects it.
        box->SetScale(KZControlPointArray::kMaxScale);
        Paint(*box);
        box->SetScale(1.0);
        Paint(*box);
        EXPECT_TRUE(InkedNear(1000, 3000));
    }
}

} // namespace

namespace {

// Each drawing is read, then written again and read back: what the drawing fuzz target does
// with its seeds, which this writes when KZ_DRAWING_SEED_DIR names a folder.
TEST_F(KZFigRectangleTest, DrawingsOfEveryBoxKindOpenInBothGenerations)
{
    // Obtained before drawing, so that the two boxes below end up in the document that
    // WriteContents stores.
    KZP3Doc &doc = UseDocument();
    KZFigRectangle *box = Draw<KZFigRectangle>(kFilledRectangleTool, {At(1000, 1000), At(4000, 3000)});
    box->GetRectData().sides[0] = {KZEM_SLASH, 16, true};
    Draw(kRoundRectTool, {At(5000, 1000), At(9000, 4000)});
    const QByteArray current = doc.WriteContents();

    const std::vector<KZPoint> corners = {{100, 200}, {900, 200}, {900, 700}, {100, 700}};
    // A rounded rectangle has five control points, so its record needs the handle after the
    // corners; the plain one has just the four.
    std::vector<KZPoint> withHandle = corners;
    withHandle.push_back({300, 200});
    RecordBytes previousBox = kztest::PreviousDrawing("KZFigRectangle", corners);
    RecordBytes previousRound = kztest::PreviousDrawing("KZFigRoundRect", withHandle);
    // The rounded kind has its version word and radius in the previous generation too, whereas the
    // plain rectangle has nothing to add there.
    previousRound.Word(1).Int(250);

    // The number in each entry matches the figures in that drawing: two were drawn into the
    // current one, and each previous one holds a single figure.
    kztest::ExpectDrawingSeedsOpen({
        {"contents-current-boxes", current, 2},
        {"contents-previous-rectangle", previousBox, 1},
        {"contents-previous-roundrect", previousRound, 1},
    });
}

} // namespace
