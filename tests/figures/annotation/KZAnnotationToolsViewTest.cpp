#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/KZFigAnnotatedPoint.h"
#include "figures/annotation/KZFigAnnotation.h"
#include "figures/annotation/KZFigClickRegion.h"
#include "platform/KZMessageBox.h"

#include <QPainter>
#include <QPicture>
#include "figures/geometry/GeometryRegistration.h"
#include "tests/common/DocumentPreferences.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/view/ViewTestSupport.h"

namespace {

using kztest::PointNear;

// The labelled-point tool driven through the view.
class KZAnnotatedPointViewTest : public kztest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        kztest::LoadDocumentPreferences(
            {RegisterLinePreferences, RegisterCirclePreferences, RegisterAnnotatedPointPreferences});
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
        UseTool(KZFigAnnotatedPoint::kTypeId);
    }

    KZFigAnnotatedPoint *Last() const
    {
        return dynamic_cast<KZFigAnnotatedPoint *>(doc->GetFigureAt(doc->GetFigureCount() - 1));
    }
};

TEST_F(KZAnnotatedPointViewTest, EachDragPlacesAPointWithTheNextLabelWhereTheMouseWasLetGo)
{
    const int before = Transactions();
    Drag(2130, 2130, 3170, 2570);
    KZFigAnnotatedPoint *first = Last();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetLabel(), QStringLiteral("A"));
    EXPECT_EQ(first->GetPointCount(), 2);
    const KZControlPointArray &points = first->GetControlPoints();
    // The point snaps to the grid point under the press.
    EXPECT_TRUE(PointNear(points.GetPoint(0), KZPoint(2000, 2000), 1));
    EXPECT_LT(PointDistance(points.GetPoint(1), KZPoint(3170, 2570)), 200);
    EXPECT_EQ(Transactions(), before + 1);

    Drag(6130, 2130, 7170, 2570);
    EXPECT_EQ(Last()->GetLabel(), QStringLiteral("B"));
    EXPECT_EQ(doc->GetFigureCount(), 2);
}

TEST_F(KZAnnotatedPointViewTest, AClickWithoutMovingMakesAPointWithoutLabelAndUsesNoLabel)
{
    Click(2130, 2130);
    KZFigAnnotatedPoint *bare = Last();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetPointCount(), 1);
    EXPECT_TRUE(bare->GetLabel().isEmpty());
    EXPECT_FALSE(bare->IsLabelled());

    Drag(6130, 2130, 7170, 2570);
    EXPECT_EQ(Last()->GetLabel(), QStringLiteral("A"));
}

} // namespace

namespace {

// Add Annotation on a selected segment, with the mouse last over it.
class KZAnnotationViewTest : public kztest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        kztest::LoadDocumentPreferences(
            {RegisterLinePreferences, RegisterCirclePreferences, RegisterAnnotationBoxPreferences});
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
    }
};

TEST_F(KZAnnotationViewTest, AddAnnotationAnchorsABoxOnTheSelectedFigureAsOneUndoStep)
{
    KZFigure *line = AddLine(KZPoint(1000, 4000), KZPoint(9000, 4000));
    // Without one selected figure nothing is made.
    EXPECT_TRUE(view->OnCommand(kzCmdAddAnnotation));
    EXPECT_EQ(doc->GetFigureCount(), 1);

    doc->AddToSelection(line);
    view->OnMouseMove(Qt::NoModifier, Device(5000, 4600));
    const int before = Transactions();
    view->OnCommand(kzCmdAddAnnotation);
    ASSERT_EQ(doc->GetFigureCount(), 2);
    auto *annotation = dynamic_cast<KZFigAnnotation *>(doc->GetFigureAt(1));
    ASSERT_NE(annotation, nullptr);
    EXPECT_EQ(Transactions(), before + 1);
    EXPECT_EQ(doc->GetFirstSelected(), annotation);
    EXPECT_EQ(doc->GetSelectedCount(), 1);
    EXPECT_EQ(annotation->GetAnnotationData().anchoredId, line->GetId());
    const KZControlPointArray &points = annotation->GetControlPoints();
    EXPECT_LT(std::abs(points.GetPoint(0).y - 4000), 1);
    EXPECT_LT(std::abs(points.GetPoint(0).x - 5000), 60);
    // The box starts 500 towards the mouse and grows right and down from there.
    EXPECT_LT(std::abs(points.GetPoint(1).y - 4500), 60);
    EXPECT_GT(points.GetPoint(2).x, points.GetPoint(1).x);
    EXPECT_LT(points.GetPoint(4).y, points.GetPoint(1).y);

    // Moving the segment carries the anchor along.
    line->Offset(KZVector(0, 1000));
    line->UpdateDependents(0);
    EXPECT_LT(std::abs(annotation->GetControlPoints().GetPoint(0).y - 5000), 1);
}

} // namespace

