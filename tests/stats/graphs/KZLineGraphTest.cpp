/*
 * Tests the line graph at two levels: the formula texts built for smoothing and residuals, and the
 * lines and marks that a draw leaves in the recording. A drawing test fills cells, draws with
 * DrawKind and lays out a second plane over the ranges it expects. World points sent through that
 * plane are then looked up with HasRun as connected runs, and MarkCentres finds the point marks by
 * their fill colour. Zero-based row r stands at x = r + 1 throughout.
 */
#include "tests/stats/graphs/KindTestFixture.h"

#include "core/KZPointMark1.h"
#include "platform/KZLocale.h"
#include "stats/graphs/KZLabelPlaneH3.h"
#include "stats/graphs/KZLineGraph.h"
#include "stats/graphs/KZStatGraphFormulas.h"

#include <algorithm>

using namespace statgraphtest;

namespace {

class LineGraphTest : public KindTest
{
protected:
    LineGraphTest()
    {
        // A smoothing formula names its column by short title, so the titles must be valid: column
        // 1 becomes B, column 2 becomes C.
        for (int c = 0; c < kzStatDataColumns; ++c)
            Column(c).SetShortTitle(QString(QChar(u'A' + c)));
        // Slot 0 shows column 1 and not column 0, so that mixing up slot and column numbers makes
        // the tests fail.
        Options().SeriesColumns[0] = 1;
        Options().LinePointTypes.fill(KZPT_CIRCLE);
        Options().LineSM.fill(0);
        Options().LineDataPoints = true;
        Options().LineFillGaps = false;
        Options().LineUseLabels = false;
        Options().LineLegend = false;
    }
    void Cells(int column, const std::vector<std::pair<int, double>> &cells)
    {
        // Rows are zero-based and may skip numbers; a skipped row stays empty, which is how the
        // tests create gaps.
        for (const auto &[row, value] : cells)
            Column(column).SetCell(row, value, 1);
    }
    QColor Fill(int k) const
    {
        // Series slot k fills its marks from entry k of brush set 3, so this colour picks out the
        // marks of one series.
        return FromColourRef(m_data->Options().BrushSets[3][size_t(k)].colour);
    }
};

TEST(LineGraphFormulas, TextsNameTheColumnByItsShortTitle)
{
    using namespace KZStatGraphFormulas;
    struct Case
    {
        int kind;
        const char *column;
        const char *text;
    };
    // Every case is called with 4 and 2. Kinds 1 and 2 put the 4 into the formula, kind 3 the 2,
    // and kinds 0 and 4 give an empty text.
    const Case cases[] = {
        {1, "B", "(mpa(B,4))"},
        {2, "B", "(seasonalise(B,4))"},
        {3, "B", "(predicty(@,B,2))"},
        {0, "B", ""},
        {4, "B", ""},
        {1, "Row", "(mpa(Row,4))"},
        // Short titles from a file that are no column name build no formula.
        {1, "", ""},
        {1, "b", ""},
        {1, "AB", ""},
        {1, "A,9))+sort(C", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Smoothing(c.kind, QString::fromLatin1(c.column), 4, 2),
                  QString::fromLatin1(c.text))
            << c.kind << " " << c.column;
    EXPECT_EQ(Residuals(QStringLiteral("A"), QStringLiteral("B"), 1),
              QStringLiteral("(residualy(A,B,1))"));
    // An empty first name is allowed and becomes "@". Any other text that is no column name, in
    // either place, empties the whole formula.
    EXPECT_EQ(Residuals(QString(), QStringLiteral("B"), 7), QStringLiteral("(residualy(@,B,7))"));
    EXPECT_TRUE(Residuals(QStringLiteral("A"), QStringLiteral("B(1"), 1).isEmpty());
    EXPECT_TRUE(Residuals(QStringLiteral("?"), QStringLiteral("B"), 1).isEmpty());
}

TEST(LineGraphFormulas, ArgumentsAreJoinedWithTheFormulaLanguagesSeparator)
{
    // Where the decimal separator is "," the formula language splits arguments at ";".
    KZLocale::SetForTesting(KZLocale(u',', true, 49));
    EXPECT_EQ(KZStatGraphFormulas::Smoothing(1, QStringLiteral("C"), 12, 1),
              QStringLiteral("(mpa(C;12))"));
    EXPECT_EQ(KZStatGraphFormulas::Residuals(QStringLiteral("A"), QStringLiteral("B"), 3),
              QStringLiteral("(residualy(A;B;3))"));
    // The test locale holds for the whole process, so leaving it set would change the separator in
    // later tests. The checks above are EXPECTs, which do not leave the function, so this line is
    // reached even when one fails.
    KZLocale::ResetForTesting();
}

TEST_F(LineGraphTest, EmptyCellsBreakTheLineUnlessGapsAreFilled)
{
    // Rows 1-3 and 5-6 hold values, and row 8 stands alone.
    Cells(1, {{0, 2}, {1, 5}, {2, 3}, {4, 4}, {5, 6}, {7, 1}});
    for (bool fill : {false, true}) {
        Options().LineFillGaps = fill;
        RecordingCanvas canvas;
        DrawKind<KZLineGraph>(canvas);
        KZPlane2 plane;
        // The expected ranges are x from 0 to the last filled row, 8, and y from the smallest
        // value, 1, to the largest, 6.
        LayOut(plane, canvas, 0, 8, 1, 6);
        const std::vector<QPointF> all =
            Through(plane, {{1, 2}, {2, 5}, {3, 3}, {5, 4}, {6, 6}, {8, 1}});
        if (fill) {
            EXPECT_TRUE(canvas.HasRun(all));
        } else {
            // The gaps at rows 4 and 7 split the points into two runs and a single point. Both
            // joins across a gap are checked to be absent as well.
            EXPECT_TRUE(canvas.HasRun({all[0], all[1], all[2]}));
            EXPECT_TRUE(canvas.HasRun({all[3], all[4]}));
            EXPECT_FALSE(canvas.HasRun({all[2], all[3]}));
            EXPECT_FALSE(canvas.HasRun({all[4], all[5]}));
        }
        // Every point has its mark, the lone one too.
        const std::vector<QPointF> marks = MarkCentres(canvas, Fill(0));
        // The count rules out extra marks, and the distance check below rules out misplaced ones.
        EXPECT_EQ(marks.size(), all.size()) << fill;
        for (const QPointF &p : all)
            EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](const QPointF &m) {
                return QLineF(m, p).length() < 1.5;
            })) << fill;
    }
}

