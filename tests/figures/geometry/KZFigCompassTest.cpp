#include "tests/figures/geometry/InstrumentTestSupport.h"

#include "figures/geometry/KZFigCompass.h"
#include "tests/model/GADShapeTestSupport.h"

using kztest::At;
using kztest::PointNear;

namespace {

constexpr uint32_t kCompassTool = 32940;

class KZFigCompassTest : public kztest::InstrumentTest
{
protected:
    static double Opening(const KZFigCompass &compass, int point)
    {
        const KZControlPointArray &points = compass.GetControlPoints();
        return (points.GetPoint(point) - points.GetPoint(0)).Length();
    }
};

TEST_F(KZFigCompassTest, TheFirstArcAfterChoosingTheToolSetsTheOpeningTheNextOnesKeepIt)
{
    KZP3Doc &document = UseDocument();
    auto *first =
        Draw<KZFigCompass>(kCompassTool, {At(0, 0), At(3000.6, 0), At(0, 3000)}, {At(2000, 2000)});
    EXPECT_TRUE(first->IsRadiusByClick());
    EXPECT_EQ(first->GetFixedRadius(), 3000);
    EXPECT_EQ(document.GetRememberedRadius(), 3000);

    // The pencil only turns about the needle, whatever the drag's length.
    auto *second = Draw<KZFigCompass>(kCompassTool, {At(10000, 0), At(10000, 7000), At(5000, 0)});
    EXPECT_FALSE(second->IsRadiusByClick());
    EXPECT_TRUE(PointNear(second->GetControlPoints().GetPoint(1), KZPoint(10000, 3000)));
    EXPECT_NEAR(Opening(*second, 2), 3000, 1e-6);
    EXPECT_NEAR(second->GetArc().axisRadius, 3000, 1e-6);

    // Choosing the tool again lets the next arc take a new opening.
    document.OnCommand(int(kCompassTool));
    auto *third = Draw<KZFigCompass>(kCompassTool, {At(0, 0), At(0, 1200), At(1200, 0)});
    EXPECT_EQ(third->GetFixedRadius(), 1200);
    EXPECT_EQ(document.GetFigureCount(), 3);
}

TEST_F(KZFigCompassTest, MovedPointsReturnToTheOpening)
{
    auto *compass = CreateForTool<KZFigCompass>(kCompassTool);
    compass->SetFixedRadius(2000);
    for (const KZPoint &p : {KZPoint(0, 0), KZPoint(2000, 0), KZPoint(0, 2000)}) {
        compass->PlaceCreationPoint(At(p.x, p.y));
        compass->NextCreationStep();
    }
    // The start dragged outwards only turns about the needle.
    compass->SetControlPoint(1, At(0, -5000), KZPoint(2000, 0), false, false);
    EXPECT_TRUE(PointNear(compass->GetControlPoints().GetPoint(1), KZPoint(0, -2000)));
    // The needle carries the pencil points at the opening.
    compass->SetControlPoint(0, At(100, 0), KZPoint(0, 0), false, false);
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(Opening(*compass, i), 2000, 1e-6) << i;
    // A pencil point dragged onto the needle stays there.
    compass->SetControlPoint(2, At(100, 0), KZPoint(100, 2000), false, false);
    EXPECT_NEAR(Opening(*compass, 2), 0, 1e-9);
    // Moves through a link arrive as notifications and are put right the same way.
    compass->GetControlPoints().GetPointRef(3) = KZPoint(100, 9000);
    compass->ControlPointMoved(3);
    EXPECT_TRUE(PointNear(compass->GetControlPoints().GetPoint(3), KZPoint(100, 2000)));
}

} // namespace
