/*
 * Draws a unit circle with its tool and turns it by keys sent to the view, reading the angle back
 * through the circle's own variable. The tests tie each turn to the undo history and the modified
 * flag, and check that a locked circle takes the keys without changing either. They start from
 * DrawCircle, which leaves the new circle as the only selected figure, because the keys and the
 * lock act on the selection.
 */
#include "figures/annotation/KZFigUnitCircle.h"
#include "tests/figures/annotation/DiagramViewSupport.h"
#include "tests/model/GADShapeTestSupport.h"

namespace {

const QString kDegree = QString(QChar(0xB0));

// The unit circle tool and its keys driven through the view.
class KZUnitCircleViewTest : public kztest::DiagramViewTest
{
protected:
    // The drag runs from the centre to the rim, giving a radius of 3000 with the point at angle 0.
    // The result is null when no circle was made, so callers assert on it first.
    KZFigUnitCircle *DrawCircle()
    {
        UseTool(KZFigUnitCircle::kTypeId);
        Drag(5000, 5000, 8000, 5000);
        UseTool(kztest::kSelectTool);
        KZFigUnitCircle *circle = FirstOfKind<KZFigUnitCircle>();
        if (circle) {
            doc->ClearSelection();
            doc->AddToSelection(circle);
        }
        return circle;
    }

    static QString Degrees(const KZFigUnitCircle &circle)
    {
        return circle.GetVariableValue(QStringLiteral("$degrees"), KZParameter());
    }
};

TEST_F(KZUnitCircleViewTest, EachTurnIsOneUndoStepAndMarksTheDrawing)
{
    KZFigUnitCircle *circle = DrawCircle();
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(kztest::PointNear(circle->GetControlPoints().GetPoint(1), {8000, 5000}));
    // Cleared after drawing, so the next check sees the effect of the key alone.
    doc->SetModifiedFlag(false);

    EXPECT_TRUE(view->OnKeyDown(Qt::Key_Up, Qt::NoModifier));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(view->OnKeyDown(Qt::Key_PageUp, Qt::NoModifier));
    EXPECT_TRUE(view->OnKeyDown(Qt::Key_Up, Qt::NoModifier));
    // Up adds 1 degree and Page Up adds 5, so the angle goes 0, 1, 6, 7. The undo steps below walk
    // back through the same values.
    EXPECT_EQ(Degrees(*circle), QStringLiteral("7") + kDegree);

    doc->OnUndo();
    EXPECT_EQ(Degrees(*circle), QStringLiteral("6") + kDegree);
    doc->OnUndo();
    doc->OnUndo();
    EXPECT_EQ(Degrees(*circle), QStringLiteral("0") + kDegree);
    // The tight tolerance demands the starting position itself, with no drift left by the turns.
    EXPECT_TRUE(kztest::PointNear(circle->GetControlPoints().GetPoint(1), {8000, 5000}, 1e-6));
    doc->OnRedo();
    EXPECT_EQ(Degrees(*circle), QStringLiteral("1") + kDegree);

    // Left and Right are not the circle's: the view moves the selection.
    doc->ClearSelection();
    doc->AddToSelection(circle);
    EXPECT_TRUE(view->OnKeyDown(Qt::Key_Right, Qt::NoModifier));
    EXPECT_GT(circle->GetControlPoints().GetPoint(0).x, 5000);
}

TEST_F(KZUnitCircleViewTest, ALockedCircleStaysAndRecordsNothing)
{
    KZFigUnitCircle *circle = DrawCircle();
    ASSERT_NE(circle, nullptr);
    doc->ToggleSelectionLock();
    ASSERT_TRUE(circle->IsLocked());
    // Counted after locking, so that a record made by the lock itself cannot disturb the
    // comparison.
    const int records = doc->GetUndo().GetUndoRecordCount();
    doc->SetModifiedFlag(false);
    // The view still reports each key as handled, although the circle does not move.
    for (const int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_Home})
        EXPECT_TRUE(view->OnKeyDown(key, Qt::NoModifier));
    EXPECT_TRUE(kztest::PointNear(circle->GetControlPoints().GetPoint(1), {8000, 5000}));
    EXPECT_EQ(doc->GetUndo().GetUndoRecordCount(), records);
    EXPECT_FALSE(doc->IsModified());
}

} // namespace
