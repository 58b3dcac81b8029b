/*
 * Tests the line, fill and whiteboard toolbars: the ids and order of their controls, how
 * OnUpdateCmdUI brings the current style into them, and which command and value a user's action
 * posts. The fixture puts the line and fill toolbars into a window and records their posts in
 * m_posted, while the whiteboard tests make their own toolbar. Updates by the program must post
 * nothing, and several tests rely on this when they set a start state and then count posts.
 */
#include "core/KZColourButton.h"
#include "core/KZFillSelect.h"
#include "core/KZIWBToolbar.h"
#include "core/KZLineSelect.h"
#include "core/KZLogBrush.h"
#include "core/KZLogPen.h"
#include "core/KZPickerTables.h"
#include "core/KZStyleCombos.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QSlider>
#include <QToolButton>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Posted = std::vector<std::pair<int, QVariant>>;

using kztest::Press;
using kztest::WaitFor;

// The toolbars in a main window, with every posted command recorded.
class KZStyleToolbarsTest : public ::testing::Test
{
protected:
    KZStyleToolbarsTest()
    {
        // The texts have to exist before CreateControls fills the combos from them.
        RegisterPickerStrings();
        m_window = std::make_unique<QMainWindow>();
        // The window is the parent and deletes both toolbars, so the raw pointers below are valid
        // only as long as m_window holds it.
        m_line = new KZLineSelect(m_window.get());
        m_fill = new KZFillSelect(m_window.get());
        m_window->addToolBar(m_line);
        m_window->addToolBar(m_fill);
        EXPECT_TRUE(m_line->CreateControls());
        EXPECT_TRUE(m_fill->CreateControls());
        const auto record = [this](int command, const QVariant &value) {
            m_posted.emplace_back(command, value);
        };
        // The handler writes to this fixture and is connected without a context object, so the
        // connection lasts until the toolbar is destroyed.
        QObject::connect(m_line, &KZLineSelect::CommandPosted, record);
        QObject::connect(m_fill, &KZFillSelect::CommandPosted, record);
    }
    ~KZStyleToolbarsTest() override
    {
        // The chooser is shared by all colour buttons, and a test's chooser refers to that test's
        // locals, so it must not outlive the test.
        KZColourButton::SetChooserForTesting(nullptr);
        // Members are destroyed in reverse order, which would end m_posted before the window.
        // Closing the window here keeps the record alive for anything posted while the toolbars go
        // down.
        m_window.reset();
    }

    // Only a widget in the active window can become the application's focus widget, and activation
    // may arrive later through the event loop, hence the wait. The result is false if the focus
    // never arrives, so callers have to check it.
    bool Focus(QWidget *widget)
    {
        m_window->show();
        m_window->activateWindow();
        widget->setFocus();
        return WaitFor([widget] { return QApplication::focusWidget() == widget; });
    }

    std::unique_ptr<QMainWindow> m_window;
    KZLineSelect *m_line = nullptr;
    KZFillSelect *m_fill = nullptr;
    Posted m_posted;
};

// Each control carries its command id as its object name, so the names in action order show both
// the ids and the layout.
std::vector<QString> ToolbarOrder(QToolBar *bar)
{
    std::vector<QString> names;
    for (QAction *action : bar->actions())
        names.push_back(bar->widgetForAction(action)->objectName());
    return names;
}

TEST_F(KZStyleToolbarsTest, ControlsCarryTheirIdsInTheToolbarOrder)
{
    EXPECT_EQ(ToolbarOrder(m_line), (std::vector<QString>{"32953", "32954", "32743"}));
    EXPECT_EQ(ToolbarOrder(m_fill), (std::vector<QString>{"32955", "32759"}));
    EXPECT_NE(m_line->findChild<KZLineStyleCombo *>("32953"), nullptr);
    EXPECT_NE(m_line->findChild<KZColourButton *>("32743"), nullptr);
    EXPECT_NE(m_fill->findChild<KZFillStyleCombo *>("32955"), nullptr);
    EXPECT_NE(m_fill->findChild<KZColourButton *>("32759"), nullptr);

    QComboBox *box = m_line->findChild<QComboBox *>("32954");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEditable());
    ASSERT_EQ(box->count(), 16);
    EXPECT_EQ(box->itemText(0), QStringLiteral("0.25pt"));
    EXPECT_EQ(box->itemText(5), QStringLiteral("1.5pt"));
    EXPECT_EQ(box->itemText(15), QStringLiteral("4pt"));
    EXPECT_EQ(m_line->LineStyleCombo()->count(), 6);
    EXPECT_EQ(m_fill->FillStyleCombo()->count(), 8);
    // A second call makes nothing new.
    EXPECT_TRUE(m_line->CreateControls());
    // Still three actions, so the repeated call has not added the controls again.
    EXPECT_EQ(m_line->actions().size(), 3);
}

