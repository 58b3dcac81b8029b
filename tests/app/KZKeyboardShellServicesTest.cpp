/*
 * Checks that keyboard calls made through the shell services interface reach the one screen
 * keyboard. The fixture installs its own services object as the shared instance, and the tests
 * call the interface and then look at the keyboard itself.
 */
#include "app/KZKeyboardShellServices.h"
#include "app/KZScreenKeyboard.h"

#include <gtest/gtest.h>

#include <QDialog>

class KeyboardShellServicesTest : public ::testing::Test
{
protected:
    void SetUp() override { KZShellServices::SetInstance(&m_services); }
    void TearDown() override
    {
        // Done before m_services is destroyed, since the shared instance points at it.
        KZShellServices::ResetForTesting();
        KZScreenKeyboard::ResetForTesting();
    }

    KZKeyboardShellServices m_services;
};

TEST_F(KeyboardShellServicesTest, FadingThroughTheSeamReachesTheKeyboard)
{
    KZShellServices &shell = KZShellServices::Instance();
    shell.FadeKeyboard();
    EXPECT_TRUE(KZScreenKeyboard::Instance().IsFaded());
    EXPECT_TRUE(shell.IsKeyboardFaded());
    EXPECT_DOUBLE_EQ(KZScreenKeyboard::Instance().windowOpacity(),
                     KZScreenKeyboard::kFadedOpacity);
    shell.UnfadeKeyboard();
    EXPECT_FALSE(shell.IsKeyboardFaded());
}

TEST_F(KeyboardShellServicesTest, ReEnablingJoinsTheOpenModalDialog)
{
    KZScreenKeyboard &keyboard = KZScreenKeyboard::Instance();
    keyboard.show();
    EXPECT_TRUE(KZShellServices::Instance().IsKeyboardShown());

    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    KZShellServices::Instance().EnableKeyboardWindow();
    EXPECT_EQ(keyboard.parentWidget(), &dialog);
    dialog.hide();
    // The keyboard has to leave the dialog again: as a child widget it would be destroyed along
    // with this local dialog.
    EXPECT_NE(keyboard.parentWidget(), &dialog);
}
