/*
 * Checks where a triangular graph puts its marks and labels. Each row's three parts go into
 * columns 0 to 2 and its label into column 3; the graph is painted into a recorder, and a second
 * set of axes laid out over the same box gives the expected position. Marks are picked out of the
 * recording by fill colour and size, so a test has to ask for the colour that the current graph
 * style paints with.
 */
#include "tests/stats/graphs/KindTestFixture.h"

#include "axes/KZTriangularAxes.h"
#include "stats/graphs/KZTriangleGraph.h"

#include <algorithm>

using namespace statgraphtest;

namespace {

class TriangleGraphTest : public KindTest
{
protected:
    // The three series sit in slots 1, 4 and 7; the base class leaves the other slots at -1.
    // Labels stay off until a test points LabelCol1 at column 3.
    TriangleGraphTest()
    {
        Options().SeriesColumns[1] = 0;
        Options().SeriesColumns[4] = 1;
        Options().SeriesColumns[7] = 2;
        Options().LabelCol1 = -1;
    }
    void Row(int row, double a, double b, double c, const QString &label = QString())
    {
        Column(0).SetCell(row, a, 1);
        Column(1).SetCell(row, b, 1);
        Column(2).SetCell(row, c, 1);
        Column(3).SetCell(row, kEmptyValue, 0, label);
    }
    // The triangle the graph lays out in the whole box.
    KZTriangularAxes Axes(RecordingCanvas &canvas)
    {
        KZTriangularAxes axes;
        axes.Layout(kKindBox.left, kKindBox.top, kKindBox.right, kKindBox.bottom,
                    Options().AxesOptions, Options().TriangularTitles, &canvas.dc);
        return axes;
    }
    // Brush set 3 matches the GraphStyle of 3 that the base class sets.
    QColor FirstFill() const { return FromColourRef(m_data->Options().BrushSets[3][0].colour); }
    static bool Has(const std::vector<QPointF> &marks, const QPointF &p)
    {
        // Mark centres are snapped to whole pixels, so an exact comparison would fail.
        return std::any_of(marks.begin(), marks.end(),
                           [&](const QPointF &m) { return QLineF(m, p).length() < 1.5; });
    }
};

TEST_F(TriangleGraphTest, EachRowIsAPointOfTheFirstThreeSeries)
{
    // A fourth series is left out.
    Options().SeriesColumns[9] = 4;
    // Only the proportions count: 2, 1, 1 is a half and two quarters, and 0, 0, 5 is a corner.
    Row(0, 1, 1, 1);
    Row(1, 2, 1, 1);
    Row(2, 0, 0, 5);
    Column(4).SetCell(0, 100, 1);
    RecordingCanvas canvas;
    DrawKind<KZTriangleGraph>(canvas);
    const KZTriangularAxes axes = Axes(canvas);
    const std::vector<QPointF> marks = MarkCentres(canvas, FirstFill());
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_TRUE(Has(marks, axes.TernaryToPixel(1, 1, 1)));
    EXPECT_TRUE(Has(marks, axes.TernaryToPixel(2, 1, 1)));
    EXPECT_TRUE(Has(marks, axes.TernaryToPixel(0, 0, 5)));
}

// A row missing a value, whose parts sum to 0, or whose sum is no finite number has no place.
TEST_F(TriangleGraphTest, RowsWithoutAPlaceAreSkipped)
{
    Row(0, 1, 2, 3);
    // 1 - 1 + 0 is 0, so there is nothing to divide the parts by.
    Row(1, 1, -1, 0);
    // Each part is finite, but 3e308 exceeds the largest double, about 1.8e308, and the sum
    // becomes infinite.
    Row(2, 1e308, 1e308, 1e308);
    Column(0).SetCell(3, 4, 1);
    Column(1).SetCell(3, 4, 1);
    RecordingCanvas canvas;
    DrawKind<KZTriangleGraph>(canvas);
    EXPECT_EQ(MarkCentres(canvas, FirstFill()).size(), 1u);
    EXPECT_TRUE(canvas.AllShapesWithin(kKindBox, 200));
}

TEST_F(TriangleGraphTest, LabelsPointTowardsTheInside)
{
    Options().LabelCol1 = 3;
    Row(0, 1, 1, 1, QStringLiteral("middle"));
    // Four fifths in the third series puts a point left of the centre, and four fifths in the
    // second puts it right. The row of equal parts lies on the centre and counts as not left.
    Row(1, 1, 0, 4, QStringLiteral("left"));
    Row(2, 1, 4, 0, QStringLiteral("right"));
    Row(3, 1, 1, 0);
    RecordingCanvas canvas;
    DrawKind<KZTriangleGraph>(canvas);
    const KZTriangularAxes axes = Axes(canvas);
    // Left of the centre a label starts beside its point; elsewhere it ends there.
    EXPECT_GT(canvas.TextPosition(QStringLiteral("left")).x(), axes.TernaryToPixel(1, 0, 4).x());
    EXPECT_LT(canvas.TextPosition(QStringLiteral("right")).x(), axes.TernaryToPixel(1, 4, 0).x());
    EXPECT_LT(canvas.TextPosition(QStringLiteral("middle")).x(), axes.TernaryToPixel(1, 1, 1).x());
    // A row without a label writes nothing.
    EXPECT_EQ(std::count(canvas.Result().texts.begin(), canvas.Result().texts.end(), QString()), 0);
}

TEST_F(TriangleGraphTest, HollowStyleMarksAreBlackAndFewerThanThreeSeriesDrawNone)
{
    Row(0, 1, 2, 3);
    Options().GraphStyle = 0;
    RecordingCanvas hollow;
    DrawKind<KZTriangleGraph>(hollow);
    // MarkCentres passes over shapes without a brush, so a match means the mark is filled, in
    // black.
    EXPECT_EQ(MarkCentres(hollow, Qt::black).size(), 1u);

    Options().SeriesColumns[7] = -1;
    RecordingCanvas two;
    DrawKind<KZTriangleGraph>(two);
    EXPECT_TRUE(MarkCentres(two, Qt::black).empty());
}

} // namespace
