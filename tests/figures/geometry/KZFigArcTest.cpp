/*
 * Tests the four kinds of arc: centre and end, three points, elliptical, and compass. Figures are
 * built as a user would, by placing creation points and stepping on, and then checked through
 * their control points, their GADArc, their measured angles and their status texts. Later tests
 * draw them into a PaintRecord or an image to check sectors, segments, marks and the path an arc
 * keeps between drawings. The last ones write and read byte records, including older layouts.
 * Coordinates are in hundredths of a millimetre with y up.
 */
#include "tests/figures/geometry/InstrumentTestSupport.h"

#include "core/KZArrowMark1.h"
#include "core/KZPointMark1.h"
#include "figures/geometry/KZFigArc3P.h"
#include "figures/geometry/KZFigArc4P.h"
#include "figures/geometry/KZFigArcC2P.h"
#include "figures/geometry/KZFigCompass.h"
#include "figures/geometry/KZFigLine.h"
#include "model/GADAttractionEngine.h"
#include "model/GADRelationshipArray.h"
#include "model/KZParameter.h"
#include "platform/KZArchive.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QBuffer>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using kztest::At;
using kztest::HexDump;
using kztest::PaintRecord;
using kztest::PointNear;
using kztest::RecordBytes;
using kztest::RecordDrawing;
using kztest::Stored;

