#include "tests/figures/annotation/AnnotationTestSupport.h"

#include "figures/annotation/KZFigFreehand.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QImage>

using kztest::At;
using kztest::HexDump;
using kztest::PointNear;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

constexpr uint32_t kTool = KZFigFreehand::kTypeId;

class KZFigFreehandTest : public kztest::AnnotationTest
{
protected:
    // A stroke through the mouse positions as the view drives a drag: the press places the
    // first point and counts a step; every later position counts a step, then is placed.
    KZFigFreehand *Stroke(const std::vector<KZPoint> &path)
    {
        auto *stroke = CreateForTool<KZFigFreehand>(kTool);
        stroke->PlaceCreationPoint(At(path.front().x, path.front().y));
        EXPECT_FALSE(stroke->NextCreationStep());
        for (size_t i = 1; i < path.size(); ++i) {
            EXPECT_FALSE(stroke->NextCreationStep());
            stroke->PlaceCreationPoint(At(path[i].x, path[i].y));
        }
        return stroke;
    }

    // Along y = 1000 from x = 1000 to 4000 every 300 units, released at the end: twelve
    // points, the last one twice.
    KZFigFreehand *Straight()
    {
        std::vector<KZPoint> path;
        for (int x = 1000; x <= 4000; x += 300)
            path.emplace_back(x, 1000);
        path.push_back(path.back());
        return Stroke(path);
    }

    static std::vector<double> Xs(KZFigure &figure)
    {
        std::vector<double> xs;
        for (int i = 0; i < figure.GetPointCount(); ++i)
            xs.push_back(figure.GetControlPoints().GetPoint(i).x);
        return xs;
    }

    // Whether the image is dark on the stroke's line at a drawing x.
    static bool InkAt(QImage &image, double x)
    {
        const QPoint centre = kztest::DevicePoint(image, x, 1000);
        for (int dy = -2; dy <= 2; ++dy)
            if (qGray(image.pixel(centre.x(), centre.y() + dy)) < 160)
                return true;
        return false;
    }
};

TEST_F(KZFigFreehandTest, PointsCloserThanTheSpacingFollowTheMouseUntilOneIsFarEnough)
{
    std::unique_ptr<KZFigFreehand> stroke(Stroke({KZPoint(0, 0), KZPoint(50, 0), KZPoint(89, 0)}));
    EXPECT_EQ(stroke->GetPointCount(), 2);
    EXPECT_EQ(stroke->GetCreationStep(), 1);
    EXPECT_EQ(Xs(*stroke), (std::vector<double>{0, 89}));

    // 89 is still short of the spacing: the next position replaces it.
    stroke->NextCreationStep();
    stroke->PlaceCreationPoint(At(150, 0));
    EXPECT_EQ(Xs(*stroke), (std::vector<double>{0, 150}));
    // 150 is kept; the next position goes into a new slot.
    stroke->NextCreationStep();
    stroke->PlaceCreationPoint(At(200, 0));
    EXPECT_EQ(Xs(*stroke), (std::vector<double>{0, 150, 200}));
    EXPECT_EQ(stroke->GetCreationStep(), 2);
}

TEST_F(KZFigFreehandTest, AFastMovementIsFilledWithEvenlySpacedPoints)
{
    // 5 mm in one movement: two points 2.5 mm apart, then the mouse point again.
    std::unique_ptr<KZFigFreehand> stroke(
        Stroke({KZPoint(0, 0), KZPoint(500, 0), KZPoint(510, 0)}));
    EXPECT_EQ(Xs(*stroke), (std::vector<double>{0, 250, 500, 500, 510}));
    // 4.4 mm is one spacing short of filling: the point is simply kept.
    std::unique_ptr<KZFigFreehand> slower(
        Stroke({KZPoint(0, 0), KZPoint(0, 440), KZPoint(0, 450)}));
    EXPECT_EQ(slower->GetPointCount(), 3);
    EXPECT_TRUE(PointNear(slower->GetControlPoints().GetPoint(1), KZPoint(0, 440)));
}