TEST_F(KZStyleToolbarsTest, IdleUpdateShowsTheCurrentStyle)
{
    m_line->OnUpdateCmdUI(KZLS_DASHDOT, KZRGB(1, 2, 3), QStringLiteral("2.25pt"));
    EXPECT_EQ(m_line->LineStyleCombo()->GetSelectedData(), KZLS_DASHDOT);
    EXPECT_EQ(m_line->ColourButton()->Colour(), KZRGB(1, 2, 3));
    EXPECT_EQ(m_line->ThicknessBox()->currentText(), QStringLiteral("2.25pt"));

    // All fill texts are equal: the toolbar selects by value.
    m_fill->OnUpdateCmdUI(KZFS_CROSS, KZRGB(9, 8, 7));
    EXPECT_EQ(m_fill->FillStyleCombo()->currentIndex(), 6);
    EXPECT_EQ(m_fill->ColourButton()->Colour(), KZRGB(9, 8, 7));
    EXPECT_TRUE(m_posted.empty());
}

TEST_F(KZStyleToolbarsTest, IdleUpdateLeavesAFocusedControlAlone)
{
    QComboBox *box = m_line->ThicknessBox();
    // Depending on how the combo passes on its focus, either the edit field or the box ends up
    // with it, so both are tried.
    ASSERT_TRUE(Focus(box->lineEdit()) || Focus(box));
    box->setEditText(QStringLiteral("3.3"));
    m_line->OnUpdateCmdUI(KZLS_DOTTED, 0, QStringLiteral("0.5pt"));
    EXPECT_EQ(box->currentText(), QStringLiteral("3.3"));
    // Focus in the thickness box holds back that box alone; the line style still follows the
    // update.
    EXPECT_EQ(m_line->LineStyleCombo()->GetSelectedData(), KZLS_DOTTED);

    ASSERT_TRUE(Focus(m_line->LineStyleCombo()));
    m_line->OnUpdateCmdUI(KZLS_DASHED, KZRGB(5, 5, 5), QStringLiteral("0.5pt"));
    EXPECT_EQ(m_line->LineStyleCombo()->GetSelectedData(), KZLS_DOTTED);
    // While the style combo has the focus the colour is held back too: it keeps the 0 of the first
    // update instead of taking KZRGB(5, 5, 5). The thickness box has lost the focus and now takes
    // its 0.5pt.
    EXPECT_EQ(m_line->ColourButton()->Colour(), 0u);
    EXPECT_EQ(box->currentText(), QStringLiteral("0.5pt"));
}

TEST_F(KZStyleToolbarsTest, ChoosingAThicknessPostsItsText)
{
    QComboBox *box = m_line->ThicknessBox();
    box->setCurrentIndex(4);
    ASSERT_TRUE(Focus(box->lineEdit()) || Focus(box));
    // Down moves from item 4 to item 5, 1.5pt. The single post shows that setCurrentIndex above
    // sent nothing, and that the value is the text, not the index.
    Press(box, Qt::Key_Down);
    ASSERT_EQ(m_posted.size(), 1u);
    EXPECT_EQ(m_posted[0].first, KZLineSelect::kLineThicknessId);
    EXPECT_EQ(m_posted[0].second.toString(), QStringLiteral("1.5pt"));
}

TEST_F(KZStyleToolbarsTest, TypingAThicknessPostsAfterEveryEdit)
{
    QComboBox *box = m_line->ThicknessBox();
    box->setEditText(QString());
    ASSERT_TRUE(Focus(box->lineEdit()) || Focus(box));
    // Each character is its own key press, so five characters give five posts, each with the whole
    // text so far. A receiver must therefore cope with unfinished input such as "3.".
    for (const char c : QByteArray("3.3pt"))
        Press(box->lineEdit(), Qt::Key_unknown, QString(QLatin1Char(c)));
    std::vector<QString> texts;
    for (const auto &[command, value] : m_posted) {
        EXPECT_EQ(command, KZLineSelect::kLineThicknessId);
        texts.push_back(value.toString());
    }
    EXPECT_EQ(texts, (std::vector<QString>{"3", "3.", "3.3", "3.3p", "3.3pt"}));
    EXPECT_EQ(box->count(), 16); // typed text never becomes an item

    // The box shows what was typed and posted, not a completion of it.
    box->setEditText(QString());
    // "1" is also the start of the item 1.5pt, so a completing edit field would be caught here.
    Press(box->lineEdit(), Qt::Key_unknown, QStringLiteral("1"));
    EXPECT_EQ(box->currentText(), QStringLiteral("1"));
    EXPECT_EQ(m_posted.back().second.toString(), QStringLiteral("1"));
}

