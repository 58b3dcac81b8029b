/*
 * Exercises stem-and-leaf plots at two levels: tables of inputs go straight to the static text and
 * width functions, and whole graphs are painted into a recording canvas. For a painted case,
 * values go into the data set's columns, Draw passes that data set to the graph, and only then do
 * Stems and the canvas hold something to compare. Most expectations concern shared rows and
 * left-to-right order rather than exact coordinates, with stem and leaf told apart by the order in
 * which equal texts were drawn.
 */
#include "tests/stats/graphs/KindTestFixture.h"

#include "stats/graphs/KZStemLeafGraph.h"
#include "typeset/KZSOptions.h"

#include <cmath>

using namespace statgraphtest;

namespace {

class StemLeafTest : public KindTest
{
protected:
    // Slot 1 of SeriesColumns is the first data column and slot 2, left at -1 here, the optional
    // second. The decimal point lives in the default maths options, outside this fixture's data
    // set, which is why the destructor has to reset them.
    StemLeafTest()
    {
        DefaultMathsOptions().DecimalPoint.SetValue(QStringLiteral("."));
        Options().SeriesColumns[1] = 0;
        Options().StemNumStems = 15;
        Options().StemAllowSplit = false;
        Options().StemRoundLeaf = false;
        Options().StemReverse = false;
        Options().StemSortData = true;
        Options().StemLow = QStringLiteral("L");
        Options().StemHigh = QStringLiteral("H");
    }
    ~StemLeafTest() override { ResetDefaultMathsOptions(); }
    // Paints with the member graph, where DrawKind uses a local one that is gone after the paint,
    // so that the stems can be read afterwards. The graph gets a plain pointer; the data set
    // belongs to the base class and outlives it.
    void Draw(RecordingCanvas &canvas)
    {
        m_graph.SetData(m_data.get());
        m_graph.Draw(canvas.dc, kKindBox);
    }
    // Labels run from the lowest stem to the highest even when StemReverse flips the rows on the
    // canvas.
    std::vector<QString> Stems() const
    {
        std::vector<QString> stems;
        for (int i = 0; i < m_graph.StemCount(); ++i)
            stems.push_back(m_graph.StemLabel(i));
        return stems;
    }
    // Texts drawn on one row share their baseline.
    static double Row(RecordingCanvas &canvas, const QString &text)
    {
        return canvas.TextPosition(text).y();
    }

