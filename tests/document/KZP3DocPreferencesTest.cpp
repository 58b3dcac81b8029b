/*
 * Checks what the preference store returns without a preferences file, and how values from a file
 * are limited before use. The first test reads the registered defaults straight from the store.
 * The second loads a file through UseIni and looks at the values twice, in the store and in the
 * model settings filled from it, so a limit applied in one place but not the other would show.
 */
#include "tests/document/KZP3DocTestSupport.h"

namespace kzdoctest {
namespace {

using KZP3DocPreferencesTest = DocumentTest;

TEST_F(KZP3DocPreferencesTest, DefaultsWithoutAFile)
{
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    // This comes first because the values below prove something about the defaults only if no file
    // supplied them.
    EXPECT_FALSE(store.FileWasRead());
    const QString global = QStringLiteral("Global");
    EXPECT_TRUE(store.GetBool(global, QStringLiteral("UseDependencies")));
    EXPECT_EQ(store.GetInt(global, QStringLiteral("SelectTolerance")), 500);
    EXPECT_EQ(store.GetColour(global, QStringLiteral("WorkingLineColor")), KZRGB(200, 200, 200));
    EXPECT_EQ(store.GetColour(global, QStringLiteral("AttractedColor")), KZRGB(255, 0, 0));
    EXPECT_EQ(store.GetInt(global, QStringLiteral("GADLevel")), 2);
    EXPECT_EQ(store.GetInt(global, QStringLiteral("CPSize")), 100);
    EXPECT_TRUE(store.GetBool(global, QStringLiteral("DrawBoundingRect")));
    EXPECT_DOUBLE_EQ(store.GetDouble(global, QStringLiteral("ZoomAdjust")), 1.0);
    EXPECT_EQ(store.GetString(QStringLiteral("BackgroundGrid"), QStringLiteral("Size")),
              QStringLiteral("5mm"));
    EXPECT_TRUE(store.GetBool(QStringLiteral("BackgroundGrid"), QStringLiteral("ShowGrid")));
    EXPECT_TRUE(store.GetString(QStringLiteral("Default"), QStringLiteral("Location")).isEmpty());
    EXPECT_EQ(store.GetInt(QStringLiteral("Bitmap"), QStringLiteral("DPI")), 100);
    EXPECT_EQ(store.GetColour(QStringLiteral("Bitmap"), QStringLiteral("TransColor")),
              KZRGB(255, 255, 255));
    const QString current = QStringLiteral("Current");
    EXPECT_EQ(store.GetColour(current, QStringLiteral("FillColor")), KZRGB(120, 120, 120));
    EXPECT_EQ(store.GetInt(current, QStringLiteral("LineStyle")), 13);
    EXPECT_EQ(store.GetString(current, QStringLiteral("LineThickness")), QStringLiteral("0.5pt"));
    EXPECT_EQ(store.GetString(current, QStringLiteral("Zoom")), QStringLiteral("100%"));
}

TEST_F(KZP3DocPreferencesTest, StoredValuesAreRangedAndReachTheSettings)
{
    // CPSize, ZoomAdjust and DPI lie outside their ranges and come back changed, 500 as 160 and 7
    // as 1.55. SelectTolerance and GADLevel are accepted as written, so 0 is a real level and not
    // a sign to use the default of 2.
    UseIni("[Global]\nCPSize=500\nSelectTolerance=9000\nGADLevel=0\nUseDependencies=0\n"
           "AttractedColor=65280\nZoomAdjust=7\n[Bitmap]\nDPI=5\n");
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    EXPECT_EQ(store.GetInt(QStringLiteral("Global"), QStringLiteral("CPSize")), 160);
    EXPECT_DOUBLE_EQ(store.GetDouble(QStringLiteral("Global"), QStringLiteral("ZoomAdjust")), 1.55);
    EXPECT_EQ(store.GetInt(QStringLiteral("Bitmap"), QStringLiteral("DPI")), 505);

    const KZModelSettings &settings = ModelSettings();
    EXPECT_EQ(settings.cpSize, 160);
    EXPECT_EQ(settings.selectTolerance, 9000);
    EXPECT_EQ(settings.gadLevel, 0);
    EXPECT_FALSE(settings.useDependencies);
    // The file holds colours as decimal numbers: 65280 is 255 * 256, which is full green.
    EXPECT_EQ(settings.attractedColour, 0x00FF00u);
    EXPECT_EQ(settings.handleHalfSize, -1);
}

} // namespace
} // namespace kzdoctest
