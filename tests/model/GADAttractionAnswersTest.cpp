// The engine's answers over drawings of mixed kinds and many mouse positions, compared with the
// answers it gave before its searches were narrowed to the candidates near the mouse. Each
// answer records the chosen candidate, its link and the status text, so a faster search that
// chooses differently anywhere shows here.

#include "tests/model/GADAttractionAnswers.h"
#include "tests/model/AttractionEngineFixture.h"

#include "core/KZShellServices.h"
#include "model/GADArc.h"
#include "model/GADAttractionEngine.h"
#include "model/GADCircle.h"
#include "model/GADLine.h"
#include "model/GADPolygon.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using kztest::CircleFigure;
using kztest::LineFigure;

namespace {

constexpr int kSelectTool = 32706;
constexpr int kLineTool = 32702;

// A figure of one fixed shape that hit-tests on it (open arcs, polygons: near their box).
template <typename Shape> class ShapeFigure : public KZFigure
{
public:
    // The member is handed over by address while it still has no geometry; Scatter fills it in
    // afterwards through the public field and then reads it back through GetShape.
    ShapeFigure() { SetShape(&shape); }
    std::unique_ptr<GADBase> CreateGeometry() const override { return shape.Clone(); }
    bool HitTest(const KZPoint &p, double tolerance) override { return shape.IsNear(p, tolerance); }
    GADBounds GetHitBox() const override { return shape.GetBounds(); }

    // Public so that Scatter can write the points directly. Whoever does so must finish with
    // ComputeAngles for an arc or ComputeMeasures for a polygon before the figure is used.
    Shape shape;
};

// A closed frame of four sides, one shape record per side, hit anywhere along the frame: as
// the rectangle kinds are.
class FrameFigure : public ShapeFigure<GADPolygon>
{
public:
    // A partIndex of -1 adds a record for the whole run of sides, a number from 1 to the vertex
    // count adds that side alone, and other numbers add nothing.
    void AddGeometryTo(GADRelationshipArray &shapes, int partIndex) override
    {
        const int sides = shape.vertexCount;
        for (int side = 1; side <= sides; ++side) {
            if (partIndex != -1 && partIndex != side)
                continue;
            GADRelationship record;
            // Side n runs from vertex n - 1 to vertex n modulo the count, so in a frame of four,
            // side 4 joins vertex 3 back to vertex 0 and closes the outline.
            record.shape =
                std::make_unique<GADLine>(shape.GetVertex(side - 1), shape.GetVertex(side % sides));
            record.firstFigure = this;
            record.firstId = GetId();
            record.partIndex = side;
            shapes.Add(record);
        }
    }
};

// One drawing together with the way the mouse moves over it. The figure count, extent and mouse
// mode feed the random draws, so changing them changes the positions and makes the recorded
// answers useless.
struct Scenario
{
    const char *name;
    int figures;
    double extent; // the figures lie in a square of this side
    int level;
    // Has no effect with draggingFirst, which is tested before it. It must be true with
    // alongGuides, whose positions start from the drawn line.
    bool drawing; // a line is drawn from the end of the first line
    int tool;
    // Must equal the number of answers recorded for this scenario, or the test stops before
    // comparing.
    int positions;
    // Where the mouse goes: anywhere and near the figures, or along the guides of the line
    // being drawn; or the first line's end is dragged instead of a new line drawn.
    enum Mouse { nearFigures, alongGuides, draggingFirst } mouse = nearFigures;
};

// A row's index is the test parameter and also selects its recorded answers, so a row inserted or
// moved in the middle pairs the later drawings with the wrong answers. New rows belong at the end.
const Scenario kScenarios[] = {
    {"dense, level 2", 40, 6000, 2, false, kSelectTool, 120},
    {"dense, level 3", 40, 6000, 3, false, kSelectTool, 120},
    {"dense, drawing at level 3", 40, 6000, 3, true, kLineTool, 120},
    {"dense, drawing at level 2", 40, 6000, 2, true, kLineTool, 60},
    {"1000 figures, level 2", 1000, 30000, 2, false, kSelectTool, 80},
    {"1000 figures, drawing at level 3", 1000, 30000, 3, true, kLineTool, 30},
    {"5000 figures, level 2", 5000, 30000, 2, false, kSelectTool, 40},
    {"5000 figures, drawing at level 3", 5000, 30000, 3, true, kLineTool, 6},
    {"1000 figures, drawing at level 2", 1000, 30000, 2, true, kLineTool, 40},
    {"5000 figures, drawing at level 2", 5000, 30000, 2, true, kLineTool, 20},
    {"dense, along the guides at level 3", 40, 6000, 3, true, kLineTool, 150,
     Scenario::alongGuides},
    {"1000 figures, along the guides at level 3", 1000, 30000, 3, true, kLineTool, 60,
     Scenario::alongGuides},
    {"5000 figures, along the guides at level 3", 5000, 30000, 3, true, kLineTool, 12,
     Scenario::alongGuides},
    {"dense, dragging a line's end at level 3", 40, 6000, 3, true, kSelectTool, 120,
     Scenario::draggingFirst},
};

// Holds the scattered drawing, the mouse positions and the text form of an answer. Scatter must
// run before either position method, since both depend on the figures it leaves in the document.
class GADAttractionAnswersTest
    : public kztest::AttractionEngineFixture<::testing::TestWithParam<int>>
{
protected:
    // Lines, circles, arcs, polygons and frames scattered by a fixed seed; every seventh line
    // starts at the end of the line before, so that ends and crossings coincide.
    void Scatter(const Scenario &scenario)
    {
        // One generator feeds the draws of the whole drawing, so a draw added or left out for one
        // figure moves all the figures after it.
        std::mt19937 random(23);
        const double e = scenario.extent;
        std::uniform_real_distribution<double> place(0.03 * e, 0.97 * e);
        std::uniform_real_distribution<double> size(300, 2500);
        std::uniform_real_distribution<double> turn(0, 6.283185307);
        LineFigure *previous = nullptr;
        for (int i = 0; i < scenario.figures; ++i) {
            const KZPoint c(std::round(place(random)), std::round(place(random)));
            // Half of a size from 300 to 2500, so the radius is 150 to 1250. Lines are 2r long,
            // which gives them the full size.
            const double r = std::round(size(random) / 2);
            // Drawn for circles and frames too, though they ignore it, so that a figure uses up
            // the same number of draws whatever its kind.
            const double a = turn(random);
            KZFigure *figure = nullptr;
            switch (i % 6) {
            case 0:
            case 1: {
                auto *line = new LineFigure;
                // Takes effect where the index is a multiple of 7 and also falls in a line case,
                // as at 7, 42 and 49. Index 0 has no line before it and starts at its own random
                // point.
                const KZPoint start = previous && i % 7 == 0 ? previous->End(1) : c;
                line->SetEnds(start, start + KZVector(2 * r * std::cos(a), 2 * r * std::sin(a)));
                previous = line;
                figure = line;
                break;
            }
            case 2: {
                auto *circle = new CircleFigure;
                circle->Set(c, r);
                figure = circle;
                break;
            }
            case 3: {
                auto *arc = new ShapeFigure<GADArc>;
                GADArc &s = arc->shape;
                s.centre = c;
                // Equal radii make the arc circular. It spans two radians, from a through a + 1 to
                // a + 2, and is left open.
                s.axisRadius = s.crossRadius = r;
                s.startPoint = c + KZVector(r * std::cos(a), r * std::sin(a));
                s.midPoint = c + KZVector(r * std::cos(a + 1), r * std::sin(a + 1));
                s.stopPoint = c + KZVector(r * std::cos(a + 2), r * std::sin(a + 2));
                s.ComputeAngles();
                figure = arc;
                break;
            }
            case 4: {
                auto *polygon = new ShapeFigure<GADPolygon>;
                // The step of 1.2566 is about a fifth of a full turn, so the five vertices form a
                // nearly regular pentagon of radius r.
                for (int k = 0; k < 5; ++k)
                    polygon->shape.AddVertex(
                        c + KZVector(r * std::cos(a + k * 1.2566), r * std::sin(a + k * 1.2566)));
                polygon->shape.ComputeMeasures();
                figure = polygon;
                break;
            }
            default: {
                auto *frame = new FrameFigure;
                // The corners go round in order, giving an upright frame 2r wide and r high.
                // Consecutive corners must be neighbours because FrameFigure joins them into
                // sides.
                for (const KZVector &corner : {KZVector(-r, -r / 2), KZVector(r, -r / 2),
                                               KZVector(r, r / 2), KZVector(-r, r / 2)})
                    frame->shape.AddVertex(c + corner);
                frame->shape.ComputeMeasures();
                figure = frame;
                break;
            }
            }
            m_factory.RegisterFigure(figure);
            figure->RebuildOwnSnapPoints();
            m_doc.figures.push_back(figure);
            // Answers name a figure by its place in the drawing, which stays the same from run to
            // run where an address would not.
            m_index[figure] = i;
        }
    }

    // Positions anywhere, near the figures' own points and on their outlines.
    std::vector<KZPoint> Positions(const Scenario &scenario)
    {
        std::mt19937 random(31);
        std::uniform_real_distribution<double> anywhere(0, scenario.extent);
        std::uniform_real_distribution<double> jitter(-60, 60);
        std::uniform_int_distribution<int> pick(0, scenario.figures - 1);
        std::vector<KZPoint> positions;
        for (int i = 0; i < scenario.positions; ++i) {
            // Of three successive positions the first is anywhere, the second near a figure's
            // first control point and the third near the left edge of its box.
            if (i % 3 == 0) {
                positions.emplace_back(anywhere(random), anywhere(random));
                continue;
            }
            KZFigure *figure = m_doc.figures[size_t(pick(random))];
            const GADBounds box = figure->GetShape().GetBounds();
            // The middle of the box's left edge lies on the outline of a circle or a frame. It
            // also serves as the fallback when a figure has no control points.
            KZPoint p(box.minX, (box.minY + box.maxY) / 2);
            if (i % 3 == 1 && figure->GetControlPoints().GetCount() > 0)
                p = figure->GetControlPoints().GetPoint(0);
            positions.emplace_back(p.x + jitter(random), p.y + jitter(random));
        }
        return positions;
    }

    // Positions on and beside the guides through the drawn line's fixed end, which cross the
    // figures along them.
    std::vector<KZPoint> PositionsAlongGuides(const Scenario &scenario)
    {
        const KZPoint from = m_drawn->End(0);
        // This search is made for its side effect: it leaves the guides through the fixed end in
        // the engine, where the next line reads them. The drawn line must exist by now.
        m_engine.FindAttractedPoint(int(from.x), int(from.y), scenario.level, m_drawn, false, 1);
        const GADRelationshipArray &guides = m_engine.GetGuides();
        std::mt19937 random(37);
        // Needs at least one guide, since the range 0 to count - 1 would otherwise be invalid.
        std::uniform_int_distribution<int> pick(0, guides.GetCount() - 1);
        std::uniform_real_distribution<double> along(-scenario.extent / 4, scenario.extent / 4);
        std::uniform_real_distribution<double> turn(0, 6.283185307);
        std::uniform_real_distribution<double> jitter(-30, 30);
        std::vector<KZPoint> positions;
        for (int i = 0; i < scenario.positions; ++i) {
            const GADBase *shape = guides[pick(random)].shape.get();
            KZPoint p = from;
            if (const auto *line = dynamic_cast<const GADLine *>(shape)) {
                // From the foot of the fixed end on the guide, which may reach far.
                KZVector u = line->p2 - line->p1;
                u.SetLength(1.0);
                const KZVector toFrom = from - line->p1;
                // The dot product with the unit vector gives the distance from p1 to the foot. For
                // a guide from (0, 0) along x and a fixed end at (1000, 1234) the foot is 1000
                // along, and the random shift is added to that.
                p = line->p1 + u * (toFrom.dx * u.dx + toFrom.dy * u.dy + along(random));
            } else if (const auto *circle = dynamic_cast<const GADCircle *>(shape)) {
                const double a = turn(random);
                p = circle->centre +
                    KZVector(circle->radius * std::cos(a), circle->radius * std::sin(a));
            }
            // Even positions stay on the guide and odd ones move up to 30 units each way. The
            // jitter is drawn in both cases, so the sequence does not depend on this factor.
            const double off = i % 2 == 0 ? 0.0 : 1.0;
            positions.emplace_back(std::clamp(p.x + off * jitter(random), 0.0, scenario.extent),
                                   std::clamp(p.y + off * jitter(random), 0.0, scenario.extent));
        }
        return positions;
    }

    std::string Figure(const KZFigure *figure) const
    {
        // Tested before m_drawn, which is itself null when no line is being drawn; in the other
        // order an absent figure would be reported as drawn.
        if (!figure)
            return "-";
        if (figure == m_drawn)
            return "drawn";
        const auto found = m_index.find(figure);
        return found == m_index.end() ? "?" : std::to_string(found->second);
    }

    std::string Answer(const GADAttractedPoint &p) const
    {
        // Reads the status text left by the latest search, so it must be called before another
        // one. Seventeen significant digits tell any two different doubles apart, which makes the
        // comparison exact.
        const KZPointLink &l = p.link;
        const QString text =
            QString::asprintf("%.17g %.17g s%d k%d ", p.position.x, p.position.y, p.strength,
                              p.attractionKind) +
            p.name + QStringLiteral(" | ") + KZShellServices::Instance().StatusText() +
            QString::asprintf(" | %s %s L%d %d %d %d p%d %d %d c%d t%.17g",
                              Figure(p.firstFigure).c_str(), Figure(p.secondFigure).c_str(), l.kind,
                              l.firstId, l.secondId, l.thirdId, l.firstPart, l.secondPart,
                              l.thirdPart, l.choice, l.parameter.t);
        return text.toStdString();
    }

    std::unordered_map<const KZFigure *, int> m_index;
    // Stays null unless the scenario draws a new line. That line is registered but not put in the
    // document, so m_index lacks it and Figure names it separately.
    LineFigure *m_drawn = nullptr;
};

TEST_P(GADAttractionAnswersTest, EveryPositionSnapsAsBefore)
{
    const Scenario &scenario = kScenarios[GetParam()];
    // Level and tool are set before RebuildGad because the lists it builds depend on them.
    ModelSettings().gadLevel = scenario.level;
    KZShellServices::Instance().SetCurrentTool(scenario.tool);
    Scatter(scenario);
    m_engine.RebuildGad();
    // The cast holds because index 0 falls in a line case of Scatter.
    auto *first = static_cast<LineFigure *>(m_doc.figures.front());
    LineFigure *moving = nullptr;
    if (scenario.mouse == Scenario::draggingFirst) {
        moving = first;
    } else if (scenario.drawing) {
        m_drawn = new LineFigure;
        m_factory.RegisterFigure(m_drawn);
        // Starts with no length at the first line's end; the loop then moves end 1 to the mouse
        // while end 0 stays.
        m_drawn->SetEnds(first->End(1), first->End(1));
        moving = m_drawn;
    }

    const std::vector<const char *> &expected = kztest::AttractionAnswers(GetParam());
    const std::vector<KZPoint> positions = scenario.mouse == Scenario::alongGuides
                                               ? PositionsAlongGuides(scenario)
                                               : Positions(scenario);
    // Fatal, because the loop indexes the expected answers by position and would run past a
    // shorter list.
    ASSERT_EQ(expected.size(), positions.size()) << scenario.name;
    for (size_t i = 0; i < positions.size(); ++i) {
        const int x = int(positions[i].x);
        const int y = int(positions[i].y);
        // The moving line follows the mouse before the search, so the engine sees it as it would
        // be during a drag.
        if (moving)
            moving->SetEnds(moving->End(0), KZPoint(x, y));
        // Cleared so that a search which sets no text cannot pass with the text of the position
        // before.
        KZShellServices::Instance().SetStatusText(QString());
        const GADAttractedPoint found =
            m_engine.FindAttractedPoint(x, y, scenario.level, moving, false, 1);
        EXPECT_EQ(Answer(found), expected[i]) << scenario.name << ", mouse at " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, GADAttractionAnswersTest,
                         ::testing::Range(0, int(std::size(kScenarios))));

} // namespace
