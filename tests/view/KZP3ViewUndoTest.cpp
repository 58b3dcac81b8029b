/*
 * Checks that undo and redo restore line A together with the lines linked to it, whatever link
 * holds their far ends. The fixture builds a drawing with links set directly on the control
 * points, then takes snapshots of the points of all figures as flat lists. One test drags A with
 * the mouse and replays undo and redo against two fixed snapshots. The other sends a run of
 * commands and walks the history back and forward through one snapshot per step. Both first make
 * sure the follower really moved, since otherwise the comparisons would prove little.
 */
#include "document/KZP3DocCommands.h"
#include "document/KZP3View.h"
#include "model/KZFigure.h"
#include "tests/view/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kztest::kCircleTool;
using kztest::kLineTool;

// Snap-point number of a line's second end.
constexpr int kSecondEnd = 1;
// The first tangent point from the line's start.
constexpr int kFirstTangent = 1;

// Every control point of every figure, in drawing order.
using Positions = std::vector<KZPoint>;

// Line A from (5000, 20000) to (9000, 20000) and line B hanging by its start on A's second end,
// its other end tied as each case says; undo and redo of a drag of A must put every figure
// back where the drag found it and where it left it, cycle after cycle.
class ViewUndoTest : public kztest::ViewTest
{
protected:
    enum class SecondEnd { Free, EqualLength, Perpendicular, Tangent, Parallel, Chain };

    // Points are given in rough positions and the ties then pull them into place. B, for example,
    // is drawn about 3280 long, while EqualLength wants A's 4000. Settling must finish before a
    // test takes its first snapshot, or undo would be compared with a state that breaks the links.
    void Draw(SecondEnd tie)
    {
        a = AddLine(KZPoint(5000, 20000), KZPoint(9000, 20000));
        KZFigure *circle = Unlinked(KZPoint(13000, 24500), KZPoint(14200, 24500), kCircleTool);
        KZFigure *slanted = AddLine(KZPoint(2000, 15000), KZPoint(4000, 17500));
        KZFigure *b = Unlinked(KZPoint(9000, 20000), KZPoint(11000, 22600));
        Tie(*b, 0, KZLL_LOCKEDTOPOINT, *a, kSecondEnd);
        switch (tie) {
        case SecondEnd::Free:
            break;
        case SecondEnd::EqualLength:
            Tie(*b, 1, KZLL_ONEQUALLENGTH, *a);
            break;
        case SecondEnd::Perpendicular:
            Tie(*b, 1, KZLL_ONLINEPERP, *a);
            break;
        case SecondEnd::Tangent:
            Tie(*b, 1, KZLL_ONLINETANGENT, *circle, kFirstTangent);
            break;
        case SecondEnd::Parallel:
            Tie(*b, 1, KZLL_ONLINEPARA, *slanted);
            break;
        // Two links deep: moving A changes B, and B's new second end and direction then change the
        // third line.
        case SecondEnd::Chain: {
            Tie(*b, 1, KZLL_ONEQUALLENGTH, *a);
            KZFigure *c = Unlinked(KZPoint(11000, 22600), KZPoint(12000, 18000));
            Tie(*c, 0, KZLL_LOCKEDTOPOINT, *b, kSecondEnd);
            Tie(*c, 1, KZLL_ONLINEPERP, *b);
            break;
        }
        }
        // The followers settle where their links put them.
        a->UpdateDependents(0);
        doc->RebuildGad();
        follower = b;
    }

    // Writes points 0 and 1 directly, so the tool must give a figure with at least two control
    // points. They are set before Recalculate and AddFigure, which then work on the final
    // geometry.
    KZFigure *Unlinked(const KZPoint &p0, const KZPoint &p1, int tool = kLineTool)
    {
        KZFigure *figure = doc->CreateFigureForTool(tool);
        figure->SetScale(view->GetZoom());
        KZControlPointArray &points = figure->GetControlPoints();
        points.GetPointRef(0) = p0;
        points.GetPointRef(1) = p1;
        figure->Recalculate();
        doc->AddFigure(figure);
        return figure;
    }

    // Ties point i of owner to a figure as a linked snap would, its dependents entered.
    void Tie(KZFigure &owner, int i, int kind, const KZFigure &to, int choice = -1)
    {
        KZPointLink link;
        link.kind = kind;
        link.firstId = to.GetId();
        link.ownerId = owner.GetId();
        link.choice = choice;
        owner.GetControlPoints().SetLink(i, link);
        // The link is already on the owner when it is added again. The same object goes back in,
        // so removal must leave it alive.
        doc->RemoveFromFigures(&owner);
        doc->AddFigure(&owner);
    }

