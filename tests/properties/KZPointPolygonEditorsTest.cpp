/*
 * Checks the editors of points, polygons and regular polygons, opened through EditProperties at a
 * clicked position. For polygons that position decides what happens: near a vertex of a square a
 * question about deleting it is asked, and near a triangle's side the dialog for that side opens.
 * The dialogs show scaled-down sizes, a quarter for points and half for side marks, and OK scales
 * them up again. The polygon fixture stands in for the message box and builds figures by repeating
 * the steps of creation.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "dialogs/properties/KZPropPoint.h"
#include "dialogs/properties/KZPropEdgeMark.h"
#include "figures/geometry/KZFigPoint.h"
#include "figures/geometry/KZFigPolygon.h"
#include "figures/geometry/KZFigRegPoly.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

using kztest::PropertiesTest;

using KZPointEditorTest = PropertiesTest;

TEST_F(KZPointEditorTest, TheSliderShowsAQuarterOfTheSizeAndOkStoresFourTimesIt)
{
    struct Case
    {
        int size;
        int shown;
        int stored;
    };
    // The division drops the remainder, so sizes are rounded down: 37 / 4 shows 9 and stores 36,
    // and 35 / 4 shows 8 and stores 32.
    for (const Case c : {Case{37, 9, 36}, Case{35, 8, 32}}) {
        KZFigPoint point;
        point.GetPointData().centreMark = KZPT_CROSS;
        point.GetPointData().markSize = c.size;
        // A value the slider is not expected to show, so a dialog that did not open fails the
        // check below.
        int shown = -1;
        AnswerNextDialog([&shown](QWidget &dialog) {
            shown = Find<QSlider>(dialog, 1010)->value();
            auto *picker = Find<QComboBox>(dialog, 1025);
            picker->setCurrentIndex(picker->findData(KZPT_DIAMOND));
            dynamic_cast<KZPropPoint &>(dialog).OnOK();
        });
        EXPECT_EQ(point.EditProperties(KZPoint(0, 0)), 0);
        EXPECT_EQ(shown, c.shown) << c.size;
        EXPECT_EQ(point.GetPointData().markSize, c.stored) << c.size;
        EXPECT_EQ(point.GetPointData().centreMark, KZPT_DIAMOND);
    }
}

TEST_F(KZPointEditorTest, CancelLeavesThePointAsItWas)
{
    KZFigPoint point;
    point.GetPointData().centreMark = KZPT_CROSS;
    // Not a multiple of 4, so even an unwanted write-back of the unmoved slider would show, as 36.
    point.GetPointData().markSize = 37;
    AnswerNextDialog([](QWidget &dialog) {
        Find<QSlider>(dialog, 1010)->setValue(20);
        dynamic_cast<QDialog &>(dialog).reject();
    });
    point.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(point.GetPointData().markSize, 37);
    EXPECT_EQ(point.GetPointData().centreMark, KZPT_CROSS);
}


class KZPolygonEditorTest : public PropertiesTest
{
protected:
    void SetUp() override
    {
        PropertiesTest::SetUp();
        RegisterGeometryStrings();
        // The clicks in these tests are chosen around this distance: (1020, 1010) is about 22
        // units from the corner (1000, 1000), while the clicks on triangle sides are at least 200
        // from a vertex.
        ModelSettings().selectTolerance = 100;
    }
    // Replaces the message box by one that notes the text and caption, checks that it is a yes or
    // no question, and returns the given answer.
    void Answer(int answer)
    {
        KZMessageBox::SetHandlerForTesting(
            [this, answer](const QString &text, const QString &caption, int style) {
                m_messages << text << caption;
                EXPECT_EQ(style, kzMB_YESNO);
                return answer;
            });
    }
    // A polygon through the vertices, as the tool leaves it.
    static void Build(KZFigPolygon &polygon, const std::vector<KZPoint> &vertices)
    {
        for (const KZPoint &v : vertices) {
            GADAttractedPoint at;
            at.position = v;
            polygon.PlaceCreationPoint(at);
            polygon.NextCreationStep();
        }
        // After the last click the figure holds one more point, waiting for a next click. That
        // point and its step are taken off again, or a square would count five vertices, and then
        // the shape is recalculated.
        polygon.SetPointCount(polygon.GetPointCount() - 1);
        polygon.SetCreationStep(polygon.GetCreationStep() - 1);
        polygon.Recalculate();
    }
};

TEST_F(KZPolygonEditorTest, AtAVertexOfFourOrMoreItAsksToDeleteIt)
{
    struct Case
    {
        int answer;
        int vertices;
    };
    for (const Case c : {Case{kzIDNO, 4}, Case{kzIDYES, 3}}) {
        KZFigPolygon square;
        Build(square, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
        m_messages.clear();
        Answer(c.answer);
        EXPECT_EQ(square.EditProperties(KZPoint(1020, 1010)), 0);
        // The exact list also proves that the question came once.
        EXPECT_EQ(m_messages, QStringList({QStringLiteral("Delete Vertex?"),
                                           QStringLiteral("Polygon Properties")}));
        EXPECT_EQ(square.GetVertexCount(), c.vertices);
    }
}

TEST_F(KZPolygonEditorTest, AtAVertexOfATriangleTheEdgeDialogOpens)
{
    KZFigPolygon triangle;
    Build(triangle, {{0, 0}, {1000, 0}, {0, 1000}});
    triangle.GetPolygonData().sides[0] = {3, 14, false};
    int shownSize = -1;
    AnswerNextDialog([&shownSize](QWidget &dialog) {
        shownSize = Find<QSlider>(dialog, 1010)->value();
        Find<QSlider>(dialog, 1010)->setValue(9);
        Find<QCheckBox>(dialog, 1006)->setChecked(true);
        dynamic_cast<KZPropPolygon &>(dialog).OnOK();
    });
    // The click is 10 units from the side between the first two vertices, which is side 0, and 400
    // from the nearest vertex.
    triangle.EditProperties(KZPoint(400, 10));
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(shownSize, 7);
    // The stored 14 showed as 7, and the chosen 9 is stored as 18. The mark's kind, 3, is not
    // touched.
    EXPECT_EQ(triangle.GetPolygonData().sides[0], (KZEditDataSideMark{3, 18, true}));
    EXPECT_EQ(triangle.GetVertexCount(), 3);
}

TEST_F(KZPolygonEditorTest, AddVertexPutsTheClickedPointAfterTheEdge)
{
    KZFigPolygon triangle;
    Build(triangle, {{0, 0}, {1000, 0}, {0, 1000}});
    AnswerNextDialog([](QWidget &dialog) {
        Find<QPushButton>(dialog, 1060)->click();
    });
    triangle.EditProperties(KZPoint(500, 30));
    // Stops here on failure, since the point read next is the one that should have been inserted.
    ASSERT_EQ(triangle.GetVertexCount(), 4);
    // The new vertex goes between the ends of side 0, so the vertices after it move up by one
    // index.
    EXPECT_EQ(triangle.GetControlPoints().GetPoint(1), KZPoint(500, 30));
    EXPECT_EQ(triangle.GetPolygon().vertexCount, 4);

    AnswerNextDialog([](QWidget &dialog) {
        Find<QSlider>(dialog, 1010)->setValue(20);
        dynamic_cast<QDialog &>(dialog).reject();
    });
    // At x = 800 the side from (500, 30) to (1000, 0) runs at y = 12, so this click is 2 units off
    // the new side 1. Accepting slider value 20 would have stored 40; rejecting leaves 12.
    triangle.EditProperties(KZPoint(800, 10));
    EXPECT_EQ(triangle.GetPolygonData().sides[1], (KZEditDataSideMark{0, 12, false}));
}


using KZRegPolyEditorTest = PropertiesTest;

TEST_F(KZRegPolyEditorTest, TheNearestSidesMarkAndTheSidesChangeOnOkOnly)
{
    KZFigRegPoly hexagon;
    hexagon.GetRegPolyData().sides = 6;
    // The two control points are set directly, without going through the creation steps.
    hexagon.GetControlPoints().GetPointRef(0) = KZPoint(0, 0);
    hexagon.GetControlPoints().GetPointRef(1) = KZPoint(1000, 0);
    hexagon.GetRegPolyData().marks[0] = {2, 16, false};
    int shownSize = -1;
    QString shownSides;
    AnswerNextDialog([&](QWidget &dialog) {
        shownSize = Find<QSlider>(dialog, 1010)->value();
        shownSides = Find<QLineEdit>(dialog, 1021)->text();
        Find<QLineEdit>(dialog, 1021)->setText(QStringLiteral("4"));
        Find<QCheckBox>(dialog, 1006)->setChecked(true);
        dynamic_cast<KZPropRegPoly &>(dialog).OnOK();
    });
    hexagon.EditProperties(KZPoint(500, -20));
    EXPECT_EQ(shownSize, 8);
    EXPECT_EQ(shownSides, QStringLiteral("6"));
    EXPECT_EQ(hexagon.GetRegPolyData().sides, 4);
    // The slider was not moved, so 16 shows as 8 and comes back as 16; only the check box changes
    // the mark.
    EXPECT_EQ(hexagon.GetRegPolyData().marks[0], (KZEditDataSideMark{2, 16, true}));
    // The calculated shape must follow the new number of sides, not just the record.
    EXPECT_EQ(hexagon.GetPolygon().vertexCount, 4);

    AnswerNextDialog([](QWidget &dialog) {
        Find<QLineEdit>(dialog, 1021)->setText(QStringLiteral("9"));
        dynamic_cast<QDialog &>(dialog).reject();
    });
    hexagon.EditProperties(KZPoint(500, -20));
    EXPECT_EQ(hexagon.GetRegPolyData().sides, 4);
}

} // namespace