TEST_F(LineGraphTest, EverySeriesSharesTheLongestRowRange)
{
    // The second series goes into slot 3, away from the first, and has 14 rows against 10. The
    // shared ranges are therefore 0 to 14 for x and 0 to 20 for y.
    Options().SeriesColumns[3] = 2;
    Options().LineDataPoints = false;
    for (int row = 0; row < 10; ++row)
        Column(1).SetCell(row, row, 1);
    for (int row = 0; row < 14; ++row)
        Column(2).SetCell(row, 20 - row, 1);
    RecordingCanvas canvas;
    DrawKind<KZLineGraph>(canvas);
    KZPlane2 plane;
    LayOut(plane, canvas, 0, 14, 0, 20);
    std::vector<QPointF> first;
    for (int row = 0; row < 10; ++row)
        first.push_back(plane.WorldToPixel(row + 1, row));
    // The shorter series has to lie on the wide plane; scaled to its own 10 rows its points would
    // stand further right.
    EXPECT_TRUE(canvas.HasRun(first));
    EXPECT_TRUE(MarkCentres(canvas, Fill(0)).empty());
}

TEST_F(LineGraphTest, MovingAverageDrawsItsOwnDottedRuns)
{
    Options().LineSM[0] = 1;
    // A cycle of 3 averages a row with its two neighbours: (2 + 4 + 6) / 3 = 4 at row 2 and (6 + 5
    // + 3) / 3 = 14 / 3 at row 4.
    Options().LineCycleLen = 3;
    Options().LineDataPoints = false;
    Cells(1, {{0, 2}, {1, 4}, {2, 6}, {3, 5}, {4, 3}, {5, 1}});
    RecordingCanvas canvas;
    DrawKind<KZLineGraph>(canvas);
    KZPlane2 plane;
    LayOut(plane, canvas, 0, 6, 1, 6);
    // Rows 2 to 5 have both neighbours; the others have no average.
    EXPECT_TRUE(canvas.HasRun(Through(plane, {{2, 4}, {3, 5}, {4, 14.0 / 3}, {5, 3}})));
}

