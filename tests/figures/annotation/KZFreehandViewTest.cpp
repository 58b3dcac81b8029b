/*
 * Drives the freehand pen and the eraser with mouse events sent to the view, then looks at the
 * stroke, the undo steps and the painted window. A left drag with the pen adds points to a stroke;
 * with the eraser it hides points of strokes it meets, and a right drag shows them again. Erasing
 * leaves the figure in place and only changes its visibility flags, so most eraser tests count
 * hidden points and transactions before and after a drag. The last fixture compares what is
 * repainted during such drags with whole repaints.
 */
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/KZFigFreehand.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/view/ViewRepaintTestSupport.h"
#include "tests/view/ViewTestSupport.h"

#include <algorithm>

namespace {

constexpr int kFreehandTool = KZFigFreehand::kTypeId;
constexpr int kEraserTool = KZFigFreehandEraser::kTypeId;

// Strokes drawn and erased through the view.
class KZFreehandViewTest : public kztest::ViewTest
{
protected:
    // The base fixture is set up first, then the annotation kinds are registered, before any test
    // picks one of their tools.
    void SetUp() override
    {
        ViewTest::SetUp();
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
    }

    // The left button held along y from x0 to x1 in steps of 100.
    void LeftAlong(double y, double x0, double x1)
    {
        // A move without a button brings the pointer to the start before the press, as a real
        // mouse would.
        view->OnMouseMove(Qt::NoModifier, Device(x0, y));
        view->OnLButtonDown(Qt::NoModifier, Device(x0, y));
        // The sign lets the drag run either way. From 4000 to 5000 it makes ten moves, 4100 to
        // 5000; the release comes at x1 even if the steps do not land on it.
        const double step = x1 > x0 ? 100 : -100;
        for (double x = x0 + step; step > 0 ? x <= x1 : x >= x1; x += step)
            view->OnMouseMove(Qt::NoModifier, Device(x, y));
        view->OnLButtonUp(Qt::NoModifier, Device(x1, y));
    }

    // Runs towards greater x only: with x1 below x0 no move is sent between press and release. The
    // first move repeats the press point.
    void RightAlong(double y, double x0, double x1)
    {
        view->OnRButtonDown(Qt::NoModifier, Device(x0, y));
        for (double x = x0; x <= x1; x += 100)
            view->OnMouseMove(Qt::NoModifier, Device(x, y));
        view->OnRButtonUp(Qt::NoModifier, Device(x1, y));
    }

    // A stroke along y = 20000 from x = 2000 to 8000, left unchanged in the drawing.
    KZFigFreehand *DrawStroke()
    {
        UseTool(kFreehandTool);
        LeftAlong(20000, 2000, 8000);
        // An EXPECT, since ASSERT cannot leave a function that returns a value; callers assert
        // that the result is not null.
        EXPECT_EQ(doc->GetFigureCount(), 1);
        // The stroke itself marked the drawing changed; cleared, the flag tells only of what a
        // test does next.
        doc->SetModifiedFlag(false);
        return doc->GetFigureCount() == 1 ? dynamic_cast<KZFigFreehand *>(doc->GetFigureAt(0))
                                          : nullptr;
    }

