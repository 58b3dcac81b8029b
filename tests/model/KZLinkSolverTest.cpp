#include "tests/model/AttractionTestKinds.h"

#include "model/KZAOptionArray.h"
#include "model/KZLinkSolver.h"
#include "model/KZModelSettings.h"
#include "tests/model/GADShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using kztest::CircleFigure;
using kztest::EnterLinks;
using kztest::LineFigure;
using kztest::PointNear;

namespace {

// Snap-point indices of a line's own points.
constexpr int kSecondEnd = 1;
constexpr int kMidPoint = 2;

class KZLinkSolverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelSettings();
        ResetAttractOptions();
        RegisterAttractionStrings();
        AttractOptions().SetDefaultAttractOptions();
    }
    void TearDown() override
    {
        m_factory.DeleteAll();
        ResetAttractOptions();
        ResetModelSettings();
    }

    LineFigure *Line(const KZPoint &a, const KZPoint &b)
    {
        auto *line = new LineFigure;
        m_factory.RegisterFigure(line);
        line->SetEnds(a, b);
        line->RebuildOwnSnapPoints();
        return line;
    }

    // Ties point i of owner to the first figure (and second, when given), as a search result
    // linked and entered by the document would.
    void Link(KZFigure &owner, int i, int kind, const KZFigure &first,
              const KZFigure *second = nullptr, int choice = -1)
    {
        KZPointLink link;
        link.kind = kind;
        link.firstId = first.GetId();
        link.secondId = second ? second->GetId() : KZFigure::kNoId;
        link.ownerId = owner.GetId();
        link.choice = choice;
        owner.GetControlPoints().SetLink(i, link);
        EnterLinks(m_factory, owner);
    }

    GADFactory m_factory;
};

TEST_F(KZLinkSolverTest, AChainIsFollowedTenLevelsDeep)
{
    // Line k starts at the mid point of line k - 1; moving line 0 up by 1024 moves line k's
    // start by 1024 / 2^(k - 1) for the next ten lines and leaves the twelfth alone.
    std::vector<LineFigure *> chain{Line({0, 0}, {1000, 0})};
    for (int k = 1; k < 12; ++k) {
        chain.push_back(Line({500.0 * k, 0}, {500.0 * k + 1000, 0}));
        Link(*chain[k], 0, KZLL_LOCKEDTOPOINT, *chain[k - 1], nullptr, kMidPoint);
    }
    chain[0]->Offset({0, 1024});
    for (int k = 1; k <= 10; ++k)
        EXPECT_TRUE(PointNear(chain[k]->End(0), {500.0 * k, 1024.0 / std::pow(2, k - 1)}))
            << "line " << k;
    EXPECT_TRUE(PointNear(chain[11]->End(0), {5500, 0}));
}

TEST_F(KZLinkSolverTest, AFigureWithSeveralLinkedPointsUpdatesItsDependentsOnce)
{
    // Each line hangs by both ends on the ends of the one before: the whole chain moves, and
    // every line passes the move on once, not once per linked point.
    std::vector<LineFigure *> chain{Line({0, 0}, {1000, 0})};
    for (int k = 1; k < 8; ++k) {
        chain.push_back(Line({0, 0}, {1000, 0}));
        Link(*chain[k], 0, KZLL_LOCKEDTOPOINT, *chain[k - 1], nullptr, 0);
        Link(*chain[k], 1, KZLL_LOCKEDTOPOINT, *chain[k - 1], nullptr, kSecondEnd);
    }
    for (LineFigure *line : chain)
        line->updates = 0;
    chain[0]->Offset({30, 40});
    for (int k = 1; k < 8; ++k) {
        EXPECT_TRUE(PointNear(chain[k]->End(0), {30, 40})) << k;
        EXPECT_TRUE(PointNear(chain[k]->End(1), {1030, 40})) << k;
        EXPECT_EQ(chain[k]->updates, 1) << k;
    }
}