TEST_F(LineGraphTest, PredictionFollowsTheFittedLine)
{
    Options().LineSM[0] = 3;
    Options().PaneRegType = 1;
    Options().LineDataPoints = false;
    // The means are 2.5 and 4, the sum of products about them is 10 and the sum of squares in x is
    // 5. That gives slope 10 / 5 = 2 and intercept 4 - 2 * 2.5 = -1.
    Cells(1, {{0, 1}, {1, 4}, {2, 3}, {3, 8}});
    RecordingCanvas canvas;
    DrawKind<KZLineGraph>(canvas);
    KZPlane2 plane;
    LayOut(plane, canvas, 0, 4, 1, 8);
    // Least squares through (1, 1), (2, 4), (3, 3), (4, 8): y = -1 + 2 x.
    EXPECT_TRUE(canvas.HasRun(Through(plane, {{1, 1}, {2, 3}, {3, 5}, {4, 7}})));
}

// Short titles come from files: one that is no column name runs no formula and leaves the
// data as it was.
TEST_F(LineGraphTest, SmoothingOfAnUnnamedColumnDrawsNothingAndChangesNothing)
{
    Options().LineSM[0] = 1;
    Options().LineCycleLen = 3;
    Options().LineDataPoints = false;
    Cells(1, {{0, 2}, {1, 4}, {2, 9}, {3, 8}});
    // Column C is in descending order, so a sort slipped in through the title of column 1 would
    // swap 9 and 7.
    Cells(2, {{0, 9}, {1, 7}});
    for (const QString &title :
         {QStringLiteral("B"), QString(), QStringLiteral("B,3))+sort(C"), QStringLiteral("b")}) {
        Column(1).SetShortTitle(title);
        RecordingCanvas canvas;
        DrawKind<KZLineGraph>(canvas);
        KZPlane2 plane;
        LayOut(plane, canvas, 0, 4, 2, 9);
        // With cycle 3 the averages are (2 + 4 + 9) / 3 = 5 and (4 + 9 + 8) / 3 = 7. Only the
        // title B may produce this run.
        const bool smoothed = canvas.HasRun(Through(plane, {{2, 5}, {3, 7}}));
        EXPECT_EQ(smoothed, title == QLatin1String("B")) << qPrintable(title);
        EXPECT_EQ(Column(2).Cell(0).value, 9);
        EXPECT_EQ(Column(2).Cell(1).value, 7);
        EXPECT_EQ(Column(1).Cell(3).value, 8);
    }
}

TEST_F(LineGraphTest, LabelsPlacePointsOnTheirCategorySlots)
{
    Options().LineUseLabels = true;
    Cells(1, {{0, 2}, {2, 6}});
    RecordingCanvas canvas;
    DrawKind<KZLineGraph>(canvas);
    KZLabelPlaneH3 labels;
    // Three slots are needed although two cells are filled, because the last filled row is the
    // third.
    labels.Setup(kKindBox.left, kKindBox.top, kKindBox.right, kKindBox.bottom, 3, Data(),
                 canvas.dc);
    // Row 2 is empty yet keeps its slot, so the marks stand in slots 1 and 3.
    const std::vector<QPointF> marks = MarkCentres(canvas, Fill(0));
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(std::min(marks[0].x(), marks[1].x()), labels.SlotCentre(1), 1.5);
    EXPECT_NEAR(std::max(marks[0].x(), marks[1].x()), labels.SlotCentre(3), 1.5);
    // The larger y belongs to the value 6: the mark centres are logical positions, with y running
    // upwards.
    EXPECT_NEAR(std::max(marks[0].y(), marks[1].y()), labels.ValueToPixel(6), 1.5);
}

} // namespace
