/*
 * Builds Bezier and smooth line figures by feeding them mouse positions, then checks their control
 * points, the resulting curve, the stored record, the preference defaults and the painted pixels.
 * A creation step is a pair of calls, PlaceCreationPoint and then NextCreationStep: the first
 * moves the current point and the second decides whether that point is kept and whether the figure
 * is complete. The painting tests draw on a white image and count pixels of one exact colour in a
 * small window, so they depend on the mapping from drawing units to device pixels.
 */
#include "tests/figures/annotation/AnnotationTestSupport.h"

#include "core/KZArrowMark1.h"
#include "figures/annotation/KZFigCurve.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QBuffer>
#include <QImage>

#include <memory>

using kztest::At;
using kztest::PointNear;
using kztest::Stored;

namespace {

// Dragged and Arch hand back raw pointers that the calling test owns, so it must delete them or
// put them in a unique_ptr.
class KZFigCurveTest : public kztest::AnnotationTest
{
protected:
    // A smooth line dragged through the points, as the view drives it.
    KZFigSmoothLine *Dragged(const std::vector<KZPoint> &path)
    {
        auto *line = CreateForTool<KZFigSmoothLine>(KZFigSmoothLine::kTypeId);
        for (const KZPoint &p : path) {
            line->PlaceCreationPoint(At(p.x, p.y));
            // A smooth line never reports itself complete here, however many points it gets; the
            // Bezier does so at its fourth point.
            EXPECT_FALSE(line->NextCreationStep());
        }
        return line;
    }

    // A Bezier from (1000, 1000) to (5000, 1000) bulging up through the handles.
    KZFigBezier *Arch()
    {
        auto *curve = CreateForTool<KZFigBezier>(KZFigBezier::kTypeId);
        // The order is both ends first, then the handle of the start, then the handle of the end.
        // Control points 0 and 1 are therefore the ends, and 2 and 3 the handles.
        for (const KZPoint &p : {KZPoint(1000, 1000), KZPoint(5000, 1000), KZPoint(1000, 4000),
                                 KZPoint(5000, 4000)}) {
            curve->PlaceCreationPoint(At(p.x, p.y));
            curve->NextCreationStep();
        }
        return curve;
    }

    // The alpha byte is masked off and the match is exact, so blended edge pixels do not count.
    // Parts of the area beyond the image are skipped, which lets a window hang over the border.
    static int PixelsOf(const QImage &image, QRgb colour, const QRect &area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == colour)
                    ++count;
        return count;
    }

    // The record is read as a KZFigure, so callers cast the result to the concrete class and check
    // the cast. The returned object is a new one, separate from the figure passed in.
    static std::unique_ptr<KZObject> RoundTrip(KZFigure *figure)
    {
        QByteArray bytes = Stored([&](KZArchive &ar) { ar.WriteObject(figure); });
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        KZArchive ar(&buffer, KZArchive::Load);
        return std::unique_ptr<KZObject>(ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure)));
    }
};

