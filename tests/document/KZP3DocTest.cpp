/*
 * Exercises the document itself: its start from preferences, picking and selecting, bounds, links
 * between figures, creation tools, drawing order, rebuilding and control point drags. The tests
 * add simple figures through the shared fixture, call the document and look at its lists, the
 * current format or a drawing log. Model settings and the pick cycle are kept outside the document
 * object, so tests set or reset them explicitly, and a setting that affects added figures is set
 * before they are added.
 */
#include "tests/document/KZP3DocTestSupport.h"

#include "platform/KZDC.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace kzdoctest {

// TestLine is shared with other test files, so these definitions stand in one source file and
// outside the unnamed namespace below.
KZ_IMPLEMENT_SERIAL(TestLine, KZFigure, 1)
KZ_IMPLEMENT_SERIAL(TestCircle, KZFigure, 1)
KZ_IMPLEMENT_SERIAL(TestEllipse, KZFigure, 1)
KZ_IMPLEMENT_SERIAL(TestFixedCircle, KZFigure, 1)

namespace {

using KZP3DocTest = DocumentTest;

TEST_F(KZP3DocTest, ConstructionTakesThePreferencesAndLeavesTheClipboardAlone)
{
    // The text has to be on the clipboard before UseIni, or the test could not tell whether taking
    // up the preferences disturbs it.
    QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
    UseIni("[BackgroundGrid]\nSize=1cm\nIsometric=1\nShowGrid=0\nBigDots=1\n"
           "[Current]\nLineColor=255\nLineThickness=2pt\nZoom=150%\n");

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("copied elsewhere"));
    EXPECT_EQ(doc->GetGrid().GetSpacing(), 1000);
    EXPECT_EQ(doc->GetGrid().GetKind(), kzGridIsometric);
    EXPECT_FALSE(doc->GetGrid().IsShown());
    EXPECT_TRUE(doc->GetGrid().HasBigDots());
    EXPECT_EQ(CurrentFormat().lineColour, 255u);
    EXPECT_EQ(CurrentFormat().lineThickness, QStringLiteral("2pt"));
    // LineStyle is not in the text above, so its registered default of 13 must come through beside
    // the values that were given.
    EXPECT_EQ(CurrentFormat().lineStyle, 13);
    EXPECT_EQ(KZShellServices::Instance().ZoomText(), QStringLiteral("150%"));