TEST_F(KZFigFreehandTest, AStrokeThatReaches254PointsKeepsMovingItsLastPoint)
{
    std::vector<KZPoint> path;
    for (int i = 0; i < 300; ++i)
        path.emplace_back(i * 100.0, (i % 2) * 100.0);
    std::unique_ptr<KZFigFreehand> stroke(Stroke(path));
    EXPECT_EQ(stroke->GetPointCount(), KZFigFreehand::kLastStep + 1);
    EXPECT_EQ(stroke->GetCreationStep(), KZFigFreehand::kLastStep);
    const KZControlPointArray &points = stroke->GetControlPoints();
    EXPECT_TRUE(PointNear(points.GetPoint(KZFigFreehand::kLastStep), path.back()));
    EXPECT_TRUE(PointNear(points.GetPoint(252), path[252]));

    // A long jump at the end fills no further slot either.
    stroke->NextCreationStep();
    stroke->PlaceCreationPoint(At(0, 20000));
    stroke->NextCreationStep();
    EXPECT_EQ(stroke->GetPointCount(), KZFigFreehand::kLastStep + 1);
    EXPECT_TRUE(PointNear(points.GetPoint(KZFigFreehand::kLastStep), KZPoint(0, 20000)));
}

TEST_F(KZFigFreehandTest, ErasingTheMiddleDrawsTwoRunsEachWithoutItsLastPoint)
{
    std::unique_ptr<KZFigFreehand> stroke(Straight());
    ASSERT_EQ(stroke->GetPointCount(), 12);
    QImage image(200, 80, QImage::Format_RGB32);
    kztest::PaintOnWhite(image, *stroke, kzDrawNormal);
    for (double x : {1150.0, 2050.0, 2500.0, 3850.0})
        EXPECT_TRUE(InkAt(image, x)) << x;

    // The point at 2500 goes: the run before it ends at 1900, the one after starts at 2800.
    EXPECT_TRUE(stroke->ApplyEraser(KZPoint(2500, 1000), true));
    kztest::PaintOnWhite(image, *stroke, kzDrawNormal);
    EXPECT_TRUE(InkAt(image, 1750));
    EXPECT_FALSE(InkAt(image, 2050));
    EXPECT_FALSE(InkAt(image, 2500));
    EXPECT_FALSE(InkAt(image, 2650));
    EXPECT_TRUE(InkAt(image, 2950));
    EXPECT_TRUE(InkAt(image, 3850));
    // The points stay where they were, and the stroke is still hit where it is hidden.
    EXPECT_EQ(stroke->GetPointCount(), 12);
    EXPECT_TRUE(stroke->HitTest(KZPoint(2500, 1010), 20));
}

TEST_F(KZFigFreehandTest, RestoringReachesFartherThanErasingAndBothShrinkWithTheZoom)
{
    struct Case
    {
        double zoom;
        double erasedAt; // beyond the point at 2500; the points are 300 apart
        bool erased;
        double restoredFrom; // distance of the restoring position from 2500
        int shown;           // points shown again
    };
    // At zoom 1 the radii are 150 and 500; at zoom 2, 75 and 250.
    const Case cases[] = {
        {1.0, 100, true, 0, 3},
        {1.0, 150, false, 0, 3},
        {2.0, 100, false, 0, 1},
        {2.0, 50, true, 200, 2},
    };
    for (const Case &c : cases) {
        std::unique_ptr<KZFigFreehand> stroke(Straight());
        stroke->SetScale(c.zoom);
        EXPECT_EQ(stroke->ApplyEraser(KZPoint(2500 + c.erasedAt, 1000), true), c.erased)
            << c.zoom << " " << c.erasedAt;
        EXPECT_EQ(stroke->GetStrokeData().visible[5], c.erased ? 0 : 1);
        for (int i = 0; i < stroke->GetPointCount(); ++i)
            stroke->GetStrokeData().visible[size_t(i)] = 0;
        EXPECT_TRUE(stroke->ApplyEraser(KZPoint(2500 + c.restoredFrom, 1000), false));
        const auto &visible = stroke->GetStrokeData().visible;
        EXPECT_EQ(std::count(visible.begin(), visible.begin() + 12, 1), c.shown) << c.zoom;
        // Shown points stay shown: nothing changes the second time.
        EXPECT_FALSE(stroke->ApplyEraser(KZPoint(2500 + c.restoredFrom, 1000), false));
    }
}

