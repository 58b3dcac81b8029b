/*
 * Exercises the tree diagram's dialog alone, then through the figure that opens it on creation and
 * on later edits. Open fills the members and calls Initialise; after that the tests work on the
 * controls, and OnOK copies them back into the members. A tree is described by the branch counts
 * of its levels, as in "2,3", and that text governs both the preview picture and whether OK is
 * accepted. The creation test fills the global factory and figure kind table for itself and resets
 * them at the end.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "dialogs/properties/KZPropTree.h"
#include "figures/annotation/KZFigTreeDiagram.h"
#include "figures/geometry/KZFigLine.h"
#include "model/GADFactory.h"
#include "model/GADFigureKind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

using kztest::PropertiesTest;

class KZPropTreeTest : public PropertiesTest
{
protected:
    void Open()
    {
        // Some values are edge cases: 99 is a mark the list does not offer, and 352 is 10 points
        // cut down to whole units (10 x 35.28 = 352.8).
        dialog.description = QStringLiteral("2,3");
        dialog.spacePosition = 3;
        dialog.startMark = 2;
        dialog.endMark = 99;
        dialog.middleSize = 7;
        dialog.font.size = 352;
        dialog.Initialise();
    }

    // The picture's pixels that are not the window's colour.
    int InkedPixels()
    {
        // The fixed size keeps the counts comparable between grabs. The corner pixel serves as the
        // background, which holds only while nothing is drawn there.
        auto *picture = Find<QWidget>(dialog, 1087);
        picture->resize(360, 240);
        const QImage image = picture->grab().toImage();
        const QRgb background = image.pixel(0, 0);
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixel(x, y) != background;
        return inked;
    }

    KZPropTree dialog;
};

TEST_F(KZPropTreeTest, ControlsShowTheMembersAndOkReadsThemBack)
{
    Open();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tree Diagram Properties"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1021)->text(), QStringLiteral("2,3"));
    auto *space = Find<QSlider>(dialog, 1086);
    EXPECT_EQ(space->value(), 3);
    EXPECT_EQ(space->maximum(), 9);
    EXPECT_EQ(Find<QComboBox>(dialog, 1001)->currentData().toInt(), 2);
    // Mark 99 has no entry, so nothing is selected, and OK then reads the empty selection back as
    // 0.
    EXPECT_EQ(Find<QComboBox>(dialog, 1003)->currentIndex(), -1);
    EXPECT_EQ(Find<QSlider>(dialog, 1010)->value(), 7);
    EXPECT_EQ(Find<QComboBox>(dialog, 1038)->currentText(), QStringLiteral("10"));
    EXPECT_EQ(dialog.findChild<QPushButton *>(QStringLiteral("2")), nullptr);

    Find<QLineEdit>(dialog, 1021)->setText(QStringLiteral("4 4"));
    space->setValue(9);
    Find<QSlider>(dialog, 1011)->setValue(20);
    Find<QCheckBox>(dialog, 1007)->click();
    Find<QComboBox>(dialog, 1038)->setEditText(QStringLiteral("14"));
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), kzIDOK);
    EXPECT_EQ(dialog.description, QStringLiteral("4 4"));
    EXPECT_EQ(dialog.spacePosition, 9);
    EXPECT_EQ(dialog.endMark, 0);
    EXPECT_EQ(dialog.endSize, 20);
    EXPECT_EQ(dialog.vertexProbabilities, 1);
    EXPECT_EQ(dialog.branchProbabilities, 0);
    // 14 points are 493.9 units, and the fraction is dropped.
    EXPECT_EQ(dialog.font.size, 493);
}

TEST_F(KZPropTreeTest, ATreeTooLargeIsRefusedAndNotDrawn)
{
    Open();
    // Without ink for the small tree first, the zero counts that follow would prove nothing.
    EXPECT_GT(InkedPixels(), 0);
    // 2 x (50 + 2500 + 125000) lines.
    Find<QLineEdit>(dialog, 1021)->setText(QStringLiteral("50,50,50"));
    EXPECT_EQ(InkedPixels(), 0);
    // The 255100 lines are far above the 20000 named in the message, so OK must not end with
    // kzIDOK.
    dialog.OnOK();
    EXPECT_NE(dialog.result(), kzIDOK);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.front().contains(QStringLiteral("20000")));

    // A single level of 0 branches has no lines to draw, but that is not an error, so the same
    // dialog can now be accepted.
    Find<QLineEdit>(dialog, 1021)->setText(QStringLiteral("0"));
    EXPECT_EQ(InkedPixels(), 0);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), kzIDOK);
}

TEST_F(KZPropTreeTest, SetAsDefaultStoresMarksAndFontAndANewTreeTakesThem)
{
    Open();
    Find<QSlider>(dialog, 1004)->setValue(5);
    // Storing defaults does not object to the size of the tree, and the description is not among
    // the defaults: the new tree below still begins with 2,3,3.
    Find<QLineEdit>(dialog, 1021)->setText(QStringLiteral("50,50,50"));
    Find<QPushButton>(dialog, KZPropertyDialog::kSetAsDefaultId)->click();
    EXPECT_TRUE(m_messages.isEmpty());
    LoadStore();
    const QString s = QStringLiteral("Tree");
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Start")), 2);
    // Sizes are stored at twice the slider value: 5 gives 10, and the middle size of 7 gives 14.
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Start_Size")), 10);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Mid_Size")), 14);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Stop")), 0);
    EXPECT_EQ(Store().GetFont(s, QStringLiteral("Font")).size, 352);

    KZFigTreeDiagram tree;
    EXPECT_EQ(tree.Settings().startSize, 10);
    EXPECT_EQ(tree.Settings().description, QStringLiteral("2,3,3"));
}

TEST_F(KZPropTreeTest, CreationTakesTheDialogOnOkAndTheOpeningTreeOtherwise)
{
    GADFactory::ResetGlobalForTesting();
    RegisterModelClasses();
    GADFigureKindTable::ResetGlobalForTesting();
    RegisterGeometryKinds();
    RegisterAnnotationKinds();
    auto *tree = dynamic_cast<KZFigTreeDiagram *>(
        GADFactory::Global().CreateFigure(KZFigTreeDiagram::kTypeId));
    ASSERT_NE(tree, nullptr);
    AnswerNextDialog([](QWidget &shown) {
        EXPECT_EQ(Find<QLineEdit>(shown, 1021)->text(), QStringLiteral("2,3,3"));
        EXPECT_EQ(Find<QSlider>(shown, 1086)->value(), 3);
        Find<QLineEdit>(shown, 1021)->setText(QStringLiteral("3"));
        Find<QCheckBox>(shown, 1006)->click();
        Find<QCheckBox>(shown, 1008)->click();
        Find<QSlider>(shown, 1004)->setValue(8);
        dynamic_cast<KZPropTree &>(shown).OnOK();
    });
    EXPECT_TRUE(tree->CompleteCreation(QPoint()));
    // Each branch adds two members, so one level of 3 gives 6, with 1/3 on the first line. The
    // slider's 8 arrives as a size of 16.
    ASSERT_EQ(tree->GetMemberCount(), 6);
    const auto &line = dynamic_cast<const KZFigLine &>(*tree->GetMembers().front());
    EXPECT_EQ(line.GetLineData().infoText, QStringLiteral("1/3"));
    EXPECT_EQ(line.GetLineData().startSize, 16);

    auto *closed = dynamic_cast<KZFigTreeDiagram *>(
        GADFactory::Global().CreateFigure(KZFigTreeDiagram::kTypeId));
    AnswerNextDialog([](QWidget &shown) {
        Find<QLineEdit>(shown, 1021)->setText(QStringLiteral("3"));
        Find<QCheckBox>(shown, 1006)->click();
        dynamic_cast<KZPropTree &>(shown).reject();
    });
    // Cancelling still creates a tree, with the opening description: 2 + 6 + 18 = 26 branches give
    // 52 members, and the ticked box and the typed 3 are dropped.
    EXPECT_TRUE(closed->CompleteCreation(QPoint()));
    ASSERT_EQ(closed->GetMemberCount(), 52);
    EXPECT_TRUE(dynamic_cast<const KZFigLine &>(*closed->GetMembers().front())
                    .GetLineData()
                    .infoText.isEmpty());
    GADFactory::ResetGlobalForTesting();
    GADFigureKindTable::ResetGlobalForTesting();
}

TEST_F(KZPropTreeTest, ThePromptUngroupsOnlyWhenAsked)
{
    KZFigTreeDiagram tree;
    AnswerNextDialog([](QWidget &shown) {
        auto *ungroup = Find<QPushButton>(shown, 1);
        EXPECT_EQ(ungroup->text(), QStringLiteral("Ungroup Now"));
        EXPECT_NE(Find<QPushButton>(shown, 2), nullptr);
        ungroup->click();
    });
    // The choice comes back as the result of EditProperties: button 1 gives the ungroup command,
    // button 2 gives 0.
    EXPECT_EQ(tree.EditProperties(KZPoint()), KZFigTreeDiagram::kUngroupCommand);
    AnswerNextDialog([](QWidget &shown) { Find<QPushButton>(shown, 2)->click(); });
    EXPECT_EQ(tree.EditProperties(KZPoint()), 0);
}

} // namespace
