/*
 * These tests ask the graph which item lies under the mouse and how that item is named, anchored
 * and followed. BuildTip returns a code for the item and puts a hint number into the tip's keys;
 * GetVariableName, GetVariableValue and GetTipAnchor later take such a number, with a row or
 * position, to find the item again. The last test runs the same links through a graph figure,
 * where a snapped point must move with its crossing. Items are placed only by Update() or a
 * redraw, so positions are read after it.
 */
#include "core/KZKeyValueList.h"
#include "graph/KZFigGraph.h"
#include "model/GADAttractedPointArray.h"
#include "model/KZParameter.h"
#include "graph/KZQuickEntry.h"
#include "tests/graph/DialogTestSupport.h"
#include "tests/graph/GraphEngineSupport.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <limits>

namespace {

class GraphTipsTest : public ::testing::Test, public graphtest::EngineFixture
{
protected:
    GraphTipsTest() { SetWindow("-10", "10", "-10", "10"); }

    // Gives the plane's logical units, which BuildTip and the anchors also use. Image pixels would
    // need LPtoDP on top.
    QPoint Device(double x, double y) const { return engine.Plane.WorldToPixel(x, y); }
    QString Keys(int x, int y)
    {
        KZGraphTip tip;
        engine.BuildTip(tip, x, y);
        return tip.keys;
    }
};

// The code and the hint number the items differently. Crossings give 10000 plus the row with hint
// -1, and a curve gives its slot with hint 100 plus the slot. A point of interest gives 100 times
// the slot plus its row, with the slot as hint. The integral here gives 9999 with -200 and the
// tangent 19999 with -300.
TEST_F(GraphTipsTest, EachItemKindGivesItsTipKeysAndCode)
{
    SetText(0, QStringLiteral("y=x"));
    SetText(1, QStringLiteral("y=-x+4"));
    SetText(2, QStringLiteral("y=x^2-25"));
    KZIntegralFunction integral;
    integral.Function1 = 0;
    integral.LowerText = QStringLiteral("-8");
    integral.UpperText = QStringLiteral("-4");
    engine.AddIntegral(integral, false);
    KZDerivativeFunction tangent;
    tangent.FunctionIndex = 2;
    tangent.XText = QStringLiteral("4");
    engine.AddTangent(tangent, true);
    Update();

    struct Case
    {
        const char *what;
        QPoint at;
        int code;
        int hint;
        const char *firstLine;
    };
    const QPoint crossing = Device(2, 2);
    // On the tangent line drawn on past its end, away from its curve.
    const KZDerivativeFunction &line = engine.Data.Derivatives.At(0);
    const QPoint start = Device(line.LineStart.x, line.LineStart.y);
    const QPoint end = Device(line.LineEnd.x, line.LineEnd.y);
    // A factor of 1.6 goes 60% of the segment's length beyond its end, where the line is still
    // drawn but the curve has bent away.
    const QPoint onTangent = start + (end - start) * 1.6;
    // The places are chosen so that one item is met first: (5, 0) is a root of x^2-25, and (-6,
    // -2) lies between the axis and y=x inside the integral's limits of -8 and -4.
    const Case cases[] = {
        {"intersection", crossing + QPoint(70, 0), 10000 + 0, -1, "Point of Intersection"},
        {"point of interest", Device(5, 0), 200, 2, "x Intercept"},
        {"curve", Device(-1.5, -1.5), 0, 100, "y=x"},
        {"integral", Device(-6, -2), 9999, -200, nullptr},
        {"tangent", onTangent, 19999, -300, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KZGraphTip tip;
        const int code = engine.BuildTip(tip, c.at.x(), c.at.y());
        // A point of interest's code also carries its row.
        EXPECT_EQ(c.hint == 2 ? code / 100 * 100 : code, c.code);
        EXPECT_EQ(int(GetKeyNumber(tip.keys, QStringLiteral("Hint"))), c.hint);
        ASSERT_GE(tip.info.GetLineCount(), 1);
        if (c.firstLine != nullptr) {
            EXPECT_EQ(tip.info.GetLine(0), QLatin1String(c.firstLine));
        }
        // The tip's box starts 150 units to the left of the point asked about.
        EXPECT_EQ(tip.info.GetRect().left, c.at.x() - 150);
    }

    // 70 device units from the crossing shows it, 71 does not.
    KZGraphTip tip;
    // One unit further out the crossing is no longer hit and the search goes on to the curve of
    // slot 0, hence code 0 and not -1.
    EXPECT_EQ(engine.BuildTip(tip, crossing.x() + 71, crossing.y()), 0);
    // Nothing under the point leaves the tip alone.
    tip.keys = QStringLiteral("kept");
    EXPECT_EQ(engine.BuildTip(tip, Device(-9, 9).x(), Device(-9, 9).y()), -1);
    EXPECT_EQ(tip.keys, QStringLiteral("kept"));

    const QString curveKeys = Keys(Device(-1.5, -1.5).x(), Device(-1.5, -1.5).y());
    EXPECT_EQ(GetKeyValue(curveKeys, QStringLiteral("POIType")), QStringLiteral("0"));
}

// On a log-log plane a crossing at negative coordinates has no place: it sits at the int
// range's end, and its distance to the mouse is taken without overflow; it is never hit.
TEST_F(GraphTipsTest, ACrossingWithNoPlaceOnALogPlaneIsNeverUnderTheMouse)
{
    SetWindow("0.1", "100", "0.1", "100");
    engine.Data.Options.Axes.xLogScale.SetValue(true);
    engine.Data.Options.Axes.yLogScale.SetValue(true);
    SetText(0, QStringLiteral("y=x"));
    Update();
    // y=x alone has no crossing, so the row is written by hand and the count set to 1 to make the
    // engine consider it.
    KZPointOfInterest &row = engine.Intersections->points[0];
    row.kind = KZPOI_INTERSECTION;
    row.x = -5;
    row.y = -5;
    engine.Intersections->count = 1;
    const QPoint nowhere = Device(row.x, row.y);
    // Makes sure the test meets the extreme case: the distance from x = 5000 to the lowest int
    // does not fit in an int.
    ASSERT_EQ(nowhere.x(), std::numeric_limits<int>::min());
    for (const QPoint &mouse : {Device(1, 1), QPoint(5000, 5000), QPoint(-5000, -5000)}) {
        KZGraphTip tip;
        // Crossings start at code 10000. The mouse may still hit the curve or nothing at all, so
        // only the range is checked.
        EXPECT_LT(engine.BuildTip(tip, mouse.x(), mouse.y()), 10000) << mouse.x();
    }
}

TEST_F(GraphTipsTest, VariablesAndAnchorsOfEachItem)
{
    SetText(0, QStringLiteral("y=x"));
    SetText(1, QStringLiteral("y=2-x"));
    Update();
    EXPECT_EQ(engine.GetVariableName(-1, 2), QStringLiteral("$f2"));
    EXPECT_EQ(engine.GetVariableName(105, 0), QStringLiteral("$f1"));
    EXPECT_EQ(engine.GetVariableName(-250, 6), QStringLiteral("$lower"));
    EXPECT_EQ(engine.GetVariableName(-250, 7), QString());
    EXPECT_EQ(engine.GetVariableValue(QStringLiteral("$f2"), -1, 0), QStringLiteral("y=2-x"));
    EXPECT_EQ(engine.GetVariableValue(QStringLiteral("$point"), -1, 5), QStringLiteral("???"));
    EXPECT_EQ(engine.GetVariableValue(QStringLiteral("$nothing"), 100, 0), QStringLiteral("???"));
    EXPECT_EQ(engine.GetVariableValue(QStringLiteral("$f1"), 100, 0), QStringLiteral("y=x"));

    EXPECT_EQ(engine.GetTipAnchor(-1, 0), Device(1, 1));
    const QPoint corner = Device(engine.Plane.GetXMaximum(), engine.Plane.GetYMaximum());
    // Rows that are not there, stored links of any sign, give the corner.
    for (double row : {1.0, -1.0, 250.0, std::nan("")})
        EXPECT_EQ(engine.GetTipAnchor(-1, row), corner) << row;
    EXPECT_EQ(engine.GetTipAnchor(0, 99), corner);
    EXPECT_EQ(engine.GetTipAnchor(55, 0), corner);
    // A curve's anchor comes back from its position parameter.
    // the x position to a thousandth of the width, the y position exactly.
    engine.Plane.xAxis.rangeMin = engine.Plane.yAxis.rangeMin = -10;
    engine.Plane.xAxis.rangeMax = engine.Plane.yAxis.rangeMax = 10;
    const double p = engine.PositionParameter(KZPoint(-5, 2.5));
    // Two fractions packed in one number: x is 5/20 of the width, or 250 thousandths, in the whole
    // part, and y is 12.5/20 = 0.625 after the point.
    EXPECT_DOUBLE_EQ(p, 250.625);
    const QPoint back = engine.GetTipAnchor(100, p);
    // The point need not lie on y=x: the anchor is taken from the packed position, not from the
    // curve.
    EXPECT_EQ(back, Device(-5, 2.5));

    // A collapsed window gives no fraction rather than a division by zero.
    engine.Plane.yAxis.rangeMax = engine.Plane.yAxis.rangeMin;
    EXPECT_DOUBLE_EQ(engine.PositionParameter(KZPoint(-5, 3)), 250.0);
}

TEST_F(GraphTipsTest, EveryFunctionsTipIsTypesetWhateverItsLine)
{
    const graphtest::DialogFixture dialogs;
    SetText(0, QStringLiteral("y=x^2-2"));
    Update();
    // Typed in Quick Entry after the nine empty lines: the tenth function.
    KZQuickEntry entry;
    entry.Data.CopyFrom(engine.Data);
    entry.GraphOptions = &engine.Data.Options;
    entry.Initialise();
    auto *text = graphtest::Find<QPlainTextEdit>(entry, 20030);
    text->moveCursor(QTextCursor::End);
    text->insertPlainText(QStringLiteral("\ny = x^3 - 3x"));
    entry.OnOK();
    ASSERT_EQ(entry.result(), QDialog::Accepted);
    // Quick Entry edits its own copy, so the tenth function reaches the engine only through this
    // copy and the Update() after it.
    engine.Data.CopyFrom(entry.Data);
    Update();
    ASSERT_TRUE(engine.Data.Functions[9].data.valid);

    struct Case
    {
        int function;
        double x;
        const char *line;
        KZColorRef colour;
    };
    // The points lie on the curves, at about (3.2, 8.24) and (2.3, 5.27), clear of other items.
    // Colours keep blue in the highest byte, so 0xFF0000 is the first function's blue.
    for (const Case &c : {Case{0, 3.2, "y=x^2-2", 0xFF0000}, Case{9, 2.3, "y = x^3 - 3x", 0xC3C3C3}}) {
        SCOPED_TRACE(c.function);
        const QPoint on = Device(c.x, c.function == 0 ? c.x * c.x - 2 : c.x * c.x * c.x - 3 * c.x);
        KZGraphTip tip;
        ASSERT_EQ(engine.BuildTip(tip, on.x(), on.y()), c.function);
        ASSERT_EQ(tip.info.GetLineCount(), 1);
        EXPECT_EQ(tip.info.GetLine(0), QLatin1String(c.line));
        EXPECT_EQ(tip.info.GetLineStyle(0), kzTipMathLine);
        EXPECT_EQ(tip.colour, c.colour);
        // 100 plus the slot is the curve's hint, and $f1 returns the line as typed, spaces
        // included.
        EXPECT_EQ(engine.GetVariableValue(QStringLiteral("$f1"), 100 + c.function, 0),
                  QLatin1String(c.line));
    }
}

TEST_F(GraphTipsTest, TwoPointsUnderTheMouseListBothLabels)
{
    SetText(0, QStringLiteral("y=x^2"));
    SetText(3, QStringLiteral("y=x^3"));
    Update();
    KZGraphTip tip;
    const QPoint origin = Device(0, 0);
    // The curves also cross at the origin: move off the crossing but within the points' reach.
    ASSERT_GE(engine.Intersections->count, 1);
    // Emptying the table hides the crossing, which would otherwise be reported ahead of the two
    // points.
    engine.Intersections->count = 0;
    ASSERT_GE(engine.BuildTip(tip, origin.x(), origin.y()), 0);
    EXPECT_GE(engine.HoverPoints.count, 2);
    EXPECT_GE(tip.info.GetLineCount(), 3);
    // With several points listed, the hint names the function of the first one.
    EXPECT_EQ(int(GetKeyNumber(tip.keys, QStringLiteral("Hint"))),
              engine.HoverPoints.points[0].functionIndex);
}

TEST_F(GraphTipsTest, PointSnappedToAGraphFollowsIt)
{
    KZFigGraph figure;
    KZControlPointArray &points = figure.GetControlPoints();
    // The corners run from the top left clockwise, y pointing up, and span 15000 by 10000 units.
    points.GetPointRef(0) = KZPoint(0, 10000);
    points.GetPointRef(1) = KZPoint(15000, 10000);
    points.GetPointRef(2) = KZPoint(15000, 0);
    points.GetPointRef(3) = KZPoint(0, 0);
    points.RecomputeAll();
    figure.Recalculate();
    figure.SetSubstitutions(&substitutions);
    KZOptionAxes2 &axes = figure.Engine().Data.Options.Axes;
    axes.xMinShowS.SetValue(QStringLiteral("-10"));
    axes.xMaxShowS.SetValue(QStringLiteral("10"));
    axes.yMinShowS.SetValue(QStringLiteral("-10"));
    axes.yMaxShowS.SetValue(QStringLiteral("10"));
    KZGraphData3 &data = figure.Engine().Data;
    data.Functions[0].data.definitionText = QStringLiteral("y=x");
    data.Functions[1].data.definitionText = QStringLiteral("y=2-x");
    // The texts were written straight into the data, so the recalculation has to be requested by
    // hand; drawing then carries it out and sets up the plane used below.
    data.RecalcPending = 2;
    figure.DrawFigure(fixture.dc, 0);

    const QPoint crossing = figure.Engine().Plane.WorldToPixel(1, 1);
    GADAttractedPointArray snapped;
    // The mouse is 30 and 20 units off, about 36 away and within reach. The result has to be the
    // crossing itself, not the mouse position.
    figure.AddPointOnFigure(snapped, KZPoint(crossing.x() + 30, crossing.y() - 20), 1);
    ASSERT_EQ(snapped.GetCount(), 1);
    const GADAttractedPoint point = snapped[0];
    EXPECT_EQ(point.attractionKind, 8);
    EXPECT_EQ(point.strength, 400);
    EXPECT_EQ(point.link.parameter.part, -1);
    EXPECT_EQ(point.position, KZPoint(crossing.x(), crossing.y()));
    EXPECT_EQ(point.name, QStringLiteral("Point of Intersection"));

    // The second function moves: the linked point goes with the crossing.
    data.Functions[1].data.definitionText = QStringLiteral("y=6-x");
    data.RecalcPending = 2;
    // The link stores the item and its row, not coordinates, so after this recalculation it leads
    // to the new crossing of y=x and y=6-x at (3, 3).
    figure.UpdateDependents(0);
    const QPoint moved = figure.Engine().Plane.WorldToPixel(3, 3);
    EXPECT_EQ(figure.PointAtParameter(point.link.parameter), KZPoint(moved.x(), moved.y()));

    // On a curve the link carries the position along it.
    snapped.RemoveAll();
    const QPoint onCurve = figure.Engine().Plane.WorldToPixel(-5, -5);
    figure.AddPointOnFigure(snapped, KZPoint(onCurve.x(), onCurve.y()), 1);
    ASSERT_EQ(snapped.GetCount(), 1);
    EXPECT_EQ(snapped[0].link.parameter.part, 100);
    // The position along the curve is kept to a thousandth of the window's width.
    EXPECT_NEAR(snapped[0].position.x, onCurve.x(), 15000 / 1000 + 1);
}

} // namespace
