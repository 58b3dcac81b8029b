/*
 * Draws the residuals graph onto a recording canvas and checks the recorded lines and marks
 * against residuals worked out separately from the same columns. A test sets options and cells,
 * draws, and then maps its expected points through a plane laid out over their x and y extent.
 * Both the graph and the helper regression read the fixture's data, so options and cells have to
 * be in place before either runs.
 */
#include "tests/stats/graphs/KindTestFixture.h"

#include "core/KZPointMark1.h"
#include "stats/data/KZStatTwoColumnData.h"
#include "stats/graphs/KZResidualsGraph.h"

#include <algorithm>

using namespace statgraphtest;

namespace {

class ResidualsGraphTest : public KindTest
{
protected:
    // Every data column gets a short title, because a column without one runs no formula. Points
    // start out joined with gaps left open, so a missing row shows up as a broken line.
    ResidualsGraphTest()
    {
        for (int c = 0; c < kzStatDataColumns; ++c)
            Column(c).SetShortTitle(QString(QChar(u'A' + c)));
        Options().ResidualsPointTypes.fill(KZPT_CIRCLE);
        Options().ResidualsFillGaps = false;
        Options().ResidualsJoinPoints = true;
        Options().PaneRegType = 1;
    }
    // Writes from row 0 and advances the row in the second SetCell, so both values of a pair land
    // in the same row. Rows beyond the list keep what they held.
    void Pairs(int x, int y, const std::vector<std::pair<double, double>> &rows)
    {
        int row = 0;
        for (const auto &[vx, vy] : rows) {
            Column(x).SetCell(row, vx, 1);
            Column(y).SetCell(row++, vy, 1);
        }
    }
    // The residuals of the regression itself: y less the fitted value, row by row.
    std::vector<QPointF> Residuals(int x, int y, int kind)
    {
        KZStatTwoColumnData fit;
        fit.SetData(Data());
        fit.PairAndRegress(x, y, kind);
        std::vector<QPointF> points;
        // A row counts only when both cells hold numbers, so the result can be shorter than the
        // column and its indexes are not row numbers.
        for (int row = 0; row < kzStatRows; ++row) {
            const KZStatCell &cx = Column(x).Cell(row);
            const double vy = Column(y).Cell(row).value;
            if (!IsStatNumber(cx.value) || !IsStatNumber(vy))
                continue;
            points.emplace_back(cx.value, vy - fit.FittedValueAt(cx, kind).value);
        }
        return points;
    }
    // The list must not be empty, since both iterators are dereferenced.
    static std::pair<double, double> YRange(const std::vector<QPointF> &points)
    {
        const auto [lo, hi] =
            std::minmax_element(points.begin(), points.end(),
                                [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
        return {lo->y(), hi->y()};
    }
    QColor Fill(int k) const
    {
        return FromColourRef(m_data->Options().BrushSets[3][size_t(k)].colour);
    }
};

TEST_F(ResidualsGraphTest, PairResidualsMatchTheRegression)
{
    // Slots 0 and 2 form the pair although slot 1 lies between them: partners are found among the
    // used slots, not by neighbouring positions.
    Options().SeriesColumns[0] = 0;
    Options().SeriesColumns[2] = 1;
    // A third series has no partner and is left out.
    Options().SeriesColumns[5] = 2;
    Pairs(0, 1, {{1, 2}, {2, 5}, {4, 4}, {5, 9}, {7, 8}});
    Column(2).SetCell(0, 100, 1);
    for (int kind : {1, 2}) {
        Options().PaneRegType = kind;
        RecordingCanvas canvas;
        DrawKind<KZResidualsGraph>(canvas);
        const std::vector<QPointF> expected = Residuals(0, 1, kind);
        const auto [lo, hi] = YRange(expected);
        KZPlane2 plane;
        // 1 and 7 are the smallest and largest x in the rows above; the y range comes from the
        // residuals and so changes with the kind.
        LayOut(plane, canvas, 1, 7, lo, hi);
        EXPECT_TRUE(canvas.HasRun(Through(plane, expected), 2.5)) << kind;
        EXPECT_EQ(MarkCentres(canvas, Fill(0)).size(), expected.size()) << kind;
    }
}

// In the single-series case the row numbers are x; their statistics are brought up to date
// first, so a fresh data set draws as one whose row numbers were already calculated.
TEST_F(ResidualsGraphTest, OneSeriesIsPlottedAgainstTheRowNumbers)
{
    Options().SeriesColumns[3] = 1;
    Pairs(2, 1, {{0, 3}, {0, 1}, {0, 4}, {0, 4}, {0, 7}});
    // A column without a short title runs no formula, so nothing else reads the row numbers.
    Column(1).SetShortTitle(QString());
    // If the row numbers were already up to date here, the first drawing would not show that the
    // graph refreshes them itself, and comparing the two drawings would prove nothing.
    ASSERT_TRUE(Column(kzRowNumberColumn).IsOutOfDate());
    RecordingCanvas fresh;
    DrawKind<KZResidualsGraph>(fresh);
    Column(kzRowNumberColumn).Recalculate();
    RecordingCanvas calculated;
    DrawKind<KZResidualsGraph>(calculated);
    EXPECT_EQ(fresh.Result().shapes, calculated.Result().shapes);

    Column(1).SetShortTitle(QStringLiteral("B"));
    RecordingCanvas canvas;
    DrawKind<KZResidualsGraph>(canvas);
    const std::vector<QPointF> expected = Residuals(kzRowNumberColumn, 1, 1);
    const auto [lo, hi] = YRange(expected);
    KZPlane2 plane;
    // Row numbers start at 1, so the five filled rows span x from 1 to 5.
    LayOut(plane, canvas, 1, 5, lo, hi);
    EXPECT_TRUE(canvas.HasRun(Through(plane, expected), 2.5));
}

TEST_F(ResidualsGraphTest, RowsWithoutAResidualBreakTheLineUnlessGapsAreFilled)
{
    Options().SeriesColumns[0] = 0;
    Options().SeriesColumns[1] = 1;
    Pairs(0, 1, {{1, 1}, {2, 3}, {3, 2}, {4, 5}, {5, 4}, {6, 6}});
    // Row 3, where x is 4, loses its y. The remaining points have x 1, 2, 3, 5 and 6, so the gap
    // falls between indexes 2 and 3 of the list.
    Column(1).SetCell(3, kEmptyValue, 0);
    const std::vector<QPointF> all = Residuals(0, 1, 1);
    ASSERT_EQ(all.size(), 5u);
    for (bool fill : {false, true}) {
        Options().ResidualsFillGaps = fill;
        RecordingCanvas canvas;
        DrawKind<KZResidualsGraph>(canvas);
        const auto [lo, hi] = YRange(all);
        KZPlane2 plane;
        LayOut(plane, canvas, 1, 6, lo, hi);
        const std::vector<QPointF> device = Through(plane, all);
        if (fill) {
            EXPECT_TRUE(canvas.HasRun(device, 2.5));
        } else {
            EXPECT_TRUE(canvas.HasRun({device[0], device[1], device[2]}, 2.5));
            EXPECT_TRUE(canvas.HasRun({device[3], device[4]}, 2.5));
            // The two runs alone could also be found in an unbroken line; only the missing segment
            // from x 3 to x 5 shows that the line stops.
            EXPECT_FALSE(canvas.HasRun({device[2], device[3]}, 2.5));
        }
    }
}

// Pair p takes the p-th fill and point type, pair 1 the first: ten series make five pairs
// and no index runs past the five point types.
TEST_F(ResidualsGraphTest, EachPairTakesItsOwnFillAndMark)
{
    for (int slot = 0; slot < kzStatSeriesSlots; ++slot) {
        Options().SeriesColumns[size_t(slot)] = slot;
        // Even columns hold x = 0 to 3 and odd ones a shifted square, so a straight line leaves
        // residuals. The first pair has y = 1, 2, 5, 10, the fit is 3x, and the residuals are 1,
        // -1, -1, 1.
        for (int row = 0; row < 4; ++row)
            Column(slot).SetCell(row, slot % 2 ? row * row + slot : row, 1);
    }
    // The one type without a mark sits at index 2, so a shifted index would empty the wrong pair.
    Options().ResidualsPointTypes = {KZPT_CIRCLE, KZPT_CIRCLE, KZPT_NONE, KZPT_CIRCLE, KZPT_CIRCLE};
    Options().ResidualsJoinPoints = false;
    RecordingCanvas canvas;
    DrawKind<KZResidualsGraph>(canvas);
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(MarkCentres(canvas, Fill(p)).size(), p == 2 ? 0u : 4u) << p;
    EXPECT_TRUE(MarkCentres(canvas, Fill(5)).empty());
}

} // namespace