    // Counts the points whose flag is 0. Only the first GetPointCount() flags are looked at, so
    // the list must be at least that long; entries beyond the last point do not count.
    static int Hidden(const KZFigFreehand &stroke)
    {
        const auto &visible = stroke.GetStrokeData().visible;
        return int(std::count(visible.begin(), visible.begin() + stroke.GetPointCount(), 0));
    }
};

TEST_F(KZFreehandViewTest, ADragLeavesOneUnfilledStrokeAlongThePathAsOneStep)
{
    const int before = Transactions();
    KZFigFreehand *stroke = DrawStroke();
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(Transactions(), before + 1);
    EXPECT_EQ(stroke->GetEditData().fillStyle, 0);
    // The mouse moves by whole pixels: every kept point lies the spacing from the one before,
    // the release's point last.
    const int count = stroke->GetPointCount();
    EXPECT_GE(count, 40);
    const KZControlPointArray &points = stroke->GetControlPoints();
    EXPECT_LT(PointDistance(points.GetPoint(0), KZPoint(2000, 20000)), 50);
    EXPECT_LT(PointDistance(points.GetPoint(count - 1), KZPoint(8000, 20000)), 50);
    // The last pair is left out: the release's point is kept however near it falls to the one
    // before.
    for (int i = 1; i < count - 1; ++i)
        EXPECT_GE(PointDistance(points.GetPoint(i - 1), points.GetPoint(i)),
                  KZFigFreehand::kPointSpacing)
            << i;
    EXPECT_TRUE(stroke->HitTest(KZPoint(5000, 20000), 50));
    EXPECT_EQ(view->GetFigureUnderConstruction(), nullptr);
}

TEST_F(KZFreehandViewTest, AStrokeShowsInItsOwnPenWhileItIsDrawn)
{
    // Set before the stroke is begun, so that the new figure takes its pen from it.
    KZPreferenceStore::Main().SetColour(QStringLiteral("Current"), QStringLiteral("LineColor"),
                                        KZRGB(255, 0, 0));
    UseTool(kFreehandTool);
    view->OnMouseMove(Qt::NoModifier, Device(2000, 20000));
    view->OnLButtonDown(Qt::NoModifier, Device(2000, 20000));
    for (double x = 2100; x <= 8000; x += 100)
        view->OnMouseMove(Qt::NoModifier, Device(x, 20000));
    // Painted while the button is still down: after the release this would be a finished figure
    // and prove nothing about drawing in progress.
    ASSERT_NE(view->GetFigureUnderConstruction(), nullptr);
    const QImage painted = Paint();
    // Unbroken: every column along the line has a red pixel, where an outline would be dashed
    // black.
    const int y = Device(0, 20000).y();
    int columns = 0;
    // The columns start and end 500 units inside the stroke, away from its ends.
    for (int x = Device(2500, 0).x(); x < Device(7500, 0).x(); ++x) {
        bool red = false;
        // Five rows allow for rounding of y and for the pen's width, and the loose colour limits
        // for smoothed edges.
        for (int dy = -2; dy <= 2; ++dy) {
            const QRgb c = painted.pixel(x, y + dy);
            red = red || (qRed(c) > 150 && qGreen(c) < 120 && qBlue(c) < 120);
        }
        columns += red ? 1 : 0;
    }
    EXPECT_EQ(columns, Device(7500, 0).x() - Device(2500, 0).x());
    view->OnLButtonUp(Qt::NoModifier, Device(8000, 20000));
}

TEST_F(KZFreehandViewTest, TheEraserHasACursorOfItsOwnOverThePage)
{
    UseTool(kEraserTool);
    view->OnMouseMove(Qt::NoModifier, Device(5000, 20000));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::BitmapCursor);
    UseTool(kFreehandTool);
    // The pointer has to move again, as the cursor is looked at after a move over the page with
    // the new tool.
    view->OnMouseMove(Qt::NoModifier, Device(5100, 20000));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::CrossCursor);
}

TEST_F(KZFreehandViewTest, ALineEndedOnAStrokeNeitherSnapsNorLinksToIt)
{
    ASSERT_NE(DrawStroke(), nullptr);
    UseTool(kztest::kLineTool);
    // The line ends at (5030, 20030), just 30 units off the stroke, so staying free is not a
    // matter of distance.
    Drag(4030, 24030, 5030, 20030);
    ASSERT_EQ(doc->GetFigureCount(), 2);
    const KZControlPoint &end = doc->GetFigureAt(1)->GetControlPoints().At(1);
    EXPECT_EQ(end.GetLink().kind, KZLL_FREE);
    EXPECT_NE(view->GetCurrentAttractedPoint().attractionKind, KZAK_POINT_ON_FIGURE);
}

TEST_F(KZFreehandViewTest, EachEraserDragIsOneUndoStepAndMarksTheDrawingChanged)
{
    KZFigFreehand *stroke = DrawStroke();
    ASSERT_NE(stroke, nullptr);
    // Taken after the stroke, so its own step is not counted.
    const int before = Transactions();
    UseTool(kEraserTool);
    LeftAlong(20000, 4000, 5000);
    const int erased = Hidden(*stroke);
    EXPECT_GE(erased, 10);
    EXPECT_EQ(Transactions(), before + 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetFigureCount(), 1);
    EXPECT_EQ(doc->GetSelectedCount(), 0);

    // A second drag is a step of its own; undo takes back only it, then the first.
    LeftAlong(20000, 6500, 7000);
    EXPECT_EQ(Transactions(), before + 2);
    EXPECT_GT(Hidden(*stroke), erased);
    // The stroke pointer is used throughout: undo and redo change the flags of the same figure and
    // do not replace it. Hidden counts go from both drags to the first drag's, then to 0, and redo
    // brings the first back.
    doc->OnUndo();
    EXPECT_EQ(Hidden(*stroke), erased);
    doc->OnUndo();
    EXPECT_EQ(Hidden(*stroke), 0);
    doc->OnRedo();
    EXPECT_EQ(Hidden(*stroke), erased);
}

