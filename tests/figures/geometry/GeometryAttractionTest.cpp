/*
 * Checks which point the attraction engine picks for a mouse position near geometric figures:
 * their own points, their crossings, and the guides and tangents offered to a line being drawn.
 * Each test draws its figures, puts them in the fixture's plain list and asks Find, which rebuilds
 * the engine's data before searching. Mouse positions are set slightly off the expected point, so
 * a hit shows that the engine moved the position.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "figures/geometry/KZFigCircle3C.h"
#include "figures/geometry/KZFigCircleCR.h"
#include "figures/geometry/KZFigLine.h"
#include "figures/geometry/KZFigRectangle.h"
#include "figures/geometry/KZFigRoundRect.h"
#include "figures/geometry/KZFigSelect.h"
#include "model/GADAttractionDocument.h"
#include "model/GADAttractionEngine.h"
#include "tests/model/GADShapeTestSupport.h"

#include <cmath>

using kztest::At;
using kztest::PointNear;

namespace {

class GeometryAttractionTest : public kztest::SnappingGeometryTest
{
protected:
    // Coordinates are cut to whole numbers before the search. For a figure still being drawn, pass
    // it as moving together with the index of the end that follows the mouse.
    GADAttractedPoint Find(double x, double y, KZFigure *moving = nullptr, int endIndex = 0)
    {
        m_engine.RebuildGad();
        return m_engine.FindAttractedPoint(int(x), int(y), KZFigure::kMaxAttractionLevel, moving,
                                           false, endIndex);
    }

    // This hides the base fixture's member of the same name. That one stays null, so Draw and
    // CreateForTool make figures through the test's own factory, and they reach the engine only
    // once listed here.
    kztest::FigureListDocument m_document;
    // Declared after m_document, which it is constructed from.
    GADAttractionEngine m_engine{m_document};
};

TEST_F(GeometryAttractionTest, LineAndCircleOfferTheirPointsAndTheirCrossings)
{
    auto *line = Draw<KZFigLine>(32702, {At(0, 0), At(8000, 0)});
    // The centre is on the line and the radius is 1000, so the circle cuts the line at x = 4000
    // and x = 6000.
    auto *circle = Draw<KZFigCircleCR>(32733, {At(5000, 0), At(5000, 1000)});
    m_document.figures = {line, circle};

    GADAttractedPoint found = Find(40, 30);
    EXPECT_TRUE(PointNear(found.position, KZPoint(0, 0)));
    EXPECT_EQ(found.name, QStringLiteral("End of line"));
    EXPECT_EQ(found.firstFigure, line);

    found = Find(2030, -20);
    // A quarter of the line's length, 8000 / 4 = 2000.
    EXPECT_TRUE(PointNear(found.position, KZPoint(2000, 0)));
    EXPECT_EQ(found.name, QStringLiteral("Quarter"));

    // The mouse is 300 away from the centre, much farther than in the other searches, and the
    // centre must still win.
    found = Find(5020, 300);
    EXPECT_TRUE(PointNear(found.position, KZPoint(5000, 0)));
    EXPECT_EQ(found.name, QStringLiteral("Centre"));
    EXPECT_EQ(found.firstFigure, circle);

    found = Find(6030, 40);
    EXPECT_TRUE(PointNear(found.position, KZPoint(6000, 0), 1e-3));
    EXPECT_EQ(found.name, QStringLiteral("Intersection"));
}

TEST_F(GeometryAttractionTest, ALineDrawnFromAnEndFindsThePerpendicularGuide)
{
    auto *line = Draw<KZFigLine>(32702, {At(0, 0), At(4000, 0)});
    m_document.figures = {line};
    auto *drawn = CreateForTool<KZFigLine>(32702);
    // Starting from the line's own snap point, rather than a bare position, ties the new line to
    // the figure whose guide is wanted.
    drawn->PlaceCreationPoint(SnapPoints(*line).at(1));
    drawn->NextCreationStep();
    // The reference of a segment's guides is the end opposite the one given: its start.
    const GADAttractedPoint found = Find(4060, 3000, drawn, 1);
    // Only x is drawn onto the guide, from 60 away; y follows the mouse, which is why it has the
    // looser tolerance.
    EXPECT_NEAR(found.position.x, 4000, 1e-6);
    EXPECT_NEAR(found.position.y, 3000, 1);
}

TEST_F(GeometryAttractionTest, ALineFromOutsideACircleFindsItsTangentPoint)
{
    auto *circle = Draw<KZFigCircleCR>(32733, {At(0, 0), At(3000, 0)});
    m_document.figures = {circle};
    auto *drawn = CreateForTool<KZFigLine>(32702);
    // The touching points follow from x = 3000² / 5000 = 1800 and y = sqrt(3000² - 1800²) = 2400.
    drawn->PlaceCreationPoint(At(5000, 0));
    drawn->NextCreationStep();
    // From (5000, 0) the tangents touch at (1800, +-2400); the mouse is 20 off the tangent.
    const GADAttractedPoint found = Find(1812, 2416, drawn, 1);
    EXPECT_TRUE(PointNear(found.position, KZPoint(1800, 2400), 1e-3));
    EXPECT_EQ(found.firstFigure, circle);
}

TEST_F(GeometryAttractionTest, BoxEdgesCrossLines)
{
    auto *box = Draw<KZFigSelect>(32706, {At(0, 0), At(4000, 2000)});
    auto *line = Draw<KZFigLine>(32702, {At(1000, -1000), At(1000, 5000)});
    m_document.figures = {box, line};
    const GADAttractedPoint found = Find(1030, 1960);
    EXPECT_TRUE(PointNear(found.position, KZPoint(1000, 2000), 1e-3));
    // The crossing is also the middle of the line, since -1000 + 6000 / 2 = 2000, so the name is
    // what shows that the intersection was chosen.
    EXPECT_EQ(found.name, QStringLiteral("Intersection"));
}

TEST_F(GeometryAttractionTest, RectangleCornersAndEdgeMiddlesAttract)
{
    auto *box = Draw<KZFigRectangle>(32705, {At(0, 0), At(4000, 2000)});
    m_document.figures = {box};
    GADAttractedPoint found = Find(3970, 1980);
    EXPECT_TRUE(PointNear(found.position, KZPoint(4000, 2000)));
    EXPECT_EQ(found.name, QStringLiteral("Vertex"));
    EXPECT_EQ(found.firstFigure, box);
    // The middle of the edge from (0, 0) to (4000, 0).
    found = Find(2020, 30);
    EXPECT_TRUE(PointNear(found.position, KZPoint(2000, 0)));
    EXPECT_EQ(found.name, QStringLiteral("Mid point"));
}

TEST_F(GeometryAttractionTest, RoundedCornersAndSidesCrossLines)
{
    auto *round = Draw<KZFigRoundRect>(32798, {At(0, 0), At(4000, 3000)});
    // Through the corner arc of corner 0 and along side 1's straight part.
    auto *diagonal = Draw<KZFigLine>(32702, {At(-1000, -1000), At(2000, 2000)});
    auto *upright = Draw<KZFigLine>(32702, {At(2000, -1000), At(2000, 1000)});
    m_document.figures = {round, diagonal, upright};
    // The arc's middle lies (1 - 1/sqrt 2) r in from the corner along the diagonal; the
    // mouse is 20 off both the arc and the line.
    const double arc = 1000.0 * (1.0 - std::sqrt(0.5));
    // arc is about 292.9, so the mouse is cut to (320, 292).
    GADAttractedPoint found = Find(arc + 28, arc);
    // The tolerance is much wider than for crossings of straight lines, as this one involves the
    // corner arc.
    EXPECT_TRUE(PointNear(found.position, KZPoint(arc, arc), 5.0));
    EXPECT_EQ(found.name, QStringLiteral("Intersection"));
    found = Find(2030, 20);
    // With a corner radius of 1000 the straight part of this side runs from x = 1000 to 3000, so x
    // = 2000 is well clear of both arcs.
    EXPECT_TRUE(PointNear(found.position, KZPoint(2000, 0), 1e-3));
    EXPECT_EQ(found.name, QStringLiteral("Intersection"));
}

TEST_F(GeometryAttractionTest, AThreePointCircleWithoutACircleAttractsNothing)
{
    // Built by hand because Draw expects a finished figure, and here only the first of three
    // points is placed.
    auto *circle = CreateForTool<KZFigCircle3C>(32734);
    circle->PlaceCreationPoint(At(1000, 1000));
    circle->NextCreationStep();
    auto *line = Draw<KZFigLine>(32702, {At(0, 1000), At(2000, 1000)});
    m_document.figures = {circle, line};
    // The first position is just 20 from the placed point, where a circle that offered anything
    // would be found.
    for (const KZPoint &mouse : {KZPoint(1000, 1020), KZPoint(1020, 1300)}) {
        const GADAttractedPoint found = Find(mouse.x, mouse.y);
        // The line may well be found here; the test only rules out the unfinished circle.
        EXPECT_NE(found.firstFigure, circle);
        EXPECT_NE(found.secondFigure, circle);
    }
    // The line passes straight through the placed point, yet the last rebuild must have recorded
    // no crossing with it.
    EXPECT_EQ(m_engine.GetIntersections().GetCount(), 0);
}

} // namespace
