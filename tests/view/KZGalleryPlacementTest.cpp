/*
 * Draws two lines with the mouse, saves them as a gallery figure and places that figure again by
 * dragging a frame. The drags go through the view's mouse handlers, with Device turning document
 * points into window pixels. The checks then compare the placed members with the frame, for
 * position, size and orientation.
 */
#include "document/KZFigGallery.h"
#include "document/KZGalleryCollection.h"
#include "document/KZP3View.h"
#include "document/KZP3ViewClientDC.h"
#include "figures/geometry/GeometryRegistration.h"
#include "figures/geometry/KZModifierKeys.h"
#include "tests/view/ViewTestSupport.h"

#include <QTemporaryDir>

#include <cmath>

namespace {

constexpr int kLineTool = 32702;

// Real lines saved into a gallery and placed again with the gallery tool through the view.
class KZGalleryPlacementTest : public kztest::DrawingTest
{
protected:
    void SetUp() override
    {
        // Fixes the Shift state so that the real keyboard cannot affect a drag; TearDown passes
        // nullopt to end the override.
        SetShiftHeldForTesting(false);
        SetUpDrawing({RegisterLinePreferences, RegisterCirclePreferences});
        RegisterDocumentStrings();
        doc = std::make_unique<KZP3Doc>();
        // Galleries go to a temporary folder, which QTemporaryDir deletes along with the fixture.
        doc->GetGalleries().SetFolder(galleries.path());
        view = std::make_unique<KZP3View>(doc.get());
        view->resize(800, 600);
        view->OnInitialUpdate();
    }

    void TearDown() override
    {
        // The view was built on the document pointer, so it goes before the drawing is taken down.
        view.reset();
        TearDownDrawing();
        SetShiftHeldForTesting(std::nullopt);
    }

    // The context works in zoomed units, so the point is multiplied by the zoom first: at zoom 2,
    // x 5000 becomes logical 10000 and then a pixel.
    QPoint Device(double x, double y) const
    {
        KZP3ViewClientDC client(*view);
        const double zoom = view->GetZoom();
        return client.DC().LPtoDP(QPoint(int(std::lround(x * zoom)), int(std::lround(y * zoom))));
    }

    // Hovers at the start, presses, moves in four equal steps and releases. From x 5000 to 9000
    // the moves pass 6000, 7000, 8000 and 9000.
    void Drag(const KZPoint &from, const KZPoint &to)
    {
        view->OnMouseMove(Qt::NoModifier, Device(from.x, from.y));
        view->OnLButtonDown(Qt::NoModifier, Device(from.x, from.y));
        for (int i = 1; i <= 4; ++i)
            view->OnMouseMove(Qt::NoModifier, Device(from.x + (to.x - from.x) * i / 4,
                                                     from.y + (to.y - from.y) * i / 4));
        view->OnLButtonUp(Qt::NoModifier, Device(to.x, to.y));
    }

    QTemporaryDir galleries;
    std::unique_ptr<KZP3View> view;
};

TEST_F(KZGalleryPlacementTest, SavedLinesArePlacedAgainByDraggingTheirFrame)
{
    doc->OnCommand(kLineTool);
    // The two lines are the diagonals of one rectangle, 4000 by 2000. The frame dragged later,
    // 2000 by 1000, has the same proportions.
    Drag({5000, 20000}, {9000, 22000});
    Drag({5000, 22000}, {9000, 20000});
    ASSERT_EQ(doc->GetFigureCount(), 2);
    doc->SelectAll();
    KZGalleryCollection &collection = doc->GetGalleries();
    ASSERT_EQ(collection.NewGallery(QStringLiteral("Lines")), 0);
    ASSERT_TRUE(collection.AddFigure(doc->MakeGalleryFigureFromSelection(), 0));
    collection.SetCurrent(0, 0);

    doc->SetTool(KZFigGallery::kTypeId);
    Drag({10000, 10000}, {12000, 9000});
    ASSERT_EQ(doc->GetFigureCount(), 3);
    auto *placed = dynamic_cast<KZFigGallery *>(doc->GetFigureAt(2));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetStatusText(), QStringLiteral("Gallery Image - 2 figures"));
    ASSERT_EQ(placed->GetMemberCount(), 2);
    // The first line ran from the lower left to the upper right of the selection, and does so
    // in the frame dragged from its upper left corner, inset by the margin the lines' bounds
    // keep around them.
    const KZRect frame = placed->GetControlPointsRect();
    KZFigure *first = placed->GetMembers()[0];
    const KZPoint a = first->GetControlPoints().GetPoint(0);
    const KZPoint b = first->GetControlPoints().GetPoint(1);
    // The ends may be off by the margin, but the centre has to fit within 30 units, as the margin
    // is the same on both sides. One pixel is about 26 units at 96 dpi.
    EXPECT_NEAR(std::min(a.x, b.x), frame.left, 250);
    EXPECT_NEAR(std::max(a.x, b.x), frame.right, 250);
    EXPECT_NEAR((a.x + b.x) / 2, (frame.left + frame.right) / 2.0, 30);
    // Both differences keep their sign, so the line was neither mirrored nor turned upside down.
    EXPECT_LT(a.x, b.x);
    EXPECT_LT(a.y, b.y);
    EXPECT_NEAR(frame.right - frame.left, 2000, 30);
    EXPECT_NEAR(frame.bottom - frame.top, 1000, 30);

    // Another tool puts the select button back.
    doc->OnCommand(kLineTool);
    EXPECT_EQ(KZShellServices::Instance().CurrentTool(), kLineTool);
}

} // namespace