TEST_F(KZFigCurveTest, ABezierShowsStraightThenTakesEachHandleInTurn)
{
    auto *curve = CreateForTool<KZFigBezier>(KZFigBezier::kTypeId);
    const KZControlPointArray &points = curve->GetControlPoints();
    curve->PlaceCreationPoint(At(1000, 1000));
    // The first click puts all four points in one place, so no point is left undefined while the
    // rest are still to come.
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(PointNear(points.GetPoint(i), KZPoint(1000, 1000))) << i;
    EXPECT_FALSE(curve->NextCreationStep());

    curve->PlaceCreationPoint(At(5000, 1000));
    // Each handle waits on the opposite end, which keeps the curve straight: at the middle x is
    // (1000 + 3 * 5000 + 3 * 1000 + 5000) / 8 = 3000.
    EXPECT_TRUE(PointNear(points.GetPoint(2), KZPoint(5000, 1000)));
    EXPECT_TRUE(PointNear(points.GetPoint(3), KZPoint(1000, 1000)));
    EXPECT_TRUE(PointNear(curve->GetCurve().PointAt(0.5), KZPoint(3000, 1000)));
    EXPECT_FALSE(curve->NextCreationStep());

    curve->PlaceCreationPoint(At(1000, 4000));
    // With the first handle placed, the second waits halfway between the ends, at (1000 + 5000) /
    // 2 = 3000, until its own click.
    EXPECT_TRUE(PointNear(points.GetPoint(3), KZPoint(3000, 1000)));
    EXPECT_FALSE(curve->NextCreationStep());

    curve->PlaceCreationPoint(At(5000, 4000));
    EXPECT_TRUE(curve->NextCreationStep());
    // The step stays at the last point's index after completion; it does not move on to 4.
    EXPECT_EQ(curve->GetCreationStep(), 3);
    EXPECT_EQ(curve->GetPointCount(), 4);
    // The symmetric arch peaks at three quarters of the handles' height.
    EXPECT_TRUE(PointNear(curve->GetCurve().PointAt(0.5), KZPoint(3000, 3250)));
    // Hits are measured against the curve, not the line between its ends: (3000, 1000) lies on
    // that line but 2250 units below the peak.
    EXPECT_TRUE(curve->HitTest(KZPoint(3000, 3250), 20));
    EXPECT_FALSE(curve->HitTest(KZPoint(3000, 1000), 20));
    EXPECT_EQ(curve->GetEndPoint(0).x, kEmptyValue);
    EXPECT_EQ(curve->GetStatusText(), QStringLiteral("Bezier Curve"));
    delete curve;
}

TEST_F(KZFigCurveTest, ASmoothLineDropsAnAnchorOnlyOnceTheDragCoversTheSpacing)
{
    // The spacing is 500 units. Both 200 and 499 fall short of it, so the third position only
    // moves point 1.
    auto *line = Dragged({KZPoint(0, 0), KZPoint(200, 0), KZPoint(499, 0)});
    EXPECT_EQ(line->GetPointCount(), 2);
    EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(1), KZPoint(499, 0)));

    // Exactly 500 is far enough: this point is kept and the next position opens slot 2. That one
    // is about 360 units further on, so it is still a moving point.
    line->PlaceCreationPoint(At(500, 0));
    line->NextCreationStep();
    line->PlaceCreationPoint(At(700, 300));
    line->NextCreationStep();
    EXPECT_EQ(line->GetPointCount(), 3);
    EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(1), KZPoint(500, 0)));
    EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(2), KZPoint(700, 300)));
    EXPECT_EQ(line->GetStatusText(), QStringLiteral("Smoothed Line"));
    delete line;
}

TEST_F(KZFigCurveTest, ALongDragKeepsMovingThe200thPointAndOnlyTheFirst66ShapeTheCurve)
{
    std::vector<KZPoint> path;
    // Neighbours in this zigzag are about 849 units apart, well over the spacing, so each position
    // takes a slot until 200 are used. The last 60 positions then move slot 199.
    for (int i = 0; i < 260; ++i)
        path.emplace_back(i * 600.0, (i % 2) * 600.0);
    KZFigSmoothLine *line = Dragged(path);
    EXPECT_EQ(line->GetPointCount(), KZFigSmoothLine::kMaxPoints);
    EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(199), path.back()));
    // The curve is built from points 0 to 65 alone, although the figure stores all 200.
    EXPECT_EQ(line->GetCurve().anchorCount, GADBezierCurve::kMaxAnchors);
    EXPECT_TRUE(PointNear(line->GetCurve().GetAnchor(65), path[65]));

    // A stored line comes back ready to be dragged on from its last point.
    std::unique_ptr<KZObject> object = RoundTrip(line);
    auto *read = dynamic_cast<KZFigSmoothLine *>(object.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetPointCount(), KZFigSmoothLine::kMaxPoints);
    EXPECT_EQ(read->GetCreationStep(), KZFigSmoothLine::kMaxPoints - 1);
    EXPECT_TRUE(PointNear(read->GetControlPoints().GetPoint(199), path.back()));
    delete line;
}

