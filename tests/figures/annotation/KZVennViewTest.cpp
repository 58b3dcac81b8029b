#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/DiagramRegistration.h"
#include "figures/annotation/KZFigVenn.h"
#include "figures/annotation/TextRegistration.h"
#include "tests/common/DocumentPreferences.h"
#include "tests/common/PictureTolerance.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/view/ViewTestSupport.h"

#include <QScrollBar>

#include <functional>
#include <map>
#include <string>

namespace {

// The Venn tools driven through the view.
class KZVennViewTest : public kztest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
        kztest::LoadDocumentPreferences({RegisterLinePreferences, RegisterCirclePreferences,
                                         RegisterNormalCurvePreferences, RegisterTextPreferences});
    }
};

TEST_F(KZVennViewTest, ADragMakesOneDiagramAsOneUndoStepAndAClickSelectsTheWhole)
{
    UseTool(KZFigVenn3::kTypeId);
    // Taken as a baseline, because only the difference made by the drag is of interest.
    const int before = Transactions();
    Drag(1000, 9000, 9000, 2000);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    auto *venn = dynamic_cast<KZFigVenn3 *>(doc->GetFigureAt(0));
    ASSERT_NE(venn, nullptr);
    EXPECT_EQ(Transactions(), before + 1);
    EXPECT_EQ(venn->GetMemberCount(), 35);
    // Point 0 of the frame is where the press was and point 2 is the opposite corner, where the
    // drag ended.
    EXPECT_TRUE(kztest::PointNear(venn->GetControlPoints().GetPoint(2), {9000, 2000}, 1));
    // Circle A's first corner, placed in the frame the drag spans.
    const KZPoint corner = venn->GetMembers()[9]->GetControlPoints().GetPoint(0);
    // With centre (350, 370) and radius 250 in a frame of 1000 units, circle A starts at x = 100
    // and y = 120, hence 0.1 and 0.12. The corner is therefore expected at (1800, 8160).
    EXPECT_TRUE(kztest::PointNear(corner, {1000 + 8000 * 0.1, 9000 - 7000 * 0.12}, 1));

    UseTool(kztest::kSelectTool);
    // The middle of the frame. The selection must be the diagram and not one of its members.
    Click(5000, 5500);
    ASSERT_EQ(doc->GetSelectedCount(), 1);
    EXPECT_EQ(doc->GetFirstSelected(), venn);
}

// The label arcs lie outside the diagram's frame: moving the diagram must repaint them where
// they were and where they go.
TEST_F(KZVennViewTest, PartialRepaintsOfAMovedDiagramShowItsLabelArcsAsAFullRepaintDoes)
{
    UseTool(KZFigVenn2::kTypeId);
    Drag(4000, 22000, 12000, 16000);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    auto *venn = static_cast<KZFigVenn2 *>(doc->GetFigureAt(0));
    // The texts are written straight into the data, without a dialog or command, so the test asks
    // for the repaint itself further down.
    venn->GetVennData().texts[KZEditDataVenn2::kLabelA] = QStringLiteral("A");
    venn->GetVennData().texts[KZEditDataVenn2::kLabelB] = QStringLiteral("B");
    UseTool(kztest::kSelectTool);

    // The same image is used for the whole test and never cleared. Its pixels start out undefined,
    // so the first paint has to cover the whole window.
    QImage window(view->viewport()->size(), QImage::Format_RGB32);
    const auto paintPending = [&] {
        KZDC dc(&window);
        view->PaintWindow(dc, view->GetPendingRegion());
    };
    view->RepaintNow();
    paintPending();
    Click(8000, 17500);
    ASSERT_EQ(doc->GetFirstSelected(), venn);
    paintPending();
    // The mouse events are sent one by one instead of through Drag, so that a paint can happen
    // between two moves.
    view->OnLButtonDown(Qt::ControlModifier, Device(8000, 17500));
    for (int i = 1; i <= 3; ++i) {
        // The three moves go to (8900, 16800), (9800, 16100) and (10700, 15400). The release comes
        // at the last of these, so it adds no distance.
        view->OnMouseMove(Qt::ControlModifier, Device(8000 + i * 900, 17500 - i * 700));
        paintPending();
        EXPECT_EQ(DifferingFromFull(window), 0) << "moving " << i;
    }
    view->OnLButtonUp(Qt::ControlModifier, Device(10700, 15400));
    paintPending();
    EXPECT_EQ(DifferingFromFull(window), 0) << "released";
}

