/*
 * These tests drive the circle figures the way the mouse does: a tool id makes a figure, points
 * are placed step by step, and the resulting centre, radius, end points, measurements, hit area,
 * drawing and stored bytes are compared with worked values. The kinds differ in which control
 * points they keep and how the circle is derived from them, while style, centre mark and output go
 * through their common base. Lengths are hundredths of a millimetre with y growing upwards. Most
 * expectations depend on the control points being set first, because centre and radius are
 * recomputed from them and are not stored.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "figures/geometry/KZFigCircle.h"
#include "figures/geometry/KZFigCircle3C.h"
#include "figures/geometry/KZFigCircleCR.h"
#include "figures/geometry/KZFigCircleCompass.h"
#include "figures/geometry/KZFigCircleD.h"
#include "figures/geometry/KZFigLine.h"
#include "model/GADRelationshipArray.h"
#include "model/KZParameter.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <memory>

using kztest::At;
using kztest::HexDump;
using kztest::PointNear;
using kztest::RecordBytes;
using kztest::Stored;

namespace {

// Plain and filled tools have separate ids, but the figure made keeps the plain id. 32922, for
// instance, gives type 32703 with fill style 1, so the filled ids serve to select a tool and never
// appear as a type in these tests.
constexpr uint32_t kSquareTool = 32703;
constexpr uint32_t kFilledSquareTool = 32922;
constexpr uint32_t kCentreRadiusTool = 32733;
constexpr uint32_t kFilledCentreRadiusTool = 32915;
constexpr uint32_t kThreePointTool = 32734;
constexpr uint32_t kFilledThreePointTool = 32921;
constexpr uint32_t kDiameterTool = 32735;
constexpr uint32_t kFilledDiameterTool = 32920;
constexpr uint32_t kCompassTool = 32942;
constexpr uint32_t kFilledCompassTool = 32943;

class KZFigCircleTest : public kztest::GeometryTest
{
protected:
    // Asks with a default KZParameter, so the text comes back in the unit that is current at the
    // time of the call.
    static QString Value(const KZFigure &figure, const char *name)
    {
        return figure.GetVariableValue(QString::fromLatin1(name), KZParameter());
    }
    // HasCircle is asserted first because the centre and radius are meaningful only when it holds.
    // A failed ASSERT leaves just this helper, so the calling test carries on with its next
    // statement.
    static void ExpectCircle(const KZFigCircleBase &circle, const KZPoint &centre, double radius)
    {
        ASSERT_TRUE(circle.HasCircle());
        EXPECT_TRUE(PointNear(circle.GetCircle().centre, centre, 1e-6));
        EXPECT_NEAR(circle.GetCircle().radius, radius, 1e-6);
    }
    KZFigCircle3C *ThreePoints(const KZPoint &a, const KZPoint &b, const KZPoint &c)
    {
        return Draw<KZFigCircle3C>(kThreePointTool, {At(a.x, a.y), At(b.x, b.y), At(c.x, c.y)});
    }
};

// The fill is a property of the edit data and not a kind of its own, so each pair of rows shares
// the type id and creation kind and differs only in fill style. The grey fill colour is present
// even in the plain figures, where the style is 0.
TEST_F(KZFigCircleTest, ToolsMakeTheirKindsAndTheFilledToolsStoreThePlainOne)
{
    struct Case
    {
        uint32_t tool;
        int typeId;
        int creationKind;
        int fillStyle;
    };
    const Case cases[] = {
        {kSquareTool, 32703, kzCreateDragTwoPoints, 0},
        {kFilledSquareTool, 32703, kzCreateDragTwoPoints, 1},
        {kCentreRadiusTool, 32733, kzCreateDragTwoPoints, 0},
        {kFilledCentreRadiusTool, 32733, kzCreateDragTwoPoints, 1},
        {kThreePointTool, 32734, kzCreateThreeClicks, 0},
        {kFilledThreePointTool, 32734, kzCreateThreeClicks, 1},
        {kDiameterTool, 32735, kzCreateDragTwoPoints, 0},
        {kFilledDiameterTool, 32735, kzCreateDragTwoPoints, 1},
        {kCompassTool, 32942, kzCreateClickPoint, 0},
        {kFilledCompassTool, 32942, kzCreateClickPoint, 1},
    };
    for (const Case &c : cases) {
        KZFigure *figure = CreateForTool(c.tool);
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->GetTypeId(), c.typeId) << c.tool;
        // The kind is asked of the factory by tool id. For the compass tools the factory answers
        // one click, while a document that remembers no radius yet answers a drag instead, as a
        // later test shows.
        EXPECT_EQ(m_factory.GetCreationKind(c.tool), c.creationKind) << c.tool;
        EXPECT_EQ(figure->GetEditData().fillStyle, c.fillStyle) << c.tool;
        EXPECT_EQ(figure->GetEditData().fillColour, KZRGB(120, 120, 120));
        EXPECT_EQ(figure->GetTypeText(), QStringLiteral("Circle"));
        EXPECT_TRUE(figure->IsCircular());
        const auto *circle = dynamic_cast<KZFigCircleBase *>(figure);
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(circle->GetCircleData().centreMark, 2);
        EXPECT_EQ(circle->GetCircleData().markSize, 35);
    }
}

TEST_F(KZFigCircleTest, EveryCircleTakesTheCurrentStyleEvenWhenBuiltToBeRead)
{
    // The preference has to be written before the circle is built, since the constructor picks it
    // up. The value 5 differs from the 2 seen elsewhere in these tests, which proves that it was
    // read.
    KZPreferenceStore::Main().SetInt(QStringLiteral("Circle"), QStringLiteral("Centre"), 5);
    KZFigCircleD circle;
    EXPECT_EQ(circle.GetEditData().lineStyle, 13);
    EXPECT_EQ(circle.GetCircleData().centreMark, 5);
    EXPECT_EQ(circle.GetPointCount(), 2);
    EXPECT_EQ(circle.GetTypeId(), 32735);
}

// The side is the shorter extent of the drag, and each axis keeps its own sign. Dragging from
// (0,0) to (300,-500) gives side 300 running right and down, hence centre (150,-150) and radius
// 150.
TEST_F(KZFigCircleTest, BoundingSquareFollowsTheDragInTheMousesQuadrant)
{
    auto *circle = CreateForTool<KZFigCircle>(kSquareTool);
    circle->PlaceCreationPoint(At(0, 0));
    EXPECT_FALSE(circle->NextCreationStep());
    EXPECT_EQ(circle->GetCreationStep(), 2);
    // Placing a point twice within one step only moves it. The position (1000,50) leaves no trace
    // once (300,-500) has replaced it, and the step ends only with NextCreationStep.
    circle->PlaceCreationPoint(At(1000, 50));
    circle->PlaceCreationPoint(At(300, -500));
    EXPECT_TRUE(circle->NextCreationStep());

    const KZPoint corners[] = {{0, 0}, {300, 0}, {300, -300}, {0, -300}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(PointNear(circle->GetControlPoints().GetPoint(i), corners[i])) << i;
    ExpectCircle(*circle, KZPoint(150, -150), 150);
    // The end points of this kind are corners 3 and 2 of the square, in that order, and do not lie
    // on the circle.
    EXPECT_TRUE(PointNear(circle->GetEndPoint(0), KZPoint(0, -300)));
    EXPECT_TRUE(PointNear(circle->GetEndPoint(1), KZPoint(300, -300)));
}

TEST_F(KZFigCircleTest, MovingACornerOfTheBoundingSquareKeepsTheSquare)
{
    auto *circle = Draw<KZFigCircle>(kSquareTool, {At(0, 0), At(1000, 1000)});
    // Corner 2 goes to a place that is not on the diagonal of the old square, so the neighbouring
    // corners must move too if the figure is to stay square. Corner 0, opposite, is the fixed one.
    circle->SetControlPoint(2, At(3000, 2000), KZPoint(1000, 1000), true, false);
    const KZControlPointArray &points = circle->GetControlPoints();
    EXPECT_TRUE(PointNear(points.GetPoint(0), KZPoint(0, 0)));
    const KZVector side1 = points.GetPoint(1) - points.GetPoint(0);
    const KZVector side2 = points.GetPoint(3) - points.GetPoint(0);
    EXPECT_NEAR(side1.Length(), side2.Length(), 1e-6);
    // A zero dot product means that the two sides leaving corner 0 are at right angles. Together
    // with the equal lengths this holds for a turned square as well as an upright one.
    EXPECT_NEAR(side1.dx * side2.dx + side1.dy * side2.dy, 0.0, 1e-6);
    EXPECT_GT(side1.Length(), 1000.0);
    // The centre is the middle of the diagonal from corner 0 to corner 2 and the radius is half a
    // side, so the circle touches the sides and does not pass through the corners.
    ExpectCircle(*circle, points.GetPoint(0) + (points.GetPoint(2) - points.GetPoint(0)) * 0.5,
                 side1.Length() / 2);
}

TEST_F(KZFigCircleTest, ThreePointCentres)
{
    // The right angle at (0,0) makes the other two points the ends of a diameter. The centre is
    // their middle, (500,500), and the radius is 500 times the square root of 2, about 707.107.
    ExpectCircle(*ThreePoints({0, 0}, {1000, 0}, {0, 1000}), KZPoint(500, 500), 707.1067811865);
    // x1 = x2 takes the second formula.
    ExpectCircle(*ThreePoints({0, 0}, {0, 1000}, {1000, 0}), KZPoint(500, 500), 707.1067811865);

    // Collinear points: the third is taken aside by (200, 220) for the computation only.
    auto *collinear = ThreePoints({0, 0}, {1000, 0}, {2000, 0});
    ASSERT_TRUE(collinear->HasCircle());
    const GADCircle &circle = collinear->GetCircle();
    // Any circle through (0,0) and (1000,0) has its centre at x = 500. The next check uses
    // (2200,220), which is the third point (2000,0) plus the shift of (200,220).
    EXPECT_NEAR(circle.centre.x, 500.0, 1e-6);
    EXPECT_NEAR(PointDistance(circle.centre, KZPoint(2200, 220)), circle.radius, 1e-6);
    EXPECT_NEAR(PointDistance(circle.centre, KZPoint(0, 0)), circle.radius, 1e-6);
    // The control point itself must stay where the user put it. If the shifted position were
    // written back, the figure would change with each recalculation.
    EXPECT_TRUE(PointNear(collinear->GetControlPoints().GetPoint(2), KZPoint(2000, 0)));
    EXPECT_TRUE(IsNoPoint(collinear->GetEndPoint(0)));
}

TEST_F(KZFigCircleTest, ThreePointCreationShowsAProvisionalThirdPoint)
{
    auto *circle = CreateForTool<KZFigCircle3C>(kThreePointTool);
    circle->PlaceCreationPoint(At(0, 0));
    EXPECT_FALSE(circle->NextCreationStep());
    circle->PlaceCreationPoint(At(1000, 0));
    // The provisional point completes an equilateral triangle on the first two: half of 1000
    // along, and 1000 times the square root of 3 over 2, or 866.025, up. It lets a circle be shown
    // before the third click, which then replaces it.
    EXPECT_TRUE(PointNear(circle->GetControlPoints().GetPoint(2), KZPoint(500, 866.025)));
    EXPECT_TRUE(circle->HasCircle());
    EXPECT_FALSE(circle->NextCreationStep());
    circle->PlaceCreationPoint(At(0, 1000));
    EXPECT_TRUE(circle->NextCreationStep());
    ExpectCircle(*circle, KZPoint(500, 500), 707.1067811865);
}

TEST_F(KZFigCircleTest, CoincidingFirstPointsGiveNoCircleUntilTheyDiffer)
{
    auto *circle = CreateForTool<KZFigCircle3C>(kThreePointTool);
    circle->PlaceCreationPoint(At(1000, 1000));
    // Moving to the second step without placing a point leaves the second point on the first one,
    // so no circle is defined yet.
    circle->NextCreationStep();
    EXPECT_FALSE(circle->HasCircle());
    // Even without a circle the stored centre must be a finite number, so that a division by zero
    // does not spread into later calculations.
    EXPECT_TRUE(std::isfinite(circle->GetCircle().centre.x));

    // Nothing to snap to, hit, intersect or draw.
    EXPECT_TRUE(SnapPoints(*circle).empty());
    // The tested position is the shared point itself and the tolerance is huge, so only the
    // missing circle can account for the miss.
    EXPECT_FALSE(circle->HitTest(KZPoint(1000, 1000), 1e6));
    // CreateGeometry still returns an object here, marked as having no shape, while AddGeometryTo
    // leaves the array empty. Callers of the first therefore look at the shape kind.
    EXPECT_EQ(circle->CreateGeometry()->shapeKind, GADSHAPE_NONE);
    GADRelationshipArray shapes;
    circle->AddGeometryTo(shapes, -1);
    EXPECT_EQ(shapes.GetCount(), 0);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block destroys the drawing context before the image is compared, so painting
        // has ended by then. The viewport origin at device y 200 puts logical (0,0) on the bottom
        // edge, because y grows upwards in MM_HIMETRIC.
        KZDC dc(&image);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetViewportOrg(0, 200);
        circle->Draw(dc, false, kzOutputScreen);
    }
    QImage white(200, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(image, white);

    // As soon as the second point differs from the first, the provisional third point is enough to
    // define a circle, so snapping and geometry work in the middle of creation.
    circle->PlaceCreationPoint(At(2000, 1000));
    EXPECT_TRUE(circle->HasCircle());
    ASSERT_EQ(SnapPoints(*circle).size(), 1u);
    EXPECT_EQ(circle->CreateGeometry()->shapeKind, GADSHAPE_CIRCLE);

    // A point moved onto the other takes the circle away again.
    circle->SetControlPoint(1, At(1000, 1000), KZPoint(), true, false);
    EXPECT_FALSE(circle->HasCircle());
    // So do the rare positions where the formulas divide by zero.
    EXPECT_FALSE(ThreePoints({200, 0}, {100, 0}, {0, 0})->HasCircle());
}

TEST_F(KZFigCircleTest, MovingAnyPointOfAThreePointCircleKeepsTheOthersOnIt)
{
    auto *circle = ThreePoints({0, 0}, {1000, 0}, {0, 1000});
    // The moved point is chosen freely, so the circle must be recomputed from all three points.
    // Equal distance from the centre is checked for each point, whichever centre results.
    circle->SetControlPoint(2, At(-500, 200), KZPoint(), true, false);
    const GADCircle &c = circle->GetCircle();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(PointDistance(circle->GetControlPoints().GetPoint(i), c.centre), c.radius, 1e-6)
            << i;
}

TEST_F(KZFigCircleTest, CentreRadiusAndDiameter)
{
    // The drag spans 300 by 400, so the radius is 500. End point 0 is the point on the circle and
    // end point 1 is the centre.
    auto *centred = Draw<KZFigCircleCR>(kCentreRadiusTool, {At(100, 200), At(400, 600)});
    ExpectCircle(*centred, KZPoint(100, 200), 500);
    EXPECT_TRUE(PointNear(centred->GetEndPoint(0), KZPoint(400, 600)));
    EXPECT_TRUE(PointNear(centred->GetEndPoint(1), KZPoint(100, 200)));

    // Both points lie on the circle here: the centre is their middle, (500,0), and the radius is
    // half their distance. End point 0 is the second point.
    auto *diameter = Draw<KZFigCircleD>(kDiameterTool, {At(0, 0), At(1000, 0)});
    ExpectCircle(*diameter, KZPoint(500, 0), 500);
    EXPECT_TRUE(PointNear(diameter->GetEndPoint(0), KZPoint(1000, 0)));
    // A zero-size drag gives a circle of radius 0.
    ExpectCircle(*Draw<KZFigCircleD>(kDiameterTool, {At(7, 8), At(7, 8)}), KZPoint(7, 8), 0);
}

TEST_F(KZFigCircleTest, CompassCircleOfTheRememberedRadiusTakesOneClick)
{
    // With a radius already fixed, the single click gives the centre and the figure sets its
    // second point itself, straight to the right: 100 + 5000 = 5100. The first NextCreationStep
    // therefore already finishes creation.
    auto *circle = CreateForTool<KZFigCircleCompass>(kCompassTool);
    EXPECT_EQ(circle->GetFixedRadius(), 5000);
    circle->PlaceCreationPoint(At(100, 100));
    EXPECT_TRUE(PointNear(circle->GetControlPoints().GetPoint(1), KZPoint(5100, 100)));
    EXPECT_TRUE(circle->NextCreationStep());
    ExpectCircle(*circle, KZPoint(100, 100), 5000);
}

TEST_F(KZFigCircleTest, CompassCircleWithoutARadiusTakesItFromTheDrag)
{
    struct Case
    {
        KZPoint release;
        double radius;
    };
    // For (300.7,400.4) the distance is the square root of 250740.65, about 500.74. The circle
    // keeps that exact radius, but the fixed radius is a whole number with the fraction dropped,
    // so both cases give 500.
    for (const Case &c : {Case{{300, 400}, 500}, Case{{300.7, 400.4}, 500.7401022487}}) {
        auto *circle = CreateForTool<KZFigCircleCompass>(kCompassTool);
        // Set by the document while it remembers no radius.
        circle->SetRadiusByClick(true);
        circle->PlaceCreationPoint(At(0, 0));
        // Until the mouse moves, the second point sits one unit to the right of the centre, so the
        // radius is not zero at the start of the drag.
        EXPECT_TRUE(PointNear(circle->GetControlPoints().GetPoint(1), KZPoint(1, 0)));
        EXPECT_FALSE(circle->NextCreationStep());
        circle->PlaceCreationPoint(At(c.release.x, c.release.y));
        EXPECT_TRUE(circle->NextCreationStep());
        EXPECT_EQ(circle->GetFixedRadius(), 500);
        EXPECT_NEAR(circle->GetCircle().radius, c.radius, 1e-6);
    }
}

TEST_F(KZFigCircleTest, TheDrawingRemembersTheRadiusOfTheFirstCompassCircle)
{
    // The remembered radius belongs to the document, so it must be in use before the first circle
    // is drawn. Finishing that circle switches the tool from a drag to a single click.
    KZP3Doc &document = UseDocument();
    EXPECT_EQ(document.GetCreationKind(kCompassTool), kzCreateDragTwoPoints);
    auto *first = Draw<KZFigCircleCompass>(kCompassTool, {At(0, 0), At(300.7, 400.4)});
    EXPECT_TRUE(first->IsRadiusByClick());
    EXPECT_EQ(first->GetFixedRadius(), 500);

    // The plain and filled compass tools share the remembered value. The second circle gets radius
    // 500, the whole number, and not the 500.74 of the first circle.
    EXPECT_EQ(document.GetCreationKind(kFilledCompassTool), kzCreateClickPoint);
    auto *second = Draw<KZFigCircleCompass>(kFilledCompassTool, {At(1000, 1000)});
    EXPECT_FALSE(second->IsRadiusByClick());
    ExpectCircle(*second, KZPoint(1000, 1000), 500);
    EXPECT_EQ(second->GetTypeId(), 32942);
    EXPECT_EQ(second->GetEditData().fillStyle, 1);
    EXPECT_EQ(document.GetFigureCount(), 2);
}

// The radius is 2500 hundredths, or 25 mm, giving a circumference of 157.08 and an area of
// 1963.495 before rounding. A y of 29000 is shown as 10.00, so displayed heights run down from
// 30000 and not up from 0.
TEST_F(KZFigCircleTest, MeasurementsInTheUsersUnit)
{
    auto *circle = Draw<KZFigCircleCR>(kCentreRadiusTool, {At(1000, 29000), At(3500, 29000)});
    EXPECT_EQ(circle->GetVariableCount(KZParameter()), 5);
    const char *names[] = {"$centre", "$radius", "$diameter", "$circumference", "$area"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(circle->GetVariableName(i, KZParameter()), QString::fromLatin1(names[i]));
    // There are five names, so index 5 is the first one out of range, and it yields an empty
    // string.
    EXPECT_TRUE(circle->GetVariableName(5, KZParameter()).isEmpty());

    EXPECT_EQ(Value(*circle, "$centre"), QStringLiteral("(10.00,10.00)"));
    EXPECT_EQ(Value(*circle, "$radius"), QStringLiteral("25"));
    EXPECT_EQ(Value(*circle, "$diameter"), QStringLiteral("50"));
    EXPECT_EQ(Value(*circle, "$circumference"), QStringLiteral("157.1"));
    EXPECT_EQ(Value(*circle, "$area"), QStringLiteral("1963.5"));
    // The status text keeps both decimals, 25.00, where the variable gives a bare 25. The two are
    // formatted separately.
    EXPECT_EQ(circle->GetStatusText(),
              QStringLiteral("Circle - Centre (10.00,10.00)  Radius 25.00"));

    // In centimetres the radius is 2.5 and the area is pi times 6.25, about 19.635, shown as
    // 19.63. The figure is unchanged; the unit is applied when the text is made.
    SetUnit(2);
    // The unit's two decimals, trailing zeros cut; the area in square centimetres.
    EXPECT_EQ(Value(*circle, "$radius"), QStringLiteral("2.5"));
    EXPECT_EQ(Value(*circle, "$area"), QStringLiteral("19.63"));
    EXPECT_EQ(circle->GetStatusText(), QStringLiteral("Circle - Centre (1.00,1.00)  Radius 2.50"));
}

TEST_F(KZFigCircleTest, TipTemplateExpandsToTheMeasurements)
{
    auto *circle = Draw<KZFigCircleCR>(kCentreRadiusTool, {At(1000, 29000), At(2000, 29000)});
    // The template is looked up under the figure's type text, so every circle kind that answers
    // "Circle" shares it. ExpandVariables replaces the names within the string it is given.
    QString text = KZPreferenceStore::International().GetString(QStringLiteral("Figure"),
                                                                circle->GetTypeText());
    circle->ExpandVariables(text, KZParameter());
    // QChar 0xB2 is the superscript two that turns mm into square millimetres. It is appended by
    // code so that the literal stays plain ASCII.
    EXPECT_EQ(text, QStringLiteral("Centre (10.00,10.00)\nRadius = 10mm\nCircumference = "
                                   "62.8mm\nArea = 314.2mm") +
                        QChar(0xB2));
}

TEST_F(KZFigCircleTest, BoundsAreTheSquareGrownByHalfThePen)
{
    auto *circle = Draw<KZFigCircleCR>(kCentreRadiusTool, {At(1000, 2000), At(1000, 2500)});
    circle->GetEditData().lineThickness = QStringLiteral("1");
    // One point (no unit) is 35.28 hundredths: 17 either side.
    EXPECT_EQ(circle->GetBoundingRect(true), (KZRect{483, 1483, 1518, 2518}));
    circle->SetScale(2.0);
    // Each edge is twice the unscaled one, for example 483 to 966 and 1518 to 3036, so the pen
    // margin is scaled along with the circle.
    EXPECT_EQ(circle->GetBoundingRect(false), (KZRect{966, 2966, 3036, 5036}));

    auto *dot = Draw<KZFigCircleCR>(kCentreRadiusTool, {At(100, 100), At(100, 100)});
    dot->GetEditData().lineThickness = QStringLiteral("1");
    EXPECT_EQ(dot->GetBoundingRect(true), (KZRect{83, 83, 118, 118}));

    // The bounding square's own: its corners' box.
    auto *square = Draw<KZFigCircle>(kSquareTool, {At(0, 0), At(1000, -1000)});
    square->GetEditData().lineThickness = QStringLiteral("1");
    EXPECT_EQ(square->GetBoundingRect(true), (KZRect{-17, -1017, 1018, 18}));
    square->SetScale(0.5);
    // Here the points are scaled first and the margin is added afterwards: 1000 becomes 500, then
    // 518 with the margin of 18. The margin stays the same, unlike in the centre and radius kind
    // above.
    EXPECT_EQ(square->GetBoundingRect(false), (KZRect{-17, -517, 518, 18}));
    EXPECT_DOUBLE_EQ(square->GetControlPoints().GetScale(), 0.5);
}

TEST_F(KZFigCircleTest, OnlyTheCircleLineIsHitAndTheCentreIsItsSnapPoint)
{
    auto *circle = Draw<KZFigCircleCR>(kFilledCentreRadiusTool, {At(0, 0), At(1000, 0)});
    // The point lies 30 outside a circle of radius 1000, within the tolerance of 50. The centre is
    // 1000 away from the line and is missed, although the figure is filled.
    EXPECT_TRUE(circle->HitTest(KZPoint(0, 1030), 50));
    EXPECT_FALSE(circle->HitTest(KZPoint(0, 0), 50));

    const std::vector<GADAttractedPoint> snaps = SnapPoints(*circle);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_TRUE(PointNear(snaps[0].position, KZPoint(0, 0)));
    EXPECT_EQ(snaps[0].attractionKind, KZAK_CENTRE);
    EXPECT_EQ(snaps[0].name, QStringLiteral("Centre"));
    // The snap link names this circle by its id and is locked to a point, so what attaches to the
    // centre can refer back to the figure.
    EXPECT_EQ(snaps[0].link.kind, KZLL_LOCKEDTOPOINT);
    EXPECT_EQ(snaps[0].link.firstId, circle->GetId());

    GADRelationshipArray shapes;
    circle->AddGeometryTo(shapes, -1);
    ASSERT_EQ(shapes.GetCount(), 1);
    EXPECT_EQ(shapes[0].shape->shapeKind, GADSHAPE_CIRCLE);
}

TEST_F(KZFigCircleTest, FormatPainterTakesTheCentreMarkOnlyFromCircles)
{
    auto *source = Draw<KZFigCircleD>(kDiameterTool, {At(0, 0), At(100, 0)});
    source->GetCircleData().centreMark = 6;
    source->GetCircleData().markSize = 90;
    source->GetEditData().lineColour = KZRGB(1, 2, 3);
    auto *target = ThreePoints({0, 0}, {100, 0}, {0, 100});
    target->CopyStyleFrom(*source);
    EXPECT_EQ(target->GetCircleData().centreMark, 6);
    EXPECT_EQ(target->GetCircleData().markSize, 90);
    EXPECT_EQ(target->GetEditData().lineColour, KZRGB(1, 2, 3));

    auto *line = Draw(32702, {At(0, 0), At(100, 0)});
    line->GetEditData().lineColour = KZRGB(4, 5, 6);
    // A line has no centre mark to give, so the mark copied earlier stays at 6 while the common
    // style, here the line colour, is still taken over.
    target->CopyStyleFrom(*line);
    EXPECT_EQ(target->GetCircleData().centreMark, 6);
    EXPECT_EQ(target->GetEditData().lineColour, KZRGB(4, 5, 6));
}

TEST_F(KZFigCircleTest, UndoSnapshotsKeepTheCentreMark)
{
    auto *circle = Draw<KZFigCircleCR>(kCentreRadiusTool, {At(0, 0), At(100, 0)});
    const std::unique_ptr<KZEditData> before = circle->CreateEditData();
    // The snapshot must have the circle's own data type. A plain KZEditData would lose the centre
    // mark, and undo could not bring it back.
    auto *snapshot = dynamic_cast<KZEditDataCircle *>(before.get());
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->centreMark, 2);
    circle->GetCircleData().centreMark = 8;
    // The destination comes first and the snapshot second. Swapping them would overwrite the saved
    // state with the changed one.
    circle->CopyEditData(circle->GetEditData(), *before);
    EXPECT_EQ(circle->GetCircleData().centreMark, 2);
}

TEST_F(KZFigCircleTest, OutlinePointsRunBetweenTheParametersEitherWayRound)
{
    auto *circle = Draw<KZFigCircleCR>(kCentreRadiusTool, {At(0, 0), At(1000, 0)});
    // Parameter 0.25 is the bottom, 0.5 the right-hand side.
    for (const bool forward : {true, false}) {
        std::vector<QPoint> points;
        // The parameter runs from 0 to 1 once round, through the bottom at 0.25 and the right at
        // 0.5. Forward is therefore the short quarter, while backward covers the other three
        // quarters by way of the left and the top; both start and end at the same places.
        circle->AppendOutlinePoints(points, 0.25, 0.5, forward);
        ASSERT_GT(points.size(), 10u) << forward;
        // The outline is given in whole units, so a small rounding difference from the exact
        // position is allowed.
        EXPECT_LE((points.front() - QPoint(0, -1000)).manhattanLength(), 2) << forward;
        EXPECT_LE((points.back() - QPoint(1000, 0)).manhattanLength(), 2) << forward;
        // The long way round passes the top.
        const bool passesTop =
            std::any_of(points.begin(), points.end(), [](const QPoint &p) { return p.y() > 990; });
        EXPECT_EQ(passesTop, !forward);
    }

    std::vector<QPoint> none;
    // A range this narrow has no length worth drawing and must add no points, rather than being
    // taken for a full turn.
    circle->AppendOutlinePoints(none, 0.3, 0.3 + 1e-9, 1);
    EXPECT_TRUE(none.empty());

    // Room is left for three points only, fewer than the arc needs. Appending must stop exactly at
    // the limit, counting the points that were already in the list.
    std::vector<QPoint> nearlyFull(KZFigure::kMaxOutlinePoints - 3);
    for (const bool forward : {true, false}) {
        std::vector<QPoint> points = nearlyFull;
        circle->AppendOutlinePoints(points, 0.25, 0.5, forward);
        EXPECT_EQ(points.size(), size_t(KZFigure::kMaxOutlinePoints)) << forward;
    }
}

class KZFigCircleDrawTest : public KZFigCircleTest
{
protected:
    // Paints the figure alone on a fresh white image, so PixelAt must be called after it. The
    // origin is the bottom left corner of the image.
    void Paint(KZFigure &figure)
    {
        m_image.fill(Qt::white);
        KZDC dc(&m_image);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetViewportOrg(0, m_image.height());
        figure.Draw(dc, false, kzOutputScreen);
    }
    QRgb PixelAt(double x, double y)
    {
        const QPoint p = kztest::DevicePoint(m_image, x, y);
        return m_image.pixel(p);
    }

    QImage m_image{300, 300, QImage::Format_RGB32};
};

TEST_F(KZFigCircleDrawTest, FilledCircleDrawsFillOutlineAndCentreMark)
{
    auto *circle = Draw<KZFigCircleCR>(kFilledCentreRadiusTool, {At(4000, 4000), At(6000, 4000)});
    circle->GetEditData().fillColour = KZRGB(0, 0, 255);
    circle->GetCircleData().centreMark = KZPT_DOT;
    circle->GetCircleData().markSize = 60;
    Paint(*circle);
    // This pixel is 1200 above the centre, inside the radius of 2000 and clear of the dot, so it
    // shows the fill alone.
    EXPECT_EQ(PixelAt(4000, 5200), qRgb(0, 0, 255));
    // The dot is filled with the fill brush and drawn with the line pen.
    EXPECT_EQ(PixelAt(4000, 4000), qRgb(0, 0, 255));
    EXPECT_LT(qGray(PixelAt(4000 + 125, 4000)), 128);
    EXPECT_LT(qGray(PixelAt(4000, 6000 - 5)), 128);
    // The distance from the centre is about 3111, well beyond the radius, so the paper must still
    // be white.
    EXPECT_EQ(PixelAt(6200, 6200), qRgb(255, 255, 255));
}

TEST_F(KZFigCircleDrawTest, CircleOfNoSizeDrawsItsCentreMarkOnly)
{
    auto *circle = Draw<KZFigCircleCR>(kCentreRadiusTool, {At(4000, 4000), At(4000, 4000)});
    circle->GetCircleData().centreMark = KZPT_PLUS;
    circle->GetCircleData().markSize = 100;
    Paint(*circle);
    // The arms of the plus are sampled 300 to the right of the centre and 300 below it. The
    // diagonal position between arms must stay white, which rules out a filled shape.
    EXPECT_LT(qGray(PixelAt(4000 + 300, 4000)), 128);
    EXPECT_LT(qGray(PixelAt(4000, 4000 - 300)), 128);
    EXPECT_EQ(PixelAt(4000 + 200, 4000 + 200), qRgb(255, 255, 255));
}

// Serialisation.

TEST_F(KZFigCircleTest, CircleRecordIsTheVersionKindAndSize)
{
    KZEditDataCircle &data =
        Draw<KZFigCircleD>(kDiameterTool, {At(0, 0), At(1, 0)})->GetCircleData();
    data.centreMark = 4;
    data.markSize = 70;
    RecordBytes expected;
    // 0x787878 is the default fill colour, 120 in each channel. After the common edit data come a
    // version word of 2, the mark kind and the mark size, and this order must be kept for stored
    // drawings to load.
    expected.EditData(0, 0x787878, 13, 0, "0.5pt").Word(2).Int(4).Int(70);
    EXPECT_EQ(HexDump(Stored([&](KZArchive &ar) { data.Serialize(ar); })), HexDump(expected));

    // A version 1 record ends after the mark kind. The stored 4 is read as 6, so the numbering is
    // converted on loading, and the size becomes 35.
    RecordBytes version1;
    version1.EditData().Word(1).Int(4);
    KZEditDataCircle read;
    EXPECT_EQ(kztest::Load(version1, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(read.centreMark, 6);
    EXPECT_EQ(read.markSize, 35);
}

TEST_F(KZFigCircleTest, EveryKindReadsBackThroughTheArchive)
{
    std::vector<KZFigCircleBase *> circles = {
        Draw<KZFigCircleBase>(kSquareTool, {At(0, 0), At(800, 600)}),
        ThreePoints({0, 0}, {1000, 0}, {0, 1000}),
        Draw<KZFigCircleBase>(kCentreRadiusTool, {At(50, 60), At(350, 460)}),
        Draw<KZFigCircleBase>(kCompassTool, {At(700, 700)}),
        Draw<KZFigCircleBase>(kFilledDiameterTool, {At(-100, 0), At(100, 0)}),
    };
    // A mark other than the default shows that the value really came through the archive and was
    // not just set by the constructor.
    circles[2]->GetCircleData().centreMark = 8;

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the storing archive before the buffer is closed and reopened
        // for reading.
        KZArchive ar(&buffer, KZArchive::Store);
        for (KZFigCircleBase *circle : circles)
            ar.WriteObject(circle);
    }
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    for (KZFigCircleBase *circle : circles) {
        // The caller owns the object that was read, hence the unique_ptr. Asking for the base
        // class KZFigure lets the archive decide the concrete kind, which is then compared by
        // runtime class and type id.
        std::unique_ptr<KZObject> object(ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure)));
        auto *read = dynamic_cast<KZFigCircleBase *>(object.get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetRuntimeClass(), circle->GetRuntimeClass());
        EXPECT_EQ(read->GetTypeId(), circle->GetTypeId());
        EXPECT_EQ(read->GetCircleData().centreMark, circle->GetCircleData().centreMark);
        EXPECT_EQ(read->GetEditData().fillStyle, circle->GetEditData().fillStyle);
        // Centre and radius are not stored: they come from the points.
        read->Recalculate();
        ExpectCircle(*read, circle->GetCircle().centre, circle->GetCircle().radius);
    }
}

} // namespace
