/*
 * Drags out a sheet of paper, then a line that starts near one of its lattice points, and checks
 * that the line's end lands on that point and links to the paper.
 */
#include "figures/annotation/KZFigGridDot.h"
#include "tests/figures/annotation/DiagramViewSupport.h"
#include "tests/model/GADShapeTestSupport.h"

namespace {

// The paper tool driven through the view.
using KZGridDotViewTest = kztest::DiagramViewTest;

TEST_F(KZGridDotViewTest, ADragMakesPaperAndALineDrawnOnItStaysOnItsLattice)
{
    UseTool(KZFigGridDot::kTypeId);
    Drag(1000, 9000, 11000, 1000);
    auto *paper = FirstOfKind<KZFigGridDot>();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->GetGridData().majorSize, QStringLiteral("20mm"));
    EXPECT_TRUE(kztest::PointNear(paper->GetControlPoints().GetPoint(2), {11000, 1000}));

    // Off the page grid, beside the lattice point (1800, 3000).
    UseTool(kztest::kLineTool);
    // The start is 10 units off in x and 60 in y; the end must move onto the point.
    Drag(1790, 3060, 4380, 5010);
    KZFigure *line = nullptr;
    // Looked up by type, so the test does not depend on the figures' order.
    for (int i = 0; i < doc->GetFigureCount(); ++i)
        if (doc->GetFigureAt(i)->GetTypeId() == kztest::kLineTool)
            line = doc->GetFigureAt(i);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(kztest::PointNear(line->GetControlPoints().GetPoint(0), {1800, 3000}, 0.5));
    EXPECT_EQ(line->GetControlPoints().At(0).GetLink().kind, KZLL_ONFIGURE);
}

} // namespace