namespace {

// A tool's number is also the type id of the figure it makes, which the first test checks.
constexpr uint32_t kCentreEndTool = 32803;
constexpr uint32_t kThreePointTool = 32805;
constexpr uint32_t kEllipticalTool = 32806;
constexpr uint32_t kCompassTool = 32940;
constexpr QChar kDegree(0xB0);

// Builds arcs from clicks and offers the two measurements most tests share. InstrumentTest
// supplies the preferences the tools need.
class KZFigArcTest : public kztest::InstrumentTest
{
protected:
    // The moves are mouse positions that settle which way round the arc runs. From (1000, 0) to
    // (0, 1000) there is a quarter and a three-quarter arc; a move at (700, 700) picks the
    // quarter.
    KZFigArcC2P *CentreEnd(const KZPoint &centre, const KZPoint &start, const KZPoint &end,
                           const std::vector<GADAttractedPoint> &moves = {})
    {
        return Draw<KZFigArcC2P>(kCentreEndTool,
                                 {At(centre.x, centre.y), At(start.x, start.y), At(end.x, end.y)},
                                 moves);
    }
    // Unlike CentreEnd, the first two points are the arc's ends and the third is a point it passes
    // through.
    KZFigArc3P *ThreePoints(const KZPoint &a, const KZPoint &b, const KZPoint &c)
    {
        return Draw<KZFigArc3P>(kThreePointTool, {At(a.x, a.y), At(b.x, b.y), At(c.x, c.y)});
    }
    // The sweep in degrees, signed by the way the arc runs from its start.
    static double Sweep(KZFigArcBase &arc) { return arc.GetAngleMeasures().y; }
    // Splits the vector from the centre into parts along and across the axis, each divided by its
    // radius; on the ellipse their squares add up to 1. The axis must have length 1 and neither
    // radius may be zero. The end of the axis, for example, gives 1 along and 0 across.
    static bool LiesOn(const GADArc &arc, const KZPoint &p)
    {
        const KZVector v = p - arc.centre;
        const double a = arc.axisRadius;
        const double b = arc.crossRadius;
        const KZVector u = arc.axis;
        const double along = (v.dx * u.dx + v.dy * u.dy) / a;
        const double across = (-v.dx * u.dy + v.dy * u.dx) / b;
        return std::fabs(along * along + across * across - 1.0) < 1e-6;
    }
};

TEST_F(KZFigArcTest, ToolsMakeTheirKindsByThreeClicksAndKeepTheCurrentFill)
{
    struct Case
    {
        uint32_t tool;
        const KZRuntimeClass *kind;
        int points;
        const char *name;
    };
    // The point counts exceed the clicks where a figure adds points of its own. The elliptical arc
    // has seven: four corners of its rectangle, then three on the curve. It shares the three-click
    // creation kind although it takes four placements.
    const Case cases[] = {
        {kCentreEndTool, KZ_RUNTIME_CLASS(KZFigArcC2P), 4, "Arc"},
        {kThreePointTool, KZ_RUNTIME_CLASS(KZFigArc3P), 3, "Arc"},
        {kEllipticalTool, KZ_RUNTIME_CLASS(KZFigArc4P), 7, "Elliptical Arc"},
        {kCompassTool, KZ_RUNTIME_CLASS(KZFigCompass), 4, "Arc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        EXPECT_EQ(m_factory.GetCreationKind(c.tool), kzCreateThreeClicks);
        KZFigure *figure = CreateForTool(c.tool);
        EXPECT_EQ(figure->GetRuntimeClass(), c.kind);
        EXPECT_EQ(figure->GetTypeId(), int(c.tool));
        EXPECT_EQ(figure->GetPointCount(), c.points);
        EXPECT_EQ(figure->GetTypeText(), QString::fromLatin1(c.name));
        // The line tools with a dialog start with fill style 0, whereas arcs come with 1.
        EXPECT_EQ(figure->GetEditData().fillStyle, 1);
        // Nothing attaches to an arc's ends.
        EXPECT_TRUE(IsNoPoint(figure->GetEndPoint(0)));
    }
}

TEST_F(KZFigArcTest, CentreEndArcFollowsTheWayTheEndFirstMovedAndTurnsWhenDraggedBack)
{
    auto *arc = CreateForTool<KZFigArcC2P>(kCentreEndTool);
    arc->PlaceCreationPoint(At(1000, 1000));
    // The start waits 5000 to the right until it is placed.
    EXPECT_TRUE(PointNear(arc->GetControlPoints().GetPoint(1), KZPoint(6000, 1000)));
    // Stepping on fixes the point just placed, and the next placement moves the following one.
    arc->NextCreationStep();
    arc->PlaceCreationPoint(At(3000, 1000));
    arc->NextCreationStep();
    // The first move up sets the way round: anticlockwise, through the point moved to.
    arc->PlaceCreationPoint(At(3000, 1200));
    arc->PlaceCreationPoint(At(3000, 1600));
    // Seen from the centre (1000, 1000), the mouse is 2000 across and 600 up, and the arctangent
    // of 0.3 is 16.70 degrees.
    EXPECT_NEAR(Sweep(*arc), 16.70, 0.01);
    EXPECT_GT(arc->GetArc().midAngle, 0.0);
    // Back across the start within half a radian: the short arc below it, clockwise.
    arc->PlaceCreationPoint(At(3000, 800));
    // The mouse is now 200 below the start's ray, an angle of 5.71 degrees. Had the arc kept its
    // old direction it would sweep 354.29. The measure stays positive although the arc runs
    // clockwise; the sign of midAngle tells the direction.
    EXPECT_NEAR(Sweep(*arc), 5.71, 0.01);
    EXPECT_LT(arc->GetArc().midAngle, 0.0);
    // Far round, the arc keeps running clockwise.
    arc->PlaceCreationPoint(At(1000, -1000));
    // Straight below the centre is a quarter turn clockwise from the start, so the earlier change
    // of direction has held.
    EXPECT_NEAR(Sweep(*arc), 90.0, 0.01);
    // True means that the last step is done and the figure is complete.
    EXPECT_TRUE(arc->NextCreationStep());
    // The end lies on the circle whatever the mouse's distance.
    EXPECT_NEAR((arc->GetControlPoints().GetPoint(2) - KZPoint(1000, 1000)).Length(), 2000, 1e-6);
}

TEST_F(KZFigArcTest, CentreEndArcKeepsItsPointsOnTheCircleWhenOneMoves)
{
    // In the SetControlPoint calls below, the second argument is the new position and the third is
    // where the point was before.
    auto *arc = CentreEnd({0, 0}, {1000, 0}, {0, 1000}, {At(700, 700)});
    EXPECT_NEAR(Sweep(*arc), 90.0, 0.01);
    // The end dragged to twice the distance doubles the radius along the start's ray.
    arc->SetControlPoint(2, At(0, 2000), KZPoint(0, 1000), false, false);
    // The end was dragged straight out, so its angle is unchanged and the start moves from 1000 to
    // 2000 along its own ray.
    EXPECT_TRUE(PointNear(arc->GetControlPoints().GetPoint(1), KZPoint(2000, 0)));
    EXPECT_NEAR(arc->GetArc().axisRadius, 2000, 1e-6);
    // The start moved in brings the end with it.
    arc->SetControlPoint(1, At(500, 0), KZPoint(2000, 0), false, false);
    EXPECT_TRUE(PointNear(arc->GetControlPoints().GetPoint(2), KZPoint(0, 500)));
    EXPECT_NEAR(Sweep(*arc), 90.0, 0.01);
}

TEST_F(KZFigArcTest, ThreePointArcStartsAsTheEquilateralApexAndNeedsDistinctEnds)
{
    auto *arc = CreateForTool<KZFigArc3P>(kThreePointTool);
    arc->PlaceCreationPoint(At(0, 0));
    // Start and end coincide: no circle, nothing to draw or snap to.
    EXPECT_FALSE(arc->HasArc());
    // An arc without a circle must add no shape, or snapping would work with geometry that does
    // not exist.
    GADRelationshipArray shapes;
    arc->AddGeometryTo(shapes, -1);
    EXPECT_EQ(shapes.GetCount(), 0);
    EXPECT_TRUE(RecordDrawing(*arc, kzDrawOutline).lines.empty());
    arc->NextCreationStep();
    arc->PlaceCreationPoint(At(1000, 0));
    // The apex over a base of 1000 is at half the base and 1000 times the root of 3 over 2, or
    // 866.025.
    EXPECT_TRUE(PointNear(arc->GetControlPoints().GetPoint(2), KZPoint(500, 866.025), 1e-3));
    // The angle at the apex is 60 degrees, so the base takes up 120 at the centre, and the arc
    // through the apex is the remaining 240.
    EXPECT_NEAR(Sweep(*arc), 240.0, 0.01);

    // Three collinear points still give a finite circle, through the offset third point.
    auto *line = ThreePoints({0, 0}, {2000, 0}, {1000, 0});
    // Asserted, because the radius below means nothing without a circle.
    ASSERT_TRUE(line->HasArc());
    EXPECT_TRUE(std::isfinite(line->GetArc().axisRadius));
}

TEST_F(KZFigArcTest, ThreePointArcTakesANewSweepOnItsOldSideAndIgnoresNoneOrAWholeTurn)
{
    auto *arc = ThreePoints({0, 0}, {2000, 0}, {1000, 300});
    // The two ends hold the arc in place, so a new sweep can only change how far it bulges.
    ASSERT_TRUE(arc->IsRotationFixed());
    // The pair carries the start angle in x and the sweep in y, both in degrees.
    arc->SetStartAndSweep(KZPoint(0, 180));
    arc->Recalculate();
    // Half a turn over a chord of 2000 has radius 1000 and its centre at (1000, 0). The third
    // point goes to the top of that circle because it was above the chord before, at (1000, 300).
    EXPECT_TRUE(PointNear(arc->GetControlPoints().GetPoint(2), KZPoint(1000, 1000), 1e-6));
    EXPECT_NEAR(std::fabs(Sweep(*arc)), 180.0, 0.01);
    // The radius is half the chord over the sine of half the sweep. That sine is zero for no turn
    // and for a whole one, so no circle fits and the point stays where it was.
    for (double sweep : {0.0, 360.0, -360.0}) {
        arc->SetStartAndSweep(KZPoint(0, sweep));
        EXPECT_TRUE(PointNear(arc->GetControlPoints().GetPoint(2), KZPoint(1000, 1000))) << sweep;
    }
}

TEST_F(KZFigArcTest, StartAndSweepMoveTheCircularArcsAndTheCompassToTheNewAngles)
{
    auto *arc = CentreEnd({0, 0}, {1000, 0}, {0, 1000}, {At(700, 700)});
    arc->SetStartAndSweep(KZPoint(90, 270));
    const KZPoint measures = arc->GetAngleMeasures();
    EXPECT_NEAR(measures.x, 90.0, 0.01);
    // Compared without its sign, since the extent matters here and not the way round.
    EXPECT_NEAR(std::fabs(measures.y), 270.0, 0.01);
    // 270 degrees is more than half a turn, so the arc has to be marked as the large one.
    EXPECT_TRUE(arc->GetArc().isLarge);

    // The compass's direction point follows, so the new angles hold whatever side it was on.
    auto *compass =
        Draw<KZFigCompass>(kCompassTool, {At(0, 0), At(1000, 0), At(0, 1000)}, {At(700, 700)});
    compass->SetStartAndSweep(KZPoint(180, 90));
    const KZPoint turned = compass->GetAngleMeasures();
    // The sign is dropped because 180 and -180 are the same direction.
    EXPECT_NEAR(std::fabs(turned.x), 180.0, 0.01);
    EXPECT_NEAR(std::fabs(turned.y), 90.0, 0.01);
}

TEST_F(KZFigArcTest, EllipticalArcIsBuiltInItsRectangleAndStaysOnTheEllipse)
{
    // With Shift held the rectangle is made square with the shorter side, so a drag to (3000,
    // 1000) puts the corner at (1000, 1000).
    SetShiftHeldForTesting(true);
    auto *arc = CreateForTool<KZFigArc4P>(kEllipticalTool);
    arc->PlaceCreationPoint(At(0, 0));
    EXPECT_FALSE(arc->NextCreationStep());
    EXPECT_EQ(arc->GetCreationStep(), 2);
    arc->PlaceCreationPoint(At(3000, 1000));
    EXPECT_TRUE(PointNear(arc->GetControlPoints().GetPoint(2), KZPoint(1000, 1000)));
    // Let go before the next placement, which must give a rectangle of 2000 by 4000 and not a
    // square.
    SetShiftHeldForTesting(false);
    arc->PlaceCreationPoint(At(2000, 4000));
    EXPECT_FALSE(arc->NextCreationStep());
    EXPECT_EQ(arc->GetCreationStep(), 4);
    // The clicks for the start and the end need not lie on the curve. This one is 500 outside the
    // rectangle and the next is on its corner, yet the points end up on the ellipse.
    arc->PlaceCreationPoint(At(2500, 2000));
    EXPECT_FALSE(arc->NextCreationStep());
    EXPECT_EQ(arc->GetCreationStep(), 5);
    arc->PlaceCreationPoint(At(0, 4000));
    EXPECT_TRUE(arc->NextCreationStep());
    for (int i = 4; i < 7; ++i)
        EXPECT_TRUE(LiesOn(arc->GetArc(), arc->GetControlPoints().GetPoint(i))) << i;
    // The first side is the shorter, the major axis still the longer.
    EXPECT_EQ(Value(*arc, "$majoraxis"), QStringLiteral("20"));
    // The values are half axes in millimetres: sides of 2000 and 4000 give 10 and 20. The
    // eccentricity is the root of 1 - (10/20) squared, or the root of 0.75.
    EXPECT_EQ(Value(*arc, "$minoraxis"), QStringLiteral("10"));
    EXPECT_EQ(Value(*arc, "$eccentricity"), QString::asprintf("%f", std::sqrt(0.75)));

    // Moving the corner makes the rectangle 3000 by 5000. The axis radius is half the first side,
    // 1500, even though the other half, 2500, is longer.
    arc->SetControlPoint(2, At(3000, 5000), KZPoint(2000, 4000), false, false);
    EXPECT_NEAR(arc->GetArc().axisRadius, 1500, 1e-6);
    for (int i = 4; i < 7; ++i)
        EXPECT_TRUE(LiesOn(arc->GetArc(), arc->GetControlPoints().GetPoint(i))) << i;
}

TEST_F(KZFigArcTest, MeasurementsAndStatusTextsInTheUsersUnit)
{
    auto *quarter = CentreEnd({0, 0}, {1000, 0}, {0, 1000}, {At(700, 700)});
    EXPECT_EQ(Value(*quarter, "$angle"), QStringLiteral("90.00") + kDegree);
    // Index 7 is the last of the names. Past the end comes an empty text, which marks where the
    // list stops.
    EXPECT_EQ(quarter->GetVariableName(7, KZParameter()), QStringLiteral("$angle"));
    EXPECT_TRUE(quarter->GetVariableName(8, KZParameter()).isEmpty());

    // The two ends lie opposite each other, so both halves sweep 180 degrees; the move to (0,
    // 1000) picks the upper one.
    auto *half = CentreEnd({0, 0}, {1000, 0}, {-1000, 0}, {At(0, 1000)});
    SetUnit(2);
    // In centimetres the radius is 1 and the half disc has an area of pi/2, or 1.57.
    EXPECT_EQ(Value(*half, "$sector"), QStringLiteral("1.57"));
    EXPECT_EQ(Value(*half, "$radius"), QStringLiteral("1"));
    SetUnit(1);
    // In millimetres the radius is 10: the area is 50 pi, or 157.1, and the arc's length is 10 pi,
    // or 31.4.
    EXPECT_EQ(Value(*half, "$sector"), QStringLiteral("157.1"));
    EXPECT_EQ(Value(*half, "$length"), QStringLiteral("31.4"));
    // The y shown is a page position and not the figure's own coordinate: a centre at y 0 reads as
    // 300.
    EXPECT_EQ(Value(*half, "$centre"), QStringLiteral("(0.00,300.00)"));

    // An unknown close type such as 7 has no word, but the separator and the measurements still
    // follow.
    const struct
    {
        int closeType;
        const char *word;
    } kinds[] = {{0, "Arc - "}, {1, "Sector - "}, {2, "Segment - "}, {7, " - "}};
    for (const auto &kind : kinds) {
        quarter->GetArcData().closeType = kind.closeType;
        EXPECT_EQ(quarter->GetStatusText(),
                  QString::fromLatin1(kind.word) +
                      QStringLiteral("Centre (0.00,300.00)  Radius 10.00  Rotation 0.00") +
                      kDegree + QStringLiteral("  Central Angle 90.00") + kDegree);
    }
}

TEST_F(KZFigArcTest, FormatPainterCopiesMarksAndCloseTypeFromArcsOnly)
{
    auto *arc = CentreEnd({0, 0}, {1000, 0}, {0, 1000}, {At(700, 700)});
    auto *compass = Draw<KZFigCompass>(kCompassTool, {At(0, 0), At(1000, 0), At(0, 1000)});
    KZEditDataArc &source = compass->GetArcData();
    // Each value differs from what a new arc has, so that a copied field can be told from one left
    // alone.
    source.lineColour = KZRGB(1, 2, 3);
    source.startMark = 5;
    source.midPosition = 0.25;
    source.closeType = 1;
    source.centreMark = KZPT_CROSS;
    auto *line = Draw<KZFigLine>(32702, {At(0, 0), At(100, 0)});
    line->GetLineData().lineColour = KZRGB(9, 9, 9);
    line->GetLineData().startMark = 7;

    // A line is not an arc, so its colour is taken over but its start mark is not.
    arc->CopyStyleFrom(*line);
    EXPECT_EQ(arc->GetArcData().lineColour, KZRGB(9, 9, 9));
    EXPECT_EQ(arc->GetArcData().startMark, 0);
    arc->CopyStyleFrom(*compass);
    EXPECT_EQ(arc->GetArcData().lineColour, KZRGB(1, 2, 3));
    EXPECT_EQ(arc->GetArcData().startMark, 5);
    EXPECT_EQ(arc->GetArcData().midPosition, 0.25);
    EXPECT_EQ(arc->GetArcData().closeType, 1);
    // The centre mark stays with its own arc, even when the source is an arc too.
    EXPECT_EQ(arc->GetArcData().centreMark, KZPT_NONE);
}

TEST_F(KZFigArcTest, ClosingEdgesAreShapesOfTheirOwnAndTheArcSnapsThroughTheEngine)
{
    auto *arc = CentreEnd({0, 0}, {1000, 0}, {0, 1000}, {At(700, 700)});
    const struct
    {
        int closeType;
        // A sector adds its two radii to the curve and a segment adds its chord, hence 3 and 2
        // against 1.
        int shapes;
    } cases[] = {{0, 1}, {1, 3}, {2, 2}};
    for (const auto &c : cases) {
        arc->GetArcData().closeType = c.closeType;
        // The close type was written straight into the data, so the arc is recalculated before its
        // shapes are collected.
        arc->Recalculate();
        GADRelationshipArray shapes;
        arc->AddGeometryTo(shapes, -1);
        EXPECT_EQ(shapes.GetCount(), c.shapes) << c.closeType;
    }
    // Back to an open arc, so that no closing edge offers points of its own to the search below.
    arc->GetArcData().closeType = 0;
    arc->Recalculate();

    kztest::FigureListDocument document;
    document.figures = {arc};
    GADAttractionEngine engine(document);
    RegisterAttractionEngineStrings();
    // The engine has to gather the document's shapes before it can search them.
    engine.RebuildGad();
    // The mouse is 30 across and 20 up from the arc's end, about 36 away, and is drawn exactly
    // onto it.
    GADAttractedPoint found =
        engine.FindAttractedPoint(30, 1020, KZFigure::kMaxAttractionLevel, nullptr, false, 0);
    EXPECT_TRUE(PointNear(found.position, KZPoint(0, 1000), 1e-6));
    EXPECT_EQ(found.name, QStringLiteral("End of arc"));
    // This one is about 36 from the centre, which attracts although the curve itself is 1000 away.
    found = engine.FindAttractedPoint(20, -30, KZFigure::kMaxAttractionLevel, nullptr, false, 0);
    EXPECT_TRUE(PointNear(found.position, KZPoint(0, 0), 1e-6));
}

// Drawing, through a recording device.

class KZFigArcDrawTest : public KZFigArcTest
{
protected:
    // A quarter of radius 2000 round (3000, 3000), running anticlockwise from the right to the
    // top. The solid line style is set so that the outlines can be counted whatever the
    // preferences give.
    KZFigArcC2P *Quarter()
    {
        auto *arc = CentreEnd({3000, 3000}, {5000, 3000}, {3000, 5000}, {At(4400, 4400)});
        arc->GetEditData().lineStyle = KZLS_SOLID;
        return arc;
    }
    static int LinesNear(const PaintRecord &record, const QPointF &a, const QPointF &b)
    {
        return record.CountSegments(a, b);
    }
    void Paint(KZFigure &figure) { kztest::PaintOnWhite(m_image, figure, kzDrawNormal); }

    // Reused by each call to Paint, so a picture that must be kept for comparison goes into
    // another image.
    QImage m_image{400, 400, QImage::Format_RGB32};
};

TEST_F(KZFigArcDrawTest, SectorsClosedThroughTheCentreAndFilledSegmentsByTheirChord)
{
    auto *arc = Quarter();
    arc->GetArcData().closeType = 1;
    PaintRecord sector = RecordDrawing(*arc, kzDrawNormal);
    // The outline returns from the arc's end to the centre, and then goes from the centre out to
    // the start.
    EXPECT_EQ(LinesNear(sector, {3000, 5000}, {3000, 3000}), 1);
    EXPECT_EQ(LinesNear(sector, {3000, 3000}, {5000, 3000}), 1);
    // The fill is a polygon through the centre.
    bool filledThroughCentre = false;
    // The fill is recorded apart from the outline, so the shape wanted is filled but not stroked.
    // More than ten points shows that it follows the curve and is not a plain triangle.
    for (const PaintRecord::Shape &shape : sector.shapes)
        filledThroughCentre |= shape.filled && !shape.stroked &&
                               shape.points.contains(QPointF(3000, 3000)) &&
                               shape.points.size() > 10;
    EXPECT_TRUE(filledThroughCentre);

    arc->GetArcData().closeType = 2;
    PaintRecord segment = RecordDrawing(*arc, kzDrawNormal);
    // A segment is closed by its chord from end to start and has no edge to the centre.
    EXPECT_EQ(LinesNear(segment, {3000, 5000}, {5000, 3000}), 1);
    EXPECT_EQ(LinesNear(segment, {3000, 5000}, {3000, 3000}), 0);

    // An open arc has no fill and no closing line.
    arc->GetArcData().closeType = 0;
    PaintRecord open = RecordDrawing(*arc, kzDrawNormal);
    EXPECT_EQ(LinesNear(open, {3000, 5000}, {5000, 3000}), 0);
}

TEST_F(KZFigArcDrawTest, SectorAtThePageOriginSkipsTheLineToTheCentre)
{
    auto *arc = CentreEnd({0, 0}, {2000, 0}, {0, 2000}, {At(1400, 1400)});
    arc->GetArcData().closeType = 1;
    const PaintRecord record = RecordDrawing(*arc, kzDrawSingleColour);
    // With the centre at exactly (0, 0), no edge leads to it and a single edge runs from the arc's
    // end to its start.
    EXPECT_EQ(LinesNear(record, {0, 2000}, {0, 0}), 0);
    EXPECT_EQ(LinesNear(record, {0, 2000}, {2000, 0}), 1);
}

TEST_F(KZFigArcDrawTest, EndMarksOnlyInNormalDrawingAndTheMiddleOneOnlyWithAKind)
{
    auto *arc = Quarter();
    KZEditDataArc &data = arc->GetArcData();
    data.startMark = KZEM_BAR;
    data.stopMark = KZEM_BAR;
    data.midMark = 0;
    data.midPosition = 0.5;
    // Despite its name this is the count with bars at both ends. Lines and shapes are added
    // together because a mark may be recorded as either.
    const size_t plain = RecordDrawing(*arc, kzDrawNormal).lines.size() +
                         RecordDrawing(*arc, kzDrawNormal).shapes.size();
    data.startMark = 0;
    data.stopMark = 0;
    const size_t none = RecordDrawing(*arc, kzDrawNormal).lines.size() +
                        RecordDrawing(*arc, kzDrawNormal).shapes.size();
    EXPECT_GT(plain, none);
    // Until now the middle mark had a position but no kind, and that alone draws nothing.
    data.midMark = KZEM_BAR;
    const size_t middle = RecordDrawing(*arc, kzDrawNormal).lines.size() +
                          RecordDrawing(*arc, kzDrawNormal).shapes.size();
    EXPECT_GT(middle, none);
    data.startMark = KZEM_BAR;
    data.stopMark = KZEM_BAR;
    // All three marks are set here, yet drawing in a single colour must give as much as an arc
    // with none.
    const PaintRecord single = RecordDrawing(*arc, kzDrawSingleColour);
    data.startMark = data.stopMark = data.midMark = 0;
    const PaintRecord bare = RecordDrawing(*arc, kzDrawSingleColour);
    EXPECT_EQ(single.lines.size() + single.shapes.size(), bare.lines.size() + bare.shapes.size());
}

// Three points nearly on a line make a circle far larger than any device: its fill once
// asked for a point every two millimetres of it, a gigabyte of points.
TEST_F(KZFigArcDrawTest, AnArcThroughPointsNearlyOnALineDrawsWithBoundedPoints)
{
    // A sag of 1 over half a width of 499500 makes a radius of about 499500 squared over 2, or
    // 1.25e11. The smaller sags make it larger still.
    for (double sag : {1e-9, 1e-3, 1.0}) {
        SCOPED_TRACE(sag);
        auto *arc = ThreePoints({-499500, 1000}, {0, 1000 + sag}, {499500, 1000});
        arc->GetEditData().lineStyle = KZLS_SOLID;
        arc->GetArcData().closeType = 1;
        const PaintRecord sector = RecordDrawing(*arc, kzDrawNormal);
        // Holds the largest single shape, not the total.
        size_t points = 0;
        for (const PaintRecord::Shape &shape : sector.shapes)
            points = std::max(points, size_t(shape.points.size()));
        // More than two points shows that the curve has not shrunk to a chord, while the upper
        // limit bounds the memory used.
        EXPECT_GT(points, 2u);
        EXPECT_LT(points, 70000u);
    }
}

// An arc keeps its path between drawings: after each way its path can change, it bounds and
// draws as a copy made afresh (which builds its own), in the picture and in the points it
// hands the device.
TEST_F(KZFigArcDrawTest, BoundsAndPictureFollowEveryChangeOfWhatThePathIsBuiltFrom)
{
    // Both builders are called twice below, once for the arc that is changed and once for another
    // that provides different data to copy and read.
    const auto elliptical = [&] {
        auto *arc = CreateForTool<KZFigArc4P>(kEllipticalTool);
        for (const KZPoint &click :
             {KZPoint(2000, 2000), KZPoint(8000, 6500), KZPoint(8000, 4500), KZPoint(2500, 6000)}) {
            arc->PlaceCreationPoint(At(click.x, click.y));
            arc->NextCreationStep();
        }
        return arc;
    };
    const auto circular = [&] {
        return CentreEnd({5000, 5000}, {8000, 5000}, {5000, 8000}, {At(7400, 7400)});
    };
    for (const bool isElliptical : {true, false}) {
        SCOPED_TRACE(isElliptical ? "elliptical" : "centre and end");
        // The two builders return different pointer types, and the cast gives the conditional a
        // common one.
        KZFigArcBase *arc = isElliptical ? static_cast<KZFigArcBase *>(elliptical()) : circular();
        KZFigArcBase *other = isElliptical ? static_cast<KZFigArcBase *>(elliptical()) : circular();
        const uint32_t tool = isElliptical ? kEllipticalTool : kCentreEndTool;
        arc->GetEditData().lineStyle = KZLS_SOLID;
        KZEditDataArc &data = arc->GetArcData();
        data.startMark = 1;
        data.stopMark = 1;
        // The copy is made with the same tool so that it is of the same class, and its scale is
        // set so that both are compared at the same zoom.
        const auto copyOf = [&](KZFigArcBase &original) {
            auto *copy = CreateForTool<KZFigArcBase>(tool);
            copy->CopyFrom(original);
            copy->SetScale(original.GetControlPoints().GetScale());
            return copy;
        };
        // Taken before the changes, so that the undo step returns to this state.
        const std::unique_ptr<KZEditData> snapshot = arc->CreateEditData();
        // Moves a point of the other arc, so that copying or reading it really changes the first
        // one's shape.
        other->GetControlPoints().GetPointRef(0).x -= 900;
        QByteArray stored;
        {
            KZArchive ar;
            other->Serialize(ar);
            stored = ar.TakeBytes();
        }
        KZControlPointArray &points = arc->GetControlPoints();
        // The changes run in this order on the same arc and add up, so each starts from what the
        // one before it left.
        std::vector<std::pair<std::string, std::function<void()>>> changes;
        // The index is captured by value because the loop variable is gone when the change runs.
        for (int i = 0; i < points.GetCount(); ++i)
            changes.emplace_back("point " + std::to_string(i) + " moved",
                                 [&, i] { points.GetPointRef(i) += KZVector(370.4, -215.1); });
        changes.insert(
            changes.end(),
            {
                {"offset",
                 [&] {
                     arc->Offset({-310.7, 520.2});
                 }},
                {"zoomed", [&] { arc->SetScale(1.3); }},
                {"a sector", [&] { data.closeType = GADArc::Sector; }},
                {"a segment", [&] { data.closeType = GADArc::Segment; }},
                {"thicker pen", [&] { arc->GetEditData().lineThickness = QStringLiteral("9pt"); }},
                {"a middle mark",
                 [&] {
                     data.midMark = 1;
                     data.midPosition = 0.2;
                 }},
                {"the middle mark moved along", [&] { data.midPosition = 0.9; }},
                {"framed",
                 [&] {
                     points.SetFrame(
                         GADRectangle({500, 500}, {1500, 500}, {1500, 1500}, {500, 1500}));
                 }},
                {"unframed", [&] { points.SetFrame(GADRectangle()); }},
                {"written through its point",
                 [&] { points.At(1).GetStoredPointRef() += KZVector(-450.5, 300); }},
                {"undone", [&] { arc->CopyEditData(arc->GetEditData(), *snapshot); }},
                {"copied over", [&] { arc->CopyFrom(*other); }},
                {"read",
                 [&] {
                     // A fresh archive is made inside the step and reads from the start of the
                     // bytes stored above.
                     KZArchive ar{QByteArrayView(stored)};
                     arc->Serialize(ar);
                 }},
            });
        QImage fresh(m_image.size(), QImage::Format_RGB32);
        QImage white(m_image.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        for (const auto &[name, change] : changes) {
            // Asking for the bounds and painting first makes the arc build its path. Without this
            // there would be no kept path for the change to leave out of date.
            for (const bool documentUnits : {false, true})
                arc->GetBoundingRect(documentUnits);
            Paint(*arc);
            change();
            // Made after the change, so it has the same data but no path from before.
            KZFigArcBase *copy = copyOf(*arc);
            // Measured before anything builds the path.
            const KZPoint measures = arc->GetAngleMeasures();
            const KZPoint freshMeasures = copy->GetAngleMeasures();
            EXPECT_EQ(measures.x, freshMeasures.x) << name;
            EXPECT_EQ(measures.y, freshMeasures.y) << name;
            for (const bool documentUnits : {false, true})
                EXPECT_EQ(arc->GetBoundingRect(documentUnits), copy->GetBoundingRect(documentUnits))
                    << name << ", document units " << documentUnits;
            kztest::PaintOnWhite(fresh, *copy, kzDrawNormal);
            Paint(*arc);
            EXPECT_EQ(m_image, fresh) << name;
            // Guards against two blank pictures agreeing with each other.
            EXPECT_NE(fresh, white) << name;
        }

        // Flattened for the device range of the day: far past the older system's range.
        arc->SetScale(2.0);
        points.Offset({30000, 0});
        // Collects the points handed to the device, which can differ even where two pictures look
        // the same.
        const auto shapes = [](KZFigure &figure) {
            std::vector<QPolygonF> polygons;
            for (const PaintRecord::Shape &shape : RecordDrawing(figure, kzDrawNormal).shapes)
                polygons.push_back(shape.points);
            return polygons;
        };
        for (const bool legacy : {true, false}) {
            // Drawn once under the setting in force before the switch, so that a path flattened
            // for that range is there to be replaced.
            shapes(*arc);
            ModelSettings().legacyWindows = legacy;
            EXPECT_EQ(shapes(*arc), shapes(*copyOf(*arc))) << "legacy " << legacy;
        }
    }
}

TEST_F(KZFigArcDrawTest, DamagedVersion1MarkKindsReadAsNoMarkAndDraw)
{
    // The lowest kinds a record can hold, and kinds just above the conversion's reach.
    RecordBytes version1;
    // Taking 10 off the lowest integer, or off the lowest plus 5, would overflow, and both must
    // stop at the lowest one instead.
    version1.EditData().Word(1).Int(0).Int(std::numeric_limits<int32_t>::min());
    version1.Int(std::numeric_limits<int32_t>::min() + 5).Int(std::numeric_limits<int32_t>::max());
    version1.Byte(12).Byte(12).Byte(12).Double(0.5).Int(0).Byte(0);
    auto *arc = Quarter();
    KZEditDataArc &data = arc->GetArcData();
    EXPECT_EQ(kztest::Load(version1, [&](KZArchive &ar) { data.Serialize(ar); }), 0);
    EXPECT_EQ(data.startMark, std::numeric_limits<int>::min());
    EXPECT_EQ(data.stopMark, std::numeric_limits<int>::min());
    // The middle kind is lowered by 10 as well; it has room to do so and becomes the largest
    // integer less 10.
    EXPECT_EQ(data.midMark, std::numeric_limits<int>::max() - 10);
    const PaintRecord damaged = RecordDrawing(*arc, kzDrawNormal);
    // The same arc without marks is the yardstick: kinds that name no mark must add nothing to it.
    data.startMark = data.stopMark = data.midMark = 0;
    const PaintRecord bare = RecordDrawing(*arc, kzDrawNormal);
    EXPECT_EQ(damaged.lines.size() + damaged.shapes.size(), bare.lines.size() + bare.shapes.size());
}

TEST_F(KZFigArcDrawTest, ADegenerateArcDrawsItsCentreMarkButNoCurve)
{
    // The end is placed on the start, so there is no sweep at all.
    auto *arc = CentreEnd({3000, 3000}, {5000, 3000}, {5000, 3000});
    ASSERT_TRUE(arc->GetArc().IsDegenerate());
    arc->GetArcData().centreMark = KZPT_PLUS;
    arc->GetArcData().centreSize = 200;
    const PaintRecord record = RecordDrawing(*arc, kzDrawNormal);
    // Only the mark, round the centre: no curve from the start.
    for (const PaintRecord::Shape &shape : record.shapes)
        EXPECT_LT(QLineF(shape.points.boundingRect().center(), QPointF(3000, 3000)).length(), 2);
    // The loop above also passes when there are no shapes, so this makes sure that the mark was
    // drawn.
    EXPECT_FALSE(record.lines.empty() && record.shapes.empty());
}

TEST_F(KZFigArcDrawTest, OutlineDrawingAddsTheConstructionCircleAndTheEndHandles)
{
    auto *arc = Quarter();
    const PaintRecord normal = RecordDrawing(*arc, kzDrawNormal);
    const PaintRecord outline = RecordDrawing(*arc, kzDrawOutline);
    // The whole circle of radius 2000 round the centre.
    bool fullCircle = false;
    // A circle of radius 2000 round (3000, 3000) fills the box from 1000 to 5000 both ways. The
    // quarter alone would reach only from 3000 to 5000. Three units are allowed for flattening and
    // rounding.
    for (const PaintRecord::Shape &shape : outline.shapes) {
        const QRectF box = shape.points.boundingRect();
        fullCircle |= std::abs(box.left() - 1000) < 3 && std::abs(box.right() - 5000) < 3 &&
                      std::abs(box.top() - 1000) < 3 && std::abs(box.bottom() - 5000) < 3;
    }
    EXPECT_TRUE(fullCircle);
    // Leaves room for the circle and a handle at each end.
    EXPECT_GE(outline.shapes.size(), normal.shapes.size() + 3);
}

// Records.

TEST_F(KZFigArcTest, ArcRecordIsByteExactAndOlderVersionsReadAsGiven)
{
    // The neighbouring fields get different values, so that two written in the wrong order would
    // show.
    KZEditDataArc data;
    data.centreMark = 3;
    data.centreSize = 70;
    data.startMark = 1;
    data.stopMark = 2;
    data.midMark = 4;
    data.startSize = 10;
    data.stopSize = 12;
    data.midSize = 14;
    data.midPosition = 0.25;
    data.closeType = 2;
    RecordBytes expected;
    // Version 2 holds the centre mark and its size, the three mark kinds, the three mark sizes as
    // single bytes, the middle position and the close type.
    expected.EditData().Word(2).Int(3).Int(70).Int(1).Int(2).Int(4).Byte(10).Byte(12).Byte(14);
    expected.Double(0.25).Int(2);
    EXPECT_EQ(HexDump(Stored([&](KZArchive &ar) { data.Serialize(ar); })), HexDump(expected));

    KZEditDataArc read;
    EXPECT_EQ(kztest::Load(expected, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(read.centreSize, 70);
    EXPECT_EQ(read.midPosition, 0.25);

    // Version 1: no centre size, the end marks 10 higher, the large-arc byte last.
    RecordBytes version1;
    // The middle mark is 10 higher too, so the stored 11, 12 and 10 read as 1, 2 and 0.
    version1.EditData().Word(1).Int(5).Int(11).Int(12).Int(10).Byte(4).Byte(6).Byte(8);
    version1.Double(0.75).Int(1).Byte(1);
    KZEditDataArc old;
    // Set beforehand to show that a field the record lacks keeps its value.
    old.centreSize = 44;
    EXPECT_EQ(kztest::Load(version1, [&](KZArchive &ar) { old.Serialize(ar); }), 0);
    EXPECT_EQ(old.centreMark, 5);
    EXPECT_EQ(old.centreSize, 44);
    EXPECT_EQ(old.startMark, 1);
    EXPECT_EQ(old.stopMark, 2);
    EXPECT_EQ(old.midMark, 0);
    EXPECT_EQ(old.closeType, 1);
    EXPECT_TRUE(old.previousLarge);

    RecordBytes version0;
    // Version 0 ends after its number, so the arc's own fields are left as they were.
    version0.EditData().Word(0);
    KZEditDataArc empty;
    empty.stopMark = 9;
    EXPECT_EQ(kztest::Load(version0, [&](KZArchive &ar) { empty.Serialize(ar); }), 0);
    EXPECT_EQ(empty.stopMark, 9);
    // Takes three bytes off the closing four-byte integer. The read must then throw and not make
    // do with part of a value.
    const QByteArray cut = expected.Data().left(expected.Data().size() - 3);
    EXPECT_ANY_THROW(kztest::Load(cut, [&](KZArchive &ar) { read.Serialize(ar); }));
}

TEST_F(KZFigArcTest, EveryKindReadsBackAndTheCompassOpensAtItsStoredRadius)
{
    // The fourth figure is only created here; its points are placed below, once its way of taking
    // the radius has been set.
    std::vector<KZFigArcBase *> arcs = {
        CentreEnd({0, 0}, {1000, 0}, {0, 1000}, {At(700, 700)}),
        ThreePoints({0, 0}, {2000, 0}, {1000, 300}),
        Draw<KZFigArcBase>(kEllipticalTool, {At(0, 0), At(2000, 1000), At(2000, 500), At(0, 500)}),
        CreateForTool<KZFigArcBase>(kCompassTool),
    };
    // A compass whose opening came from the drag.
    auto *drawn = dynamic_cast<KZFigCompass *>(arcs[3]);
    // Set before the clicks, so that the distance from the first to the second, 3000, becomes the
    // opening.
    drawn->SetRadiusByClick(true);
    for (const KZPoint &p : {KZPoint(0, 0), KZPoint(3000, 0), KZPoint(0, 3000)}) {
        drawn->PlaceCreationPoint(At(p.x, p.y));
        drawn->NextCreationStep();
    }
    // One arc gets another close type, so that the comparison after reading covers more than the
    // default.
    arcs[1]->GetArcData().closeType = 2;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The archive has its own scope, so it is finished before the buffer is closed and
        // reopened from the start.
        KZArchive ar(&buffer, KZArchive::Store);
        for (KZFigArcBase *arc : arcs)
            ar.WriteObject(arc);
    }
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    for (KZFigArcBase *arc : arcs) {
        // Objects come back in the order they were written, and the pointer frees each one at the
        // end of its pass.
        std::unique_ptr<KZObject> object(ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure)));
        auto *read = dynamic_cast<KZFigArcBase *>(object.get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetRuntimeClass(), arc->GetRuntimeClass());
        EXPECT_EQ(read->GetArcData().closeType, arc->GetArcData().closeType);
        // Works out the arc again from the points just read before the angles are compared.
        read->Recalculate();
        EXPECT_NEAR(Sweep(*read), Sweep(*arc), 0.01);
        if (auto *compass = dynamic_cast<KZFigCompass *>(read)) {
            EXPECT_EQ(compass->GetFixedRadius(), 3000);
            // Editing it keeps its shape rather than jumping to a default opening.
            compass->SetControlPoint(0, At(10, 0), KZPoint(0, 0), false, false);
            EXPECT_NEAR(compass->GetArc().axisRadius, 3000, 1e-6);
        }
    }
}

TEST_F(KZFigArcTest, PreviousGenerationArcsGainTheirDirectionPointOnTheStoredSide)
{
    // The bytes of a null object, placed in the record below where a figure's source is stored.
    const QByteArray noSource = Stored([](KZArchive &ar) { ar.WriteObject(nullptr); });
    // A centre-and-end arc from (1000, 0) to (0, 1000) round (0, 0), stored with its large flag.
    const auto stored = [&](uint8_t large) {
        RecordBytes bytes;
        // Three points are stored, whereas the current arc has four; the last is worked out on
        // reading.
        bytes.Byte(3);
        for (const KZPoint &p : {KZPoint(0, 0), KZPoint(1000, 0), KZPoint(0, 1000)})
            bytes.Double(p.x).Double(p.y);
        bytes.Append(noSource).Int(0).Int(0).Byte(0);
        bytes.Int(0).Int(0).Int(0).Int(0);
        // A version 1 arc record, in which a stored mark kind of 10 means none.
        bytes.Word(1).Int(0).Int(10).Int(10).Int(10).Byte(12).Byte(12).Byte(12).Double(0.5);
        bytes.Int(0).Byte(large);
        return bytes;
    };
    // The generation is a shared setting that decides how the figure reads its bytes, so it is put
    // back at the end for later tests.
    ModelSettings().fileGeneration = kzPreviousFileGeneration;
    for (uint8_t large : {uint8_t(0), uint8_t(1)}) {
        KZFigArcC2P arc;
        EXPECT_EQ(kztest::Load(stored(large), [&](KZArchive &ar) { arc.Serialize(ar); }), 0);
        EXPECT_EQ(arc.GetPointCount(), 4);
        EXPECT_EQ(arc.GetControlPoints().GetCount(), 4);
        // The same three points fit two arcs. The stored flag picks between the quarter and the
        // remaining 270 degrees.
        EXPECT_NEAR(std::fabs(Sweep(arc)), large ? 270.0 : 90.0, 0.01) << int(large);
    }
    ModelSettings().fileGeneration = kzCurrentFileGeneration;
}

} // namespace
