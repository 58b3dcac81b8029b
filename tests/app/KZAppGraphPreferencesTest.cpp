/*
 * Checks that the graph's preferences are registered with the application's own and saved in the
 * expected order. The test registers through a KZP3App, reads a few defaults back, saves the store
 * and looks for the section headings in the written file. Locale and main store are shared by the
 * process, so the fixture sets the locale before registration and resets both at the end.
 */
#include "app/KZP3App.h"
#include "core/KZPreferenceStore.h"
#include "graph/GraphRegistration.h"
#include "platform/KZLocale.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// The function graph's rows in the application's default list.
class KZAppGraphPreferencesTest : public ::testing::Test
{
protected:
    KZAppGraphPreferencesTest()
    {
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
        RegisterGraphStrings();
    }
    ~KZAppGraphPreferencesTest() override
    {
        KZPreferenceStore::ResetMainForTesting();
        KZLocale::ResetForTesting();
    }

    kztest::ScopedConfigHome m_home;
};

TEST_F(KZAppGraphPreferencesTest, TheGraphRowsComeBetweenTheMathsTextAndTheStatRows)
{
    // Drops a store made earlier, so that registration starts from an empty one.
    KZPreferenceStore::ResetMainForTesting();
    KZP3App app;
    app.RegisterDefaultPreferences();
    KZPreferenceStore &store = KZPreferenceStore::Main();
    EXPECT_EQ(store.GetString(QStringLiteral("Graph"), QStringLiteral("MsgArea")),
              QStringLiteral("Area = "));
    EXPECT_EQ(store.GetInt(QStringLiteral("Graph"), QStringLiteral("DPArea")), 4);
    EXPECT_EQ(store.GetString(QStringLiteral("Graph POI"), QStringLiteral("MsgLocalMax")),
              QStringLiteral("Local Maximum"));
    ASSERT_TRUE(store.SavePreferences());
    QFile file(m_home.path() + QStringLiteral("/Orvanta/kzp3.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QList<QByteArray> sections = {"[Main Equation]", "[Graph]", "[Graph Axes]"};
    for (char digit = '0'; digit <= '9'; ++digit)
        sections.append("[Graph Functions" + QByteArray(1, digit) + "]");
    sections += {"[Graph Derivative]", "[Graph Integral]", "[Graph POI]", "[StatGeneral]"};
    // A missing heading gives -1, which is not greater than the start value, so absence fails as
    // well as wrong order. The closing bracket keeps "[Graph]" from matching "[Graph Axes]".
    qsizetype previous = -1;
    for (const QByteArray &section : sections) {
        const qsizetype at = text.indexOf(section);
        EXPECT_GT(at, previous) << section.constData();
        previous = at;
    }
}

} // namespace
