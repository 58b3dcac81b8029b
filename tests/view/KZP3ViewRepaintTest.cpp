/*
 * Drags rubber bands, new figures, control points and selections across the view, and checks with
 * the RepaintTest helpers that nothing stale stays on the screen. The drawing is rebuilt before
 * each drag as a row of lines to cross and a pair of linked lines, where moving one must also
 * repaint the other. A second test finishes a polygon with a double click and checks the window
 * after the mouse has moved away.
 */
#include "document/KZP3View.h"
#include "model/KZFigure.h"
#include "tests/view/ViewRepaintTestSupport.h"

#include <gtest/gtest.h>

namespace {

using kztest::kCircleTool;
using kztest::kLineTool;

// Snap-point number of a line's second end.
constexpr int kSecondEnd = 1;
constexpr int kPolygonTool = 32796;

// The linked lines the drags below meet.
class ViewRepaintTest : public kztest::RepaintTest
{
protected:
    // Line A, and line B hanging by its start on A's second end.
    void DrawLinkedLines()
    {
        // Six steep lines, starting at x 2000 to 9500, give the drags something to uncover.
        for (int i = 0; i < 6; ++i)
            AddLine(KZPoint(2000 + i * 1500, 14000), KZPoint(2600 + i * 1500, 27000));
        a = AddLine(KZPoint(5000, 18000), KZPoint(9000, 19000));
        // B is put together by hand because its link has to be in place before it is recalculated
        // and added. It also needs the view's zoom as its scale.
        b = doc->CreateFigureForTool(kLineTool);
        b->SetScale(view->GetZoom());
        KZControlPointArray &points = b->GetControlPoints();
        points.GetPointRef(0) = KZPoint(9000, 19000);
        points.GetPointRef(1) = KZPoint(11000, 23000);
        KZPointLink link;
        link.kind = KZLL_LOCKEDTOPOINT;
        link.firstId = a->GetId();
        link.ownerId = b->GetId();
        link.choice = kSecondEnd;
        points.SetLink(0, link);
        b->Recalculate();
        doc->AddFigure(b);
        doc->RebuildGad();
    }

    KZFigure *a = nullptr;
    KZFigure *b = nullptr;
};

TEST_F(ViewRepaintTest, WhatMovesDuringADragLeavesNoTrail)
{
    // A drag goes from "from" to "far" and then to "back", so it has to clean up places it had
    // already painted.
    struct Case
    {
        const char *name;
        int tool;
        bool fromSelectedA;
        KZPoint from;
        KZPoint far;
        KZPoint back;
        Qt::KeyboardModifiers keys;
    };
    // The window shows the page's top left, down to about 14000 units up the page.
    const Case cases[] = {
        {"band on empty paper",
         kztest::kSelectTool,
         false,
         {12000, 29000},
         {19000, 24000},
         {14000, 27000},
         {}},
        {"band up and left",
         kztest::kSelectTool,
         false,
         {19500, 16000},
         {13000, 22000},
         {17000, 18000},
         {}},
        {"band over figures",
         kztest::kSelectTool,
         false,
         {1500, 28000},
         {8000, 20000},
         {4000, 25000},
         {}},
        {"line", kLineTool, false, {12500, 17000}, {19000, 21000}, {14000, 16000}, {}},
        {"circle", kCircleTool, false, {16000, 24000}, {18500, 26000}, {17000, 24500}, {}},
        {"control point with a linked line",
         kztest::kSelectTool,
         true,
         {9000, 19000},
         {12000, 16000},
         {8000, 22000},
         {}},
        {"selection with a linked line",
         kztest::kSelectTool,
         true,
         {7000, 18500},
         {9000, 21500},
         {6000, 17000},
         Qt::ControlModifier},
    };
    for (const Case &c : cases) {
        // The selection is emptied before its figures are deleted. After the deletion a and b
        // point to nothing valid until DrawLinkedLines sets them again.
        doc->ClearSelection();
        doc->DeleteContents();
        DrawLinkedLines();
        UseTool(c.tool);
        if (c.fromSelectedA) {
            // Each of these cases clicks the same spot, so the state of repeated picking is
            // cleared first. The point is the middle of A: halfway between 5000 and 9000, and
            // between 18000 and 19000.
            KZP3Doc::ResetPickCycling();
            Press(7000, 18500);
            Release(7000, 18500);
            ASSERT_EQ(doc->GetFirstSelected(), a);
        }
        // Set only after the selecting click, which must be a plain one, and cleared again for the
        // next case.
        m_keys = c.keys;
        DragAndCompare(c.name, c.from, c.far, c.back);
        m_keys = Qt::NoModifier;
    }
}

TEST_F(ViewRepaintTest, APolygonFinishedByADoubleClickShowsInItsOwnPenAtOnce)
{
    UseTool(kPolygonTool);
    Hover(12000, 25000);
    Press(12000, 25000);
    MoveHeld(13500, 25500);
    MoveHeld(15000, 26000);
    Release(15000, 26000);
    // The first edge was dragged; each further vertex is a plain click.
    for (const KZPoint &vertex : {KZPoint(16000, 22000), KZPoint(13000, 20000)}) {
        Hover(vertex.x, vertex.y);
        Press(vertex.x, vertex.y);
        Release(vertex.x, vertex.y);
    }
    // Qt reports a double click as press, release, double click, release. The last vertex of the
    // loop supplies the first press and release at this same point.
    Send(QEvent::MouseButtonDblClick, 13000, 20000, Qt::LeftButton, Qt::LeftButton);
    Release(13000, 20000);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    Hover(18000, 17000);
    ExpectNoTrail("finished and the mouse moved away");
}

} // namespace
