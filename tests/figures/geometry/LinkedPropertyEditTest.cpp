/*
 * Checks that changing a property of one figure in a linked pair moves neither figure and keeps
 * the link between them. Each parameterised case draws an anchor, starts a second figure on free
 * ground, lets the document's snapping find where its end lands, then changes a line colour and
 * records the edit. Control points are copied before the edit and compared after it, and the
 * anchor's once more after an undo. The anchor has to be drawn before the snap is looked up,
 * because the search must return it as the target.
 */
#include "tests/figures/geometry/InstrumentTestSupport.h"

#include "document/KZUndoFig.h"
#include "model/KZPointLink.h"
#include "tests/model/GADShapeTestSupport.h"

#include <vector>

using kztest::At;
using kztest::PointNear;

namespace {

constexpr uint32_t kLineTool = 32702;
constexpr uint32_t kRulerTool = 32927;
constexpr uint32_t kCircleTool = 32733;
constexpr uint32_t kProtractor360Tool = 32932;

// A figure drawn from a free start to where the mouse snaps near a figure drawn first; then one
// of the two has its properties edited as the dialog's OK records it.
struct LinkedEditCase
{
    // Becomes part of the test's name, so it has to be unique in the suite and hold only letters,
    // digits and underscores.
    const char *name;
    uint32_t anchorTool;
    uint32_t linkedTool;
    KZPoint mouse; // where the linked figure's end is released
    int kind;      // the link that snap makes
    // True edits the figure that others depend on, false the one that holds the link.
    bool editAnchor;
};

class LinkedPropertyEditTest : public kztest::InstrumentTest,
                               public ::testing::WithParamInterface<LinkedEditCase>
{
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        RegisterAttractionEngineStrings();
    }

    static std::vector<KZPoint> Points(KZFigure &figure)
    {
        std::vector<KZPoint> points;
        for (int i = 0; i < figure.GetControlPoints().GetCount(); ++i)
            points.push_back(figure.GetControlPoints().GetPoint(i));
        return points;
    }

    static void ExpectPointsAt(KZFigure &figure, const std::vector<KZPoint> &expected,
                               const char *what)
    {
        const std::vector<KZPoint> now = Points(figure);
        // A differing count ends this helper before the loop could index past the shorter list;
        // the calling test still goes on.
        ASSERT_EQ(now.size(), expected.size()) << what;
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_TRUE(PointNear(now[i], expected[i], 1e-6))
                << what << " point " << i << " at (" << now[i].x << ", " << now[i].y << ")";
    }
};

TEST_P(LinkedPropertyEditTest, NeitherFigureMovesAndTheLinkHolds)
{
    const LinkedEditCase &c = GetParam();
    KZP3Doc &doc = UseDocument();
    // Centre (10000, 10000) and radius 5000 along x, whatever the figure.
    KZFigure *anchor = Draw(c.anchorTool, {At(10000, 10000), At(15000, 10000)});
    auto *linked = CreateForTool(c.linkedTool);
    linked->PlaceCreationPoint(At(12000, 13000));
    linked->NextCreationStep();
    doc.RebuildGad();
    const GADAttractedPoint end = doc.FindAttractedPoint(
        int(c.mouse.x), int(c.mouse.y), KZFigure::kMaxAttractionLevel, linked, false, 1);
    // Both checks end the case if the snap went elsewhere, so what follows is about the intended
    // link.
    ASSERT_EQ(end.link.kind, c.kind) << qPrintable(end.name);
    ASSERT_EQ(end.firstFigure, anchor);
    linked->PlaceCreationPoint(end);
    ASSERT_TRUE(linked->NextCreationStep());
    linked->CompleteCreation(QPoint());
    doc.AddFigure(linked);
    // Recalculated before the points are copied, so the baseline is the settled position.
    linked->Recalculate();
    ASSERT_EQ(anchor->GetDependentCount(), 1);

    const std::vector<KZPoint> anchorPoints = Points(*anchor);
    const std::vector<KZPoint> linkedPoints = Points(*linked);
    KZFigure &edited = c.editAnchor ? *anchor : *linked;
    // The snapshot must be taken before the colour changes; its ownership passes to the document
    // with the recorded edit.
    std::unique_ptr<KZEditData> before = edited.CreateEditData();
    const KZColorRef colour = edited.GetEditData().lineColour;
    edited.GetEditData().lineColour = KZRGB(200, 10, 10);
    doc.RecordPropertyEdit(edited, std::move(before));

    ExpectPointsAt(*anchor, anchorPoints, "anchor");
    ExpectPointsAt(*linked, linkedPoints, "linked");
    // Point 1 is the end placed by the snap, point 0 the free start.
    EXPECT_EQ(linked->GetControlPoints().At(1).GetLink().kind, c.kind);
    EXPECT_EQ(anchor->GetDependentCount(), 1);

    // Undoing one transaction has to bring the old colour back.
    KZUndoFig::UndoTransaction(doc.GetUndo());
    EXPECT_EQ(edited.GetEditData().lineColour, colour);
    ExpectPointsAt(*anchor, anchorPoints, "anchor after undo");
}

// Each mouse position is a little off its guide, so the link has to come from snapping. With the
// start at (12000, 13000), x = 12040 is 40 off the perpendicular x = 12000, y = 13030 is 30 off
// the parallel y = 13000, and (12010, 10010) is 10 each way off the foot (12000, 10000).
INSTANTIATE_TEST_SUITE_P(
    Guides, LinkedPropertyEditTest,
    ::testing::Values(
        LinkedEditCase{"RulerOnProtractorPerpendicular", kProtractor360Tool, kRulerTool,
                       KZPoint(12040, 5000), KZLL_ONLINEPERP, false},
        LinkedEditCase{"RulerOnProtractorParallel", kProtractor360Tool, kRulerTool,
                       KZPoint(20000, 13030), KZLL_ONLINEPARA, false},
        LinkedEditCase{"RulerOnProtractorDiameter", kProtractor360Tool, kRulerTool,
                       KZPoint(8000, 10030), KZLL_ONFIGURE, false},
        LinkedEditCase{"RulerAtProtractorPerpendicularFoot", kProtractor360Tool, kRulerTool,
                       KZPoint(12010, 10010), KZLL_FIGINTPERP, false},
        LinkedEditCase{"ProtractorEditedUnderItsRuler", kProtractor360Tool, kRulerTool,
                       KZPoint(12040, 5000), KZLL_ONLINEPERP, true},
        LinkedEditCase{"SegmentOnProtractorPerpendicular", kProtractor360Tool, kLineTool,
                       KZPoint(12040, 5000), KZLL_ONLINEPERP, false},
        LinkedEditCase{"RulerOnCircleCentreLine", kCircleTool, kRulerTool,
                       KZPoint(10010, 10010), KZLL_ONCIRCLECENTRELINE, false}),
    [](const ::testing::TestParamInfo<LinkedEditCase> &info) { return info.param.name; });

} // namespace
