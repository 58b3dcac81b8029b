/*
 * Checks what application start-up does for the statistics preferences: registering them with
 * defaults, placing their sections in the saved file and putting the stored conventions in force.
 * Each test goes through Load, which can write an ini file, drops the main store and lets a
 * short-lived application object register its preferences; the test then reads the store, the
 * saved text or the global conventions. The store, the conventions and the locale are shared by
 * the whole process, so the fixture resets all three when a test ends.
 */
#include "app/KZP3App.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZLocale.h"
#include "stats/data/KZStatCompatibility.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// The statistics rows in the application's default list.
class KZAppStatPreferencesTest : public ::testing::Test
{
protected:
    KZAppStatPreferencesTest() { KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44)); }
    ~KZAppStatPreferencesTest() override
    {
        KZPreferenceStore::ResetMainForTesting();
        KZStatCompatibility::ResetGlobalForTesting();
        KZLocale::ResetForTesting();
    }

    QString IniPath() const { return m_home.path() + QStringLiteral("/Orvanta/kzp3.ini"); }

    KZPreferenceStore &Load(const QByteArray &ini = {})
    {
        if (!ini.isEmpty()) {
            QDir().mkpath(m_home.path() + QStringLiteral("/Orvanta"));
            QFile file(IniPath());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        // The old store must go after the file is written and before registration, or a second
        // Load in the same test would still see the values of the first.
        KZPreferenceStore::ResetMainForTesting();
        KZP3App app;
        app.RegisterDefaultPreferences();
        return KZPreferenceStore::Main();
    }

    kztest::ScopedConfigHome m_home;
};

TEST_F(KZAppStatPreferencesTest, TheStatRowsComeAfterTheMathsTextAndBeforeNormDist)
{
    KZPreferenceStore &store = Load();
    EXPECT_EQ(store.GetInt(QStringLiteral("StatGeneral"), QStringLiteral("GraphType")), 4);
    EXPECT_TRUE(store.GetBool(QStringLiteral("Stat"), QStringLiteral("AutoMaxx")));
    EXPECT_TRUE(store.GetBool(QStringLiteral("StatCompatibility"), QStringLiteral("ShowSampleSD")));
    ASSERT_TRUE(store.SavePreferences());
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const qsizetype maths = text.indexOf("[Main Equation]");
    const qsizetype general = text.indexOf("[StatGeneral]");
    // The closing bracket matters: without it the search would stop at [StatGeneral].
    const qsizetype axes = text.indexOf("[Stat]");
    const qsizetype conventions = text.indexOf("[StatCompatibility]");
    const qsizetype normal = text.indexOf("[NormDist]");
    ASSERT_GE(maths, 0);
    // A section that is not found gives -1. As maths is known to be at least 0, this rising chain
    // also proves that the four later sections exist.
    EXPECT_LT(maths, general);
    EXPECT_LT(general, axes);
    EXPECT_LT(axes, conventions);
    EXPECT_LT(conventions, normal);
}

TEST_F(KZAppStatPreferencesTest, StartUpPutsTheStoredConventionsInForce)
{
    Load();
    EXPECT_TRUE(KZStatCompatibility::Global().ShowSampleSD);
    Load("[StatCompatibility]\nShowSampleSD=0\nCalcQuartile=2\n");
    EXPECT_FALSE(KZStatCompatibility::Global().ShowSampleSD);
    EXPECT_EQ(KZStatCompatibility::Global().CalcQuartile, kzQuartileUsePercentiles);
}

} // namespace