TEST_F(KZLinkSolverTest, ACrossingLinkFollowsTheCrossingAndGoesFreeWhenTheLinesNoLongerMeet)
{
    LineFigure *a = Line({0, 0}, {1000, 1000});
    LineFigure *b = Line({0, 1000}, {1000, 0});
    LineFigure *c = Line({500, 500}, {2000, 500});
    Link(*c, 0, KZLL_LOCKEDTOINTERSECTION, *a, b);
    ASSERT_EQ(a->GetDependentCount(), 1);
    ASSERT_EQ(b->GetDependentCount(), 1);

    b->SetEnds({0, 1200}, {1000, 200});
    b->UpdateDependents(0);
    EXPECT_TRUE(PointNear(c->End(0), {600, 600}));

    // Made parallel: the point stays and its link goes free, leaving the updating figure's
    // list at once and the other's at that figure's next update.
    b->SetEnds({0, 1000}, {1000, 2000});
    b->UpdateDependents(0);
    EXPECT_TRUE(PointNear(c->End(0), {600, 600}));
    EXPECT_EQ(c->GetControlPoints().At(0).GetLink().kind, KZLL_FREE);
    EXPECT_EQ(b->GetDependentCount(), 0);
    EXPECT_EQ(a->GetDependentCount(), 1);
    a->UpdateDependents(0);
    EXPECT_EQ(a->GetDependentCount(), 0);
}

TEST_F(KZLinkSolverTest, APointOnAPerpendicularKeepsTheSegmentLength)
{
    LineFigure *base = Line({500, -500}, {500, 500});
    LineFigure *segment = Line({500, 0}, {800, 0});
    Link(*segment, 1, KZLL_ONLINEPERP, *base);

    // Laid flat, the perpendicular through (500, 0) is upright; both places are equally far
    // from the old point and the first, the other end plus the guide direction, is taken.
    base->SetEnds({0, 0}, {1000, 0});
    base->UpdateDependents(0);
    EXPECT_TRUE(PointNear(segment->End(1), {500, 300}));

    // Turned by 30 degrees, the nearer of the two places wins.
    base->Rotate(30, {500, 0});
    const KZPoint end = segment->End(1);
    EXPECT_NEAR(PointDistance(end, {500, 0}), 300.0, 1e-6);
    const double turn = std::numbers::pi / 3;
    EXPECT_TRUE(PointNear(end, {500 - 300 * std::cos(turn), 300 * std::sin(turn)}, 1e-6));
}

TEST_F(KZLinkSolverTest, PointsFollowTheirFigureByKind)
{
    LineFigure *base = Line({0, 0}, {1000, 0});
    LineFigure *onFigure = Line({250, 0}, {250, -500});
    {
        KZPointLink link;
        link.kind = KZLL_ONFIGURE;
        link.firstId = base->GetId();
        link.ownerId = onFigure->GetId();
        link.parameter = KZParameter(0.25, 0, 0);
        onFigure->GetControlPoints().SetLink(0, link);
        EnterLinks(m_factory, *onFigure);
    }
    LineFigure *equal = Line({0, 2000}, {100, 2000});
    Link(*equal, 1, KZLL_ONEQUALLENGTH, *base);
    LineFigure *parallel = Line({0, 3000}, {400, 3000});
    Link(*parallel, 1, KZLL_ONLINEPARA, *base);

    base->SetEnds({0, 0}, {0, 2000});
    base->RebuildOwnSnapPoints();
    base->UpdateDependents(0);
    EXPECT_TRUE(PointNear(onFigure->End(0), {0, 500}));
    // Same direction from its other end, the referenced line's length.
    EXPECT_TRUE(PointNear(equal->End(1), {2000, 2000}));
    // The parallel through the other end, the segment's own length, the nearer place.
    EXPECT_TRUE(PointNear(parallel->End(1), {0, 3400}));
}

