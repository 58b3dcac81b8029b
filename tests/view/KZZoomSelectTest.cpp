/*
 * Exercises the zoom box in a tool bar and its link to the zoom text held by the shell services. A
 * choice, keystroke or arrow key writes the text at once and posts a command, whose receiver reads
 * the text only when the event loop delivers it. In the other direction UpdateFromZoomText copies
 * the text into the box, but not while the box has the focus. The shell services and the command
 * router are process-wide, so the fixture resets them around each test. A last test checks the
 * layout of the tools bar.
 */
#include "core/KZShellServices.h"
#include "document/KZToolsToolBar.h"
#include "document/KZZoomSelect.h"
#include "platform/KZCommandRouter.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QMainWindow>

#include <memory>

namespace {

using kztest::Press;
using kztest::WaitFor;

class KZZoomSelectTest : public ::testing::Test
{
protected:
    KZZoomSelectTest()
    {
        // Reset before the window is made, so that the bar is built on fresh objects.
        KZShellServices::ResetForTesting();
        KZCommandRouter::ResetForTesting();
        m_window = std::make_unique<QMainWindow>();
        // The window is the parent and deletes the bar; m_bar is only a way to reach it.
        m_bar = new KZZoomSelect(QStringLiteral("Zoom"), m_window.get());
        m_window->addToolBar(m_bar);
        // The view's zoom command reads the text when the command arrives.
        QObject::connect(m_bar, &KZZoomSelect::ZoomCommand, [this] {
            m_commandTexts.push_back(KZShellServices::Instance().ZoomText());
        });
    }
    ~KZZoomSelectTest() override
    {
        // The window goes first, taking the bar and its combo with it while the objects they use
        // are still in place.
        m_window.reset();
        KZCommandRouter::ResetForTesting();
        KZShellServices::ResetForTesting();
    }

    // Called after a test's own preparation, because the box takes its text and its place in the
    // bar from what is there when it is created.
    QComboBox *CreateCombo()
    {
        EXPECT_TRUE(m_bar->CreateZoomCombo());
        return m_bar->GetZoomCombo();
    }

    // The combo with the keyboard focus, in a shown, active window.
    bool FocusCombo(QComboBox *combo)
    {
        // Focus needs an active window and arrives through events, so it is waited for; false
        // means it never came.
        m_window->show();
        m_window->activateWindow();
        combo->setFocus();
        return WaitFor([combo] { return QApplication::focusWidget() == combo; });
    }

    static void Deliver() { QCoreApplication::processEvents(); }

