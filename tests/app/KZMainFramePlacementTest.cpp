/*
 * Checks how the frame's position survives a restart, through one text record in the settings. One
 * frame writes the record on an explicit save or on closing, and a second frame reads it back.
 * Records can also be planted directly, to see which are refused and how one that lies off the
 * screens is moved. The screen arithmetic is tested by itself on made-up screens, so its results
 * don't depend on the machine.
 */
#include "tests/app/KZMainFrameTestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {

using frametest::FrameTest;

class KZMainFramePlacementTest : public FrameTest
{
protected:
    static QString Stored()
    {
        return QSettings().value(QStringLiteral("Settings/WindowPos")).toString();
    }
    static void Store(const QString &record)
    {
        QSettings().setValue(QStringLiteral("Settings/WindowPos"), record);
    }
    QRect Screen() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(KZMainFramePlacementTest, StoresTheNormalPlacementAndRestoresIt)
{
    KZMainFrame &first = MakeFrame();
    first.setGeometry(QRect(40, 60, 500, 380));
    first.SaveWindowPlacement();
    // The last four numbers are left, top, right and bottom, with right and bottom just past the
    // frame: 40 + 500 = 540 and 60 + 380 = 440.
    EXPECT_EQ(Stored(), QStringLiteral("0,1,-1,-1,-1,-1,40,60,540,440"));

    KZMainFrame second;
    ASSERT_TRUE(second.LoadFrame());
    EXPECT_EQ(second.geometry(), QRect(40, 60, 500, 380));
    EXPECT_FALSE(second.windowState() & Qt::WindowMaximized);
}

TEST_F(KZMainFramePlacementTest, ClosingWhileMaximisedReopensMaximised)
{
    KZMainFrame &first = MakeFrame();
    first.showMaximized();
    QApplication::processEvents();
    first.close();
    const QStringList fields = Stored().split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 10);
    // A maximised close gives 2 and 3 in the first two fields, where the normal placement above
    // gives 0 and 1.
    EXPECT_EQ(fields[0], QStringLiteral("2"));
    EXPECT_EQ(fields[1], QStringLiteral("3"));

    KZMainFrame second;
    ASSERT_TRUE(second.LoadFrame());
    EXPECT_TRUE(second.windowState() & Qt::WindowMaximized);
}

TEST_F(KZMainFramePlacementTest, RecordsThatAreNotTenNumbersAreIgnored)
{
    // In order: empty, nine fields, a tenth that isn't a number, a negative first field, a
    // rectangle of no size, and one of no width at the lowest 32-bit value, where taking one from
    // the right edge would overflow.
    for (const char *record : {"", "0,1,-1,-1,-1,-1,40,60,540", "0,1,-1,-1,-1,-1,40,60,540,x",
                               "-1,1,-1,-1,-1,-1,40,60,540,440", "0,1,-1,-1,-1,-1,40,60,40,60",
                               "0,1,-1,-1,-1,-1,-2147483648,0,-2147483648,100"}) {
        SCOPED_TRACE(record);
        Store(QLatin1String(record));
        KZMainFrame frame;
        EXPECT_FALSE(frame.LoadWindowPlacement());
    }
}

TEST_F(KZMainFramePlacementTest, APlacementOffEveryScreenComesBackOntoOne)
{
    // The planted rectangle is 3400 - 3000 = 400 wide and 320 - 20 = 300 high, so the size has to
    // survive the move.
    Store(QStringLiteral("0,1,-1,-1,-1,-1,%1,%2,%3,%4")
              .arg(Screen().right() + 3000)
              .arg(Screen().top() + 20)
              .arg(Screen().right() + 3400)
              .arg(Screen().top() + 320));
    KZMainFrame frame;
    ASSERT_TRUE(frame.LoadWindowPlacement());
    EXPECT_TRUE(Screen().contains(frame.geometry())) << frame.geometry().x();
    EXPECT_EQ(frame.geometry().size(), QSize(400, 300));
}

// A rectangle that touches a screen stays put, even across two. Otherwise it moves just far
// enough: the second screen ends at 1920 + 1280 = 3200, so a width of 800 puts the left edge at
// 2400. One larger than its screen takes the screen's own rectangle.
TEST(KZMainFrameScreensTest, MovesOntoTheNearestScreenAndShrinksToIt)
{
    const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const struct
    {
        QRect rect;
        QRect expected;
    } cases[] = {
        {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},      // on a screen
        {QRect(1800, 100, 800, 600), QRect(1800, 100, 800, 600)},    // across both
        {QRect(5000, 200, 800, 600), QRect(2400, 200, 800, 600)},    // right of the second
        {QRect(100000, 200, 800, 600), QRect(2400, 200, 800, 600)},  // far right of it
        {QRect(-3000, -2000, 800, 600), QRect(0, 0, 800, 600)},      // above left of the first
        {QRect(2500, 3000, 2000, 1500), QRect(1920, 0, 1280, 1024)}, // larger than its screen
    };
    for (const auto &c : cases)
        EXPECT_EQ(KZMainFrame::MoveOntoNearestScreen(c.rect, screens), c.expected) << c.rect.x();
}

} // namespace