TEST_F(KZFreehandViewTest, ARightDragWithTheEraserRestoresAsOneStepAndOpensNoMenu)
{
    KZFigFreehand *stroke = DrawStroke();
    ASSERT_NE(stroke, nullptr);
    UseTool(kEraserTool);
    LeftAlong(20000, 3000, 7000);
    const int erased = Hidden(*stroke);
    const int before = Transactions();
    // Restores only the middle of the gap from 3000 to 7000, so fewer points are hidden but undo
    // still has something to put back.
    RightAlong(20000, 4800, 5200);
    EXPECT_LT(Hidden(*stroke), erased);
    EXPECT_EQ(Transactions(), before + 1);
    doc->OnUndo();
    EXPECT_EQ(Hidden(*stroke), erased);
    EXPECT_TRUE(messages.empty());
}

TEST_F(KZFreehandViewTest, AnEraserDragThatMeetsNoStrokeChangesNothing)
{
    KZFigFreehand *stroke = DrawStroke();
    ASSERT_NE(stroke, nullptr);
    KZFigure *line = AddLine(KZPoint(2000, 24000), KZPoint(8000, 24000));
    // Adding the line changed the drawing; from here on only the eraser could.
    doc->SetModifiedFlag(false);
    const int before = Transactions();
    UseTool(kEraserTool);
    LeftAlong(24000, 2000, 8000);
    EXPECT_EQ(Transactions(), before);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Hidden(*stroke), 0);
    // Lines are no strokes: the eraser neither hides nor moves them.
    EXPECT_TRUE(kztest::PointNear(line->GetControlPoints().GetPoint(0), KZPoint(2000, 24000)));
    // Restoring a stroke that shows every point is no step either.
    RightAlong(20000, 3000, 4000);
    EXPECT_EQ(Transactions(), before);
}

// The window during stroke and eraser drags, against whole repaints.
class KZFreehandRepaintTest : public kztest::RepaintTest
{
protected:
    void SetUp() override
    {
        RepaintTest::SetUp();
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
    }
};

TEST_F(KZFreehandRepaintTest, StrokesAndTheEraserLeaveNoTrailAndRepaintOnlyTheStrokesEnd)
{
    // The window shows the page's top left, down to about 14000 units up the page.
    UseTool(kFreehandTool);
    DragAndCompare("stroke", KZPoint(3000, 26000), KZPoint(12000, 18000), KZPoint(6000, 20000));
    ASSERT_EQ(doc->GetFigureCount(), 1);

    // Far along a second stroke, one more movement repaints only round its end.
    Hover(3000, 16000);
    Press(3000, 16000);
    for (int x = 3100; x <= 15000; x += 100)
        MoveHeld(x, 16000);
    // Settles the repaints of the 120 moves so far, so the region read below holds the damage of
    // one move.
    Shown();
    MoveHeld(15100, 16000);
    const QRect damage = view->GetPendingRegion().boundingRect();
    // The limit is 1000 units in pixels, while the stroke is 12000 long: repainting all of it
    // would fail.
    EXPECT_LT(damage.width(), (Device(15000, 0) - Device(14000, 0)).x()) << damage.width();
    ExpectNoTrail("end of a long stroke");
    Release(15100, 16000);
    ASSERT_EQ(doc->GetFigureCount(), 2);

    UseTool(kEraserTool);
    DragAndCompare("eraser", KZPoint(4000, 24000), KZPoint(9000, 16000), KZPoint(7000, 19000));
    MoveHeldRight(5000, 16000);
    PressRight(5000, 16000);
    // Runs along the second stroke towards (9000, 16000), where the left drag ended, so points
    // hidden there come back while the window is being compared.
    for (int x = 5100; x <= 9000; x += 300) {
        MoveHeldRight(x, 16000);
        ExpectNoTrail("restoring at " + std::to_string(x));
    }
    ReleaseRight(9000, 16000);
}

} // namespace