namespace {

class KZAnnotationRepaintTest : public kztest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        kztest::LoadDocumentPreferences({RegisterLinePreferences, RegisterCirclePreferences,
                                         RegisterAnnotatedPointPreferences,
                                         RegisterAnnotationBoxPreferences});
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
    }
};

// The leader and the label lie outside the figures' own lines: moving what they hang on
// must repaint them where they were and where they go.
TEST_F(KZAnnotationRepaintTest, PartialRepaintsShowTheLeaderAndTheLabelAsAFullRepaintDoes)
{
    KZFigure *line = AddLine(KZPoint(5000, 25000), KZPoint(8000, 25000));
    UseTool(KZFigAnnotatedPoint::kTypeId);
    Drag(12130, 24130, 13170, 25570);
    UseTool(32706);
    doc->ClearSelection();
    doc->AddToSelection(line);
    view->OnMouseMove(Qt::NoModifier, Device(6500, 26000));
    view->OnCommand(kzCmdAddAnnotation);
    ASSERT_EQ(doc->GetFigureCount(), 3);
    // A long leader, well away from the line and the box.
    doc->GetFigureAt(2)->Offset(KZVector(4000, -5000));

    QImage window(view->viewport()->size(), QImage::Format_RGB32);
    const auto paintPending = [&] {
        KZDC dc(&window);
        view->PaintWindow(dc, view->GetPendingRegion());
    };
    paintPending();
    EXPECT_EQ(DifferingFromFull(window), 0) << "first paint";

    doc->ClearSelection();
    Click(6000, 25000);
    ASSERT_EQ(doc->GetFirstSelected(), line);
    paintPending();
    view->OnLButtonDown(Qt::ControlModifier, Device(6000, 25000));
    for (int i = 1; i <= 4; ++i) {
        view->OnMouseMove(Qt::ControlModifier, Device(6000 + i * 600, 25000 - i * 500));
        paintPending();
        EXPECT_EQ(DifferingFromFull(window), 0) << "moving " << i;
    }
    view->OnLButtonUp(Qt::ControlModifier, Device(8400, 23000));
    paintPending();
    EXPECT_EQ(DifferingFromFull(window), 0) << "released";

    // The labelled point dragged by its point: its label comes along.
    Click(12000, 24000);
    paintPending();
    view->OnLButtonDown(Qt::NoModifier, Device(12000, 24000));
    for (int i = 1; i <= 3; ++i) {
        view->OnMouseMove(Qt::NoModifier, Device(12000 - i * 700, 24000 - i * 300));
        paintPending();
        EXPECT_EQ(DifferingFromFull(window), 0) << "dragging the point " << i;
    }
    view->OnLButtonUp(Qt::NoModifier, Device(9900, 23100));
}

} // namespace

namespace {

// The shade tool on a closed triangle of segments.
class KZClickRegionViewTest : public kztest::ViewTest
{
protected:
    // A page at zoom 1 on an image of the usual resolution.
    const int m_pageImageSide = 1200;