TEST_F(KZLinkSolverTest, AnEndDraggedOntoAPointTakesTheOtherEndAlongItsGuide)
{
    LineFigure *anchor = Line({100, 0}, {100, -1000});
    LineFigure *direction = Line({0, 5000}, {1000, 6000}); // 45 degrees
    const double half = 300 * std::numbers::sqrt2 / 2;
    LineFigure *segment = Line({0, 0}, {half, half});
    Link(*segment, 1, KZLL_ONLINEPARA, *direction);

    GADAttractedPoint end;
    end.position = KZPoint(100, 0);
    end.link.kind = KZLL_LOCKEDTOPOINT;
    end.link.firstId = anchor->GetId();
    end.link.choice = 0;
    segment->SetControlPoint(0, end, {100, 0}, true, false);

    // The other end keeps its distance from the new place, on the parallel through it.
    const double length = PointDistance({half, half}, {100, 0});
    EXPECT_TRUE(PointNear(segment->End(0), {100, 0}));
    EXPECT_TRUE(PointNear(
        segment->End(1), {100 + length * std::numbers::sqrt2 / 2, length * std::numbers::sqrt2 / 2},
        1e-6));
    EXPECT_EQ(segment->GetControlPoints().At(0).GetLink().kind, KZLL_LOCKEDTOPOINT);
}

TEST_F(KZLinkSolverTest, FreedEntriesAreRemovedInOnePass)
{
    LineFigure *base = Line({0, 0}, {1000, 0});
    LineFigure *first = Line({0, 100}, {0, 200});
    LineFigure *second = Line({0, 300}, {0, 400});
    LineFigure *kept = Line({0, 0}, {0, 500});
    Link(*first, 0, KZLL_LOCKEDTOPOINT, *base, nullptr, 0);
    Link(*second, 0, KZLL_LOCKEDTOPOINT, *base, nullptr, 0);
    Link(*kept, 0, KZLL_LOCKEDTOPOINT, *base, nullptr, 0);
    first->GetControlPoints().At(0).GetLinkRecord()->kind = KZLL_FREE;
    second->GetControlPoints().At(0).GetLinkRecord()->kind = KZLL_FREE;
    ASSERT_EQ(base->GetDependentCount(), 3);

    base->UpdateDependents(0);
    ASSERT_EQ(base->GetDependentCount(), 1);
    EXPECT_EQ(base->GetDependents()[0], kept->GetControlPoints().At(0).GetLinkRecord());
}

TEST_F(KZLinkSolverTest, NearestIntersectionPointFallsBackToTheGuide)
{
    const GADLine guide({-60000, 2000}, {60000, 2000});
    const GADCircle circle({0, 0}, 1000);
    EXPECT_TRUE(PointNear(NearestIntersectionPoint(guide, circle, {300, 5000}), {300, 2000}));

    const GADLine crossing({-60000, 500}, {60000, 500});
    const double x = std::sqrt(1000.0 * 1000.0 - 500.0 * 500.0);
    EXPECT_TRUE(PointNear(NearestIntersectionPoint(crossing, circle, {-900, 0}), {-x, 500}, 1e-6));
    EXPECT_TRUE(PointNear(NearestIntersectionPoint(crossing, circle, {900, 0}), {x, 500}, 1e-6));
}

class KZControlPointLinkTest : public KZLinkSolverTest
{
protected:
    GADAttractedPoint Attracted(const KZPoint &at, int kind, const KZFigure &first)
    {
        GADAttractedPoint point;
        point.position = at;
        point.link.kind = kind;
        point.link.firstId = first.GetId();
        return point;
    }
};

