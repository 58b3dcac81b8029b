/*
 * Works the normal curve and the number line through the view: each is dragged out, painted, then
 * handled with the mouse. Both keep a figure's data and its place on the page in step: moving the
 * curve's handle changes its lower bound, and a line linked to the number line goes where its tick
 * goes. Painting matters to the order of calls, because the number line's axis is worked out when
 * it is drawn.
 */
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/DiagramRegistration.h"
#include "figures/annotation/KZFigNorm.h"
#include "figures/annotation/KZFigNumberLine.h"
#include "graph/GraphRegistration.h"
#include "tests/common/DocumentPreferences.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/view/ViewTestSupport.h"

namespace {

// The normal curve and number line tools driven through the view.
class KZPlotDiagramViewTest : public kztest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
        kztest::LoadDocumentPreferences({RegisterLinePreferences, RegisterCirclePreferences,
                                         RegisterNormalCurvePreferences,
                                         RegisterDiagramPreferences, RegisterGraphPreferences});
    }

    // Gives the first figure of the kind in drawing order, or null if there is none.
    template <typename Kind> Kind *Find() const
    {
        for (int i = 0; i < doc->GetFigureCount(); ++i)
            if (auto *figure = dynamic_cast<Kind *>(doc->GetFigureAt(i)))
                return figure;
        return nullptr;
    }
    KZFigure *FindLine() const
    {
        for (int i = 0; i < doc->GetFigureCount(); ++i)
            if (doc->GetFigureAt(i)->GetTypeId() == kztest::kLineTool)
                return doc->GetFigureAt(i);
        return nullptr;
    }
};

TEST_F(KZPlotDiagramViewTest, ACurveIsDraggedOutAndItsHandleDragsTheLowerBound)
{
    UseTool(KZFigNorm::kTypeId);
    Drag(1000, 9000, 11000, 1000);
    auto *curve = Find<KZFigNorm>();
    ASSERT_NE(curve, nullptr);
    Paint();
    const KZPoint handle = curve->GetControlPoints().GetPoint(KZFigNorm::kLowHandle);
    EXPECT_EQ(handle.y, 9000);
    EXPECT_GT(handle.x, 1000);

    // The handle is dragged with the select tool and the curve as the only selected figure.
    UseTool(kzToolSelect);
    doc->ClearSelection();
    doc->AddToSelection(curve);
    // The drag also goes 300 units off in y, which the handle must ignore: it slides along y =
    // 9000 only.
    Drag(handle.x, handle.y, handle.x - 1200, handle.y + 300);
    EXPECT_LT(curve->GetNormData().low, -1.5);
    EXPECT_EQ(curve->GetControlPoints().GetPoint(KZFigNorm::kLowHandle).y, 9000);

    // Undo puts the handle back, and with it the bound.
    doc->OnUndo();
    EXPECT_NEAR(curve->GetNormData().low, -1.0, 0.01);
}

TEST_F(KZPlotDiagramViewTest, ALineEndSnapsToTheNumberLineAndFollowsItAtAnyZoom)
{
    UseTool(KZFigNumberLine::kTypeId);
    Drag(1000, 4000, 11000, 3000);
    auto *numberLine = Find<KZFigNumberLine>();
    ASSERT_NE(numberLine, nullptr);
    Paint();
    // Off the page grid, beside the tick of 1.5.
    const QPoint tick = numberLine->GetAxis().PointOnAxis(1.5);

    UseTool(kztest::kLineTool);
    // The axis lies halfway between 4000 and 3000, at y = 3500, so the line starts 20 units beside
    // the tick and 40 off the axis.
    Drag(tick.x() + 20, 3540, tick.x() + 1500, 8000);
    KZFigure *line = FindLine();
    ASSERT_NE(line, nullptr);
    const KZControlPoint &end = line->GetControlPoints().At(0);
    ASSERT_EQ(end.GetLink().kind, KZLL_ONFIGURE);
    // Exactly 1.5: the link holds the tick's value and not that of the point where the mouse was.
    EXPECT_EQ(end.GetLink().parameter.t, 1.5);
    EXPECT_TRUE(kztest::PointNear(line->GetControlPoints().GetPoint(0), {double(tick.x()), 3500}, 1));

    // Dragged with the mouse, the line takes the end with it.
    UseTool(kzToolSelect);
    doc->ClearSelection();
    doc->AddToSelection(numberLine);
    // Moves the number line by -1000 in y, so its axis goes from 3500 to 2500.
    Drag(3000, 3500, 3000, 2500);
    Paint();
    const QPoint down = numberLine->GetAxis().PointOnAxis(1.5);
    EXPECT_EQ(down.y(), 2500);
    EXPECT_TRUE(kztest::PointNear(line->GetControlPoints().GetPoint(0), {double(down.x()), 2500}, 1));

    view->SetZoom(2.0);
    Paint();
    numberLine->Offset({1000, 500});
    // Read after the offset but before the paint, so it is still the place last drawn; the next
    // paint moves it.
    const QPoint drawn = numberLine->GetAxis().PointOnAxis(1.5);
    Paint();
    const QPoint moved = numberLine->GetAxis().PointOnAxis(1.5);
    EXPECT_NE(moved, drawn);
    // At zoom 2 the axis gives coordinates twice the page's, hence the halving before the line's
    // end is compared.
    EXPECT_TRUE(kztest::PointNear(line->GetControlPoints().GetPoint(0),
                                  {moved.x() / 2.0, moved.y() / 2.0}, 1));
}

} // namespace