    const KZVariableSubstitutions &substitutions = doc->GetSubstitutions();
    ASSERT_EQ(substitutions.GetCount(), 5);
    EXPECT_EQ(substitutions.GetName(0), QStringLiteral("m"));
    EXPECT_EQ(substitutions.GetName(4), QStringLiteral("d"));
    EXPECT_EQ(substitutions.GetValues().values[2], 1.0);
    EXPECT_EQ(doc->GetRememberedRadius(), -1);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(KZP3DocTest, IndexedQueriesGiveNoneOutsideTheLists)
{
    TestLine *line = AddLine({0, 0}, {100, 0});
    EXPECT_EQ(doc->GetFigureAt(0), line);
    EXPECT_EQ(doc->GetFigureAt(1), nullptr);
    EXPECT_EQ(doc->GetFigureAt(-1), nullptr);
    EXPECT_EQ(doc->GetSelectedAt(0), nullptr);
    EXPECT_EQ(doc->GetFirstSelected(), nullptr);
    // With nothing selected the lock state is -2, a value of its own and not one of the states a
    // selection can have.
    EXPECT_EQ(doc->GetSelectionLockState(), -2);
}

// Three lines through one point, at growing distance from the click.
class PickingTest : public DocumentTest
{
protected:
    PickingTest()
    {
        // The tolerance covers all three lines for a click at y = 1000, at distances 0, 150 and
        // 300. They are added out of that order, so picking by list position instead of distance
        // would give a different sequence.
        ModelSettings().selectTolerance = 500;
        far = AddLine({0, 1300}, {3000, 1300});
        near = AddLine({0, 1000}, {3000, 1000});
        middle = AddLine({0, 1150}, {3000, 1150});
    }
    TestLine *far;
    TestLine *near;
    TestLine *middle;
};

TEST_F(PickingTest, RepeatedClicksStepFromTheNearestToTheFarthestAndStartAgain)
{
    EXPECT_EQ(doc->PickFigureAt(1500, 1000), near);
    EXPECT_EQ(doc->PickFigureAt(1500, 1000), middle);
    EXPECT_EQ(doc->PickFigureAt(1500, 1000), far);
    EXPECT_EQ(doc->PickFigureAt(1500, 1000), near);
    // The cycle is left in the middle on purpose: going on would give far, so getting near from
    // the next click shows that moving one unit starts it again.
    EXPECT_EQ(doc->PickFigureAt(1500, 1000), middle);
    // One unit away is a fresh click.
    EXPECT_EQ(doc->PickFigureAt(1501, 1000), near);
    // The closest line is at y = 1300, 700 units away and beyond the tolerance of 500.
    EXPECT_EQ(doc->PickFigureAt(1500, 2000), nullptr);
}

TEST_F(PickingTest, AFreshClickPassesOverAHitWhoseLockedHandleIsUnderIt)
{
    KZPointLink locked;
    locked.kind = KZLL_LOCKEDTOPOINT;
    // Handle 0 of near lies at (0, 1000), exactly where the click goes. Its distance is 0, yet the
    // locked handle makes the pick move on to middle, 150 away.
    near->GetControlPoints().SetLink(0, locked);
    EXPECT_EQ(doc->PickFigureAt(0, 1000), middle);

    // With a locked handle under the click on every hit, the nearest is taken.
    KZP3Doc::ResetPickCycling();
    middle->SetEnds({0, 1000}, {3000, 1150});
    far->SetEnds({0, 1000}, {3000, 1300});
    middle->GetControlPoints().SetLink(0, locked);
    far->GetControlPoints().SetLink(0, locked);
    EXPECT_EQ(doc->PickFigureAt(0, 1000), middle); // the upper one of equal distances
}

TEST_F(PickingTest, OnlyThirtyNineHitsCanBeReached)
{
    // With the three lines of the fixture there are 43 hits within the tolerance. Fifty clicks
    // would be enough to reach them all, so a count of 39 shows that the cycle wraps early.
    for (int i = 0; i < 40; ++i)
        AddLine({0, 1000}, {3000, 1000});
    std::vector<const KZFigure *> reached;
    for (int i = 0; i < 50; ++i) {
        const KZFigure *picked = doc->PickFigureAt(1500, 1000);
        if (std::find(reached.begin(), reached.end(), picked) == reached.end())
            reached.push_back(picked);
    }
    EXPECT_EQ(reached.size(), 39u);
}

TEST_F(PickingTest, ClickSelectionHonoursCtrlAndEmptyPaper)
{
    doc->SelectAt(1500, 1000);
    EXPECT_EQ(doc->GetFirstSelected(), near);
    EXPECT_TRUE(doc->IsModified());

    // The modifiers stay set on the document until they are changed. With Ctrl down a click on
    // another line keeps near as the first selected figure; Ctrl is released before the click on
    // empty paper, which then clears the selection.
    doc->SetKeyModifiers(Qt::ControlModifier);
    doc->SelectAt(1500, 1300);
    EXPECT_EQ(doc->GetFirstSelected(), near);
    doc->ToggleSelectAt(1500, 1300);
    EXPECT_EQ(doc->GetSelectedCount(), 2);
    doc->SetKeyModifiers(Qt::NoModifier);

    doc->SelectAt(1500, 5000);
    EXPECT_EQ(doc->GetSelectedCount(), 0);
}

TEST_F(KZP3DocTest, RubberBandTakesFiguresWithinFortyUnitsOfIt)
{
    // The band (1000, 1000)-(2000, 2000) grows to (960, 960)-(2040, 2040).
    TestLine *inside = AddLine({1000, 1000}, {2000, 2000});
    // Bounds take in the end pixel, so this one reaches from 961 to 2039 and fits between 960 and
    // 2040. A segment ending at 2040 has its bounds at 2041 and is left out.
    TestLine *justOutside = AddLine({961, 1500}, {2038, 1500});
    TestLine *onRightEdge = AddLine({1500, 1500}, {2040, 1500});
    TestLine *onBottomEdge = AddLine({1500, 1500}, {1500, 2040});
    // The corners are given in reverse, as when the band is dragged backwards, and must be put in
    // order before the band is enlarged.
    doc->SelectInRect({2000, 2000, 1000, 1000});
    EXPECT_TRUE(doc->IsSelected(inside));
    EXPECT_TRUE(doc->IsSelected(justOutside));
    EXPECT_FALSE(doc->IsSelected(onRightEdge));
    EXPECT_FALSE(doc->IsSelected(onBottomEdge));
    ExpectPoint(doc->GetSelectionCentre(), 1500, 1500);
}

TEST_F(KZP3DocTest, CurrentFormatComesFromTheSelectionWhereItAgrees)
{
    UseIni("[Current]\nLineColor=99\nLineStyle=5\nFillColor=77\n");
    TestLine *a = AddLine({0, 0}, {10, 0});
    TestLine *b = AddLine({0, 0}, {10, 0});
    TestLine *c = AddLine({0, 0}, {10, 0});
    for (TestLine *line : {a, b, c}) {
        line->GetEditData().lineStyle = 1;
        line->GetEditData().lineColour = 10;
        line->GetEditData().fillColour = 20;
        line->GetEditData().lineThickness = QStringLiteral("1pt");
    }
    // The line colour differs at the second figure, and the line style and fill style at the
    // third. This separates a difference found while line values are still compared from one that
    // comes after the comparison has ended.
    b->GetEditData().lineColour = 11;
    c->GetEditData().lineStyle = 2;
    c->GetEditData().fillStyle = 3;
    Select({a, b, c});
    doc->SyncCurrentFormat();

    // A reference, so it also shows the result of the second SyncCurrentFormat, where the empty
    // selection brings back line style 5 from the preferences.
    const KZCurrentFormat &format = CurrentFormat();
    EXPECT_EQ(format.lineColour, 99u); // reloaded at the first difference
    EXPECT_EQ(format.lineStyle, 1);    // no longer compared after the colour
    EXPECT_EQ(format.lineThickness, QStringLiteral("1pt"));
    EXPECT_EQ(format.fillColour, 20u);
    EXPECT_EQ(format.fillStyle, 1); // "Current" default

    doc->ClearSelection();
    doc->SyncCurrentFormat();
    EXPECT_EQ(format.lineStyle, 5);
}

TEST_F(KZP3DocTest, BoundsAreCutAtThePageOrTheViewLimit)
{
    // The end at 40000 gives a right edge of 40001 with the end pixel. That passes the view limit
    // but is cut to 30000 for the page, and legacyWindows lowers the view limit to the same 30000.
    AddLine({100, 200}, {40000, 300});
    const KZRect view = doc->GetFiguresBounds(false);
    EXPECT_EQ(view.right, 40001);
    EXPECT_EQ(view.left, 100);
    EXPECT_EQ(doc->GetFiguresBounds(true).right, 30000);
    ModelSettings().legacyWindows = true;
    EXPECT_EQ(doc->GetFiguresBounds(false).right, 30000);

    doc->DeleteContents();
    EXPECT_EQ(doc->GetFiguresBounds(true), KZRect());
    EXPECT_EQ(doc->GetSelectionBounds(), KZRect());
}

TEST_F(KZP3DocTest, AddingAFigureEntersItsLinksAsDependents)
{
    TestLine *base = AddLine({0, 0}, {1000, 0});
    auto *linked = static_cast<TestLine *>(doc->CreateFigureForTool(kLineTool));
    linked->SetEnds({1000, 0}, {1000, 1000});
    KZPointLink link;
    link.kind = KZLL_LOCKEDTOPOINT;
    link.firstId = base->GetId();
    link.ownerId = linked->GetId();
    linked->GetControlPoints().SetLink(0, link);
    // Adding the base line has already marked the document as changed. Clearing the flag here
    // makes the last check depend on AddFigure alone.
    doc->SetModifiedFlag(false);

    doc->AddFigure(linked);
    EXPECT_EQ(doc->GetFigureAt(1), linked);
    ASSERT_EQ(base->GetDependentCount(), 1);
    // The base must list the link record held by handle 0 of the linked figure, not merely some
    // entry with the same ids.
    EXPECT_EQ(base->GetDependents()[0], linked->GetControlPoints().At(0).GetLinkRecord());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(KZP3DocTest, FixedRadiusToolsRememberTheFirstRadius)
{
    EXPECT_EQ(doc->GetCreationKind(kFixedCircleTool), kzCreateDragTwoPoints);
    auto *first = dynamic_cast<TestFixedCircle *>(doc->CreateFigureForTool(kFixedCircleTool));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsRadiusByClick());
    // The first circle gets its radius from the user, so the tool needs a drag. AddFigure stores
    // the 1200, after which one click places a circle, and the next figure is created with that
    // radius already set.
    first->SetFixedRadius(1200);
    doc->AddFigure(first);
    EXPECT_EQ(doc->GetRememberedRadius(), 1200);
    EXPECT_EQ(doc->GetCreationKind(kFixedCircleTool), kzCreateClickPoint);

    auto *second = dynamic_cast<TestFixedCircle *>(doc->CreateFigureForTool(kFixedCircleTool));
    EXPECT_FALSE(second->IsRadiusByClick());
    EXPECT_EQ(second->GetFixedRadius(), 1200);

    // Choosing the tool again forgets the radius, and -1 stands for none.
    doc->OnCommand(kFixedCircleTool);
    EXPECT_EQ(doc->GetRememberedRadius(), -1);
}

TEST_F(KZP3DocTest, NewFiguresAreMadeWithTheNewFigureDefaultsAndTheSubstitutions)
{
    KZFigure *figure = doc->CreateFigureForTool(kLineTool);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetSubstitutions(), &doc->GetSubstitutions());
    // The flag must not stay set after creation, and the new figure is not in the document until
    // AddFigure is called.
    EXPECT_FALSE(ModelSettings().newFigureDefaults);
    EXPECT_EQ(doc->GetFigureCount(), 0);
    EXPECT_EQ(doc->CreateFigureForTool(kzToolGalleryFigure), nullptr);
    EXPECT_EQ(doc->CreateFigureForTool(12345), nullptr);
}

