/*
 * Checks the dialogs for points, polygon and rectangle edges, regular polygons and rounded
 * rectangles. Each test fills a dialog's members, initialises it, works its controls and reads the
 * members or the reloaded preference store. Much of it concerns input outside the accepted range:
 * marks and slider sizes are mended silently, side counts are refused with a message, and radius
 * texts are converted and limited to what an int holds.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "dialogs/properties/KZPropEdgeMark.h"
#include "dialogs/properties/KZPropPoint.h"
#include "dialogs/properties/KZPropRRect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <limits>

namespace {

using kztest::PropertiesTest;

using KZPropMarksTest = PropertiesTest;

TEST_F(KZPropMarksTest, PointMarkOutsideTheListAndSizesOutsideTheSliderComeBackMended)
{
    struct Case
    {
        int mark, size;
        int markBack, sizeBack;
    };
    // Mark 7 has no item and comes back as 0, and size 1 is raised to the slider's lowest
    // position, 2. Size 25 is lowered to the highest, 20. The last row lies inside both limits and
    // stays unchanged.
    const Case cases[] = {{7, 1, 0, 2}, {8, 25, 8, 20}, {5, 9, 5, 9}};
    for (const Case &c : cases) {
        KZPropPoint dialog;
        dialog.markKind = c.mark;
        dialog.sizePosition = c.size;
        dialog.Initialise();
        dialog.OnOK();
        EXPECT_EQ(dialog.markKind, c.markBack) << c.mark;
        EXPECT_EQ(dialog.sizePosition, c.sizeBack) << c.size;
    }
    // The point dialog leaves the on-screen keyboard disabled.
    EXPECT_EQ(m_shell.KeyboardEnableCount(), 0);
}

TEST_F(KZPropMarksTest, PointSetAsDefaultStoresFourTimesThePosition)
{
    KZPropPoint dialog;
    dialog.markKind = 6;
    dialog.sizePosition = 5;
    dialog.Initialise();
    Find<QPushButton>(dialog, KZPropertyDialog::kSetAsDefaultId)->click();
    LoadStore();
    EXPECT_EQ(Store().GetInt(QStringLiteral("Point"), QStringLiteral("Centre")), 6);
    // Position 5 is stored as 20; the factor is 4 here, not the 2 used for line marks.
    EXPECT_EQ(Store().GetInt(QStringLiteral("Point"), QStringLiteral("Size")), 20);
}

TEST_F(KZPropMarksTest, AddVertexClosesAsOKWithTheMarksReadBack)
{
    KZPropPolygon dialog;
    dialog.markKind = 3;
    dialog.sizePosition = 4;
    dialog.addVertex = true; // cleared when the dialog opens
    dialog.Initialise();
    EXPECT_FALSE(dialog.addVertex);
    EXPECT_EQ(Find<QComboBox>(dialog, 1002)->count(), 19);
    Find<QCheckBox>(dialog, 1006)->setChecked(true);
    Find<QSlider>(dialog, 1010)->setValue(12);
    // Button 1060 reads the controls back and accepts the dialog like OK, and in addition sets
    // addVertex. The caller can tell the two ways of closing apart only by that flag, so a value
    // left from earlier must be cleared on opening.
    Find<QPushButton>(dialog, 1060)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.addVertex);
    EXPECT_EQ(dialog.reverseDirection, 1);
    EXPECT_EQ(dialog.sizePosition, 12);
    EXPECT_EQ(dialog.markKind, 3);
    EXPECT_EQ(m_shell.KeyboardEnableCount(), 1);
}

TEST_F(KZPropMarksTest, EdgeDialogsHaveTheirCaptionsAndNoDefaults)
{
    KZPropRect rect;
    rect.Initialise();
    EXPECT_EQ(rect.windowTitle(), QStringLiteral("Rectangle Edge Properties"));
    // findChild returns null when nothing matches, which makes it fit to ask for a button that
    // must be absent.
    EXPECT_EQ(rect.findChild<QPushButton *>(QStringLiteral("1017")), nullptr);
    KZPropPolygon polygon;
    // This dialog has not been initialised, so its caption must already be set by construction.
    EXPECT_EQ(polygon.windowTitle(), QStringLiteral("Polygon Edge Properties"));
}

TEST_F(KZPropMarksTest, RegularPolygonSidesAreCheckedOnOKAndSetAsDefault)
{
    struct Case
    {
        const char *sides;
        bool accepted;
    };
    // 3 and 30 are the ends of the accepted range, 2 and 31 their nearest neighbours outside. The
    // store carries over between rounds, so after 30 is saved the three refused texts must all
    // leave 30 there.
    const Case cases[] = {{"3", true}, {"30", true}, {"2", false}, {"31", false}, {"six", false}};
    int stored = 5; // the default, then the last sides accepted
    for (const Case &c : cases) {
        m_messages.clear();
        LoadStore();
        KZPropRegPoly dialog;
        dialog.sides = 6;
        dialog.Initialise();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Regular Polygon Properties"));
        Find<QLineEdit>(dialog, 1021)->setText(QString::fromLatin1(c.sides));
        // In this dialog 1060 saves defaults, whereas in the polygon edge dialog the same id adds
        // a vertex.
        Find<QPushButton>(dialog, 1060)->click(); // "Set As Default"
        LoadStore();
        if (c.accepted)
            stored = QString::fromLatin1(c.sides).toInt();
        EXPECT_EQ(Store().GetInt(QStringLiteral("RegPoly"), QStringLiteral("Sides")), stored)
            << c.sides;
        dialog.OnOK();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.sides;
        // A refused text is reported twice, once for the button and once for OnOK.
        EXPECT_EQ(m_messages.size(), c.accepted ? 0 : 2) << c.sides;
    }
}

TEST_F(KZPropMarksTest, RadiusTextsReadInTheUsersUnitAndTruncate)
{
    struct Case
    {
        int unit;
        const char *text;
        int radius;
    };
    // A plain number is read in the user's unit: 12 gives 1200 under unit 1, 1 gives 2540 under
    // unit 4. A suffix overrides the unit, so 5mm is 500 even under unit 2. Empty text counts as
    // one unit, and values too large for an int stop at its limits. 12.345 is cut to 1234, yet
    // 2.3mm must give 230, although 2.3 x 100 in doubles falls just below it.
    const Case cases[] = {
        {1, "2cm", 2000}, {1, "12", 1200},  {1, "12.345", 1234}, {1, "2.3mm", 230},
        {2, "2.01", 2010}, {2, "5mm", 500}, {4, "1", 2540},      {1, "", 100},
        {1, "99999999999", std::numeric_limits<int>::max()},
        {1, "-99999999999", std::numeric_limits<int>::min()},
    };
    for (const Case &c : cases) {
        Store().SetInt(QStringLiteral("Measurement"), QStringLiteral("Length"), c.unit);
        KZPropRRect dialog;
        // No row expects 1000, so a radius that was simply left unchanged cannot pass.
        dialog.radius = 1000;
        dialog.Initialise();
        Find<QLineEdit>(dialog, 1027)->setText(QString::fromLatin1(c.text));
        dialog.OnOK();
        EXPECT_EQ(dialog.radius, c.radius) << c.text;
    }
}

TEST_F(KZPropMarksTest, TheRadiusShowsInTheUsersUnitWithItsSuffix)
{
    Store().SetInt(QStringLiteral("Measurement"), QStringLiteral("Length"), 2);
    KZPropRRect dialog;
    dialog.radius = 1234;
    dialog.Initialise();
    EXPECT_EQ(Find<QLineEdit>(dialog, 1027)->text(), QStringLiteral("1.23cm"));
    Find<QPushButton>(dialog, KZPropertyDialog::kSetAsDefaultId)->click();
    LoadStore();
    // The default is read from the rounded text and not from the member: 1234 shows as 1.23cm,
    // which is stored as 1230.
    EXPECT_EQ(Store().GetInt(QStringLiteral("RoundRect"), QStringLiteral("Radius")), 1230);
}

} // namespace
