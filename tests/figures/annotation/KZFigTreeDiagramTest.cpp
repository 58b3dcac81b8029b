/*
 * Checks how a description such as "2,3,3" becomes branches, and how the tree diagram turns those
 * branches into lines, probability texts, stored data and an ungroup command. The parser is tested
 * alone. The figure tests first register an answer for the creation dialog with the shared
 * property editors; Draw() then creates the figure and runs that answer, which fills in the
 * settings the members are built from. Members are checked by index, so the order of building is
 * part of what is tested.
 */
#include "tests/figures/annotation/AnnotationTestSupport.h"

#include "document/DocumentRegistration.h"
#include "figures/annotation/KZFigTreeDiagram.h"
#include "figures/annotation/KZFigUnitCircle.h"
#include "figures/annotation/KZTreeDescription.h"
#include "figures/geometry/KZFigLine.h"
#include "model/KZPropertyEditors.h"
#include "platform/KZMessageBox.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <cmath>

using kztest::At;
using kztest::PointNear;

namespace {

// Runs of digits are numbers and anything else separates them, so "2.5" has the levels 2 and 5. A
// zero ends the description, and text without a number counts as one level with one branch. Depth
// is the number of levels plus one, and a branch counts as two lines: "2,3,3" has 2 + 6 + 18 = 26
// branches, hence depth 4 and 52 lines.
TEST(KZTreeDescriptionTest, NumbersAreReadFromAnyTextUpToTheLimits)
{
    struct Case
    {
        const char *text;
        int depth;
        int64_t lines;
    };
    const Case cases[] = {
        {"2,3,3", 4, 52},
        {"2 3 3", 4, 52},
        {"2-3-3", 4, 52},
        {"3", 2, 6},
        {"2,0,3", 2, 4},
        {"", 2, 2},
        {"no digits", 2, 2},
        {"0", 1, 0},
        {"0,2", 1, 0},
        {"2.5", 3, 24},
        {"007", 2, 14},
        // Counts above 50 are 50, however many digits they have.
        {"99999999999999999999999", 2, 100},
        {"50,50,2", 4, 15100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const KZTreeDescription tree = KZTreeDescription::Parse(QString::fromLatin1(c.text));
        EXPECT_EQ(tree.Depth(), c.depth);
        EXPECT_EQ(tree.LineCount(), c.lines);
        EXPECT_FALSE(tree.IsTooLarge());
    }
    // Thirty numbers: the first 29 are the levels.
    const KZTreeDescription thirty =
        KZTreeDescription::Parse(QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,"
                                                "1,1,1,1,1,7"));
    EXPECT_EQ(thirty.Depth(), 30);
    EXPECT_EQ(thirty.LineCount(), 58);
    // Node counts that would overflow any integer stop at the limit.
    for (const char *big : {"50,50,50", "50,50,50,50,50,50,50,50,50,50,50,50,50,50,50,50,50,50"}) {
        const KZTreeDescription tree = KZTreeDescription::Parse(QString::fromLatin1(big));
        // 50 + 2500 + 125000 branches would need 255100 lines. A count past the limit is reported
        // as kMaxLines + 1 whatever its true size, and ForEachBranch() then visits nothing, so the
        // result is no tree at all and not a partial one.
        EXPECT_TRUE(tree.IsTooLarge()) << big;
        EXPECT_EQ(tree.LineCount(), KZTreeDescription::kMaxLines + 1) << big;
        int visited = 0;
        tree.ForEachBranch(1000, 1000, 0.3, [&](const KZTreeDescription::Branch &) { ++visited; });
        EXPECT_EQ(visited, 0) << big;
    }
}

// Trees in the box (0, 0) - (1000, 1000), so that frame and page coordinates agree.
class KZFigTreeDiagramTest : public kztest::AnnotationTest
{
protected:
    void SetUp() override
    {
        AnnotationTest::SetUp();
        RegisterDocumentClasses();
        UseDocument();
    }
    void TearDown() override
    {
        // The editors are reached through a shared instance, and one callback below refers to a
        // local variable of its test, so it must not be left for a later test to call.
        KZPropertyEditors::ResetForTesting();
        AnnotationTest::TearDown();
    }

