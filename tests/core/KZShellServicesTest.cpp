/*
 * Checks the shell services object that the program reaches through Instance(): its start values,
 * the return to them, and the switch to another object and back. The object in use is shared by
 * the whole process, so the fixture resets it after each test and one test's settings can't reach
 * the next.
 */
#include "core/KZShellServices.h"

#include <gtest/gtest.h>

namespace {

class KZShellServicesTest : public ::testing::Test
{
protected:
    void TearDown() override { KZShellServices::ResetForTesting(); }
};

TEST_F(KZShellServicesTest, BuiltInHolderStartsWithSelectAndFullZoom)
{
    KZShellServices &services = KZShellServices::Instance();
    EXPECT_EQ(services.CurrentTool(), 32706);
    EXPECT_EQ(services.ZoomText(), QStringLiteral("100%"));
    EXPECT_TRUE(services.StatusText().isEmpty());
    EXPECT_FALSE(services.IsKeyboardFaded());
    EXPECT_FALSE(services.IsWhiteboard());
    EXPECT_FALSE(services.IsKeyboardShown());
}

TEST_F(KZShellServicesTest, ResetGivesTheHolderItsStartValues)
{
    KZShellServices &services = KZShellServices::Instance();
    services.SetCurrentTool(32702);
    services.SetStatusText(QStringLiteral("Endpoint"));
    services.FadeKeyboard();
    KZShellServices::ResetForTesting();
    // Instance() is asked again, so these checks hold even if the reset puts a new object in place
    // of the old one.
    EXPECT_EQ(KZShellServices::Instance().CurrentTool(), 32706);
    EXPECT_TRUE(KZShellServices::Instance().StatusText().isEmpty());
    EXPECT_FALSE(KZShellServices::Instance().IsKeyboardFaded());
}

TEST_F(KZShellServicesTest, InstalledServicesAnswerUntilUninstalled)
{
    KZDefaultShellServices shell;
    shell.SetWhiteboard(true);
    KZShellServices::SetInstance(&shell);
    EXPECT_EQ(&KZShellServices::Instance(), &shell);
    EXPECT_TRUE(KZShellServices::Instance().IsWhiteboard());
    KZShellServices::Instance().EnableKeyboardWindow();
    KZShellServices::Instance().CloseAndReturn();
    EXPECT_EQ(shell.KeyboardEnableCount(), 1);
    EXPECT_EQ(shell.CloseAndReturnCount(), 1);

    // shell is a local that is gone before TearDown runs, so it must be uninstalled while it still
    // exists.
    KZShellServices::SetInstance(nullptr);
    EXPECT_NE(&KZShellServices::Instance(), &shell);
    EXPECT_FALSE(KZShellServices::Instance().IsWhiteboard());
}

} // namespace