    void SetUp() override
    {
        ViewTest::SetUp();
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
        // Near the top of the page, where the view starts.
        AddLine(KZPoint(2000, 22000), KZPoint(10000, 22000));
        AddLine(KZPoint(10000, 22000), KZPoint(6000, 29000));
        AddLine(KZPoint(6000, 29000), KZPoint(2000, 22000));
        view->show();
        UseTool(KZFigClickRegion::kTypeId);
    }
};

TEST_F(KZClickRegionViewTest, AClickOnWhiteShadesTheTriangleAndAClickOnALineIsRefused)
{
    const int beeps = KZMessageBox::BeepCountForTesting();
    ShowAndPaint();
    Click(2000, 22000); // on the corner's ink
    EXPECT_EQ(doc->GetFigureCount(), 3);
    EXPECT_GT(KZMessageBox::BeepCountForTesting(), beeps);

    Click(6000, 24000);
    ASSERT_EQ(doc->GetFigureCount(), 4);
    auto *region = dynamic_cast<KZFigClickRegion *>(doc->GetFigureAt(3));
    ASSERT_NE(region, nullptr);
    region->GetEditData().fillColour = KZRGB(255, 0, 0);
    region->GetEditData().fillStyle = 1;
    const QImage screen = Paint();
    const auto red = [&](double x, double y) {
        return (screen.pixel(Device(x, y)) & 0xFFFFFF) == 0xFF0000u;
    };
    // Off the grid: the screen's flood leaves the grid dots as they are.
    EXPECT_TRUE(red(6130, 24130));
    EXPECT_TRUE(red(4230, 23170));
    EXPECT_FALSE(red(11130, 24130));
    EXPECT_FALSE(red(3130, 26130));

    // The copy pass at zoom 1 traces the page it paints; the copy itself, with no pixels to
    // flood, draws what was traced: the same triangle, grid dots and all.
    view->SetZoom(1.0);
    doc->SetOutputKind(kzOutputImage);
    const QImage traced = Paint();
    doc->SetOutputKind(kzOutputPrinting);
    const QImage copied = Paint();
    doc->SetOutputKind(kzOutputScreen);
    for (const QImage *image : {&traced, &copied}) {
        const auto shaded = [&](double x, double y) {
            return (image->pixel(Device(x, y)) & 0xFFFFFF) == 0xFF0000u;
        };
        EXPECT_TRUE(shaded(6000, 24000));
        EXPECT_TRUE(shaded(4230, 23170));
        EXPECT_FALSE(shaded(11130, 24130));
        EXPECT_FALSE(shaded(3130, 26130));
    }
    // The traced runs meet along the clicked row; wherever that row falls on the pixels,
    // nothing a little way inside the sides is left out.
    for (int clickY = 24000; clickY < 24050; clickY += 10) {
        region->GetControlPoints().GetPointRef(0) = KZPoint(6000, clickY);
        doc->SetOutputKind(kzOutputImage);
        const QImage image = Paint();
        doc->SetOutputKind(kzOutputScreen);
        int unshaded = 0;
        for (int y = 22250; y <= 28000; y += 10) {
            const double halfWidth = (29000 - y) * 4000.0 / 7000.0 - 290;
            for (int x = int(6000 - halfWidth); x <= int(6000 + halfWidth); x += 10)
                unshaded += (image.pixel(Device(x, y)) & 0xFFFFFF) != 0xFF0000u;
        }
        EXPECT_EQ(unshaded, 0) << "clicked at y " << clickY;
    }
    region->GetControlPoints().GetPointRef(0) = KZPoint(6000, 24000);

    // A device with no pixels to flood (a metafile, a printer) gets the area traced from a
    // page image of the figures before the region.
    QPicture recording;
    QPoint inside;
    QPoint corner;
    QPoint outside;
    QPoint left;
    {
        KZDC pixelless(&recording);
        pixelless.SetMapMode(MM_HIMETRIC);
        pixelless.SetViewportOrg(0, m_pageImageSide);
        ASSERT_EQ(pixelless.GetPixel(6000, 24000), CLR_INVALID);
        doc->DrawFigures(pixelless, true);
        inside = pixelless.LPtoDP(QPoint(6000, 24000));
        corner = pixelless.LPtoDP(QPoint(4230, 23170));
        outside = pixelless.LPtoDP(QPoint(11130, 24130));
        left = pixelless.LPtoDP(QPoint(3130, 26130));
    }
    QImage played(m_pageImageSide, m_pageImageSide, QImage::Format_RGB32);
    played.fill(Qt::white);
    {
        QPainter painter(&played);
        painter.drawPicture(0, 0, recording);
    }
    const auto shaded = [&](const QPoint &p) {
        return (played.pixel(p) & 0xFFFFFF) == 0xFF0000u;
    };
    EXPECT_TRUE(shaded(inside));
    EXPECT_TRUE(shaded(corner));
    EXPECT_FALSE(shaded(outside));
    EXPECT_FALSE(shaded(left));

    // A figure changed near a shading repaints the whole window: the shaded area may change
    // anywhere.
    ShowAndPaint();
    view->OnUpdate(doc->GetFigureAt(0));
    EXPECT_TRUE(view->GetPendingRegion().contains(view->viewport()->rect()));
}

} // namespace