TEST_F(KZP3DocTest, RenderingDrawsShadeRegionsFirstAndAnEmptyDrawingAsAPlaceholder)
{
    TestLine *line = AddLine({0, 0}, {100, 0});
    auto *shade = static_cast<TestLine *>(doc->CreateFigureForTool(kShadeTool));
    shade->SetEnds({0, 0}, {100, 100});
    doc->AddFigure(shade);

    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        KZDC dc(&image);
        doc->DrawFigures(dc, false);
        EXPECT_EQ(TestLine::drawLog, (std::vector<const KZFigure *>{line, shade}));
        // The log is static and keeps growing, so it is emptied to let the second pass be compared
        // by itself.
        TestLine::drawLog.clear();
        doc->DrawFigures(dc, true);
        EXPECT_EQ(TestLine::drawLog, (std::vector<const KZFigure *>{shade, line}));
        // A constants request is taken up by one drawing pass.
        doc->GetSubstitutions().SetChanged(true);
        doc->DrawFigures(dc, false);
        EXPECT_FALSE(doc->GetSubstitutions().IsChanged());
    }

    doc->DeleteContents();
    const auto darkPixels = [&] {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        return count;
    };
    const auto draw = [&](bool rendering) {
        image.fill(Qt::white);
        KZDC dc(&image);
        // The window shows 2400 x 2400 units on 240 x 240 pixels, or 10 units a pixel.
        // Antialiasing is off so that thin strokes are not blended into greys too light for the
        // count of dark pixels.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(0, -2400);
        dc.SetWindowExt(2400, 2400);
        dc.SetViewportExt(240, 240);
        dc.SetAntialiasing(false);
        doc->DrawFigures(dc, rendering);
    };
    draw(false);
    EXPECT_EQ(darkPixels(), 0);
    draw(true);
    EXPECT_GT(darkPixels(), 100);
}