    KZStemLeafGraph m_graph;
};

TEST(StemLeafTexts, StemTextKeepsTheDigitsAboveTheLeaf)
{
    struct Case
    {
        double x;
        int k;
        QChar point;
        const char *text;
    };
    // The second number is the power of ten of the leaf digit. For 1234 and 1 the leaf is the tens
    // digit 3, leaving stem 12; for 0.25 and -2 it is the hundredths digit 5, leaving 0.2. The
    // point ends the stem only when the leaf is the first decimal, as in 234. for -1, and a value
    // below one stem still gets a 0.
    const Case cases[] = {
        {234.5, -1, u'.', "234."}, {234.5, 0, u'.', "23"}, {5, 0, u'.', "0"},
        {-15, 0, u'.', "-1"},      {1234, 1, u'.', "12"},  {234.5, -1, u',', "234,"},
        {0.25, -2, u'.', "0.2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KZStemLeafGraph::StemText(c.x, c.k, c.point), QString::fromLatin1(c.text))
            << c.x << " " << c.k;
}

TEST(StemLeafTexts, WidthComesFromTheRangeAndTheWantedStems)
{
    struct Case
    {
        double low, high;
        int wanted;
        bool split;
        double w;
        int mode, e, e2;
        bool splitStems;
    };
    // From 1000 to 2000 a width of 100 makes 10 steps, and from 1000 to 1700 a split width of 50
    // makes 14, both within the 15 wanted. A range of no length still gets width 1, and a huge one
    // stops at 9e99. Leaf mode 2 goes with two-digit leaves.
    const Case cases[] = {
        {12, 31, 15, false, 10, 1, 0, 0, false},
        {12, 31, 15, true, 5, 1, 0, 0, true},
        {1000, 2000, 15, false, 100, 2, 1, 0, false},
        {1000, 1700, 15, true, 50, 2, 1, 0, true},
        {4, 4, 15, false, 1, 1, 0, 0, false},
        {0, 1e105, 15, true, 9e99, 1, 0, 0, true},
        // Wanted counts from a file are held to 1 to 35.
        {0, 100, -1, false, 100, 2, 1, 0, false},
        {0, 100, 1000, false, 10, 1, 0, 0, false},
    };
    for (const Case &c : cases) {
        const KZStemLeafGraph::Width w =
            KZStemLeafGraph::ChooseWidth(c.low, c.high, c.wanted, c.split);
        EXPECT_EQ(w.w, c.w) << c.low << ".." << c.high;
        EXPECT_EQ(w.leafMode, c.mode) << c.low << ".." << c.high;
        EXPECT_EQ(w.e, c.e) << c.low << ".." << c.high;
        EXPECT_EQ(w.e2, c.e2) << c.low << ".." << c.high;
        EXPECT_EQ(w.split, c.splitStems) << c.low << ".." << c.high;
    }
}

TEST_F(StemLeafTest, LeavesFollowTheirStemsWithTheLargestStemOnTop)
{
    // Sorted, these give stem 1 leaves 2 and 5, stem 2 leaves 3 and 7, and stem 3 leaf 1. Taken in
    // data order, 27 would put its 7 before the 3 of 23.
    Values(0, {27, 12, 31, 23, 15});
    for (bool reverse : {false, true}) {
        Options().StemReverse = reverse;
        RecordingCanvas canvas;
        Draw(canvas);
        // The second pass draws the same graph object again, so a draw has to rebuild the stems
        // and not add to them.
        ASSERT_EQ(Stems(), (std::vector<QString>{"1", "2", "3"}));
        const double one = Row(canvas, QStringLiteral("1"));
        const double three = Row(canvas, QStringLiteral("3"));
        // Logical y grows upwards, so a larger y is a higher row.
        EXPECT_EQ(three > one, !reverse);
        // Leaves in sorted order on their stem's row, each right after the one before.
        const Recording &r = canvas.Result();
        std::vector<std::pair<QString, QPointF>> leaves;
        for (size_t i = 0; i < r.texts.size(); ++i)
            leaves.emplace_back(r.texts[i], RecordingCanvas::Logical(r.textPositions[i]));
        // Finds the nth text of that reading, counted from 0 in drawing order. The count goes down
        // only on a match, and since it is a copy each call starts afresh.
        const auto at = [&](const char *text, int nth) {
            for (const auto &[t, p] : leaves)
                if (t == QLatin1String(text) && nth-- == 0)
                    return p;
            return QPointF(-1, -1);
        };
        // The second "2" and "3" are leaves; the first are stems.
        EXPECT_EQ(at("2", 1).y(), one);
        EXPECT_EQ(at("5", 0).y(), one);
        EXPECT_LT(at("2", 1).x(), at("5", 0).x());
        EXPECT_EQ(at("3", 1).y(), at("2", 0).y());
        EXPECT_LT(at("3", 1).x(), at("7", 0).x());
        // By the same counting the second "1" is the leaf of 31, and the first "3" is its stem.
        EXPECT_EQ(at("1", 1).y(), three);
        EXPECT_GT(at("1", 1).x(), at("3", 0).x());
    }
}

TEST_F(StemLeafTest, SplitStemsCarryTheirMarks)
{
    Values(0, {12, 15, 23, 27, 31});
    Options().StemAllowSplit = true;
    RecordingCanvas canvas;
    Draw(canvas);
    // With width 5 each ten has a lower and an upper half: 12 falls in the lower half of stem 1
    // and 15 in the upper. Stem 3 appears once because nothing lies above 31. The labels are bare;
    // L and H are added only in the drawn text.
    EXPECT_EQ(Stems(), (std::vector<QString>{"1", "1", "2", "2", "3"}));
    // A text that was not drawn is reported at y -1, so a y of 0 or more shows that it was.
    for (const char *text : {"1L", "1H", "2L", "2H", "3L"})
        EXPECT_GE(canvas.TextPosition(QString::fromLatin1(text)).y(), 0) << text;
}

TEST_F(StemLeafTest, NegativeStemsHoldTheValuesBelowThem)
{
    struct Case
    {
        std::vector<double> values;
        std::vector<QString> stems;
        QString stemOfFive;
    };
    // A negative stem covers values going away from zero: -1.5 belongs to stem -1 with leaf 5.
    // Values between -1 and 0 need a stem of their own, -0, which is absent from the second case
    // because its range ends at -1.5. An empty stemOfFive means the first stem holds the 5.
    const Case cases[] = {
        {{-1.5, 0.5}, {"-1.", "-0.", "0."}, {}},
        {{-3.2, -1.5}, {"-3.", "-2.", "-1."}, "-1."},
    };
    Options().StemNumStems = 1;
    for (const Case &c : cases) {
        // Values writes from row 0 and leaves later rows alone, so the column is emptied between
        // cases.
        Column(0).Clear();
        Values(0, c.values);
        RecordingCanvas canvas;
        Draw(canvas);
        EXPECT_EQ(Stems(), c.stems);
        // The leaf 5 shares its row with the stem that holds the value.
        const QString holder = c.stemOfFive.isEmpty() ? c.stems[0] : c.stemOfFive;
        EXPECT_EQ(Row(canvas, QStringLiteral("5")), Row(canvas, holder));
    }
}

TEST_F(StemLeafTest, TwoDigitLeavesAreSeparatedByCommas)
{
    // The stems are hundreds, so 1234 is stem 12 with leaf 34. The comma is part of the following
    // leaf's text, which is why 56 is looked up as ",56" and 34 without one.
    Values(0, {1234, 1256, 1000, 2000});
    RecordingCanvas canvas;
    Draw(canvas);
    const double row = Row(canvas, QStringLiteral("12"));
    EXPECT_EQ(Row(canvas, QStringLiteral("34")), row);
    EXPECT_EQ(Row(canvas, QStringLiteral(",56")), row);
    EXPECT_GT(canvas.TextPosition(QStringLiteral(",56")).x(),
              canvas.TextPosition(QStringLiteral("34")).x());
}

TEST_F(StemLeafTest, RoundedLeavesShowTheRoundedDigit)
{
    // 1.26 rounds to 1.3 and shows leaf 3, where cutting it off would show 2. Stems here end in a
    // point, so a bare "3" can only be a leaf.
    Values(0, {1.26, 5});
    Options().StemRoundLeaf = true;
    RecordingCanvas canvas;
    Draw(canvas);
    EXPECT_EQ(Row(canvas, QStringLiteral("3")), Row(canvas, QStringLiteral("1.")));
}

TEST_F(StemLeafTest, TwoColumnsGrowAwayFromTheStems)
{
    Options().SeriesColumns[2] = 1;
    Values(0, {12, 15});
    Values(1, {47});
    RecordingCanvas canvas;
    Draw(canvas);
    // Both columns share one run of stems, so 2 and 3 are present although no value falls on them.
    ASSERT_EQ(Stems(), (std::vector<QString>{"1", "2", "3", "4"}));
    const Recording &r = canvas.Result();
    // The stems come first; the first column's leaves 2 and 5 grow leftwards from stem 1.
    std::vector<QPointF> twos;
    for (size_t i = 0; i < r.texts.size(); ++i)
        if (r.texts[i] == QLatin1String("2"))
            twos.push_back(RecordingCanvas::Logical(r.textPositions[i]));
    ASSERT_EQ(twos.size(), 2u);
    const QPointF stem = canvas.TextPosition(QStringLiteral("1"));
    const QPointF five = canvas.TextPosition(QStringLiteral("5"));
    // The second "2" is the leaf of 12. The smallest leaf stays nearest the stem on the left side
    // too, so the 5 lies further out.
    EXPECT_EQ(twos[1].y(), stem.y());
    EXPECT_LT(five.x(), twos[1].x());
    EXPECT_LT(twos[1].x(), stem.x());
    EXPECT_GT(canvas.TextPosition(QStringLiteral("7")).x(),
              canvas.TextPosition(QStringLiteral("4")).x());
}

// A wanted count from a file can ask for more stems than the tables hold: the count is held to
// 35 and building stops at 40 whatever the data.
TEST_F(StemLeafTest, StemCountStaysWithinTheTables)
{
    for (int row = 0; row < kzStatRows; ++row)
        Column(0).SetCell(row, row * 0.37 - 90, 1);
    // 0 and 36 lie just outside the held range, -1 and 1000 further out. The graph may make more
    // stems than the held count, so the upper bound checked is the table size.
    for (int wanted : {-1, 0, 36, 1000}) {
        Options().StemNumStems = wanted;
        for (bool split : {false, true}) {
            Options().StemAllowSplit = split;
            RecordingCanvas canvas;
            Draw(canvas);
            EXPECT_GE(m_graph.StemCount(), 1);
            EXPECT_LE(m_graph.StemCount(), KZStemLeafGraph::kMaxStems);
        }
    }
}

TEST_F(StemLeafTest, NoFirstColumnOrNoValuesDrawOnlyTheTitle)
{
    Options().Title = QStringLiteral("Heights");
    Values(0, {1, 2});
    // -1 selects no column and 4 a column without values. Slot 0 points at the filled column,
    // which must not stand in for slot 1.
    for (int first : {-1, 4}) {
        Options().SeriesColumns[1] = first;
        Options().SeriesColumns[0] = 0;
        RecordingCanvas canvas;
        Draw(canvas);
        EXPECT_EQ(canvas.Result().texts, (std::vector<QString>{"Heights"})) << first;
        EXPECT_TRUE(canvas.Result().shapes.empty()) << first;
    }
}

} // namespace