TEST_F(KZControlPointLinkTest, AHeldPointBreaksFreeOnlyWhenDraggedFiveMillimetres)
{
    LineFigure *base = Line({0, 0}, {1000, 0});
    LineFigure *other = Line({0, 1000}, {1000, 1000});
    LineFigure *segment = Line({0, 2000}, {0, 2500});
    Link(*segment, 1, KZLL_ONLINEPARA, *base, other);
    ASSERT_EQ(base->GetDependentCount(), 1);
    ASSERT_EQ(other->GetDependentCount(), 1);

    const GADAttractedPoint nowhere;
    EXPECT_FALSE(segment->CanMoveControlPoint(1, nowhere, {499, 2500}, true, false));
    EXPECT_EQ(segment->GetControlPoints().At(1).GetLink().kind, KZLL_ONLINEPARA);
    EXPECT_TRUE(segment->CanMoveControlPoint(1, nowhere, {0, 2500}, true, true));

    EXPECT_TRUE(segment->CanMoveControlPoint(1, nowhere, {500, 2500}, true, false));
    EXPECT_EQ(segment->GetControlPoints().At(1).GetLink().kind, KZLL_FREE);
    EXPECT_EQ(segment->GetControlPoints().At(1).GetLink().firstId, KZFigure::kNoId);
    EXPECT_EQ(base->GetDependentCount(), 0);
    EXPECT_EQ(other->GetDependentCount(), 0);

    // Points on the figure itself move freely; a locked figure moves nowhere.
    Link(*segment, 0, KZLL_ONFIGURE, *base);
    EXPECT_TRUE(segment->CanMoveControlPoint(0, nowhere, {1, 2000}, true, false));
    segment->GetEditData().locked = true;
    EXPECT_FALSE(segment->CanMoveControlPoint(0, nowhere, {1, 2000}, true, false));
    EXPECT_TRUE(segment->CanMoveControlPoint(0, nowhere, {1, 2000}, true, true));
}

TEST_F(KZControlPointLinkTest, LinkingStoresTheLinkUnlessBothEndsWouldHangOnOneKindOfGuide)
{
    LineFigure *base = Line({0, 0}, {1000, 0});
    LineFigure *segment = Line({0, 1000}, {300, 1000});
    segment->LinkControlPoint(1, Attracted({300, 1000}, KZLL_ONLINEPARA, *base), {300, 1000}, true,
                              false);
    const KZPointLink &stored = segment->GetControlPoints().At(1).GetLink();
    EXPECT_EQ(stored.kind, KZLL_ONLINEPARA);
    EXPECT_EQ(stored.ownerId, segment->GetId());
    EXPECT_EQ(stored.ownerPoint, 1);

    const int updates = segment->updates;
    segment->LinkControlPoint(0, Attracted({0, 1000}, KZLL_ONLINEPARA, *base), {0, 1000}, true,
                              false);
    EXPECT_FALSE(segment->GetControlPoints().At(0).HasLinkRecord());
    EXPECT_EQ(segment->updates, updates + 1);

    // Without the link flag, or with dependencies off, nothing is stored either.
    segment->LinkControlPoint(0, Attracted({0, 1000}, KZLL_ONFIGURE, *base), {0, 1000}, false,
                              false);
    EXPECT_FALSE(segment->GetControlPoints().At(0).HasLinkRecord());
    ModelSettings().useDependencies = false;
    segment->LinkControlPoint(0, Attracted({0, 1000}, KZLL_ONFIGURE, *base), {0, 1000}, true,
                              false);
    EXPECT_FALSE(segment->GetControlPoints().At(0).HasLinkRecord());
}

