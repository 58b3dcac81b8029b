/*
 * Checks the triangle dialog by itself and then as the editor of a triangle figure. A box holding
 * 0 counts as not given; Resolve reads the boxes, solves for the rest, and brings the boxes, the
 * OK button and the tick or cross in the picture up to date together. The figure turns accepted
 * givens into new vertices and keeps those givens in its solver. Lengths are in hundredths of a
 * millimetre and shown in centimetres, so 3000 appears as 3.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "dialogs/properties/KZPropTriangle.h"
#include "figures/geometry/KZFigTriangle.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>

namespace {

using kztest::PropertiesTest;

// Angles A, B and C first, then the sides a, b and c opposite them; the expected lists in the
// tests follow this order.
constexpr int kBoxes[] = {1007, 1008, 1009, 1024, 1025, 1026};

class KZPropTriangleTest : public PropertiesTest
{
protected:
    void SetUp() override
    {
        PropertiesTest::SetUp();
        Store().SetInt(QStringLiteral("Measurement"), QStringLiteral("Length"), 2); // cm
    }
    // A triangle as its figure hands it over after drawing: the three sides given.
    void OpenWithSides(double a, double b, double c)
    {
        dialog.triangle.given.a = a;
        dialog.triangle.given.b = b;
        dialog.triangle.given.c = c;
        dialog.Initialise();
    }
    QStringList Texts()
    {
        QStringList texts;
        for (const int id : kBoxes)
            texts << Find<QLineEdit>(dialog, id)->text();
        return texts;
    }
    QList<bool> Enabled()
    {
        QList<bool> enabled;
        for (const int id : kBoxes)
            enabled << Find<QLineEdit>(dialog, id)->isEnabled();
        return enabled;
    }
    bool OkEnabled() { return Find<QPushButton>(dialog, 1)->isEnabled(); }
    // Whether the picture shows a colour: green for the tick, red for the cross.
    bool PictureShows(QRgb colour)
    {
        QWidget *picture = dialog.findChild<QWidget *>(QStringLiteral("1074"));
        picture->resize(200, 150);
        const QImage image = picture->grab().toImage();
        // The match is exact, so a blended edge pixel does not count; one pixel of the full colour
        // is enough.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    return true;
        return false;
    }

    KZPropTriangle dialog;
};

TEST_F(KZPropTriangleTest, AFreshTriangleOpensWithItsSidesGivenAndItsAnglesSolved)
{
    OpenWithSides(3000, 4000, 5000);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Triangle Properties"));
    // sin A = 3/5 gives 36.87 degrees. Solved boxes are locked and the givens stay open for
    // typing.
    EXPECT_EQ(Texts(), QStringList({"36.87", "53.13", "90", "3", "4", "5"}));
    EXPECT_EQ(Enabled(), QList<bool>({false, false, false, true, true, true}));
    EXPECT_TRUE(OkEnabled());
    EXPECT_TRUE(PictureShows(qRgb(0, 255, 0)));
    EXPECT_FALSE(PictureShows(qRgb(255, 0, 0)));
}

TEST_F(KZPropTriangleTest, LeavingABoxSolvesAgain)
{
    OpenWithSides(3000, 4000, 5000);
    // Zero takes the side back out of the givens. Two givens cannot fix a triangle, so the solved
    // angles return to 0 and every box opens again.
    Find<QLineEdit>(dialog, 1025)->setText(QStringLiteral("0"));
    dialog.Resolve();
    EXPECT_EQ(Texts(), QStringList({"0", "0", "0", "3", "0", "5"}));
    EXPECT_EQ(Enabled(), QList<bool>(6, true));
    EXPECT_FALSE(OkEnabled());
    EXPECT_TRUE(PictureShows(qRgb(255, 0, 0)));

    // Two sides and an angle not between them: the height is 10 x sin 30 = 5, and side a of 6 lies
    // between that and 10, so two triangles fit and OK stays disabled. The mm suffix overrides the
    // centimetre setting, hence 10000.
    Find<QLineEdit>(dialog, 1007)->setText(QStringLiteral("30"));
    Find<QLineEdit>(dialog, 1024)->setText(QStringLiteral("6"));
    Find<QLineEdit>(dialog, 1025)->setText(QStringLiteral("100mm"));
    Find<QLineEdit>(dialog, 1026)->setText(QStringLiteral("0"));
    dialog.Resolve();
    EXPECT_TRUE(dialog.triangle.ambiguous);
    EXPECT_NEAR(dialog.triangle.given.b, 10000, 1e-6);
    EXPECT_FALSE(OkEnabled());
    EXPECT_TRUE(PictureShows(qRgb(255, 0, 0)));
}

TEST_F(KZPropTriangleTest, TheThirtySixtyNinetyTriangleSolvesAndNoBoxShowsANegativeAngle)
{
    struct Case
    {
        const char *a, *sideA, *sideB;
        bool solved;
        QStringList shown;
    };
    // With A = 30 and b = 10 the height is 5. A side a of 2 falls short of it; 5 just touches,
    // giving the right angle at B and c = 10 x cos 30 = 8.66. That case sits on the border where
    // rounding could push sin B past 1. An obtuse A needs a longer than b, so 5 against 5.5 fails;
    // its empty list skips the comparison of texts.
    const Case cases[] = {
        {"30", "2", "10", false, {"30", "0", "0", "2", "10", "0"}},
        {"30", "5", "10", true, {"30", "90", "60", "5", "10", "8.66"}},
        {"120", "5", "5.5", false, {}},
    };
    for (const Case &c : cases) {
        OpenWithSides(0, 0, 0);
        Find<QLineEdit>(dialog, 1007)->setText(QString::fromLatin1(c.a));
        Find<QLineEdit>(dialog, 1024)->setText(QString::fromLatin1(c.sideA));
        Find<QLineEdit>(dialog, 1025)->setText(QString::fromLatin1(c.sideB));
        dialog.Resolve();
        EXPECT_EQ(OkEnabled(), c.solved) << c.a << " " << c.sideA << " " << c.sideB;
        EXPECT_EQ(PictureShows(qRgb(0, 255, 0)), c.solved) << c.sideA;
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(Texts(), c.shown);
        }
        for (const QString &text : Texts())
            EXPECT_FALSE(text.startsWith(QLatin1Char('-')))
                << c.sideA << ": " << text.toStdString();
    }
}

TEST_F(KZPropTriangleTest, ThreeAnglesAreNoTriangle)
{
    OpenWithSides(0, 0, 0);
    // The angles add up to 180 but fix only the shape, not the size, so the triangle stays
    // unsolved.
    for (const auto &[id, text] : {std::pair{1007, "90"}, std::pair{1008, "45"},
                                   std::pair{1009, "45"}})
        Find<QLineEdit>(dialog, id)->setText(QString::fromLatin1(text));
    dialog.Resolve();
    EXPECT_FALSE(OkEnabled());
    EXPECT_FALSE(dialog.triangle.solved);
}

TEST_F(KZPropTriangleTest, SpinCoordsThreeTimesAndReset)
{
    OpenWithSides(3000, 4000, 5000);
    const QStringList start = Texts();
    Find<QPushButton>(dialog, 1060)->click();
    // One press moves the values up a place within their group, the first going to the end, so
    // three presses come back to the start.
    EXPECT_EQ(Texts(), QStringList({"53.13", "90", "36.87", "4", "5", "3"}));
    Find<QPushButton>(dialog, 1060)->click();
    Find<QPushButton>(dialog, 1060)->click();
    EXPECT_EQ(Texts(), start);

    Find<QPushButton>(dialog, 1171)->click();
    EXPECT_EQ(Texts(), QStringList(6, QStringLiteral("0")));
    EXPECT_EQ(Enabled(), QList<bool>(6, true));
    EXPECT_FALSE(OkEnabled());
}

class KZTriangleEditorTest : public PropertiesTest
{
protected:
    void SetUp() override
    {
        PropertiesTest::SetUp();
        RegisterGeometryStrings();
        Store().SetInt(QStringLiteral("Measurement"), QStringLiteral("Length"), 2);
        for (int i = 0; i < 3; ++i)
            triangle.GetControlPoints().GetPointRef(i) = vertices[size_t(i)];
        triangle.Recalculate();
    }

    // A right angle at vertex 0, with b = 2000 from vertex 0 to vertex 2 and c = 4000 from vertex
    // 0 to vertex 1.
    const std::array<KZPoint, 3> vertices = {KZPoint(1000, 1000), KZPoint(1000, 5000),
                                             KZPoint(3000, 1000)};
    KZFigTriangle triangle;
};

TEST_F(KZTriangleEditorTest, OkRebuildsTheTriangleFromTheGivensAndUndoPutsTheVerticesBack)
{
    // Taken before the edit, because this is the record that undo copies back at the end.
    const std::unique_ptr<KZEditData> before = triangle.CreateEditData();
    AnswerNextDialog([](QWidget &dialog) {
        auto &triangleDialog = dynamic_cast<KZPropTriangle &>(dialog);
        // Two givens left: every box opens for typing.
        Find<QLineEdit>(dialog, 1024)->setText(QStringLiteral("0"));
        triangleDialog.Resolve();
        EXPECT_TRUE(Find<QLineEdit>(dialog, 1007)->isEnabled());
        Find<QLineEdit>(dialog, 1007)->setText(QStringLiteral("90"));
        Find<QLineEdit>(dialog, 1025)->setText(QStringLiteral("3"));
        Find<QLineEdit>(dialog, 1026)->setText(QStringLiteral("4"));
        triangleDialog.Resolve();
        EXPECT_TRUE(Find<QPushButton>(dialog, 1)->isEnabled());
        triangleDialog.OnOK();
    });
    EXPECT_EQ(triangle.EditProperties(KZPoint(0, 0)), 0);
    const KZControlPointArray &points = triangle.GetControlPoints();
    // Vertex 0 stays put and the sides keep their directions: b = 3 cm puts vertex 2 at x = 1000 +
    // 3000, while c is still 4 cm, so vertex 1 is back where it was.
    EXPECT_EQ(points.GetPoint(0), vertices[0]);
    EXPECT_NEAR(points.GetPoint(2).x, 4000, 1e-6);
    EXPECT_NEAR(points.GetPoint(2).y, 1000, 1e-6);
    EXPECT_NEAR(points.GetPoint(1).x, 1000, 1e-6);
    EXPECT_NEAR(points.GetPoint(1).y, 5000, 1e-6);
    EXPECT_EQ(triangle.GetSolver().given.A, 90);

    // Moved as a whole, it keeps the givens.
    triangle.Offset(KZVector(10, 10));
    EXPECT_EQ(triangle.GetSolver().given.A, 90);

    // The copy also has to cancel the offset of 10 and refresh the solver, where b is 2000 again.
    triangle.CopyEditData(triangle.GetEditData(), *before);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(points.GetPoint(i), vertices[size_t(i)]) << i;
    EXPECT_NEAR(triangle.GetSolver().computed.b, 2000, 1e-6);
}

TEST_F(KZTriangleEditorTest, CancelLeavesTheTriangleAsItWas)
{
    AnswerNextDialog([](QWidget &dialog) {
        // Reset empties the dialog's boxes only; the figure must keep its side c of 4000.
        Find<QPushButton>(dialog, 1171)->click();
        dynamic_cast<QDialog &>(dialog).reject();
    });
    triangle.EditProperties(KZPoint(0, 0));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(triangle.GetControlPoints().GetPoint(i), vertices[size_t(i)]);
    EXPECT_NEAR(triangle.GetSolver().computed.c, 4000, 1e-6);
}

} // namespace