    // The creation dialog answers with result after setting the tree up.
    void AnswerCreation(int result, std::function<void(KZTreeSettings &)> setUp)
    {
        // Has to run before Draw(), which asks for the dialog during creation. A later call for
        // the same type takes the place of the earlier one, so one test can draw several trees.
        KZPropertyEditors::Instance().RegisterKindDialog(
            KZFigTreeDiagram::kTypeId, KZPropertyEditors::KindDialog::Creation,
            [result, setUp](KZFigure &figure) {
                setUp(dynamic_cast<KZFigTreeDiagram &>(figure).Settings());
                return result;
            });
    }

    // The space is in tenths of a column: 3 ends the branch at 0.7 of the column's width, 0 lets
    // it run the full width. The probabilities flag switches both the branch and the vertex texts.
    KZFigTreeDiagram *Tree(const QString &description, int space = 3, bool probabilities = false,
                           bool fractions = false)
    {
        AnswerCreation(kzIDOK, [=](KZTreeSettings &settings) {
            settings.description = description;
            settings.spacePosition = space;
            settings.branchProbabilities = settings.vertexProbabilities = probabilities;
            settings.fractions = fractions;
        });
        return Draw<KZFigTreeDiagram>(KZFigTreeDiagram::kTypeId, {At(0, 0), At(1000, 1000)});
    }