TEST_F(KZStyleToolbarsTest, ChoosingAStylePostsItsCode)
{
    // Gives both combos a known start row, so that one step down leads to the next style.
    m_line->OnUpdateCmdUI(KZLS_SOLID, 0, QStringLiteral("0.5pt"));
    m_fill->OnUpdateCmdUI(KZFS_SOLID, 0);
    Press(m_line->LineStyleCombo(), Qt::Key_Down);
    Press(m_fill->FillStyleCombo(), Qt::Key_Down);
    ASSERT_EQ(m_posted.size(), 2u);
    EXPECT_EQ(m_posted[0].first, KZLineSelect::kLineStyleId);
    EXPECT_EQ(m_posted[0].second.toInt(), KZLS_DOTTED);
    EXPECT_EQ(m_posted[1].first, KZFillSelect::kFillStyleId);
    EXPECT_EQ(m_posted[1].second.toInt(), KZFS_FDIAGONAL);
}

TEST_F(KZStyleToolbarsTest, ChoosingAColourPostsIt)
{
    std::optional<KZColorRef> answer = KZRGB(10, 20, 30);
    std::vector<KZColorRef> asked;
    // The chooser stands in for the colour dialog. It holds answer by reference, so changing
    // answer later changes what the next click gets.
    KZColourButton::SetChooserForTesting([&](KZColorRef current, QWidget *) {
        asked.push_back(current);
        return answer;
    });
    m_line->OnUpdateCmdUI(KZLS_SOLID, KZRGB(1, 1, 1), QStringLiteral("0.5pt"));
    m_line->ColourButton()->click();
    m_fill->ColourButton()->click();
    // The line button passes on the colour from the update. The fill button was never updated and
    // still has 0.
    EXPECT_EQ(asked, (std::vector<KZColorRef>{KZRGB(1, 1, 1), 0}));
    ASSERT_EQ(m_posted.size(), 2u);
    EXPECT_EQ(m_posted[0].first, KZLineSelect::kLineColourId);
    EXPECT_EQ(m_posted[0].second.toUInt(), KZRGB(10, 20, 30));
    EXPECT_EQ(m_posted[1].first, KZFillSelect::kFillColourId);
    EXPECT_EQ(m_fill->ColourButton()->Colour(), KZRGB(10, 20, 30));

    // Cancelling the dialog changes and posts nothing.
    answer.reset();
    m_line->ColourButton()->click();
    EXPECT_EQ(m_posted.size(), 2u);
    EXPECT_EQ(m_line->ColourButton()->Colour(), KZRGB(10, 20, 30));
}

TEST_F(KZStyleToolbarsTest, WhiteboardSliderSetsTheTransparencyLevel)
{
    KZIWBToolbar bar;
    EXPECT_EQ(bar.TransparencyLevel(), 255);
    QSlider *slider = bar.findChild<QSlider *>("33039");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minimum(), 155);
    EXPECT_EQ(slider->maximum(), 255);
    EXPECT_EQ(slider->value(), 255);

    std::vector<int> levels;
    QObject::connect(&bar, &KZIWBToolbar::TransparencyLevelChanged, [&](int level) {
        // Reading the level inside the handler proves that it is stored before the signal goes
        // out.
        EXPECT_EQ(bar.TransparencyLevel(), level);
        levels.push_back(level);
    });
    // Up to 235 the position is the level, while 236 and 254 both jump to 255. 100 is below the
    // slider's minimum and is held at 155. Six moves give four signals, because 254 and 100 leave
    // the level as it was.
    const std::pair<int, int> cases[] = {{235, 235}, {236, 255}, {254, 255},
                                         {200, 200}, {155, 155}, {100, 155}};
    for (const auto &[position, level] : cases) {
        slider->setValue(position);
        EXPECT_EQ(bar.TransparencyLevel(), level) << position;
    }
    // Told once per change of level, with the level already set.
    EXPECT_EQ(levels, (std::vector<int>{235, 255, 200, 155}));

    // The keyboard moves the slider too.
    Press(slider, Qt::Key_PageUp);
    EXPECT_GT(bar.TransparencyLevel(), 155);
}

TEST_F(KZStyleToolbarsTest, WhiteboardButtonsPostTheirCommands)
{
    KZIWBToolbar bar;
    EXPECT_EQ(ToolbarOrder(&bar), (std::vector<QString>{"33035", "33041", "33036", "33039"}));
    std::vector<int> commands;
    QObject::connect(&bar, &KZIWBToolbar::CommandPosted,
                     [&commands](int command, const QVariant &) { commands.push_back(command); });
    for (const int id : {KZIWBToolbar::kOnscreenKeyboardId, KZIWBToolbar::kRightClickId,
                         KZIWBToolbar::kMoveToolbarsId}) {
        QAction *action = bar.CommandAction(id);
        ASSERT_NE(action, nullptr) << id;
        // The button that moves the toolbars acts once per click and keeps no state, unlike the
        // other two.
        EXPECT_EQ(action->isCheckable(), id != KZIWBToolbar::kMoveToolbarsId);
        action->trigger();
    }
    EXPECT_EQ(commands, (std::vector<int>{33035, 33041, 33036}));
    // The slider is a plain control with no command action, so callers must expect null for its
    // id.
    EXPECT_EQ(bar.CommandAction(KZIWBToolbar::kTransparencySliderId), nullptr);
}

} // namespace