TEST_F(KZFigCurveTest, NewCurvesTakeTheirSectionsAndOnlyTheSmoothLineMayStartClosed)
{
    KZPreferenceStore &store = KZPreferenceStore::Main();
    for (const char *section : {"Smoothline", "Bezier"}) {
        const QString s = QString::fromLatin1(section);
        store.SetBool(s, QStringLiteral("Closed"), true);
        store.SetInt(s, QStringLiteral("Stop"), 3);
        store.SetInt(s, QStringLiteral("Width"), 400);
    }
    // Set for one section only, so the Bezier's line type of 0 below shows that the two kinds do
    // not share settings.
    store.SetInt(QStringLiteral("Smoothline"), QStringLiteral("LineType"), 2);
    // The figures are created after the settings are written because they take these values at
    // creation.
    std::unique_ptr<KZFigSmoothLine> line(
        CreateForTool<KZFigSmoothLine>(KZFigSmoothLine::kTypeId));
    std::unique_ptr<KZFigBezier> curve(CreateForTool<KZFigBezier>(KZFigBezier::kTypeId));
    EXPECT_TRUE(line->GetCurveData().closed);
    EXPECT_FALSE(curve->GetCurveData().closed);
    EXPECT_EQ(line->GetCurveData().lineType, 2);
    EXPECT_EQ(curve->GetCurveData().lineType, 0);
    EXPECT_EQ(curve->GetCurveData().stopMark, 3);
    EXPECT_EQ(curve->GetCurveData().width, 400);
    EXPECT_EQ(line->GetEditData().fillStyle, 0);
    EXPECT_NE(curve->GetEditData().fillStyle, 0);

    // The format painter takes the marks only from the same kind.
    line->GetCurveData().stopMark = 0;
    line->CopyStyleFrom(*curve);
    EXPECT_EQ(line->GetCurveData().stopMark, 0);
    std::unique_ptr<KZFigSmoothLine> other(
        CreateForTool<KZFigSmoothLine>(KZFigSmoothLine::kTypeId));
    line->CopyStyleFrom(*other);
    EXPECT_EQ(line->GetCurveData().stopMark, 3);
}

TEST_F(KZFigCurveTest, TheLengthVariableMeasuresTheCurve)
{
    auto *curve = CreateForTool<KZFigBezier>(KZFigBezier::kTypeId);
    // The handles lie on the line at one and two thirds, so the curve is a straight 3000 units
    // long. The variable gives that as 30, one unit being a hundredth of a millimetre.
    for (const KZPoint &p : {KZPoint(0, 0), KZPoint(3000, 0), KZPoint(1000, 0),
                             KZPoint(2000, 0)}) {
        curve->PlaceCreationPoint(At(p.x, p.y));
        curve->NextCreationStep();
    }
    curve->Recalculate();
    const KZParameter parameter;
    ASSERT_EQ(curve->GetVariableCount(parameter), 1);
    EXPECT_EQ(curve->GetVariableName(0, parameter), QStringLiteral("$length"));
    EXPECT_EQ(curve->GetVariableValue(QStringLiteral("$length"), parameter),
              QStringLiteral("30"));
    delete curve;
}

