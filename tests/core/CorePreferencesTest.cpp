/*
 * Checks the defaults and loading of the core measurement preferences. Load optionally writes an
 * ini file into a private folder, then rebuilds the main store and reads it, so a test sets the
 * locale before calling it.
 */
#include "core/CorePreferences.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZLocale.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A fresh main store with the core rows registered, loaded from a private folder.
class CorePreferencesTest : public ::testing::Test
{
protected:
    ~CorePreferencesTest() override
    {
        // The store and the locale are shared by the whole process and would otherwise leak into
        // later tests.
        KZPreferenceStore::ResetMainForTesting();
        KZLocale::ResetForTesting();
    }

    KZPreferenceStore &Load(const QByteArray &ini)
    {
        const QString path = m_home.path() + QStringLiteral("/Orvanta/kzp3.ini");
        // Empty text writes no file, so the values come from the defaults unless an earlier Load
        // in the same test wrote one.
        if (!ini.isEmpty()) {
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore &store = KZPreferenceStore::Main();
        RegisterCorePreferences(store);
        // Rows are registered first, then registration is closed, then the file is read.
        store.CloseRegistration();
        store.LoadPreferences();
        return store;
    }

    kztest::ScopedConfigHome m_home;
};

TEST_F(CorePreferencesTest, TheLengthUnitFollowsTheMeasurementSystem)
{
    KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), false, 1));
    EXPECT_EQ(Load({}).GetInt(QStringLiteral("Measurement"), QStringLiteral("Length")), 4);
    KZLocale::SetForTesting(KZLocale(QLatin1Char(','), true, 49));
    KZPreferenceStore &store = Load({});
    EXPECT_EQ(store.GetInt(QStringLiteral("Measurement"), QStringLiteral("Length")), 1);
    EXPECT_EQ(store.GetInt(QStringLiteral("Measurement"), QStringLiteral("Angle")), 0);
}

TEST_F(CorePreferencesTest, UnitsOutsideTheirRangeAreKeptSinceTheMinimumIsZero)
{
    // Both values come back as written, neither clamped nor replaced by the default.
    KZPreferenceStore &store = Load("[Measurement]\nLength=9\nAngle=2\n");
    EXPECT_EQ(store.GetInt(QStringLiteral("Measurement"), QStringLiteral("Length")), 9);
    EXPECT_EQ(store.GetInt(QStringLiteral("Measurement"), QStringLiteral("Angle")), 2);
}

} // namespace