    static KZFigLine &Line(const KZFigTreeDiagram &tree, int i)
    {
        return dynamic_cast<KZFigLine &>(*tree.GetMembers().at(size_t(i)));
    }
    static void ExpectLine(const KZFigTreeDiagram &tree, int i, const KZPoint &from,
                           const KZPoint &to)
    {
        KZControlPointArray &points = Line(tree, i).GetControlPoints();
        EXPECT_TRUE(PointNear(points.GetPoint(0), from, 0.01)) << i;
        EXPECT_TRUE(PointNear(points.GetPoint(1), to, 0.01)) << i;
    }
};

TEST_F(KZFigTreeDiagramTest, BranchesFillTheColumnsDeepestLevelFirst)
{
    const KZFigTreeDiagram *tree = Tree(QStringLiteral("2,3,3"), 0);
    ASSERT_EQ(tree->GetMemberCount(), 52);
    // The last column first: node 0 of 6, band 0 to 166.67, three branches.
    ExpectLine(*tree, 0, {666, 1000.0 / 12}, {1000, 1000.0 / 36});
    // With space 0 the level line shrinks to a point but is still made, so the indices do not
    // depend on the space.
    ExpectLine(*tree, 1, {1000, 1000.0 / 36}, {1000, 1000.0 / 36});
    // The root's two branches are the last four lines.
    ExpectLine(*tree, 48, {0, 500}, {333, 250});
    ExpectLine(*tree, 51, {333, 750}, {333, 750});
    for (const KZFigure *member : tree->GetMembers())
        EXPECT_EQ(member->GetGroupCount(), 1);
    EXPECT_EQ(Line(*tree, 1).GetLineData().lineColour, 0xFFFFFFu);
    EXPECT_EQ(Line(*tree, 0).GetLineData().lineColour, 0u);
    EXPECT_TRUE(Line(*tree, 0).GetLineData().clearBackground);
    EXPECT_DOUBLE_EQ(Line(*tree, 0).GetLineData().textHorizontal, 0.75);
}

TEST_F(KZFigTreeDiagramTest, ProbabilitiesAreFractionsOrTwoDecimals)
{
    const KZFigTreeDiagram *fractions = Tree(QStringLiteral("2,3,3"), 3, true, true);
    EXPECT_EQ(Line(*fractions, 48).GetLineData().infoText, QStringLiteral("1/2"));
    EXPECT_EQ(Line(*fractions, 48).GetLineData().infoType, KZLI_MATHS);
    EXPECT_EQ(Line(*fractions, 1).GetLineData().infoText, QStringLiteral("1/18"));
    EXPECT_EQ(Line(*fractions, 49).GetLineData().infoText, QStringLiteral("1/2"));

    const KZFigTreeDiagram *decimals = Tree(QStringLiteral("2,3,3"), 3, true, false);
    EXPECT_EQ(Line(*decimals, 48).GetLineData().infoText, QStringLiteral("0.5"));
    EXPECT_EQ(Line(*decimals, 48).GetLineData().infoType, KZLI_TEXT);
    EXPECT_EQ(Line(*decimals, 0).GetLineData().infoText, QStringLiteral("0.33"));
    EXPECT_EQ(Line(*decimals, 1).GetLineData().infoText, QStringLiteral("0.06"));

    const KZFigTreeDiagram *plain = Tree(QStringLiteral("2"));
    EXPECT_TRUE(Line(*plain, 0).GetLineData().infoText.isEmpty());
}

// A single level takes the whole width: with space 3 the branch ends at 700, with space 9 at 100,
// and the level line runs on to 1000.
TEST_F(KZFigTreeDiagramTest, SmallDescriptionsAndTheSpace)
{
    const KZFigTreeDiagram *three = Tree(QStringLiteral("3"));
    ASSERT_EQ(three->GetMemberCount(), 6);
    ExpectLine(*three, 0, {0, 500}, {700, 1000.0 / 6});
    ExpectLine(*three, 2, {0, 500}, {700, 500});
    ExpectLine(*three, 5, {700, 5000.0 / 6}, {1000, 5000.0 / 6});

    const KZFigTreeDiagram *single = Tree(QString(), 9);
    ASSERT_EQ(single->GetMemberCount(), 2);
    ExpectLine(*single, 0, {0, 500}, {100, 500});
    ExpectLine(*single, 1, {100, 500}, {1000, 500});

    EXPECT_EQ(Tree(QStringLiteral("0,2"))->GetMemberCount(), 0);
    EXPECT_EQ(Tree(QStringLiteral("50,50,50"))->GetMemberCount(), 0);
}

TEST_F(KZFigTreeDiagramTest, ClosingTheDialogBuildsTheOpeningTreeWithTheTreeMarks)
{
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.SetInt(QStringLiteral("Tree"), QStringLiteral("Stop"), 2);
    store.SetInt(QStringLiteral("Tree"), QStringLiteral("Stop_Size"), 16);
    // These expectations run inside the dialog callback, so they see the opening settings. The
    // stop size is already the stored 16, which is why the store is changed before drawing.
    AnswerCreation(kzIDCANCEL, [](KZTreeSettings &settings) {
        EXPECT_EQ(settings.description, QStringLiteral("2,3,3"));
        EXPECT_EQ(settings.spacePosition, 3);
        EXPECT_FALSE(settings.branchProbabilities);
        EXPECT_EQ(settings.stopSize, 16);
    });
    const auto *tree =
        Draw<KZFigTreeDiagram>(KZFigTreeDiagram::kTypeId, {At(0, 0), At(1000, 1000)});
    ASSERT_EQ(tree->GetMemberCount(), 52);
    EXPECT_EQ(Line(*tree, 0).GetLineData().stopMark, 2);
    EXPECT_EQ(Line(*tree, 0).GetLineData().stopSize, 16);
    EXPECT_TRUE(Line(*tree, 0).GetLineData().infoText.isEmpty());
    ExpectLine(*tree, 48, {0, 500}, {333 * 0.7, 250});

    // A dialog that could not run builds nothing, but the tree is still made.
    AnswerCreation(0, [](KZTreeSettings &) {});
    bool complete = false;
    auto *empty = Draw<KZFigTreeDiagram>(KZFigTreeDiagram::kTypeId, {At(0, 0), At(1000, 1000)}, {},
                                         &complete);
    EXPECT_TRUE(complete);
    EXPECT_TRUE(empty->CompleteCreation(QPoint()));
    EXPECT_EQ(empty->GetMemberCount(), 0);
}

// The tree's own class is not stored, so only the lines come back. "2,2" has 2 + 4 = 6 branches,
// hence 12 members.
TEST_F(KZFigTreeDiagramTest, ATreeIsWrittenAndReadBackAsAPlainGroup)
{
    KZFigTreeDiagram *tree = Tree(QStringLiteral("2,2"));
    std::unique_ptr<KZFigure> read = kztest::ReadBack(*tree);
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->GetRuntimeClass()->m_className, "KZFigGroup");
    EXPECT_EQ(dynamic_cast<KZFigTreeDiagram *>(read.get()), nullptr);
    auto *group = dynamic_cast<KZFigGroup *>(read.get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetMemberCount(), 12);
    EXPECT_EQ(group->EditProperties(KZPoint()), 0);
    // The members are deleted by hand and then taken out of the list, so that the group is
    // destroyed without pointers to deleted figures.
    for (KZFigure *member : group->GetMembers())
        delete member;
    group->RemoveAllMembers();
}