TEST_F(KZFigCurveTest, MarksSitOnTheDrawnCurveAtAnyZoomAndAClosedLineIsFilledWithout)
{
    QImage image(400, 400, QImage::Format_RGB32);
    for (double zoom : {1.0, 2.0}) {
        std::unique_ptr<KZFigBezier> curve(Arch());
        curve->GetCurveData().stopMark = KZEM_FILLED_CIRCLE;
        curve->GetCurveData().stopSize = 12;
        curve->SetScale(zoom);
        kztest::PaintOnWhite(image, *curve, kzDrawNormal);
        // The device position is taken from scaled coordinates, so the drawing point is multiplied
        // by the zoom first.
        const QPoint end = kztest::DevicePoint(image, 5000 * zoom, 1000 * zoom);
        EXPECT_GT(PixelsOf(image, 0x000000, QRect(end - QPoint(6, 6), QSize(13, 13))), 20)
            << zoom;
        // Marked closed through the dialog, it stays one open segment without marks.
        curve->GetCurveData().closed = true;
        kztest::PaintOnWhite(image, *curve, kzDrawNormal);
        // The limit is 8 rather than 0 because the bare line still ends inside the window.
        EXPECT_LT(PixelsOf(image, 0x000000, QRect(end - QPoint(6, 6), QSize(13, 13))), 8)
            << zoom;
    }

    // A head at the start points out of the curve: its body lies along the curve.
    std::unique_ptr<KZFigBezier> straight(Arch());
    // Moving both handles onto y = 1000 makes the curve leave its start exactly to the right, so
    // the head's body can be looked for on one side.
    KZControlPointArray &points = straight->GetControlPoints();
    points.GetPointRef(2) = KZPoint(2000, 1000);
    points.GetPointRef(3) = KZPoint(4000, 1000);
    straight->GetCurveData().startMark = KZEM_TRIANGLE;
    straight->GetCurveData().startSize = 30;
    kztest::PaintOnWhite(image, *straight, kzDrawNormal);
    const QPoint start = kztest::DevicePoint(image, 1000, 1000);
    // The two windows leave out the columns from 2 pixels left of the start to 1 right of it, so
    // ink at the very tip counts for neither side.
    EXPECT_GT(PixelsOf(image, 0x000000, QRect(start + QPoint(2, -10), QSize(10, 21))), 40);
    EXPECT_EQ(PixelsOf(image, 0x000000, QRect(start + QPoint(-12, -10), QSize(10, 21))), 0);

    std::unique_ptr<KZFigSmoothLine> line(Dragged({KZPoint(1000, 1000), KZPoint(6000, 1000),
                                                   KZPoint(6000, 6000), KZPoint(1000, 6000)}));
    // This is a reference into the figure, so each change below applies to the next paint or
    // bounds call without being set back.
    KZEditDataSmoothLine &data = line->GetCurveData();
    data.closed = true;
    data.startMark = data.stopMark = 1;
    data.startSize = 30;
    data.fillStyle = KZFS_SOLID;
    data.fillColour = KZRGB(255, 0, 0);
    kztest::PaintOnWhite(image, *line, kzDrawNormal);
    const QPoint centre = kztest::DevicePoint(image, 3500, 3500);
    EXPECT_EQ(image.pixel(centre) & 0xFFFFFF, 0xFF0000u);
    // Bounds follow the current data, so they are taken once in each state. Closed, the margin
    // uses the line width; open, it uses the start mark's size, 30 * 20 = 600, which puts the left
    // side at 1000 - 3 - 600 = 397.
    const KZRect closedBounds = line->GetBoundingRect(true);
    data.closed = false;
    const KZRect openBounds = line->GetBoundingRect(true);
    EXPECT_EQ(closedBounds.left, 1000 - 3 - data.width);
    EXPECT_EQ(openBounds.left, 1000 - 3 - data.startSize * 20);
    kztest::PaintOnWhite(image, *line, kzDrawNormal);
    // The solid fill style is still set; being open is what leaves the centre white.
    EXPECT_EQ(image.pixel(centre) & 0xFFFFFF, 0xFFFFFFu);
}

// A damaged record can hold a smooth line without a single point: its ends have nothing to
// mark, and asking for its first point threw out of the drawing.
TEST_F(KZFigCurveTest, ASmoothLineReadWithoutPointsDrawsNothing)
{
    auto line = std::make_unique<KZFigSmoothLine>();
    line->GetControlPoints().SetCount(0);
    KZEditDataSmoothLine &data = line->GetCurveData();
    // Marks are asked for at the start, the stop and the middle, so painting meets each place that
    // would need a point.
    data.startMark = data.stopMark = data.middleMark = KZEM_FILLED_CIRCLE;
    std::unique_ptr<KZObject> read = RoundTrip(line.get());
    auto *again = dynamic_cast<KZFigSmoothLine *>(read.get());
    ASSERT_NE(again, nullptr);
    // Without these two checks a blank image would prove little: the loaded line must still have
    // no points and still ask for marks.
    ASSERT_EQ(again->GetControlPoints().GetCount(), 0);
    ASSERT_EQ(again->GetCurveData().startMark, KZEM_FILLED_CIRCLE);
    QImage image(200, 200, QImage::Format_RGB32);
    kztest::PaintOnWhite(image, *again, kzDrawNormal);
    EXPECT_EQ(PixelsOf(image, 0x000000, image.rect()), 0);
}

} // namespace
