/*
 * Checks an arc figure whose point 0 is the needle and whose three other points are kept at one
 * opening, a whole number of units. Arcs are drawn or stepped through creation, then moved, saved
 * and reopened, and the distance from the needle is measured after the change. The opening is held
 * twice: the figure has its own, and the document remembers it for the next arc until the tool is
 * chosen again. Reopening works it out from the stored points, so rounding errors and wild
 * coordinates both matter here.
 */
#include "tests/figures/geometry/InstrumentTestSupport.h"

#include "figures/geometry/KZFigCompass.h"
#include "tests/model/GADShapeTestSupport.h"

#include <QImage>

#include <array>
#include <cmath>
#include <limits>

using kztest::At;
using kztest::PointNear;

namespace {

// The same number picks the figure to create and is sent to the document as the command that
// chooses the tool.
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
    // The pencil was put down 3000.6 from the needle. The fraction is dropped, so the figure and
    // the document both keep 3000 and not 3001.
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
    // Without the command this arc would have kept 3000, as the second one did.
    EXPECT_EQ(third->GetFixedRadius(), 1200);
    EXPECT_EQ(document.GetFigureCount(), 3);
}

TEST_F(KZFigCompassTest, MovedPointsReturnToTheOpening)
{
    auto *compass = CreateForTool<KZFigCompass>(kCompassTool);
    // The clicks below already lie 2000 from the needle or on it, so the moves that follow start
    // from points needing no correction.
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
    // A point on the needle has no direction along which the opening could be set off, so the
    // distance stays 0.
    EXPECT_NEAR(Opening(*compass, 2), 0, 1e-9);
    // Moves through a link arrive as notifications and are put right the same way.
    compass->GetControlPoints().GetPointRef(3) = KZPoint(100, 9000);
    // Writing through the reference corrects nothing by itself; the notification does. Seen from
    // the needle at (100, 0), the point at (100, 9000) keeps its direction and comes back to (100,
    // 2000).
    compass->ControlPointMoved(3);
    EXPECT_TRUE(PointNear(compass->GetControlPoints().GetPoint(3), KZPoint(100, 2000)));
}

TEST_F(KZFigCompassTest, ASavedCompassReopensWithTheOpeningItHad)
{
    KZP3Doc &document = UseDocument();
    auto *compass =
        Draw<KZFigCompass>(kCompassTool, {At(0, 0), At(3000, 0), At(0, 3000)}, {At(2000, 2000)});
    ASSERT_EQ(compass->GetFixedRadius(), 3000);
    // Needle moves leave the pencil a rounding error off the opening, to either side.
    for (const KZPoint &needle : {KZPoint(1234.567, 89.1011), KZPoint(-77.7, 3333.3),
                                  KZPoint(10000.01, 20000.03), KZPoint(0.1, 0.7)})
        compass->SetControlPoint(0, At(needle.x, needle.y), compass->GetControlPoints().GetPoint(0),
                                 false, false);
    QByteArray contents = document.WriteContents();
    for (int reopening = 1; reopening <= 3; ++reopening) {
        KZP3Doc read;
        ASSERT_TRUE(read.ReadContents(contents, QStringLiteral("compass")));
        auto *again = dynamic_cast<KZFigCompass *>(read.GetFigureAt(0));
        ASSERT_NE(again, nullptr);
        // A distance of 2999.9999999 cut to a whole number would give 2999, and further reopenings
        // could lose more. Each pass therefore reads what the pass before it wrote, so that a
        // drift would show.
        EXPECT_EQ(again->GetFixedRadius(), 3000) << "reopening " << reopening;
        // Moving the needle again keeps that opening.
        again->SetControlPoint(0, At(501.3, 702.9), again->GetControlPoints().GetPoint(0), false,
                               false);
        EXPECT_NEAR(Opening(*again, 2), 3000, 1e-6);
        contents = read.WriteContents();
    }
}

TEST_F(KZFigCompassTest, FarOffPointsFromAFileReopenFiniteAndDrawn)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        std::array<KZPoint, 4> points;
        int opening;
    };
    // The expected openings follow from the points as the reader returns them. In the second case
    // the pencil comes back at x = 1000000, 999900 from the needle at x = 100. In the third the
    // ends lie at -1000000 and 1000000, which is 2000000 apart.
    const Case cases[] = {
        {"a needle that is no number",
         {KZPoint(nan, 0), KZPoint(3000, 0), KZPoint(0, 3000), KZPoint(2000, 2000)},
         3000},
        // The reader holds points to ten metres, so far-off pencils open that far.
        {"pencil points that are none",
         {KZPoint(100, 100), KZPoint(inf, 0), KZPoint(0, nan), KZPoint(-inf, inf)},
         999900},
        {"a pencil past any opening",
         {KZPoint(-1e300, 0), KZPoint(1e300, 0), KZPoint(0, 1e300), KZPoint(1e300, 1e300)},
         2000000},
    };
    KZP3Doc &document = UseDocument();
    for (const Case &c : cases) {
        // Empties the document so that the figure read back at index 0 belongs to this case.
        document.DeleteContents();
        auto *compass = Draw<KZFigCompass>(kCompassTool, {At(0, 0), At(3000, 0), At(0, 3000)});
        // No notification follows these writes, so the compass doesn't pull the points back to
        // 3000 before they are saved.
        for (int i = 0; i < 4; ++i)
            compass->GetControlPoints().GetPointRef(i) = c.points[size_t(i)];
        KZP3Doc read;
        ASSERT_TRUE(read.ReadContents(document.WriteContents(), QStringLiteral("compass")));
        auto *again = dynamic_cast<KZFigCompass *>(read.GetFigureAt(0));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetFixedRadius(), c.opening) << c.name;
        for (int i = 0; i < 4; ++i) {
            const KZPoint p = again->GetControlPoints().GetPoint(i);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.name << ", point " << i;
        }
        EXPECT_TRUE(std::isfinite(again->GetArc().axisRadius)) << c.name;
        QImage image(400, 300, QImage::Format_RGB32);
        // Nothing is asked of the pixels; painting only has to come to an end with such points.
        kztest::PaintOnWhite(image, *again, kzDrawNormal);
    }
}

} // namespace
