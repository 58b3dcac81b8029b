/*
 * Builds small drawings of known geometry and checks what the attraction engine offers and chooses
 * around them: candidates, crossings, guides, names, links and strengths. Figures are registered
 * with the factory and put in the document, then RebuildGad refills the engine's lists, and a
 * search for a mouse position returns the chosen point and leaves its guides to be inspected.
 * Level, tool, keys and the attraction switch are shared state, so they are set before the step
 * they affect. Tests that build several drawings in a row empty the document and rebuild before
 * deleting the figures.
 */
#include "tests/model/AttractionEngineFixture.h"

#include "core/KZShellServices.h"
#include "model/GADAttractionEngine.h"
#include "model/KZAOptionArray.h"
#include "model/KZIdMap.h"
#include "model/KZModelSettings.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using kztest::CircleFigure;
using kztest::EnterLinks;
using kztest::LineFigure;
using kztest::PointNear;

namespace {

constexpr int kSelectTool = 32706;
constexpr int kLineTool = 32702;
// The choice in a lock link that means the target's End(1); it is also the index of that end's
// control point.
constexpr int kSecondEnd = 1;

// Helpers to build a drawing and search it. Figures added here do not reach the engine's lists
// until the test calls RebuildGad.
class GADAttractionEngineTest : public kztest::AttractionEngineFixture<>
{
protected:
    LineFigure *AddLine(const KZPoint &a, const KZPoint &b)
    {
        LineFigure *line = NewLine(a, b);
        m_doc.figures.push_back(line);
        return line;
    }
    // A line registered but not in the drawing: the figure being drawn.
    LineFigure *NewLine(const KZPoint &a, const KZPoint &b)
    {
        auto *line = new LineFigure;
        m_factory.RegisterFigure(line);
        // The ends come first because the snap points are derived from them.
        line->SetEnds(a, b);
        line->RebuildOwnSnapPoints();
        return line;
    }
    CircleFigure *AddCircle(const KZPoint &centre, double radius)
    {
        auto *circle = new CircleFigure;
        m_factory.RegisterFigure(circle);
        circle->Set(centre, radius);
        m_doc.figures.push_back(circle);
        return circle;
    }
    // Ties control point i of the owner to the target's point given by choice, which makes the
    // owner depend on the target. Both must be registered already, since the link refers to them
    // by id.
    void Lock(KZFigure &owner, int i, const KZFigure &target, int choice)
    {
        KZPointLink link;
        link.kind = KZLL_LOCKEDTOPOINT;
        link.firstId = target.GetId();
        link.ownerId = owner.GetId();
        link.choice = choice;
        owner.GetControlPoints().SetLink(i, link);
        // EnterLinks is given just the figure and must find the link in it, so the link has to be
        // stored first.
        EnterLinks(m_factory, owner);
    }