TEST_F(KZControlPointLinkTest, LinkingRefusesEveryCycleOfDependentFigures)
{
    LineFigure *a = Line({0, 0}, {1000, 0});
    LineFigure *b = Line({1000, 0}, {2000, 0});
    LineFigure *c = Line({2000, 0}, {3000, 0});
    Link(*b, 0, KZLL_LOCKEDTOPOINT, *a, nullptr, kSecondEnd); // b depends on a
    Link(*c, 0, KZLL_LOCKEDTOPOINT, *b, nullptr, kSecondEnd); // c on b
    EXPECT_TRUE(a->HasDependentFigure(c->GetId()));
    EXPECT_FALSE(c->HasDependentFigure(a->GetId()));

    // a on b closes a cycle of two figures, a on c one of three.
    a->LinkControlPoint(1, Attracted({1000, 0}, KZLL_LOCKEDTOPOINT, *b), {1000, 0}, true, false);
    EXPECT_FALSE(a->GetControlPoints().At(1).HasLinkRecord());
    a->LinkControlPoint(1, Attracted({2000, 0}, KZLL_LOCKEDTOPOINT, *c), {2000, 0}, true, false);
    EXPECT_FALSE(a->GetControlPoints().At(1).HasLinkRecord());
    // A crossing naming c second is refused as well.
    GADAttractedPoint crossing = Attracted({2000, 0}, KZLL_LOCKEDTOINTERSECTION, *b);
    crossing.link.kind = KZLL_LOCKEDTOINTERSECTION;
    crossing.link.firstId = Line({0, 500}, {500, -500})->GetId();
    crossing.link.secondId = c->GetId();
    a->LinkControlPoint(1, crossing, {2000, 0}, true, false);
    EXPECT_FALSE(a->GetControlPoints().At(1).HasLinkRecord());

    // c may hang on a: that is no cycle.
    c->LinkControlPoint(1, Attracted({0, 0}, KZLL_LOCKEDTOPOINT, *a), {0, 0}, true, false);
    EXPECT_EQ(c->GetControlPoints().At(1).GetLink().kind, KZLL_LOCKEDTOPOINT);
}

TEST_F(KZControlPointLinkTest, DependencyTestsEndOnACycle)
{
    LineFigure *a = Line({0, 0}, {1000, 0});
    LineFigure *b = Line({1000, 0}, {2000, 0});
    LineFigure *c = Line({2000, 0}, {3000, 0});
    LineFigure *outside = Line({0, 5000}, {1, 5000});
    Link(*b, 0, KZLL_LOCKEDTOPOINT, *a, nullptr, kSecondEnd);
    Link(*c, 0, KZLL_LOCKEDTOPOINT, *b, nullptr, kSecondEnd);
    Link(*a, 0, KZLL_LOCKEDTOPOINT, *c, nullptr, kSecondEnd);

    EXPECT_TRUE(a->HasDependentFigure(c->GetId()));
    EXPECT_TRUE(a->HasDependentFigure(a->GetId()));
    EXPECT_FALSE(a->HasDependentFigure(outside->GetId()));
    const auto dependents = b->GetDependentFigures();
    EXPECT_EQ(dependents.size(), 3u);
    // The solver stops at its depth limit.
    a->Offset({0, 0});
    b->UpdateDependents(0);
    EXPECT_GE(a->updates, 1);
}

TEST_F(KZControlPointLinkTest, PointOnFigureCarriesTheParameterAndHonoursItsLimit)
{
    LineFigure *line = Line({0, 0}, {1000, 0});
    GADAttractedPointArray points;
    line->AddPointOnFigure(points, {250, 40}, 30);
    ASSERT_EQ(points.GetCount(), 1);
    const GADAttractedPoint &point = points[0];
    EXPECT_TRUE(PointNear(point.position, {250, 0}));
    EXPECT_EQ(point.name, QStringLiteral("Point on figure"));
    EXPECT_EQ(point.strength, 40);
    EXPECT_EQ(point.firstFigure, line);
    EXPECT_EQ(point.link.kind, KZLL_ONFIGURE);
    EXPECT_EQ(point.link.firstId, line->GetId());
    EXPECT_DOUBLE_EQ(point.link.parameter.t, 0.25);

    AttractOptions()[KZAK_POINT_ON_FIGURE].figureLimit = 29;
    points.RemoveAll();
    line->AddPointOnFigure(points, {250, 40}, 30);
    EXPECT_EQ(points.GetCount(), 0);
}

} // namespace