TEST_F(KZP3DocTest, RebuildDropsInvalidFiguresAndTheAttractionFollowsTheDrawing)
{
    // The level is set before the lines are added, because adding them is what the counts below
    // depend on. The two diagonals cross at (500, 500), which gives the attraction an
    // intersection.
    ModelSettings().gadLevel = 2;
    TestLine *a = AddLine({0, 0}, {1000, 1000});
    TestLine *b = AddLine({0, 1000}, {1000, 0});
    EXPECT_EQ(doc->CountGadFigures(), 1);
    EXPECT_GT(doc->GetAttraction().GetIntersections().GetCount(), 0);
    Select({a, b});
    doc->SetSnappedFigure(b);

    class Broken : public TestLine
    {
    public:
        bool IsValid() const override { return false; }
    };
    auto *broken = new Broken;
    GADFactory::Global().RegisterFigure(broken);
    // The invalid figure is put into the figure list, the selection and the snapped figure, since
    // a pointer left in any one of these would outlast its removal by RebuildGad.
    doc->AppendToFigures(broken);
    doc->AddToSelection(broken);
    doc->SetSnappedFigure(broken);
    doc->RebuildGad();
    EXPECT_EQ(Figures(), (std::vector<KZFigure *>{a, b}));
    EXPECT_EQ(doc->GetSelectedCount(), 2);
    EXPECT_EQ(doc->GetSnappedFigure(), nullptr);
}

