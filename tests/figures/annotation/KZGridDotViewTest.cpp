#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/DiagramRegistration.h"
#include "figures/annotation/KZFigGridDot.h"
#include "tests/common/DocumentPreferences.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/view/ViewTestSupport.h"

namespace {

// The paper tool driven through the view.
class KZGridDotViewTest : public kztest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
        kztest::LoadDocumentPreferences(
            {RegisterLinePreferences, RegisterCirclePreferences, RegisterDiagramPreferences});
    }

    template <typename Kind> Kind *Find() const
    {
        for (int i = 0; i < doc->GetFigureCount(); ++i)
            if (auto *figure = dynamic_cast<Kind *>(doc->GetFigureAt(i)))
                return figure;
        return nullptr;
    }
};

TEST_F(KZGridDotViewTest, ADragMakesPaperAndALineDrawnOnItStaysOnItsLattice)
{
    UseTool(KZFigGridDot::kTypeId);
    Drag(1000, 9000, 11000, 1000);
    auto *paper = Find<KZFigGridDot>();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->GetGridData().majorSize, QStringLiteral("20mm"));
    EXPECT_TRUE(kztest::PointNear(paper->GetControlPoints().GetPoint(2), {11000, 1000}));

    // Off the page grid, beside the lattice point (1800, 3000).
    UseTool(kztest::kLineTool);
    Drag(1790, 3060, 4380, 5010);
    KZFigure *line = nullptr;
    for (int i = 0; i < doc->GetFigureCount(); ++i)
        if (doc->GetFigureAt(i)->GetTypeId() == kztest::kLineTool)
            line = doc->GetFigureAt(i);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(kztest::PointNear(line->GetControlPoints().GetPoint(0), {1800, 3000}, 0.5));
    EXPECT_EQ(line->GetControlPoints().At(0).GetLink().kind, KZLL_ONFIGURE);
}

} // namespace