TEST_F(KZFigFreehandTest, AStrokeHasNoHandlesNoEndsNoSnapPointsAndNoFill)
{
    std::unique_ptr<KZFigFreehand> stroke(Straight());
    EXPECT_EQ(stroke->GetEditData().fillStyle, 0);
    KZPoint q(1000, 1000);
    EXPECT_EQ(stroke->HitControlPoint(q), -1);
    stroke->SetControlPoint(0, At(5000, 5000), KZPoint(1000, 1000), true, false);
    EXPECT_TRUE(PointNear(stroke->GetControlPoints().GetPoint(0), KZPoint(1000, 1000)));
    EXPECT_EQ(stroke->GetEndPoint(0).x, kEmptyValue);
    EXPECT_EQ(stroke->GetEndPoint(1).y, kEmptyValue);
    EXPECT_TRUE(stroke->GetStatusText().isEmpty());
    GADAttractedPointArray snaps;
    stroke->AddSnapPoints(snaps, 1);
    stroke->AddPointOnFigure(snaps, KZPoint(2500, 1000), 1);
    EXPECT_EQ(snaps.GetCount(), 0);
    EXPECT_FALSE(stroke->AreLinksAllowed());

    // The attraction search asks a stroke only near its points.
    const GADBounds box = stroke->GetHitBox();
    EXPECT_EQ(box.minX, 1000);
    EXPECT_EQ(box.maxX, 4000);
    EXPECT_EQ(box.minY, 1000);
    EXPECT_EQ(box.maxY, 1000);

    // The 1 x 1 rectangles at the points, grown by half the 0.5 pt pen.
    const int half = int(stroke->GetPen().width / 2.0);
    EXPECT_EQ(stroke->GetBoundingRect(true),
              (KZRect{1000 - half, 1000 - half, 4001 + half, 1001 + half}));
    stroke->SetScale(2.0);
    EXPECT_EQ(stroke->GetBoundingRect(false).right, 8001 + half);
    EXPECT_EQ(stroke->GetBoundingRect(true).right, 4001 + half);
}