TEST_F(KZP3DocTest, ControlPointDragsAndMovesWorkOnTheSelection)
{
    TestLine *base = AddLine({0, 0}, {1000, 0});
    TestLine *line = AddLine({0, 500}, {1000, 500});
    Select({line});
    GADAttractedPoint attracted;
    attracted.position = KZPoint(1000, 0);
    attracted.link.kind = KZLL_LOCKEDTOPOINT;
    attracted.link.firstId = base->GetId();
    // The attracted position wins over the raw point (1010, 5), so the handle lands exactly on the
    // base's end, and the link adds the line to the base's dependents.
    doc->ModifyControlPoint(1, attracted, QPoint(1010, 5), 1);
    ExpectPoint(line->End(1), 1000, 0);
    EXPECT_EQ(base->GetDependentCount(), 1);

    doc->MoveSelectionBy({0, 100});
    ExpectPoint(line->End(0), 0, 500); // tied to the base, it stays
    EXPECT_EQ(doc->GetUndo().GetTransactionCounter(), 0);

    // The drag and the move above have left the undo counter at 0. Recording is a separate call,
    // and it makes one transaction with one record.
    doc->RecordControlPointMove(1, attracted, GADAttractedPoint(), {1000, 0}, {1000, 500});
    EXPECT_EQ(doc->GetUndo().GetTransactionCounter(), 1);
    EXPECT_EQ(doc->GetUndo().GetUndoRecordCount(), 1);
}

} // namespace
} // namespace kzdoctest