TEST_F(KZFigTreeDiagramTest, PropertiesOfferUngrouping)
{
    KZFigTreeDiagram *tree = Tree(QStringLiteral("2"));
    const int beeps = KZMessageBox::BeepCountForTesting();
    EXPECT_EQ(tree->EditProperties(KZPoint()), 0);
    EXPECT_EQ(KZMessageBox::BeepCountForTesting(), beeps + 1);
    int answer = kzIDOK;
    KZPropertyEditors::Instance().RegisterKindDialog(KZFigTreeDiagram::kTypeId,
                                                     KZPropertyEditors::KindDialog::Properties,
                                                     [&answer](KZFigure &) { return answer; });
    EXPECT_EQ(tree->EditProperties(KZPoint()), KZFigTreeDiagram::kUngroupCommand);
    answer = kzIDCANCEL;
    EXPECT_EQ(tree->EditProperties(KZPoint()), 0);
}

TEST_F(KZFigTreeDiagramTest, DrawingsOfTreesAndUnitCirclesOpenAgain)
{
    Tree(QStringLiteral("2,3"), 3, true, true);
    Draw<KZFigUnitCircle>(KZFigUnitCircle::kTypeId, {At(5000, 5000), At(7000, 6000)});
    const QByteArray current = m_document->WriteContents();

    // The same drawing with the circle's record of version 0: the WORD and nothing after it.
    const KZEditDataUnitCircle defaults;
    // Leaves the circle's own part of the record: the common part is stored separately and its
    // length cut off the front, which works only while the common part comes first. The rest is
    // then found in the written drawing and replaced by a lone version word.
    QByteArray record = kztest::Stored([&](KZArchive &ar) {
        KZEditDataUnitCircle copy;
        copy.CopyFrom(m_document->GetFigureAt(1)->GetEditData());
        copy.Serialize(ar);
    });
    const QByteArray common = kztest::Stored([&](KZArchive &ar) {
        KZEditData plain;
        plain.CopyCommon(m_document->GetFigureAt(1)->GetEditData());
        plain.Serialize(ar);
    });
    record.remove(0, common.size());
    QByteArray versionZero = current;
    const qsizetype at = versionZero.indexOf(record);
    ASSERT_GE(at, 0);
    versionZero.replace(at, record.size(), kztest::RecordBytes().Word(0).Data());

    kztest::ExpectDrawingSeedsOpen({
        {"tree-and-unit-circle", current, 2},
        {"unit-circle-record-v0", versionZero, 2},
    });
}

} // namespace
