/*
 * Draws lines given by a midpoint and an end, and rays given by a start, a through point and an
 * end, then checks the geometry that follows from their control points. The fixture creates
 * figures through their tools, moves single points and reads variables; positions are in
 * hundredths of a millimetre with y upwards. The same kinds of figure then go through reflection,
 * archive, painting, labels and the snapping engine. The typesetter is a shared instance, so the
 * test that replaces it relies on TearDown.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "figures/geometry/KZFigLineMid.h"
#include "figures/geometry/KZFigLineRay.h"
#include "model/GADAttractionEngine.h"
#include "model/KZParameter.h"
#include "tests/model/GADShapeTestSupport.h"

#include <QImage>

using kztest::At;
using kztest::PointNear;
using kztest::ReadBack;
using kztest::RecordBytes;
using kztest::RecordingTypesetter;

namespace {

constexpr uint32_t kMidpointTool = 32747;
constexpr uint32_t kRayTool = 33011;

class KZFigLineMidRayTest : public kztest::SnappingGeometryTest
{
protected:
    // The label test's typesetter is a local of the test body and is gone when this runs, so the
    // shared instance is reset before anything else draws. TearDown also runs when an ASSERT ends
    // a test early.
    void TearDown() override
    {
        KZMathLineTypesetter::ResetForTesting();
        kztest::SnappingGeometryTest::TearDown();
    }
    KZFigLineMid *Midpoint(const KZPoint &middle, const KZPoint &end)
    {
        return Draw<KZFigLineMid>(kMidpointTool, {At(middle.x, middle.y), At(end.x, end.y)});
    }
    KZFigLineRay *Ray(const KZPoint &start, const KZPoint &through, const KZPoint &end)
    {
        return Draw<KZFigLineRay>(
            kRayTool, {At(start.x, start.y), At(through.x, through.y), At(end.x, end.y)});
    }
    static QString Value(const KZFigure &figure, const char *name)
    {
        return figure.GetVariableValue(QString::fromLatin1(name), KZParameter());
    }
    static KZPoint Point(const KZFigure &figure, int index)
    {
        return figure.GetControlPoints().GetPoint(index);
    }
    // The third argument is the position before the move, read here while the figure still has it.
    static void Move(KZFigure &figure, int index, const KZPoint &to)
    {
        figure.SetControlPoint(index, At(to.x, to.y), Point(figure, index), true, false);
    }
    // Whether anything is painted at a drawing position.
    bool Painted(double x, double y)
    {
        // Looks at a 3 x 3 block of pixels, so a thin line that rounds to the next pixel still
        // counts. The position must lie at least one pixel inside the image.
        const QPoint p = kztest::DevicePoint(m_image, x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (m_image.pixel(p.x() + dx, p.y() + dy) != qRgb(255, 255, 255))
                    return true;
        return false;
    }

    QImage m_image{400, 400, QImage::Format_RGB32};
};

TEST_F(KZFigLineMidRayTest, MidpointLineReachesAsFarBeyondTheMidpoint)
{
    // The start is the end turned about the midpoint, 2 x 1000 - 3000 = -1000. It is no control
    // point, so the count stays at 2.
    auto *line = Midpoint({1000, 29000}, {3000, 29000});
    EXPECT_EQ(line->GetTypeId(), 32702);
    EXPECT_EQ(line->GetPointCount(), 2);
    EXPECT_EQ(line->GetEditData().fillStyle, 0);
    EXPECT_TRUE(PointNear(line->GetLine().p1, KZPoint(-1000, 29000)));
    EXPECT_TRUE(PointNear(line->GetLine().p2, KZPoint(3000, 29000)));

    // Positions are millimetres from the page's top left, whose y is 30000: y 29000 gives (30000 -
    // 29000) / 100 = 10.00.
    EXPECT_EQ(Value(*line, "$start"), QStringLiteral("(-10.00,10.00)"));
    EXPECT_EQ(Value(*line, "$stop"), QStringLiteral("(30.00,10.00)"));
    EXPECT_EQ(Value(*line, "$mid"), QStringLiteral("(10.00,10.00)"));
    EXPECT_EQ(Value(*line, "$length"), QStringLiteral("40"));
    // The status bar measures from the midpoint.
    EXPECT_EQ(line->GetStatusText(), QStringLiteral("Line - Length = 20.00 Angle = 0.00"));

    // The shape holds half the length; the dialog shows it whole.
    line->RefreshGeometry(0);
    EXPECT_DOUBLE_EQ(line->GetLine().length, 2000);
    EXPECT_DOUBLE_EQ(line->GetShownLength(), 4000);
    // The answer is the point opposite the given index. For the end that is the midpoint at 1000,
    // not the derived start at -1000.
    EXPECT_TRUE(PointNear(line->GetEndPoint(0), KZPoint(3000, 29000)));
    EXPECT_TRUE(PointNear(line->GetEndPoint(1), KZPoint(1000, 29000)));

    // The derived start is in the bounds and is hit.
    const KZRect bounds = line->GetBoundingRect(true);
    EXPECT_LT(bounds.left, -1000);
    EXPECT_TRUE(line->HitTest(KZPoint(-500, 29000), 50));

    // Dragged from right to left.
    EXPECT_EQ(Midpoint({5000, 0}, {1000, 0})->GetLineData().drawnDirection, -1);
}

TEST_F(KZFigLineMidRayTest, RayIsMadeInThreeStepsWithItsEndOnTheLine)
{
    auto *ray = CreateForTool<KZFigLineRay>(kRayTool);
    EXPECT_EQ(ray->GetTypeId(), 32702);
    EXPECT_EQ(ray->GetPointCount(), 3);
    // A point whose step has not come yet follows the one being placed, so a half drawn ray has no
    // point at a stale position.
    ray->PlaceCreationPoint(At(0, 0));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(PointNear(Point(*ray, i), KZPoint(0, 0))) << i;
    EXPECT_FALSE(ray->NextCreationStep());
    ray->PlaceCreationPoint(At(1000, 0));
    EXPECT_TRUE(PointNear(Point(*ray, 2), KZPoint(1000, 0)));
    EXPECT_FALSE(ray->NextCreationStep());
    ray->PlaceCreationPoint(At(5000, 300));
    EXPECT_TRUE(ray->NextCreationStep());
    EXPECT_TRUE(PointNear(Point(*ray, 2), KZPoint(5000, 0)));
    EXPECT_TRUE(PointNear(ray->GetLine().p2, KZPoint(5000, 0)));
    EXPECT_EQ(ray->GetLineData().drawnDirection, 1);

    // Variables measure the drawn part, the status bar the through point.
    EXPECT_EQ(Value(*ray, "$length"), QStringLiteral("50"));
    EXPECT_EQ(Value(*ray, "$stop"), QStringLiteral("(50.00,300.00)"));
    EXPECT_EQ(ray->GetStatusText(), QStringLiteral("Line - Length = 10.00 Angle = 0.00"));
    EXPECT_TRUE(ray->HitTest(KZPoint(4000, 0), 50));
    EXPECT_FALSE(ray->HitTest(KZPoint(6000, 0), 50));

    // Index 0 gives the through point, 1 and 2 give the start, and 3, past the last point, gives
    // the through point again.
    EXPECT_TRUE(PointNear(ray->GetEndPoint(0), KZPoint(1000, 0)));
    EXPECT_TRUE(PointNear(ray->GetEndPoint(1), KZPoint(0, 0)));
    EXPECT_TRUE(PointNear(ray->GetEndPoint(2), KZPoint(0, 0)));
    EXPECT_TRUE(PointNear(ray->GetEndPoint(3), KZPoint(1000, 0)));
}

TEST_F(KZFigLineMidRayTest, RayEndKeepsItsReachAndItsSideWhenTheOthersMove)
{
    struct Case
    {
        int index;
        KZPoint to;
        KZPoint end;
    };
    // The first three rows keep the reach of 5000 from the start. With the start at (1000, 1000)
    // and the through point at (1000, 0) the ray points down, so the end is at 1000 - 5000 =
    // -4000. In the second row the through point turns right round, and the end stays put instead
    // of jumping across.
    const Case cases[] = {
        {1, {0, 1000}, {0, 5000}},
        // Now on the far side from the through point.
        {1, {-1000, 0}, {5000, 0}},
        {0, {1000, 1000}, {1000, -4000}},
        // The end slides along the line to the foot.
        {2, {-3000, 700}, {-3000, 0}},
    };
    for (const Case &c : cases) {
        auto *ray = Ray({0, 0}, {1000, 0}, {5000, 300});
        Move(*ray, c.index, c.to);
        // Points 0 and 1 go exactly where they are moved. The end is put on the line instead, so
        // it is checked below.
        if (c.index != 2) {
            EXPECT_TRUE(PointNear(Point(*ray, c.index), c.to));
        }
        EXPECT_NEAR(Point(*ray, 2).x, c.end.x, 1e-6) << c.index << " " << c.to.x;
        EXPECT_NEAR(Point(*ray, 2).y, c.end.y, 1e-6) << c.index << " " << c.to.x;
    }
}

TEST_F(KZFigLineMidRayTest, RayWithoutADirectionKeepsItsEndAtTheStart)
{
    // Start and through point coincide, so there is no line to put the end on, and it falls back
    // to the start whatever position is asked for.
    auto *ray = Ray({2000, 2000}, {2000, 2000}, {5000, 300});
    EXPECT_TRUE(PointNear(Point(*ray, 2), KZPoint(2000, 2000)));
    Move(*ray, 2, {7000, 7000});
    EXPECT_TRUE(PointNear(Point(*ray, 2), KZPoint(2000, 2000)));

    auto *collapsed = Ray({0, 0}, {1000, 0}, {5000, 0});
    Move(*collapsed, 0, {1000, 0});
    EXPECT_TRUE(PointNear(Point(*collapsed, 2), KZPoint(1000, 0)));
    EXPECT_EQ(Value(*collapsed, "$length"), QStringLiteral("0"));
}

TEST_F(KZFigLineMidRayTest, RayEndHandleIsAlwaysOrange)
{
    auto *ray = Ray({0, 0}, {1000, 0}, {5000, 0});
    EXPECT_EQ(ray->GetControlPointColour(2), KZRGB(255, 200, 0));
    EXPECT_EQ(ray->GetControlPointColour(0), kzHandleFree);
    EXPECT_EQ(ray->GetControlPointColour(1), kzHandleFree);
}

TEST_F(KZFigLineMidRayTest, BothReflectToTheirMirrorImage)
{
    const GADLine vertical(KZPoint(0, -100), KZPoint(0, 100));
    // The two points are mirrored without changing places, as point 0 must stay the midpoint. The
    // derived start follows from them: 2 x -1000 + 3000 = 1000.
    auto *line = Midpoint({1000, 500}, {3000, 500});
    line->Reflect(vertical);
    EXPECT_TRUE(PointNear(Point(*line, 0), KZPoint(-1000, 500)));
    EXPECT_TRUE(PointNear(line->GetLine().p1, KZPoint(1000, 500)));
    EXPECT_TRUE(PointNear(line->GetLine().p2, KZPoint(-3000, 500)));

    auto *ray = Ray({1000, 0}, {2000, 1000}, {3000, 2000});
    ray->Reflect(GADLine(KZPoint(-100, -100), KZPoint(100, 100)));
    EXPECT_TRUE(PointNear(Point(*ray, 0), KZPoint(0, 1000)));
    EXPECT_TRUE(PointNear(Point(*ray, 1), KZPoint(1000, 2000)));
    EXPECT_TRUE(PointNear(Point(*ray, 2), KZPoint(2000, 3000)));
}

TEST_F(KZFigLineMidRayTest, ReadBackKeepsTheClassAndTheRayItsOwnTypeId)
{
    auto *line = Midpoint({1000, 1000}, {3000, 2000});
    line->GetLineData().stopMark = 4;
    std::unique_ptr<KZFigure> readLine = ReadBack(*line);
    ASSERT_TRUE(dynamic_cast<KZFigLineMid *>(readLine.get()));
    EXPECT_EQ(readLine->GetTypeId(), 32702);
    EXPECT_EQ(static_cast<KZFigLineMid &>(*readLine).GetLineData().stopMark, 4);
    // Recalculate works the shape out from the control points read: 2 x (1000, 1000) - (3000,
    // 2000) = (-1000, 0).
    readLine->Recalculate();
    EXPECT_TRUE(PointNear(static_cast<KZFigLineMid &>(*readLine).GetLine().p1, KZPoint(-1000, 0)));

    auto *ray = Ray({0, 0}, {1000, 0}, {5000, 300});
    std::unique_ptr<KZFigure> readRay = ReadBack(*ray);
    ASSERT_TRUE(dynamic_cast<KZFigLineRay *>(readRay.get()));
    // A ray fresh from its tool reports 32702 and the one read back 33011, so code that tests the
    // type id must expect both.
    EXPECT_EQ(readRay->GetTypeId(), 33011);
    EXPECT_EQ(readRay->GetPointCount(), 3);
    EXPECT_TRUE(PointNear(Point(*readRay, 2), KZPoint(5000, 0)));
}

TEST_F(KZFigLineMidRayTest, DrawsTheDerivedPartInEveryMode)
{
    // The derived start is at 2 x 5000 - 8000 = 2000, so the line is painted at 3000 and not at
    // 1000. The ray is checked between its through point and its end, at 3500, and beyond the end,
    // at 5000.
    auto *line = Midpoint({5000, 5000}, {8000, 5000});
    auto *ray = Ray({1000, 2000}, {2000, 2000}, {4000, 2000});
    for (const int mode : {kzDrawNormal, kzDrawOutline, kzDrawSingleColour}) {
        kztest::PaintOnWhite(m_image, *line, mode);
        EXPECT_TRUE(Painted(3000, 5000)) << mode;
        EXPECT_FALSE(Painted(1000, 5000)) << mode;
        kztest::PaintOnWhite(m_image, *ray, mode);
        EXPECT_TRUE(Painted(3500, 2000)) << mode;
        EXPECT_FALSE(Painted(5000, 2000)) << mode;
    }
}

TEST_F(KZFigLineMidRayTest, LabelsKeepTheirPlainOffsetOnATransparentBackground)
{
    RecordingTypesetter typesetter;
    KZMathLineTypesetter::SetInstance(&typesetter);
    auto *line = Midpoint({1000, 3000}, {1000, 5000});
    KZEditDataLine &data = line->GetLineData();
    data.infoType = KZLI_MATHS;
    data.infoText = QStringLiteral("x^2");
    data.textHorizontal = 0.25;
    data.clearBackground = true;
    line->SetScale(2.0);
    kztest::PaintOnWhite(m_image, *line, kzDrawNormal);
    ASSERT_EQ(typesetter.calls.size(), 1u);
    // A quarter along from the derived start at zoom 2, 2 x 388 x 2 x (-0.5 + 0.3) below
    // the upright offset; a segment would go half as far again, across the line.
    EXPECT_EQ(typesetter.calls[0].x, 2000);
    // The line is 4000 long from its derived start at y 1000, so the anchor is 2 x (1000 + 0.25 x
    // 4000) = 4000. The 310 is added to y, and x keeps the anchor's 2 x 1000.
    EXPECT_EQ(typesetter.calls[0].y, 4310);
    EXPECT_EQ(typesetter.calls[0].backgroundMode, TRANSPARENT);

    // The measured label of a ray is its drawn length.
    auto *ray = Ray({0, 0}, {1000, 0}, {5000, 0});
    ray->GetLineData().infoType = KZLI_MATHS;
    ray->GetLineData().showMeasurement = true;
    kztest::PaintOnWhite(m_image, *ray, kzDrawNormal);
    ASSERT_EQ(typesetter.calls.size(), 2u);
    EXPECT_EQ(typesetter.calls[1].text, QStringLiteral("50"));
}

TEST_F(KZFigLineMidRayTest, TheDrawnPartsSnapAndCrossThroughTheEngine)
{
    kztest::FigureListDocument document;
    GADAttractionEngine engine(document);
    // The line starts at its derived (2000, 0), so the upright at x 3000 crosses it left of the
    // midpoint. The upright meets the ray at (3000, 3000), beyond the through point.
    auto *line = Midpoint({4000, 0}, {6000, 0});
    auto *ray = Ray({0, 3000}, {1000, 3000}, {5000, 3000});
    auto *upright = Draw<KZFigLine>(32702, {At(3000, -2000), At(3000, 5000)});
    document.figures = {line, ray, upright};
    const struct
    {
        KZPoint mouse;
        KZPoint found;
        const char *name;
        KZFigure *figure;
    } cases[] = {
        // The derived start is an end of the line; the crossing lies on its derived half.
        {{2030, 20}, {2000, 0}, "End of line", line},
        {{3020, 30}, {3000, 0}, "Intersection", nullptr},
        {{4970, 3020}, {5000, 3000}, "End of line", ray},
        {{3020, 3030}, {3000, 3000}, "Intersection", nullptr},
    };
    for (const auto &c : cases) {
        // The figures reach the document after the engine is made, so the engine is rebuilt before
        // it is asked.
        engine.RebuildGad();
        const GADAttractedPoint found = engine.FindAttractedPoint(
            int(c.mouse.x), int(c.mouse.y), KZFigure::kMaxAttractionLevel, nullptr, false, 0);
        EXPECT_TRUE(PointNear(found.position, c.found, 1e-3))
            << c.name << ": " << found.position.x << "," << found.position.y;
        EXPECT_EQ(found.name, QString::fromLatin1(c.name));
        if (c.figure) {
            EXPECT_EQ(found.firstFigure, c.figure);
        }
    }
}

TEST_F(KZFigLineMidRayTest, DrawingsOfBothKindsOpenInBothGenerations)
{
    KZP3Doc &doc = UseDocument();
    Midpoint({5000, 5000}, {8000, 6000});
    auto *ray = Ray({1000, 1000}, {2000, 1500}, {7000, 4000});
    ray->GetLineData().stopMark = 2;
    const QByteArray current = doc.WriteContents();

    RecordBytes previousMid = kztest::PreviousDrawing("KZFigLineMid", {{100, 200}, {900, 200}});
    // The version word 2 is followed by a word of flags for the groups that come next; 0 means no
    // marks and no label. The ray's flag 2 below brings in a stop mark, 2, and its size, 12.
    previousMid.Word(2).Word(0);
    RecordBytes previousRay =
        kztest::PreviousDrawing("KZFigLineRay", {{100, 200}, {900, 200}, {1500, 200}});
    previousRay.Word(2).Word(2).Int(2).Byte(12);

    // The numbers match the figures in a drawing: two in the current one, one in each of the
    // others.
    kztest::ExpectDrawingSeedsOpen({
        {"contents-current-midpoint-ray", current, 2},
        {"contents-previous-midpoint", previousMid, 1},
        {"contents-previous-ray", previousRay, 1},
    });
}

} // namespace
