/*
 * The tests check how a grid moves a point to a nearby grid point, how typed size text becomes a
 * spacing, and which dots are painted. Before each test the fixture rebuilds the process-wide
 * preference store with millimetres as the length unit, because a number typed without a unit, and
 * the text given back, both depend on that preference. The snapping and drawing tests rest on the
 * grid's initial spacing of 500 units.
 */
#include "document/KZGrid.h"

#include "core/KZPreferenceStore.h"
#include "platform/KZDC.h"
#include "tests/common/TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

class KZGridTest : public ::testing::Test
{
protected:
    void SetUp() override { UseUnit(1); }
    void TearDown() override { KZPreferenceStore::ResetMainForTesting(); }

    // The preferred length unit: 1 mm, 2 cm, 3 pt, 4 inch.
    void UseUnit(int unit)
    {
        // The store is shared, so it is reset before the key is defined again. The key is defined
        // before registration closes, and the values are loaded last. A test can call this again
        // to change unit midway; m_grid is kept.
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore &store = KZPreferenceStore::Main();
        store.DefineInt(QStringLiteral("Measurement"), QStringLiteral("Length"), unit, 0, 5);
        store.CloseRegistration();
        store.LoadPreferences();
    }

    // Built before SetUp runs and destroyed after TearDown, so the store is loaded and reset
    // within its lifetime.
    kztest::ScopedConfigHome m_home;
    KZGrid m_grid;
};

TEST_F(KZGridTest, SquareGridRoundsHalvesUp)
{
    // Rounding is towards the larger value at a half: 1250 / 500 = 2.5 gives 3, so 1500, while
    // -1250 / 500 = -2.5 gives -2, so -1000. Rounding away from zero would give -1500 there.
    struct Case
    {
        int x, y;
        double sx, sy;
    } const cases[] = {
        {1249, -1250, 1000, -1000}, {1250, 1250, 1500, 1500},     {0, 0, 0, 0},
        {-1251, 249, -1500, 0},     {30000, 29999, 30000, 30000},
    };
    for (const Case &c : cases) {
        const KZPoint p = m_grid.SnapToGrid(c.x, c.y);
        EXPECT_EQ(p.x, c.sx) << c.x << ", " << c.y;
        EXPECT_EQ(p.y, c.sy) << c.x << ", " << c.y;
    }
}

TEST_F(KZGridTest, IsometricGridShiftsOddRows)
{
    m_grid.SetKind(kzGridIsometric);
    // Rows lie half a spacing apart, 500 / 2 = 250, columns 500 times the root of 3, and odd rows
    // are shifted by half a column.
    EXPECT_EQ(m_grid.GetRowStep(), 250.0);
    EXPECT_DOUBLE_EQ(m_grid.GetColumnStep(), 866.025403);
    EXPECT_DOUBLE_EQ(m_grid.GetOddRowShift(), 433.0127015);

    struct Case
    {
        int x, y;
        double sx, sy;
    } const cases[] = {
        {440, 260, 433, 250},    // row 1, odd
        {100, 480, 0, 500},      // row 2, even
        {800, 480, 866, 500},    // even row, next column
        {-440, -260, -433, -250} // row -1 is odd too
    };
    // For (440, 260) the row is 260 / 250, rounded to 1; being odd, its columns start at 433.01,
    // which is given back as 433. Row -1 must count as odd as well, though its remainder by 2 is
    // negative in C++.
    for (const Case &c : cases) {
        const KZPoint p = m_grid.SnapToGrid(c.x, c.y);
        EXPECT_EQ(p.x, c.sx) << c.x << ", " << c.y;
        EXPECT_EQ(p.y, c.sy) << c.x << ", " << c.y;
    }

    // An odd spacing halves in whole units.
    m_grid.SetSpacing(501);
    // The row step cuts 501 / 2 to 250, but the column step uses the full 501.
    EXPECT_EQ(m_grid.GetRowStep(), 250.0);
    EXPECT_NEAR(m_grid.GetColumnStep(), 867.757453806, 1e-9);
}

TEST_F(KZGridTest, SizeTextSetsTheSpacingInThePreferredUnit)
{
    struct Case
    {
        const char *text;
        int spacing;
        const char *sizeText;
    } const cases[] = {
        {"7.5", 750, "7.5mm"},
        {"7.5mm", 750, "7.5mm"},
        {"2cm", 2000, "20mm"},
        {"0.5", 100, "1mm"},
        {"-20", 100, "1mm"},
        {"beans", 100, "1mm"},
        {"", 100, "1mm"},
        // Too large for the spacing: taken as unreadable, not as the largest int.
        {"99999999999999", 100, "1mm"},
        {"30000000", 100, "1mm"},
        {"21474836", 2147483600, "21474836mm"},
    };
    // A millimetre is 100 units. Sizes below 100 units are raised to 100, which is also the result
    // for unreadable text. 30000000 mm would need 3000000000 units, beyond an int, while 21474836
    // mm just fits.
    for (const Case &c : cases) {
        m_grid.SetSizeText(QString::fromLatin1(c.text));
        EXPECT_EQ(m_grid.GetSpacing(), c.spacing) << c.text;
        EXPECT_EQ(m_grid.GetSizeText(), QString::fromLatin1(c.sizeText)) << c.text;
    }

    UseUnit(2);
    m_grid.SetSizeText(QStringLiteral("0.75"));
    EXPECT_EQ(m_grid.GetSpacing(), 750);
    EXPECT_EQ(m_grid.GetSizeText(), QStringLiteral("0.75cm"));
    m_grid.SetSpacing(20);
    EXPECT_EQ(m_grid.GetSpacing(), KZGrid::kMinSpacing);
}

TEST_F(KZGridTest, DotsFollowTheZoomAndStopAtThePageEdge)
{
    // One pixel per 100 logical units, y down.
    QImage image(720, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        KZDC dc(&image);
        // Smoothing would blend dots with the white page, and the comparisons below need the exact
        // grey.
        dc.SetAntialiasing(false);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(1, 1);
        m_grid.SetBigDots(false);
        // Zoom 2 widens the spacing from 500 to 1000 units, so pixel 5 stays empty. The area runs
        // on to x = 70000, yet no dot is drawn at 61000.
        m_grid.Draw(dc, 0, 10000, 70000, 0, 2.0);
    }
    const QRgb dot = qRgb(0x65, 0x65, 0x65);
    EXPECT_EQ(image.pixel(0, 0), dot);
    EXPECT_EQ(image.pixel(10, 10), dot);   // 1000 logical units apart at zoom 2
    EXPECT_EQ(image.pixel(600, 100), dot); // the last column, x = 60000
    EXPECT_NE(image.pixel(5, 0), dot);
    EXPECT_NE(image.pixel(610, 0), dot);

    image.fill(Qt::white);
    {
        KZDC dc(&image);
        m_grid.SetShown(false);
        m_grid.Draw(dc, 0, 100, 100, 0, 1.0);
    }
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

} // namespace