TEST_F(KZFigFreehandTest, TheStoredStrokeIsTheFigureRecordThenOneFlagPerSlot)
{
    std::unique_ptr<KZFigFreehand> stroke(Straight());
    stroke->ApplyEraser(KZPoint(1300, 1000), true);
    const QByteArray bytes = Stored([&](KZArchive &ar) { stroke->Serialize(ar); });

    RecordBytes expected;
    expected.Word(1).Byte(12).Int(KZFigFreehand::kPointSlots);
    const KZControlPointArray &points = stroke->GetControlPoints();
    for (int i = 0; i < KZFigFreehand::kPointSlots; ++i) {
        const KZPoint p = points.GetPoint(i);
        expected.Double(p.x).Double(p.y).Byte(1).Byte(1);
    }
    expected.Double(1.0).Int(0).Int(int32_t(kTool)).Byte(0).Int(stroke->GetId());
    expected.EditData(0, 0, 13, 0, "0.5pt").Word(1);
    for (int i = 0; i < KZFigFreehand::kPointSlots; ++i)
        expected.Byte(i == 1 ? 0 : 1);
    EXPECT_EQ(HexDump(bytes), HexDump(expected));

    KZFigFreehand read;
    EXPECT_EQ(kztest::Load(bytes, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(Xs(read), Xs(*stroke));
    EXPECT_EQ(read.GetCreationStep(), 11);
    EXPECT_EQ(read.GetStrokeData().visible, stroke->GetStrokeData().visible);

    // A record of version 0 ends after its version: every point shown.
    RecordBytes old;
    old.Word(1).Byte(0).Int(0).Double(1.0).Int(0).Int(0).Byte(0).Int(3).EditData().Word(0);
    KZFigFreehand empty;
    EXPECT_EQ(kztest::Load(old, [&](KZArchive &ar) { empty.Serialize(ar); }), 0);
    EXPECT_EQ(empty.GetPointCount(), 0);
    EXPECT_EQ(empty.GetCreationStep(), 0);
    EXPECT_EQ(empty.GetStrokeData().visible[0], 1);
}

TEST_F(KZFigFreehandTest, APreviousGenerationStrokeReadsPlainPointsAndKeepsRoomToDraw)
{
    RecordBytes previous;
    previous.Byte(3);
    for (const double x : {100.0, 400.0, 700.0})
        previous.Double(x).Double(200.0);
    // A null object reference, the hidden count, an ignored int, the group byte; then the
    // previous generation's four common attributes and the flags.
    previous.Word(0).Int(0).Int(99).Byte(0).Int(0).Int(0).Int(0).Int(0).Word(1);
    for (int i = 0; i < KZFigFreehand::kPointSlots; ++i)
        previous.Byte(i == 2 ? 0 : 7);

    ModelSettings().fileGeneration = kzPreviousFileGeneration;
    KZFigFreehand stroke;
    EXPECT_EQ(kztest::Load(previous, [&](KZArchive &ar) { stroke.Serialize(ar); }), 0);
    ModelSettings().fileGeneration = kzCurrentFileGeneration;
    EXPECT_EQ(Xs(stroke), (std::vector<double>{100, 400, 700}));
    EXPECT_EQ(stroke.GetCreationStep(), 2);
    EXPECT_EQ(stroke.GetControlPoints().GetCount(), KZFigFreehand::kPointSlots);
    EXPECT_EQ(stroke.GetStrokeData().visible[0], 1);
    EXPECT_EQ(stroke.GetStrokeData().visible[2], 0);
    // Erasing and writing it again reach every slot.
    EXPECT_TRUE(stroke.ApplyEraser(KZPoint(100, 200), true));
    const QByteArray again = Stored([&](KZArchive &ar) { stroke.Serialize(ar); });
    EXPECT_EQ(uint8_t(again.at(2)), 3);
    EXPECT_EQ(uint8_t(again.back()), 1);
}

TEST_F(KZFigFreehandTest, SnapshotsCarryEveryFlag)
{
    std::unique_ptr<KZFigFreehand> stroke(Straight());
    stroke->ApplyEraser(KZPoint(4000, 1000), true);
    std::unique_ptr<KZEditData> snapshot = stroke->CreateEditData();
    stroke->ApplyEraser(KZPoint(1000, 1000), true);
    stroke->CopyEditData(stroke->GetEditData(), *snapshot);
    const auto &visible = stroke->GetStrokeData().visible;
    EXPECT_EQ(visible[0], 1);
    EXPECT_EQ(visible[10], 0);
    EXPECT_EQ(visible[11], 0);
}

TEST_F(KZFigFreehandTest, TheEraserFollowsTheMouseAndIsNeverStored)
{
    std::unique_ptr<KZFigFreehandEraser> eraser(
        CreateForTool<KZFigFreehandEraser>(KZFigFreehandEraser::kTypeId));
    ASSERT_NE(eraser, nullptr);
    eraser->PlaceCreationPoint(At(300, 400));
    EXPECT_TRUE(PointNear(eraser->GetControlPoints().GetPoint(0), KZPoint(300, 400)));
    const KZEditData &data = eraser->GetEditData();
    EXPECT_EQ(data.lineColour, KZRGB(0, 0, 0));
    EXPECT_EQ(data.fillColour, KZRGB(255, 255, 255));
    EXPECT_EQ(data.fillStyle, 1);
    EXPECT_EQ(data.lineStyle, 13);
    EXPECT_EQ(data.lineThickness, QStringLiteral("0.25pt"));
    EXPECT_TRUE(Stored([&](KZArchive &ar) { eraser->Serialize(ar); }).isEmpty());
    EXPECT_EQ(eraser->EditProperties(KZPoint()), 0);
    EXPECT_EQ(eraser->GetEndPoint(0).x, kEmptyValue);
    EXPECT_TRUE(eraser->GetStatusText().isEmpty());
}

} // namespace