    // The end is the index of the moving figure's control point that follows the mouse. The false
    // argument asks for an ordinary search; the angle mark test passes true there.
    GADAttractedPoint Find(int x, int y, int level = 2, KZFigure *moving = nullptr, int end = 0)
    {
        return m_engine.FindAttractedPoint(x, y, level, moving, false, end);
    }
    // Counts among the guides of the latest search, so a Find with a moving figure has to come
    // first.
    int GuidesOfKind(int kind) const
    {
        int count = 0;
        for (const GADRelationship &guide : m_engine.GetGuides())
            count += guide.attractionKind == kind;
        return count;
    }
    static QString Status() { return KZShellServices::Instance().StatusText(); }

};

TEST_F(GADAttractionEngineTest, ModifierKeysAndLevelsChooseTheFamilies)
{
    AddLine({1000, 1100}, {3110, 1100});
    m_engine.RebuildGad();
    // About 22 units from the line's end at (3110, 1100) and about 156 from the grid point (3000,
    // 1000), so a different family gives a visibly different position.
    const KZPoint mouse(3100, 1120);
    struct Case
    {
        Qt::KeyboardModifiers keys;
        int level;
        const char *name;
        KZPoint position;
        int strength;
    } const cases[] = {
        {Qt::NoModifier, 2, "End of line", {3110, 1100}, 300},
        {Qt::ControlModifier, 2, "Point", mouse, 100},
        {Qt::ControlModifier, 1, "Point", mouse, 100},
        {Qt::ShiftModifier, 2, "Grid Point", {3000, 1000}, 100},
        {Qt::NoModifier, 1, "Grid Point", {3000, 1000}, 100},
        {Qt::NoModifier, 0, "Point", mouse, 100},
        {Qt::AltModifier, 2, "End of line", {3110, 1100}, 300},
        {Qt::AltModifier, 1, "", mouse, 0},
        {Qt::AltModifier | Qt::ShiftModifier, 3, "", mouse, 0},
    };
    for (const Case &c : cases) {
        m_doc.keys = c.keys;
        // A text no search produces, so the status check also proves that an empty answer clears
        // what was shown before.
        KZShellServices::Instance().SetStatusText(QStringLiteral("stale"));
        const GADAttractedPoint found = Find(int(mouse.x), int(mouse.y), c.level);
        const QString expected = QString::fromLatin1(c.name);
        EXPECT_EQ(found.name, expected) << int(c.keys) << " level " << c.level;
        EXPECT_EQ(Status(), expected) << int(c.keys) << " level " << c.level;
        EXPECT_TRUE(PointNear(found.position, c.position));
        EXPECT_EQ(found.strength, c.strength);
    }

    // With attraction off the mouse point is taken as with Ctrl.
    m_doc.keys = Qt::NoModifier;
    m_doc.attractionOn = false;
    EXPECT_EQ(Find(int(mouse.x), int(mouse.y)).name, QStringLiteral("Point"));
    EXPECT_GT(m_doc.snappedCleared, 0);
}

TEST_F(GADAttractionEngineTest, TheMovingFiguresCapAndKindLimitTheLevel)
{
    AddLine({1000, 1100}, {3110, 1100});
    m_engine.RebuildGad();
    LineFigure *drawn = NewLine({5000, 5000}, {6000, 5000});

    // The searches below ask for level 3 throughout, so the changes in the answer come from the
    // moving figure alone.
    drawn->SetAttractionLevelCap(1); // a text box: the grid only
    GADAttractedPoint found = Find(3100, 1120, 3, drawn);
    EXPECT_EQ(found.name, QStringLiteral("Grid Point"));
    // The moving figure is reported as the third figure even when a grid point was chosen.
    EXPECT_EQ(found.thirdFigure, drawn);
    drawn->SetAttractionLevelCap(0); // freehand: the mouse point
    EXPECT_EQ(Find(3100, 1120, 3, drawn).name, QStringLiteral("Point"));
    drawn->SetAttractionLevelCap(7); // counts as 3
    EXPECT_EQ(Find(3100, 1120, 3, drawn).name, QStringLiteral("End of line"));
    // The cap is still 7 here, so it is the type id that reduces the answer to the mouse point.
    drawn->SetTypeId(kSelectTool);
    EXPECT_EQ(Find(3100, 1120, 3, drawn).name, QStringLiteral("Point"));
}

// Two lines crossing at (1000, 1000) and parallel fillers far away, N + 1 figures in all.
class GADAttractionLimitTest : public GADAttractionEngineTest
{
protected:
    void Build(int figureCount)
    {
        AddLine({0, 0}, {2000, 2000});
        AddLine({0, 2000}, {2000, 0});
        // Adds figureCount - 1 fillers to the two crossing lines. For 25 that makes 26 figures,
        // and CountGadFigures must answer 25, one less than the drawing holds.
        for (int k = 2; k <= figureCount; ++k)
            AddLine({20000, 10000.0 + 200 * k}, {21000, 10000.0 + 200 * k});
        m_engine.RebuildGad();
        ASSERT_EQ(m_engine.CountGadFigures(), figureCount);
        // A line drawn from the crossing, the mouse far from everything.
        LineFigure *drawn = NewLine({1000, 1000}, {5000, 5000});
        // The search is needed for the guides, which start from the drawn line's fixed end. That
        // end lies on the crossing so that angle bisectors can arise there.
        Find(5000, 5321, 2, drawn, 1);
    }
    // A snap point of the family's name, a crossing, or a guide of the family's kind.
    bool Offers(const char *family, int guideKind) const
    {
        if (guideKind > 0)
            return GuidesOfKind(guideKind) > 0;
        // The sign keeps crossings apart from the guide kinds, which are positive, and from 0,
        // which means a search by name.
        if (guideKind == KZAK_INTERSECTION * -1)
            return m_engine.GetIntersections().GetCount() > 0;
        for (const GADAttractedPoint &point : m_engine.GetSnapPoints()) {
            if (point.name == QLatin1String(family))
                return true;
        }
        return false;
    }
};

TEST_F(GADAttractionLimitTest, FamiliesSwitchOffAsTheFigureCountPassesTheirLimits)
{
    struct Case
    {
        const char *family;
        int limit;
        int guideKind; // 0: a snap point of the family's name; -9: crossings
    } const cases[] = {
        {"Quarter", 40, 0},
        {"Third", 40, 0},
        {"Intersection", 25, -KZAK_INTERSECTION},
        {"Parallel to line", 20, KZAK_PARALLEL},
        {"Perpendicular to line", 20, KZAK_PERPENDICULAR},
        {"Angle Bisector", 10, KZAK_ANGLE_BISECTOR},
    };
    for (const Case &c : cases) {
        for (const int level : {2, 3}) {
            // The limit itself still counts as allowed. With a limit of 20, parallels are offered
            // at N = 20 and gone at N = 21 on level 2, while level 3 offers them both times.
            for (const int n : {c.limit, c.limit + 1}) {
                ModelSettings().gadLevel = level;
                Build(n);
                const bool expected = level == 3 || n <= c.limit;
                EXPECT_EQ(Offers(c.family, c.guideKind), expected)
                    << c.family << " with N = " << n << " at level " << level;
                // The rebuild on an empty document makes the engine drop its records, which point
                // to the figures, before DeleteAll frees them.
                m_doc.figures.clear();
                m_engine.RebuildGad();
                m_factory.DeleteAll();
            }
        }
    }
}

TEST_F(GADAttractionEngineTest, CandidatesOfFiguresDependingOnTheMovingOneDoNotAttract)
{
    LineFigure *dragged = AddLine({0, 0}, {2000, 0});
    LineFigure *dependent = AddLine({2000, 0}, {2030, 1530});
    Lock(*dependent, 0, *dragged, kSecondEnd);
    AddLine({1000, 1000}, {3500, 1000});
    m_engine.RebuildGad();

    // Without a moving figure the dependent's end and its crossing attract.
    EXPECT_EQ(Find(2030, 1530).firstFigure, dependent);
    const double crossingY = 1000;
    // The dependent line rises 1530 while moving 30 to the right, so at height 1000 it is at about
    // 2019.6, and the search uses 2019.
    const double crossingX = 2000 + 30 * crossingY / 1530;
    const GADAttractedPoint crossing = Find(int(crossingX), int(crossingY));
    EXPECT_EQ(crossing.attractionKind, KZAK_INTERSECTION);

    // Dragging the first end of the line they hang on, neither does.
    const GADAttractedPoint end = Find(2030, 1530, 2, dragged, 0);
    EXPECT_NE(end.firstFigure, dependent);
    const GADAttractedPoint atCrossing = Find(int(crossingX), int(crossingY), 2, dragged, 0);
    // The third line does not depend on the dragged one and may still attract here, so the test
    // rules out the crossing and the dependent without fixing the answer.
    EXPECT_NE(atCrossing.attractionKind, KZAK_INTERSECTION);
    EXPECT_NE(atCrossing.firstFigure, dependent);
}

TEST_F(GADAttractionEngineTest, BisectorGuidesFromACrossingOrACommonEnd)
{
    struct Case
    {
        KZPoint a1, a2, b1, b2;
        KZPoint start;
        // The number of bisector guides expected from the start point. Crossing interiors form two
        // pairs of angles and give two bisectors, a common end gives one, and a start 300 units
        // away from the crossing gives none.
        int guides;
    } const cases[] = {
        {{0, 0}, {1000, 0}, {0, 0}, {0, 1000}, {0, 0}, 1},         // a common end
        {{-1000, 0}, {1000, 0}, {0, -1000}, {0, 1000}, {0, 0}, 2}, // interiors cross
        {{-1000, 0}, {1000, 0}, {0, -1000}, {0, 1000}, {300, 0}, 0},
    };
    for (const Case &c : cases) {
        AddLine(c.a1, c.a2);
        AddLine(c.b1, c.b2);
        m_engine.RebuildGad();
        LineFigure *drawn = NewLine(c.start, {7000, 7000});
        Find(7000, 7777, 2, drawn, 1);
        EXPECT_EQ(GuidesOfKind(KZAK_ANGLE_BISECTOR), c.guides);
        if (c.guides == 1) {
            // The one that runs between the two segments.
            for (const GADRelationship &guide : m_engine.GetGuides()) {
                if (guide.attractionKind == KZAK_ANGLE_BISECTOR) {
                    // The segments run along the positive axes, so the wanted bisector passes
                    // through (500, 500). The one at right angles to it would miss that point.
                    EXPECT_TRUE(guide.shape->IsOnExtended({500, 500}));
                }
            }
        }
        m_doc.figures.clear();
        m_engine.RebuildGad();
        m_factory.DeleteAll();
    }
}

TEST_F(GADAttractionEngineTest, CirclesOfferCommonTangentPointsOnlyToTheLineTools)
{
    AddCircle({0, 0}, 1000);
    AddCircle({5000, 0}, 500);
    const auto commonTangents = [&] {
        int count = 0;
        for (const GADAttractedPoint &point : m_engine.GetSnapPoints())
            count += point.attractionKind == KZAK_COMMON_TANGENT;
        return count;
    };
    KZShellServices::Instance().SetCurrentTool(kLineTool);
    m_engine.RebuildGad();
    // The centres are 5000 apart and the radii add up to 1500, so the circles lie outside each
    // other and have four common tangents. Each touches both circles, which makes eight points.
    EXPECT_EQ(commonTangents(), 8);
    for (const GADAttractedPoint &point : m_engine.GetSnapPoints()) {
        if (point.attractionKind != KZAK_COMMON_TANGENT)
            continue;
        EXPECT_EQ(point.link.kind, KZLL_LOCKEDTOCOT);
        EXPECT_EQ(point.name, QStringLiteral("Tangent to both circles"));
        // The choice tells the four tangents apart, so it must stay within 1 to 4.
        EXPECT_GE(point.link.choice, 1);
        EXPECT_LE(point.link.choice, 4);
    }
    KZShellServices::Instance().SetCurrentTool(kSelectTool);
    // The tangent points are made during the rebuild, so changing the tool has no effect on the
    // list until this call.
    m_engine.RebuildGad();
    EXPECT_EQ(commonTangents(), 0);
}

TEST_F(GADAttractionEngineTest, TheAngleMarkToolSnapsToCrossingsOfLinesOnly)
{
    AddCircle({0, 0}, 1000);
    AddLine({-2000, 0}, {2000, 0}); // crosses the circle at (+-1000, 0)
    m_engine.RebuildGad();
    const GADAttractedPoint nearCircle = m_engine.FindAttractedPointOnFigure(1010, 10, 2, nullptr);
    // The mouse is about 14 units from the crossing at (1000, 0), yet a strength of 0 and an
    // unmoved position mean that nothing was chosen: a circle's crossing has no angle to mark.
    EXPECT_EQ(nearCircle.strength, 0);
    EXPECT_TRUE(PointNear(nearCircle.position, {1010, 10}));

    AddLine({3000, 3000}, {5000, 5000});
    AddLine({3000, 5000}, {5000, 3000}); // crosses the other line at (4000, 4000)
    m_engine.RebuildGad();

    const GADAttractedPoint angle = m_engine.FindAttractedPoint(4100, 4010, 2, nullptr, true, 0);
    EXPECT_EQ(angle.attractionKind, KZAK_ANGLE);
    EXPECT_EQ(angle.name, QStringLiteral("Angle"));
    EXPECT_EQ(Status(), QStringLiteral("Angle"));
    EXPECT_TRUE(PointNear(angle.position, {4000, 4000}));
    EXPECT_NE(angle.link.extra, 0);
    // The link keeps the distance from the crossing to the mouse, here the root of 100 squared
    // plus 10 squared, about 100.5.
    EXPECT_NEAR(angle.link.parameter.t, PointDistance({4000, 4000}, {4100, 4010}), 1e-9);
}

TEST_F(GADAttractionEngineTest, PointsOnFiguresAndOnTheGridOnFigures)
{
    LineFigure *line = AddLine({0, 1000}, {3000, 1000});
    m_engine.RebuildGad();

    const GADAttractedPoint onFigure = Find(1230, 1020);
    EXPECT_EQ(onFigure.name, QStringLiteral("Point on figure"));
    EXPECT_EQ(onFigure.attractionKind, KZAK_POINT_ON_FIGURE);
    EXPECT_EQ(onFigure.link.kind, KZLL_ONFIGURE);
    EXPECT_EQ(onFigure.link.firstId, line->GetId());
    // The parameter is the fraction of the way along the line: 1230 of 3000 is 0.41.
    EXPECT_NEAR(onFigure.link.parameter.t, 0.41, 1e-9);

    // The expected point (1000, 1000) is also a third of the way along this line, yet the grid
    // point on the figure must win.
    const GADAttractedPoint gridOnFigure = Find(1010, 1020);
    EXPECT_EQ(gridOnFigure.name, QStringLiteral("Grid point on figure"));
    EXPECT_EQ(gridOnFigure.attractionKind, KZAK_GRID_POINT_ON_FIGURE);
    EXPECT_TRUE(PointNear(gridOnFigure.position, {1000, 1000}));
}

TEST_F(GADAttractionEngineTest, PointsOnGuidesAndWhereGuidesCrossFigures)
{
    LineFigure *base = AddLine({0, 0}, {3000, 0});
    m_engine.RebuildGad();
    LineFigure *drawn = NewLine({1000, 1234}, {1020, 3333});

    // Near the perpendicular to the base through the start.
    const GADAttractedPoint onGuide = Find(1020, 3333, 2, drawn, 1);
    EXPECT_EQ(onGuide.name, QStringLiteral("Perpendicular to line"));
    EXPECT_EQ(onGuide.attractionKind, KZAK_PERPENDICULAR);
    EXPECT_EQ(onGuide.link.kind, KZLL_ONLINEPERP);
    EXPECT_EQ(onGuide.link.firstId, base->GetId());
    EXPECT_TRUE(PointNear(onGuide.position, {1000, 3333}, 1e-6));
    EXPECT_EQ(onGuide.thirdFigure, drawn);

    // Where that perpendicular crosses another line.
    LineFigure *crossed = AddLine({0, 3000}, {3000, 3000});
    // The drawn line survives the rebuild unchanged because it is not part of the document; the
    // rebuild just brings in the new line.
    m_engine.RebuildGad();
    const GADAttractedPoint crossing = Find(1010, 3010, 2, drawn, 1);
    EXPECT_EQ(crossing.name, QStringLiteral("Intersection of figure and Perpendicular to line"));
    EXPECT_EQ(crossing.link.kind, KZLL_FIGINTPERP);
    EXPECT_EQ(crossing.link.firstId, crossed->GetId());
    // Both horizontal lines have the same perpendicular through the start. The link must name the
    // crossed line first and then the base as the source of the guide.
    EXPECT_EQ(crossing.link.secondId, base->GetId());
    EXPECT_TRUE(PointNear(crossing.position, {1000, 3000}, 1e-6));
}

TEST_F(GADAttractionEngineTest, TheListsStayEmptyWhileNothingMayAttract)
{
    LineFigure *a = AddLine({0, 0}, {1000, 0});
    LineFigure *b = AddLine({0, 500}, {1000, 500});
    ModelSettings().gadLevel = 1;
    m_engine.RebuildGad();
    // Level 1 offers the grid at most, so the rebuild leaves the lists empty even though the
    // drawing has two lines.
    EXPECT_EQ(m_engine.GetSnapPoints().GetCount(), 0);
    EXPECT_EQ(m_engine.GetShapeRecords().GetCount(), 0);
    EXPECT_EQ(m_doc.invalidRemovals, 1);

    // A drawing with links keeps its lists, whatever the level.
    Lock(*b, 0, *a, 0);
    // The level is still 1; the link alone makes the engine keep one shape record for each of the
    // two lines.
    m_engine.RebuildGad();
    EXPECT_EQ(m_engine.GetShapeRecords().GetCount(), 2);

    ModelSettings().gadLevel = 2;
    // With the link freed nothing holds the lists any more, so switching attraction off empties
    // them even at level 2.
    b->GetControlPoints().At(0).GetLinkRecord()->kind = KZLL_FREE;
    a->UpdateDependents(0);
    m_doc.attractionOn = false;
    m_engine.RebuildGad();
    EXPECT_EQ(m_engine.GetShapeRecords().GetCount(), 0);
}

TEST_F(GADAttractionEngineTest, CrossingsComeInThePairOrderOfTheShapeRecords)
{
    // Every pair asked in order, the earlier record the receiver, gives the same list as the
    // engine's culled pairs.
    ModelSettings().gadLevel = 3;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(0, 20000);
    std::uniform_real_distribution<double> size(200, 4000);
    for (int i = 0; i < 60; ++i) {
        const KZPoint a(place(random), place(random));
        if (i % 4 == 3)
            AddCircle(a, size(random) / 2);
        else
            AddLine(a, a + KZVector(size(random) - 2000, size(random) - 2000));
    }
    m_engine.RebuildGad();

    GADAttractedPointArray expected;
    const GADRelationshipArray &records = m_engine.GetShapeRecords();
    // The same figure count the engine works with, because AddIntersections takes it as an
    // argument and must be asked under equal conditions.
    const int count = m_engine.CountGadFigures();
    for (int i = 0; i < records.GetCount(); ++i)
        for (int k = i + 1; k < records.GetCount(); ++k)
            records[i].shape->AddIntersections(records[k].shape.get(), expected, count);

    const GADAttractedPointArray &found = m_engine.GetIntersections();
    // Guards against a drawing with hardly any crossings, where two nearly empty lists would agree
    // and prove little.
    ASSERT_GT(found.GetCount(), 10);
    ASSERT_EQ(found.GetCount(), expected.GetCount());
    // The tolerance is 0, so the positions must agree exactly. Swapping receiver and argument may
    // round differently, which is why the pair order matters as well as the set of pairs.
    for (int j = 0; j < found.GetCount(); ++j)
        EXPECT_TRUE(PointNear(found[j].position, expected[j].position, 0)) << j;
}

TEST_F(GADAttractionEngineTest, NoCrossingOfAGuideAndAFigureCouldHaveBeatenTheChoice)
{
    // Crossings of guides far from the mouse are never computed: none of them may score above
    // the chosen point.
    ModelSettings().gadLevel = 3;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(0, 12000);
    std::uniform_real_distribution<double> size(-2000, 2000);
    for (int i = 0; i < 40; ++i) {
        const KZPoint a(place(random), place(random));
        // Every fifth figure is a circle with a radius from 300 to 1300; the rest are lines.
        if (i % 5 == 4)
            AddCircle(a, 300 + std::fabs(size(random)) / 2);
        else
            AddLine(a, a + KZVector(size(random), size(random)));
    }
    m_engine.RebuildGad();
    const KZAttractOption &option = AttractOptions()[KZAK_FIGURE_AND_GUIDE];
    for (int trial = 0; trial < 40; ++trial) {
        // The first end is the fixed one from which the guides start. The second end is the one
        // being moved, so its place at the origin is a mere placeholder.
        LineFigure *drawn = NewLine({place(random), place(random)}, {0, 0});
        const KZPoint mouse(int(place(random)), int(place(random)));
        const GADAttractedPoint found = Find(int(mouse.x), int(mouse.y), 3, drawn, 1);
        // The choice and its rivals are measured by the same function of strength and distance
        // from the mouse, so the two numbers can be compared.
        const double chosen = found.AttractionStrength(mouse.x, mouse.y);
        for (const GADRelationship &record : m_engine.GetShapeRecords()) {
            for (const GADRelationship &guide : m_engine.GetGuides()) {
                GADAttractedPointArray crossings;
                // The last argument is the figure count as the engine reports it, one less than
                // the 40 figures in the drawing.
                record.shape->AddIntersections(guide.shape.get(), crossings, 39);
                // Taken by value because the strength is overwritten: a crossing computed directly
                // here must be given the strength of the figure-and-guide option before it can
                // compete.
                for (GADAttractedPoint crossing : crossings) {
                    crossing.strength = option.strength;
                    EXPECT_LE(crossing.AttractionStrength(mouse.x, mouse.y), chosen * 1.01)
                        << "trial " << trial;
                }
            }
        }
    }
}

TEST_F(GADAttractionEngineTest, ACycleReadFromAFileDoesNotHang)
{
    // Three lines each locked to the next one's end, as a drawing file may hold them.
    QByteArray stored[3];
    {
        // The source factory lives in this inner block, so just the stored bytes reach the reading
        // half, as with a real file.
        GADFactory source;
        LineFigure *lines[3];
        for (int i = 0; i < 3; ++i) {
            lines[i] = new LineFigure;
            source.RegisterFigure(lines[i]);
            lines[i]->SetEnds({1000.0 * i, 0}, {1000.0 * i + 1000, 0});
        }
        for (int i = 0; i < 3; ++i) {
            KZPointLink link;
            link.kind = KZLL_LOCKEDTOPOINT;
            link.firstId = lines[(i + 1) % 3]->GetId();
            link.ownerId = lines[i]->GetId();
            link.choice = kSecondEnd;
            lines[i]->GetControlPoints().SetLink(0, link);
        }
        for (int i = 0; i < 3; ++i)
            stored[i] = kztest::Stored([&](KZArchive &ar) { lines[i]->Serialize(ar); });
    }
    KZIdMap ids;
    std::vector<LineFigure *> read;
    for (const QByteArray &bytes : stored) {
        auto *line = new LineFigure;
        kztest::Load(bytes, [&](KZArchive &ar) { line->Serialize(ar); });
        line->RegisterWithTable(m_factory, ids, line->GetId());
        read.push_back(line);
    }
    for (LineFigure *line : read) {
        // The links still carry the file's ids at this point, so they are remapped before the
        // geometry is recalculated and the links are entered.
        line->RemapReferences(ids);
        line->Recalculate();
        line->RebuildOwnSnapPoints();
        EnterLinks(m_factory, *line);
        m_doc.figures.push_back(line);
    }
    ASSERT_TRUE(read[0]->HasDependentFigure(read[1]->GetId()));
    ASSERT_TRUE(read[1]->HasDependentFigure(read[0]->GetId()));

    m_engine.RebuildGad();
    const GADAttractedPoint found = Find(1500, 1500, 2, read[0], 0);
    EXPECT_EQ(found.thirdFigure, read[0]);
    // A move by nothing followed by an update sends the engine round the cycle; the test passes
    // here by coming back.
    read[0]->Offset({0, 0});
    read[0]->UpdateDependents(0);
    // Nothing new may close the cycle further.
    GADAttractedPoint onSecond;
    onSecond.link.kind = KZLL_LOCKEDTOPOINT;
    onSecond.link.firstId = read[2]->GetId();
    read[1]->LinkControlPoint(1, onSecond, {0, 0}, true, false);
    EXPECT_FALSE(read[1]->GetControlPoints().At(1).HasLinkRecord());
}

} // namespace