// Bounds and pictures of diagrams that lived through a change, against those of the same
// drawing read afresh from its bytes into a new document and view: nothing the diagrams keep
// between repaints may show.
class KZVennKeptStateTest : public KZVennViewTest
{
protected:
    struct Fresh
    {
        std::unique_ptr<KZP3Doc> doc = std::make_unique<KZP3Doc>();
        // Declared after doc so that it is destroyed first, while the document it shows still
        // exists.
        std::unique_ptr<KZP3View> view;
    };

    Fresh ReadAfresh()
    {
        Fresh fresh;
        // This cannot be an ASSERT, since the function returns a value. After a failed read the
        // code goes on, which is why the selection loop below is bounded by both figure counts.
        EXPECT_TRUE(fresh.doc->ReadContents(doc->WriteContents(), QStringLiteral("fresh")));
        fresh.view = std::make_unique<KZP3View>(fresh.doc.get());
        fresh.view->resize(view->size());
        fresh.view->OnInitialUpdate();
        // Zoom and size come before the scroll positions, because a scroll bar clamps a new value
        // to the range it has at that moment.
        fresh.view->SetZoom(view->GetZoom());
        fresh.view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value());
        fresh.view->verticalScrollBar()->setValue(view->verticalScrollBar()->value());
        // The same figures selected, so that the same handles show.
        for (int i = 0; i < doc->GetFigureCount() && i < fresh.doc->GetFigureCount(); ++i)
            if (doc->IsSelected(doc->GetFigureAt(i)))
                fresh.doc->AddToSelection(fresh.doc->GetFigureAt(i));
        return fresh;
    }

    // The whole window as a paint event paints it.
    static QImage PaintAll(KZP3View &onto)
    {
        QImage window(onto.viewport()->size(), QImage::Format_RGB32);
        onto.OnUpdate();
        KZDC dc(&window);
        // The region is the full viewport, whatever happens to be pending, which makes this the
        // reference for the partial paints.
        onto.PaintWindow(dc, QRegion(onto.viewport()->rect()));
        return window;
    }

    // Every figure's bounds in both units, the drawing's, and the window painted twice: after
    // what only was damaged, and whole.
    void ExpectAsFresh(const QImage &pendingPainted, const std::string &step)
    {
        // Call this only after the pending region has been painted into the caller's image,
        // because it repaints the live view in full.
        Fresh fresh = ReadAfresh();
        // A failure here leaves only this function; the calling test carries on with its next
        // step.
        ASSERT_EQ(fresh.doc->GetFigureCount(), doc->GetFigureCount()) << step;
        for (const bool documentUnits : {false, true}) {
            for (int i = 0; i < doc->GetFigureCount(); ++i)
                EXPECT_EQ(doc->GetFigureAt(i)->GetBoundingRect(documentUnits),
                          fresh.doc->GetFigureAt(i)->GetBoundingRect(documentUnits))
                    << step << ", figure " << i << ", document units " << documentUnits;
            EXPECT_EQ(doc->GetFiguresBounds(documentUnits),
                      fresh.doc->GetFiguresBounds(documentUnits))
                << step;
        }
        // One picture of the new view serves both comparisons: with a full repaint of the live
        // view, and with the image built up from damage alone.
        const QImage freshPicture = PaintAll(*fresh.view);
        EXPECT_EQ(kztest::PictureChangeBetween(PaintAll(*view), freshPicture, 0).changed, 0) << step;
        EXPECT_EQ(DifferingFrom(freshPicture, pendingPainted), 0) << step << ", damage only";
    }
};

