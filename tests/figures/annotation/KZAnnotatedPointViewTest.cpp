/*
 * Drives the labelled-point tool with simulated mouse input and checks the figures that end up in
 * the document. The fixture loads the preferences, registers the annotation kinds and selects the
 * tool, so a test can begin with a drag or click. Labels are handed out in sequence, and the tests
 * check which gestures use one up.
 */
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/KZFigAnnotatedPoint.h"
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

    // Reads the newest figure from the end of the list, and gives null if it is of another kind.
    // Call it after something has been drawn: on an empty document the index would be -1.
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
    // Point 0 is the marked point and point 1 lies where the drag ended.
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

    // The label is still A here, so the click before it took none from the sequence.
    Drag(6130, 2130, 7170, 2570);
    EXPECT_EQ(Last()->GetLabel(), QStringLiteral("A"));
}

} // namespace
