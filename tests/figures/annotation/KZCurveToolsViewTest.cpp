/*
 * Draws a smooth line and a Bezier curve with simulated drags and checks the control points they
 * are left with. The smooth line is finished by one drag, while the Bezier needs three before it
 * appears in the document. Each test starts from an empty drawing, so its curve is expected to be
 * the single figure there.
 */
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/CurveRegistration.h"
#include "figures/annotation/KZFigCurve.h"
#include "figures/geometry/GeometryRegistration.h"
#include "tests/common/DocumentPreferences.h"
#include "tests/view/ViewTestSupport.h"

namespace {

// The curve tools driven through the view.
class KZCurveToolsViewTest : public kztest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        kztest::LoadDocumentPreferences({RegisterLinePreferences, RegisterCirclePreferences,
                                         RegisterSmoothLinePreferences,
                                         RegisterBezierPreferences});
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
    }

    // A wrong figure count is reported as a failure but does not stop the test; null comes back
    // then, and also for another kind, so callers assert on the result.
    template <typename Kind> Kind *Only() const
    {
        EXPECT_EQ(doc->GetFigureCount(), 1);
        return doc->GetFigureCount() == 1 ? dynamic_cast<Kind *>(doc->GetFigureAt(0)) : nullptr;
    }
};

TEST_F(KZCurveToolsViewTest, ADragLeavesOneSmoothLineThroughTheDroppedAnchors)
{
    UseTool(KZFigSmoothLine::kTypeId);
    const int before = Transactions();
    Drag(1130, 1130, 5130, 3130);
    auto *line = Only<KZFigSmoothLine>();
    ASSERT_NE(line, nullptr);
    EXPECT_GE(line->GetPointCount(), 4);
    const KZControlPointArray &points = line->GetControlPoints();
    EXPECT_LT(PointDistance(points.GetPoint(line->GetPointCount() - 1), KZPoint(5130, 3130)),
              200);
    // The middle of the drag: (1130 + 5130) / 2 = 3130 and (1130 + 3130) / 2 = 2130.
    EXPECT_TRUE(line->HitTest(KZPoint(3130, 2130), 100));
    EXPECT_EQ(line->GetEditData().fillStyle, 0);
    EXPECT_EQ(Transactions(), before + 1);
}

TEST_F(KZCurveToolsViewTest, ADragThenTwoMoreDragsMakeABezierWithItsAnchorsAndHandles)
{
    UseTool(KZFigBezier::kTypeId);
    const KZPoint clicks[] = {KZPoint(1130, 1130), KZPoint(6130, 1130), KZPoint(1130, 4130),
                              KZPoint(6130, 4130)};
    Drag(clicks[0].x, clicks[0].y, clicks[1].x, clicks[1].y);
    // The first drag gives two of the four points, and the curve is not in the document until the
    // rest are placed.
    EXPECT_EQ(doc->GetFigureCount(), 0);
    // Each later drag adds the point where it is released. For i = 2 it runs from (530, 4130) to
    // (1130, 4130), and the press, 600 away, would fail the 200 tolerance below.
    for (int i = 2; i < 4; ++i)
        Drag(clicks[i].x - 600, clicks[i].y, clicks[i].x, clicks[i].y);
    auto *curve = Only<KZFigBezier>();
    ASSERT_NE(curve, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(PointDistance(curve->GetControlPoints().GetPoint(i), clicks[i]), 200) << i;
}

} // namespace