TEST_F(KZVennKeptStateTest, DiagramsChangedEveryWayBoundAndDrawAsTheSameDrawingReadAfresh)
{
    struct Case
    {
        int tool;
        bool shaded;
        const char *pen;
    };
    // Four of the eight combinations, chosen so that each tool meets both shading values and both
    // pens.
    const Case cases[] = {
        {KZFigVenn2::kTypeId, false, "0.5pt"},
        {KZFigVenn2::kTypeId, true, "6pt"},
        {KZFigVenn3::kTypeId, true, "0.5pt"},
        {KZFigVenn3::kTypeId, false, "6pt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << ", shaded " << c.shaded
                                        << ", pen " << c.pen);
        // All cases share one fixture, and the previous case ends at zoom 0.5 with its diagram
        // still in the document.
        doc->SelectAll();
        doc->DeleteSelection();
        view->SetZoom(1.0);
        UseTool(c.tool);
        Drag(4000, 22000, 12000, 16000);
        ASSERT_EQ(doc->GetFigureCount(), 1);
        auto *venn = static_cast<KZFigVenn *>(doc->GetFigureAt(0));
        // Fills every shade flag and every text alike. The two diagrams have data of different
        // types, so the kind has to be found out first.
        const auto set = [&](bool shaded, const QString &text) {
            if (auto *two = dynamic_cast<KZFigVenn2 *>(venn)) {
                two->GetVennData().shade.fill(shaded);
                two->GetVennData().texts.fill(text);
            } else {
                auto *three = static_cast<KZFigVenn3 *>(venn);
                three->GetVennData().shade.fill(shaded);
                three->GetVennData().texts.fill(text);
            }
        };
        set(c.shaded, QStringLiteral("12"));
        // The pen goes directly into each member's data here, while a later step sets it through
        // the diagram, so both ways are covered.
        for (KZFigure *member : venn->GetMembers())
            member->GetEditData().lineThickness = QString::fromLatin1(c.pen);
        UseTool(kztest::kSelectTool);

        QImage window(view->viewport()->size(), QImage::Format_RGB32);
        const auto paintPending = [&] {
            KZDC dc(&window);
            view->PaintWindow(dc, view->GetPendingRegion());
        };
        view->RepaintNow();
        paintPending();
        ExpectAsFresh(window, "drawn");

        // Halfway down the left side of the frame, where the universal rectangle's edge is.
        const auto onEdge = [&] {
            // Worked out anew at each call, since the steps move and resize the frame. Straight
            // after drawing it gives (4000, 19000).
            const KZControlPointArray &frame = venn->GetControlPoints();
            return frame.GetPoint(0) + (frame.GetPoint(3) - frame.GetPoint(0)) * 0.5;
        };
        const auto dragBy = [&](const KZPoint &from, double dx, double dy) {
            Drag(from.x, from.y, from.x + dx, from.y + dy);
        };
        // Each step starts from what the one before left behind. "undone" takes back the resize
        // and "redone" restores it, so inserting a step between them changes what they act on.
        const std::pair<const char *, std::function<void()>> steps[] = {
            {"selected", [&] { Click(onEdge().x, onEdge().y); }},
            {"moved", [&] { dragBy(onEdge(), 1100, -700); }},
            {"resized", [&] { dragBy(venn->GetControlPoints().GetPoint(2), 1900, -1300); }},
            {"undone", [&] { doc->OnUndo(); }},
            {"redone", [&] { doc->OnRedo(); }},
            {"shading and texts changed",
             [&] {
                 set(!c.shaded, QStringLiteral("345"));
                 view->OnUpdate();
             }},
            {"members' pen changed",
             [&] {
                 for (KZFigure *member : venn->GetMembers())
                     member->GetEditData().lineThickness = QStringLiteral("3pt");
                 view->OnUpdate();
             }},
            {"diagram's pen changed",
             [&] {
                 venn->SetLineThickness(QStringLiteral("8pt"));
                 view->OnUpdate();
             }},
            {"zoomed in", [&] { view->SetZoom(2.0); }},
            {"moved zoomed", [&] { dragBy(onEdge(), -1100, 1200); }},
            {"zoomed out", [&] { view->SetZoom(0.5); }},
            {"undone zoomed out", [&] { doc->OnUndo(); }},
        };
        // Keyed by std::string so that the lookups below compare the text of the names and not the
        // addresses of the literals.
        std::map<std::string, KZRect> bounds;
        for (const auto &[name, change] : steps) {
            change();
            // Must come between the change and the check, as the check repaints the live view and
            // would hide a region that was too small.
            paintPending();
            ExpectAsFresh(window, name);
            bounds[name] = doc->GetFiguresBounds(true);
        }
        // The drags took the diagram, and the steps back and forth are the ones made.
        EXPECT_NE(bounds["moved"], bounds["selected"]);
        EXPECT_NE(bounds["resized"], bounds["moved"]);
        EXPECT_EQ(bounds["undone"], bounds["moved"]);
        EXPECT_EQ(bounds["redone"], bounds["resized"]);
        // The lookup creates a default rectangle for an unknown name, so these keys have to match
        // the step names exactly.
        EXPECT_NE(bounds["moved zoomed"], bounds["zoomed in"]);
        // The move was made at zoom 2 and undone at 0.5. Bounds in document units can still be
        // compared across the two.
        EXPECT_EQ(bounds["undone zoomed out"], bounds["zoomed in"]);
    }
}

} // namespace