    std::unique_ptr<QMainWindow> m_window;
    KZZoomSelect *m_bar = nullptr;
    std::vector<QString> m_commandTexts;
};

TEST_F(KZZoomSelectTest, BoxIsTheZoomControlWithItsSteps)
{
    KZShellServices::Instance().SetZoomText(QStringLiteral("150%"));
    QComboBox *combo = CreateCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(m_bar->findChild<QComboBox *>(QStringLiteral("32975")), combo);
    EXPECT_TRUE(combo->isEditable());

    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, QStringList({"10%", "25%", "33%", "50%", "66%", "75%", "90%", "100%", "110%",
                                  "120%", "130%", "140%", "150%", "200%", "300%", "400%",
                                  "800%"}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("150%"));

    EXPECT_EQ(combo->font().family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(combo->font().pointSizeF(), 8.5);
    // Whatever face fontconfig gives for it.
    EXPECT_FALSE(QFontInfo(combo->font()).family().isEmpty());
}

TEST_F(KZZoomSelectTest, BoxTakesThePlaceOfTheZoomButton)
{
    QAction *other = KZCommandRouter::Instance().Action(57607);
    QAction *zoomButton = KZCommandRouter::Instance().Action(KZZoomSelect::kZoomCommand);
    m_bar->addAction(zoomButton);
    m_bar->addAction(other);
    QComboBox *combo = CreateCombo();

    const QList<QAction *> actions = m_bar->actions();
    // Two actions, not three: the box has replaced the zoom button instead of joining it.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(m_bar->widgetForAction(actions[0]), combo);
    EXPECT_EQ(actions[1], other);
}

TEST_F(KZZoomSelectTest, ChoosingAStepSetsTheTextAndAsksOnceLater)
{
    QComboBox *combo = CreateCombo();
    const int index = combo->findText(QStringLiteral("800%"));
    combo->setCurrentIndex(index);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the test sends it
    // itself. Both together must still lead to one command.
    Q_EMIT combo->activated(index);

    EXPECT_EQ(KZShellServices::Instance().ZoomText(), QStringLiteral("800%"));
    // Posted, as the command is: nothing arrives before the event loop runs.
    EXPECT_TRUE(m_commandTexts.empty());
    Deliver();
    EXPECT_EQ(m_commandTexts, std::vector<QString>{QStringLiteral("800%")});
    EXPECT_EQ(combo->currentText(), QStringLiteral("800%"));
}

TEST_F(KZZoomSelectTest, EveryKeystrokeSetsTheTextAndAsks)
{
    QComboBox *combo = CreateCombo();
    ASSERT_TRUE(FocusCombo(combo));
    // A change made by the program is not typing, so clearing posts no command.
    combo->lineEdit()->clear();
    Deliver();
    ASSERT_TRUE(m_commandTexts.empty());

    Press(combo, Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(KZShellServices::Instance().ZoomText(), QStringLiteral("5"));
    // Delivered between the keys because a command reads the text on arrival: with both keys
    // waiting, the two commands would each read 50.
    Deliver();
    Press(combo, Qt::Key_0, QStringLiteral("0"));
    Deliver();
    EXPECT_EQ(m_commandTexts, (std::vector<QString>{QStringLiteral("5"), QStringLiteral("50")}));
    // A typed zoom is not added to the steps.
    Press(combo, Qt::Key_Return);
    EXPECT_EQ(combo->count(), 17);
}

TEST_F(KZZoomSelectTest, IdleUpdateLeavesTheBoxAloneWhileTheUserIsInIt)
{
    QComboBox *combo = CreateCombo();
    ASSERT_TRUE(FocusCombo(combo));
    Press(combo, Qt::Key_Backspace);
    Deliver();
    const QString typed = combo->currentText();
    // Drops what the Backspace caused, so the check at the end sees only commands that come from
    // the update.
    m_commandTexts.clear();

    KZShellServices::Instance().SetZoomText(QStringLiteral("300%"));
    m_bar->UpdateFromZoomText();
    EXPECT_EQ(combo->currentText(), typed);

    combo->clearFocus();
    ASSERT_TRUE(WaitFor([combo] { return !combo->hasFocus(); }));
    m_bar->UpdateFromZoomText();
    EXPECT_EQ(combo->currentText(), QStringLiteral("300%"));
    // The box following the text is no request to apply it.
    Deliver();
    EXPECT_TRUE(m_commandTexts.empty());
    EXPECT_EQ(KZShellServices::Instance().ZoomText(), QStringLiteral("300%"));
}

TEST_F(KZZoomSelectTest, ArrowKeysStepThroughTheZooms)
{
    QComboBox *combo = CreateCombo();
    EXPECT_NE(combo->focusPolicy() & Qt::TabFocus, 0);
    ASSERT_TRUE(FocusCombo(combo));

    // The box starts at 100%, so one step down gives 110%, and two up pass 100% and reach 90%.
    Press(combo, Qt::Key_Down);
    EXPECT_EQ(KZShellServices::Instance().ZoomText(), QStringLiteral("110%"));
    Press(combo, Qt::Key_Up);
    Press(combo, Qt::Key_Up);
    EXPECT_EQ(KZShellServices::Instance().ZoomText(), QStringLiteral("90%"));
    Deliver();
    // Waiting commands are not merged. Each reads 90% by now, so their number is what shows one
    // request for each key.
    EXPECT_EQ(m_commandTexts.size(), 3u);
}

TEST(KZToolsToolBarTest, HasFivePixelBordersAndTwoColumns)
{
    // Built with neither a window nor tools, so both values are there from construction.
    const KZToolsToolBar bar(QStringLiteral("Draw Tools"));
    EXPECT_EQ(bar.contentsMargins(), QMargins(5, 5, 5, 5));
    EXPECT_EQ(bar.GetColumnCount(), 2);
}

} // namespace
