/*
 * Checks how a group passes work on to its members: moving, stretching, drawing, hit testing,
 * copying, formatting and offering geometry for attraction. The groups are mostly made as a user
 * would make them, by selecting figures and calling GroupSelection, and the results are read from
 * the member lines in drawing coordinates. Several tests sit right at a member count where the
 * group changes its behaviour.
 */
#include "tests/document/KZP3DocTestSupport.h"

#include "model/GADAttractedPointArray.h"
#include "model/GADRelationshipArray.h"
#include "platform/KZDC.h"

#include <QImage>

namespace kzdoctest {
namespace {

class KZFigGroupTest : public DocumentTest
{
protected:
    // The lines grouped by the document's command.
    KZFigGroup *Group(const std::vector<TestLine *> &lines)
    {
        // The selection is emptied first so that nothing but the given lines is grouped.
        // Afterwards the new group is expected to be what is selected, which is how it is found
        // here.
        doc->ClearSelection();
        for (TestLine *line : lines)
            doc->AddToSelection(line);
        doc->GroupSelection();
        auto *group = dynamic_cast<KZFigGroup *>(doc->GetFirstSelected());
        EXPECT_NE(group, nullptr);
        return group;
    }
    std::vector<TestLine *> Lines(int count)
    {
        std::vector<TestLine *> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(AddLine({1000.0 + 10 * i, 1000}, {1000.0 + 10 * i, 2000}));
        return lines;
    }
};

TEST_F(KZFigGroupTest, StatusTextCountsTheMembersParts)
{
    KZFigGroup *group = Group(Lines(2));
    EXPECT_EQ(group->GetStatusText(), QStringLiteral("Group - 2 figures"));
    EXPECT_EQ(group->GetTypeId(), KZFigGroup::kTypeId);
    EXPECT_EQ(group->GetCopyFlag(), 1);
    EXPECT_FALSE(group->AreLinksAllowed());
}

TEST_F(KZFigGroupTest, MembersMoveWithTheFrameUnlessTheGroupIsLocked)
{
    std::vector<TestLine *> lines = Lines(2);
    KZFigGroup *group = Group(lines);
    group->Offset({100, -50});
    ExpectPoint(lines[0]->End(0), 1100, 950);
    ExpectPoint(lines[1]->End(1), 1110, 1950);

    group->GetEditData().locked = true;
    // Unlocked, this would take the point from 1100 to 1200; with the lock set the members stay.
    group->Offset({100, 0});
    ExpectPoint(lines[0]->End(0), 1100, 950);
}

TEST_F(KZFigGroupTest, StretchingTheFrameStretchesTheMembers)
{
    TestLine *first = AddLine({1000, 1000}, {2000, 1000});
    TestLine *second = AddLine({1000, 2000}, {2000, 2000});
    KZFigGroup *group = Group({first, second});
    // Both corners are read before the change because the new position is worked out from them.
    // Corner 0 stays fixed: with the frame from x = 1000 to 2000, corner 2 goes to 3000, so member
    // points at 2000 go to 3000 and those at 1000 do not move.
    const KZPoint c0 = group->GetControlPoints().GetPoint(0);
    const KZPoint c2 = group->GetControlPoints().GetPoint(2);
    // Corner 2 pulled out to double the width.
    GADAttractedPoint corner;
    corner.position = KZPoint(c2.x + (c2.x - c0.x), c2.y);
    group->SetControlPoint(2, corner, corner.position, false, false);
    ExpectPoint(first->End(0), 1000, 1000);
    ExpectPoint(first->End(1), 3000, 1000, 1e-6);
    ExpectPoint(second->End(1), 3000, 2000, 1e-6);
}

TEST_F(KZFigGroupTest, AFreeStretchTurnsACircleIntoAnEllipseInTheSamePlace)
{
    auto *circle = static_cast<TestCircle *>(doc->CreateFigureForTool(kCircleTool));
    circle->GetControlPoints().GetPointRef(0) = KZPoint(2000, 2000);
    circle->GetControlPoints().GetPointRef(1) = KZPoint(2500, 2000);
    circle->Recalculate();
    doc->AddFigure(circle);
    // The line makes a second member, so the test can see that the ellipse takes the circle's
    // place in the list and leaves the count at 2.
    TestLine *line = AddLine({1000, 1000}, {3000, 1000});
    doc->ClearSelection();
    doc->AddToSelection(circle);
    doc->AddToSelection(line);
    doc->GroupSelection();
    auto *group = static_cast<KZFigGroup *>(doc->GetFirstSelected());
    group->Recalculate();

    // Dragging corner 0 onto itself stretches nothing but converts the circle first.
    GADAttractedPoint corner;
    corner.position = group->GetControlPoints().GetPoint(0);
    group->SetControlPoint(0, corner, corner.position, false, false);
    ASSERT_EQ(group->GetMemberCount(), 2);
    auto *ellipse = dynamic_cast<TestEllipse *>(group->GetMembers()[0]);
    ASSERT_NE(ellipse, nullptr);
    EXPECT_FALSE(group->Contains(circle));
    EXPECT_EQ(ellipse->GetGroupCount(), 1);
    const KZControlPointArray &box = ellipse->GetControlPoints();
    // The circle has its centre at (2000, 2000) and radius 500, so its box runs from 1500 to 2500
    // both ways. The four corners are checked in the order in which the ellipse stores them.
    ExpectPoint(box.GetPoint(0), 1500, 1500, 1e-6);
    ExpectPoint(box.GetPoint(1), 1500, 2500, 1e-6);
    ExpectPoint(box.GetPoint(2), 2500, 2500, 1e-6);
    ExpectPoint(box.GetPoint(3), 2500, 1500, 1e-6);
}

TEST_F(KZFigGroupTest, RubberBandsOfLargeGroupsDrawOnlyTheFrame)
{
    // The limit lies between these two: 20 members are still drawn one by one in outline mode, 21
    // are not.
    for (const int members : {20, 21}) {
        KZFigGroup *group = Group(Lines(members));
        QImage image(64, 64, QImage::Format_RGB32);
        KZDC dc(&image);
        TestLine::drawLog.clear();
        group->SetDrawMode(kzDrawOutline);
        group->Draw(dc, false, kzOutputScreen);
        EXPECT_EQ(int(TestLine::drawLog.size()), members == 20 ? 20 : 0) << members;
        TestLine::drawLog.clear();
        // The mode is not set again. All members are drawn now, so outline mode holds for a single
        // Draw and has to be asked for each time.
        group->Draw(dc, false, kzOutputScreen);
        EXPECT_EQ(int(TestLine::drawLog.size()), members) << members;
    }
}

TEST_F(KZFigGroupTest, LargeGroupsJoinTheAttractionOnlyWithoutLimits)
{
    for (const auto &[members, level, offered] :
         {std::tuple{39, 2, true}, {40, 2, false}, {40, 3, true}}) {
        KZFigGroup *group = Group(Lines(members));
        ModelSettings().gadLevel = level;
        GADAttractedPointArray points;
        group->AddSnapPoints(points, 0);
        if (!offered) {
            EXPECT_EQ(points.GetCount(), 0);
        }
        GADRelationshipArray shapes;
        group->AddGeometryTo(shapes, -1);
        // Each line gives one record, so the count equals the number of members, or zero when the
        // group stays out.
        EXPECT_EQ(shapes.GetCount(), offered ? members : 0) << members << " at " << level;
        // The records keep the member as their figure.
        if (offered) {
            EXPECT_EQ(shapes[0].firstFigure, group->GetMembers()[0]);
        }
        doc->DeleteContents();
    }
}

TEST_F(KZFigGroupTest, HitsAndDistancesComeFromTheMembers)
{
    std::vector<TestLine *> lines = Lines(2);
    KZFigGroup *group = Group(lines);
    EXPECT_TRUE(group->HitTest({1010, 1500}, 1));
    EXPECT_FALSE(group->HitTest({1500, 1500}, 1));
    // The point lies midway between the lines at x = 1000 and x = 1010, and the nearest member
    // decides.
    EXPECT_DOUBLE_EQ(group->DistanceTo({1005, 1500}), 5.0);
    EXPECT_EQ(group->FindById(lines[1]->GetId()), lines[1]);
    EXPECT_EQ(group->FindById(group->GetId()), group);
    EXPECT_EQ(group->FindById(-7), nullptr);
    // With no members there is nothing to measure, and the group answers with a very large
    // distance so that it loses to any nearby figure.
    EXPECT_DOUBLE_EQ(KZFigGroup().DistanceTo({0, 0}), 10000000.0);
}

TEST_F(KZFigGroupTest, ACopyHasNewMembersLinkedAmongThemselves)
{
    std::vector<TestLine *> lines = Lines(2);
    KZPointLink link;
    link.kind = KZLL_LOCKEDTOPOINT;
    link.firstId = lines[0]->GetId();
    link.ownerId = lines[1]->GetId();
    // The link is set before grouping and copying, so that the copy has one to translate.
    lines[1]->GetControlPoints().SetLink(0, link);
    KZFigGroup *group = Group(lines);

    auto *copy = static_cast<KZFigGroup *>(doc->CreateFigureForTool(KZFigGroup::kTypeId));
    copy->CopyFrom(*group);
    ASSERT_EQ(copy->GetMemberCount(), 2);
    KZFigure *first = copy->GetMembers()[0];
    KZFigure *second = copy->GetMembers()[1];
    EXPECT_NE(first, lines[0]);
    EXPECT_NE(first->GetId(), lines[0]->GetId());
    EXPECT_EQ(second->GetControlPoints().At(0).GetLink().firstId, first->GetId());
    // The copy enters its own link as a dependent, so the new first line knows of the new second
    // one.
    EXPECT_EQ(first->GetDependentCount(), 1);
    copy->Recalculate();
    ExpectPoint(second->GetControlPoints().GetPoint(1), 1010, 2000);
}

TEST_F(KZFigGroupTest, FormatReachesTheMembers)
{
    std::vector<TestLine *> lines = Lines(2);
    KZFigGroup *group = Group(lines);
    // The three setters behave differently, as the checks show: the colour goes to the members and
    // not to the group, the fill style to both, and the thickness does not reach the members.
    group->SetLineColour(0x0000FF);
    group->SetFillStyle(3);
    group->SetLineThickness(QStringLiteral("4pt"));
    EXPECT_EQ(lines[1]->GetEditData().lineColour, 0x0000FFu);
    EXPECT_EQ(lines[1]->GetEditData().fillStyle, 3);
    EXPECT_EQ(group->GetEditData().fillStyle, 3);
    EXPECT_NE(group->GetEditData().lineColour, 0x0000FFu);
    EXPECT_NE(lines[0]->GetEditData().lineThickness, QStringLiteral("4pt"));
}

TEST_F(KZFigGroupTest, GroupsOfGroupsKeepTheirPoints)
{
    std::vector<TestLine *> lines = Lines(2);
    KZFigGroup *inner = Group(lines);
    TestLine *other = AddLine({5000, 5000}, {6000, 5000});
    doc->ClearSelection();
    doc->AddToSelection(inner);
    doc->AddToSelection(other);
    doc->GroupSelection();
    auto *outer = static_cast<KZFigGroup *>(doc->GetFirstSelected());
    outer->Recalculate();
    // Two levels down, the line still reports its place in the drawing, unchanged by the second
    // grouping.
    ExpectPoint(lines[1]->End(1), 1010, 2000);
    outer->Offset({-1000, 0});
    ExpectPoint(lines[1]->End(1), 10, 2000);
    ExpectPoint(other->End(0), 4000, 5000);
    // Parts are counted through the nesting: two lines in the inner group and one beside it make
    // 3, although outer has two direct members.
    EXPECT_EQ(outer->CountParts(), 3);
}

} // namespace
} // namespace kzdoctest