    // Values are matched by index later, so a change in figure order or point count shows up as a
    // difference too.
    Positions All() const
    {
        Positions all;
        for (int i = 0; i < doc->GetFigureCount(); ++i) {
            const KZControlPointArray &points = doc->GetFigureAt(i)->GetControlPoints();
            for (int k = 0; k < points.GetCount(); ++k)
                all.push_back(points.GetPoint(k));
        }
        return all;
    }

    // The size check guards the indexing below. Its failure leaves only this helper, and the
    // calling test carries on.
    static void ExpectSame(const Positions &expected, const Positions &actual,
                           const std::string &when)
    {
        ASSERT_EQ(expected.size(), actual.size()) << when;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << when << ", point " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << when << ", point " << i;
        }
    }

    KZFigure *a = nullptr;
    // Always B, even for Chain; the third line is checked only through All().
    KZFigure *follower = nullptr;
};

TEST_F(ViewUndoTest, UndoAndRedoPutBackEveryFigureADragMoved)
{
    struct Tie
    {
        const char *name;
        SecondEnd second;
    };
    const Tie ties[] = {
        {"shared end", SecondEnd::Free},
        {"equal length", SecondEnd::EqualLength},
        {"perpendicular", SecondEnd::Perpendicular},
        {"tangent to a circle", SecondEnd::Tangent},
        {"parallel to another line", SecondEnd::Parallel},
        {"a chain of two", SecondEnd::Chain},
    };
    struct Gesture
    {
        const char *name;
        KZPoint from; // A's second end, or a point on A
        KZPoint to;
    };
    // The first gesture stretches A from 4000 to about 5738 and tilts it; the second asks for a
    // shift of (600, 1400).
    const Gesture gestures[] = {
        {"control-point drag", {9000, 20000}, {10300, 17800}},
        {"selection move", {7000, 20000}, {7600, 21400}},
    };
    for (const Gesture &gesture : gestures) {
        for (const Tie &tie : ties) {
            const std::string name = std::string(gesture.name) + ", " + tie.name;
            // Every case starts with an empty document and history, so an undo cannot reach steps
            // from the case before.
            doc->ClearSelection();
            doc->DeleteContents();
            doc->GetUndo().Clear();
            Draw(tie.second);
            KZP3Doc::ResetPickCycling();
            Click(7000, 20000);
            ASSERT_EQ(doc->GetFirstSelected(), a) << name;

            const Positions before = All();
            const KZPointPositions followerBefore = KZUndoFigPoints::PositionsOf(*follower);
            Drag(gesture.from.x, gesture.from.y, gesture.to.x, gesture.to.y);
            const Positions after = All();
            ASSERT_NE(KZUndoFigPoints::PositionsOf(*follower), followerBefore)
                << name << ": the follower did not follow";
            // The snapshots stay fixed, so an error that builds up over repeated cycles is caught
            // as well.
            for (int cycle = 1; cycle <= 3; ++cycle) {
                const std::string when = name + ", cycle " + std::to_string(cycle);
                doc->OnUndo();
                ExpectSame(before, All(), when + " undone");
                doc->OnRedo();
                ExpectSame(after, All(), when + " redone");
            }
        }
    }
}

TEST_F(ViewUndoTest, EachTurnIsOneUndoStepThatPutsItsFollowersBack)
{
    Draw(SecondEnd::EqualLength);
    Click(7000, 20000);
    ASSERT_EQ(doc->GetFirstSelected(), a);

    struct Step
    {
        const char *name;
        int command;
    };
    // Three identical turns in a row show whether they stay separate: if they were merged, the
    // first undo would land on states[1] instead of states[3].
    const Step steps[] = {
        {"nudge", kzCmdNudgeRight},
        {"first turn", kzCmdRotate15Clockwise},
        {"second turn", kzCmdRotate15Clockwise},
        {"third turn", kzCmdRotate15Clockwise},
    };
    // Holds one more entry than steps: states[i] is the drawing before step i and states[i + 1]
    // the one after it.
    std::vector<Positions> states = {All()};
    for (const Step &step : steps) {
        const KZPointPositions followerBefore = KZUndoFigPoints::PositionsOf(*follower);
        doc->OnCommand(step.command);
        ASSERT_NE(KZUndoFigPoints::PositionsOf(*follower), followerBefore)
            << step.name << ": the follower did not follow";
        states.push_back(All());
    }
    // Counts from 4 down to 1 and indexes with i - 1, because an unsigned i can't go below zero to
    // end the loop.
    for (size_t i = std::size(steps); i > 0; --i) {
        doc->OnUndo();
        ExpectSame(states[i - 1], All(), std::string(steps[i - 1].name) + " undone");
    }
    for (size_t i = 0; i < std::size(steps); ++i) {
        doc->OnRedo();
        ExpectSame(states[i + 1], All(), std::string(steps[i].name) + " redone");
    }
}

} // namespace
