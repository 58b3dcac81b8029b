/*
 * Drives the graph's zoom, integral and tangent tools, its keys and its dialogs through the view,
 * and checks what they leave in the stored options, the lists, the zoom history and the undo
 * steps. A gesture runs as move, press, moves, release, with points in graph coordinates, so y=x/2
 * is met at (6, 3). A refusal shows as one more beep and as state that stays as it was; the beep
 * count runs on within a test, so it is compared with a reading taken just before.
 */
#include "tests/graph/GraphViewSupport.h"

#include "axes/KZAxesDlg.h"
#include "core/KZNumberFormat.h"
#include "graph/KZFunctionDlg.h"
#include "document/KZKeyCodes.h"

#include <QDialog>
#include <QLineEdit>
#include <QDir>
#include <QFile>

namespace {

using graphtest::Answer;
using graphtest::GraphToolsTest;

// Compares bounds in the order SetWindow takes them: x from, x to, y from, y to. When the sizes
// differ the ASSERT leaves just this helper, and the calling test goes on.
void ExpectWindow(const std::vector<double> &values, std::initializer_list<double> expected,
                  double tolerance)
{
    ASSERT_EQ(values.size(), expected.size());
    size_t i = 0;
    for (double e : expected)
        EXPECT_NEAR(values[i++], e, tolerance) << "bound " << i - 1;
}

TEST_F(GraphToolsTest, ZoomBoxAndClickZoomComeBackThroughTheHistoryExactly)
{
    SetWindow("-2pi", "2pi", "-pi", "pi");
    Mode(kzCmdViewMode1);
    Pass(-4, 2);
    // Drags from the top left corner to (1, -1) by way of (-2.75, 1.25) and (-1.5, 0.5). Mouse
    // points are whole pixels, hence the tolerance of 0.05.
    Press(-4, 2);
    for (double t : {0.25, 0.5, 1.0})
        Pass(-4 + 5 * t, 2 - 3 * t);
    Release(1, -1);
    Redraw();
    ExpectWindow(Values(), {-4, 1, -1, 2}, 0.05);
    // A click inside the selected graph keeps it selected in its tool mode.
    EXPECT_EQ(doc->GetFirstSelected(), graph);
    EXPECT_EQ(view->GetViewMode(), 1);

    // Later bounds are checked against what the box really gave, so its pixel rounding does not
    // add up. A press and release without a move between is a click: it zooms in by 2 and keeps
    // the clicked point in place, so -4..1 becomes about -2..0.5 with 0 still four fifths across.
    const std::vector<double> boxed = Values();
    Pass(0, 0);
    Press(0, 0);
    Release(0, 0);
    Redraw();
    ExpectWindow(Values(), {boxed[0] / 2, boxed[1] / 2, boxed[2] / 2, boxed[3] / 2}, 0.03);
    EXPECT_EQ(graph->ZoomHistory().size(), 8);

    // In the zoom mode this command goes back one zoom, first the click and then the box. The
    // bounds return as the typed texts, so -2pi does not come back as a decimal.
    view->OnCommand(kzCmdEditProperties);
    view->OnCommand(kzCmdEditProperties);
    EXPECT_EQ(Window(), QStringList({"-2pi", "2pi", "-pi", "pi"}));
    EXPECT_TRUE(graph->ZoomHistory().isEmpty());
    // With no history left, out by 2 with six decimals.
    view->OnCommand(kzCmdEditProperties);
    EXPECT_EQ(Window(), QStringList({"-12.566371", "12.566371", "-6.283185", "6.283185"}));
}

TEST_F(GraphToolsTest, ZoomBoxIsDrawnOnceAfterEachMoveAndThePreviewWhileDragging)
{
    // Counts pixels with equal red, green and blue from 121 to 179, that is within 30 of 0x96.
    // Other parts of the picture may fall in that band, so results are compared with a count taken
    // beforehand.
    const auto greys = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() == c.green() && c.green() == c.blue() && std::abs(c.red() - 0x96) < 30;
            }
        return count;
    };
    const int plain = greys(Paint());
    Mode(kzCmdViewMode1);
    Pass(-5, 5);
    Press(-5, 5);
    Pass(5, -5);
    // The first Paint after a move shows the box and uses it up; the second, with no move between,
    // must give the plain graph again. The order of these two calls is the check.
    EXPECT_GT(greys(Paint()), plain + 100);
    EXPECT_EQ(greys(Paint()), plain);
    Release(5, -5);

    Define(0, "y=x/2");
    const int curve = greys(Paint());
    Mode(kzCmdViewMode2);
    Hover(-4, -2);
    Press(-4, -2);
    Pass(6, 0);
    EXPECT_GT(greys(Paint()), curve + 100);
    Pass(6, 3);
    Release(6, 3);
    EXPECT_EQ(greys(Paint()), curve);
}

TEST_F(GraphToolsTest, ZoomLimitsBeepAndKeepTheRangesAndTheHistory)
{
    // Both windows are still allowed, but one key step crosses a limit: with the 4/3 step seen in
    // the key test below, 6E-8 would shrink to 4.5E-8 and 8E8 would grow to about 1.07E9.
    struct Case
    {
        const char *name;
        std::array<const char *, 4> window;
        int key;
    };
    for (const Case &c : {Case{"too narrow", {"0", "6E-8", "-1", "1"}, Qt::Key_PageUp},
                          Case{"too wide", {"-8E8", "8E8", "-1", "1"}, Qt::Key_PageDown}}) {
        SetWindow(c.window[0], c.window[1], c.window[2], c.window[3]);
        const QStringList before = Window();
        const int beeps = Beeps();
        EXPECT_TRUE(Key(c.key)) << c.name;
        EXPECT_EQ(Beeps(), beeps + 1) << c.name;
        EXPECT_EQ(Window(), before) << c.name;
        EXPECT_TRUE(graph->ZoomHistory().isEmpty()) << c.name;
    }

    // A corner in the label space left of a logarithmic x axis has no value on it.
    SetWindow("1", "1000", "-10", "10");
    Axes().xLogScale.SetValue(true);
    Redraw();
    ASSERT_TRUE(graph->Engine().Plane.xAxis.isLog);
    Mode(kzCmdViewMode1);
    const QStringList before = Window();
    const int beeps = Beeps();
    // plotRect is in the plane's units, so the point is divided by the scale before Device makes a
    // mouse position of it. With no x value to hand to Pass or Press, the view's mouse methods are
    // called directly.
    const KZRect plot = graph->Engine().Plane.plotRect;
    const double scale = graph->GetControlPoints().GetScale();
    const QPoint outside = Device((plot.left - 300) / scale, (plot.top + plot.bottom) / 2 / scale);
    view->OnMouseMove(Qt::NoModifier, outside);
    view->OnLButtonDown(Qt::NoModifier, outside);
    Pass(100, 5);
    Release(100, 5);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(Window(), before);
    EXPECT_TRUE(graph->ZoomHistory().isEmpty());
}

TEST_F(GraphToolsTest, KeysPanZoomAndCentreTheWindow)
{
    struct Case
    {
        const char *name;
        std::array<const char *, 4> window;
        int key;
        std::initializer_list<double> expected;
    };
    // Arrows shift by an eighth of the range, 20 / 8 = 2.5. Home keeps the width and moves the
    // centre to the origin. Page down multiplies the bounds by about 4/3; page up shrinks the half
    // width about the centre 2 from 1 to 0.75, giving 1.25..2.75.
    const std::initializer_list<Case> cases = {
        {"home", {"2", "6", "2", "6"}, Qt::Key_Home, {-2, 2, -2, 2}},
        {"left", {"-10", "10", "-10", "10"}, Qt::Key_Left, {-12.5, 7.5, -10, 10}},
        {"right", {"-10", "10", "-10", "10"}, Qt::Key_Right, {-7.5, 12.5, -10, 10}},
        {"up", {"-10", "10", "-10", "10"}, Qt::Key_Up, {-10, 10, -7.5, 12.5}},
        {"down", {"-10", "10", "-10", "10"}, Qt::Key_Down, {-10, 10, -12.5, 7.5}},
        // Out about the origin, in about the centre.
        {"page down", {"1", "3", "1", "3"}, Qt::Key_PageDown, {1.3333333, 3.9999999, 1.3333333, 3.9999999}},
        {"page up", {"1", "3", "1", "3"}, Qt::Key_PageUp, {1.25, 2.75, 1.25, 2.75}},
    };
    for (const Case &c : cases) {
        SetWindow(c.window[0], c.window[1], c.window[2], c.window[3]);
        EXPECT_TRUE(Key(c.key)) << c.name;
        ExpectWindow(Values(), c.expected, 1e-6);
        // The key is answered with the graph recalculated.
        EXPECT_EQ(graph->Engine().Data.RecalcPending, 0) << c.name;
    }

    // A ratio outside its range zooms by its middle, which the option keeps.
    SetWindow("-11.01", "11.01", "-11.01", "11.01");
    // 20 is out of range, so 5.505 is used: 11.01 / 5.505 = 2, which gives the round bounds below.
    Axes().KeyZoomRatio.SetValue(20);
    EXPECT_TRUE(Key(Qt::Key_PageUp));
    ExpectWindow(Values(), {-2, 2, -2, 2}, 1e-9);
    EXPECT_EQ(Axes().KeyZoomRatio.GetValue(), 5.505);

    // Keys the graph does not use go back to the view.
    const QStringList before = Window();
    // Asks the graph itself, because its return value tells whether it used the key. With no
    // tangent grabbed, Delete is not the graph's either.
    EXPECT_FALSE(graph->OnKeyDown('A', 1, 0, view.get()));
    EXPECT_FALSE(graph->OnKeyDown(KZKey::Delete, 1, 0, view.get()));
    EXPECT_EQ(Window(), before);
}

TEST_F(GraphToolsTest, IntegralToolDragsOutIntegralsKeptWithCtrl)
{
    Define(0, "y=x*x/4");
    Mode(kzCmdViewMode2);
    // Hovers on y=x*x/4 first, since a press away from the curve is refused. Halfway, at y = 0,
    // the preview must already be valid and belong to function 0. The release is on the curve
    // again, at the x that becomes the upper bound.
    const auto dragOut = [&](double from, double to, Qt::KeyboardModifiers keys) {
        Hover(from, from * from / 4, keys);
        Press(from, from * from / 4, keys);
        Pass((from + to) / 2, 0, keys);
        EXPECT_EQ(graph->PreviewIntegral().Function1, 0);
        EXPECT_TRUE(graph->PreviewIntegral().Valid);
        Hover(to, to * to / 4, keys);
        Release(to, to * to / 4, keys);
    };
    graph->Engine().Data.Options.Integral.ShowArea.SetValue(false);
    const KZPoint corner = graph->GetControlPoints().GetPoint(0);
    dragOut(-3, 5, Qt::NoModifier);
    ASSERT_EQ(Integrals().GetCount(), 1);
    EXPECT_EQ(Integrals().At(0).LowerText, QStringLiteral("-3"));
    EXPECT_EQ(Integrals().At(0).UpperText, QStringLiteral("5"));
    EXPECT_EQ(Integrals().At(0).Function2, -1);
    EXPECT_FALSE(Integrals().At(0).ShowArea);
    // The drag moved no figure: it made one step, the integral's.
    EXPECT_EQ(graph->GetControlPoints().GetPoint(0), corner);
    EXPECT_EQ(Transactions(), 2);

    // Ctrl adds to the integrals already there. The plain drag after it replaces them both, so the
    // one left starts at 1.
    dragOut(-5, -1, Qt::ControlModifier);
    EXPECT_EQ(Integrals().GetCount(), 2);
    dragOut(1, 3, Qt::NoModifier);
    ASSERT_EQ(Integrals().GetCount(), 1);
    EXPECT_EQ(Integrals().At(0).LowerText, QStringLiteral("1"));

    // Let go where no tip shows: the bound snaps, Shift keeps the others too, and the shading
    // is the graph's default however the drag ends.
    KZLogBrush brush = graph->Engine().Data.Options.Integral.Brush.GetValue();
    brush.colour = 0x00FF00;
    graph->Engine().Data.Options.Integral.Brush.SetValue(brush);
    Hover(-2, 1, Qt::ShiftModifier);
    Press(-2, 1, Qt::ShiftModifier);
    // The release is far below the curve, which is at about 2.3 here, and still ends the integral,
    // with 3.02 snapped to 3. The integral from 1 to 3 keeps index 0.
    Pass(3.02, -4, Qt::ShiftModifier);
    Release(3.02, -4, Qt::ShiftModifier);
    ASSERT_EQ(Integrals().GetCount(), 2);
    EXPECT_EQ(Integrals().At(1).UpperText, QStringLiteral("3"));
    EXPECT_EQ(Integrals().At(1).ShadeColor, 0x00FF00u);

    // Pressed where no tip shows: a beep and nothing added.
    const int beeps = Beeps();
    Pass(2, -6);
    Press(2, -6);
    Pass(4, -6);
    Release(4, -6);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(Integrals().GetCount(), 2);
}

TEST_F(GraphToolsTest, ToolsKeysAndPropertiesMarkTheDrawingModified)
{
    Define(0, "y=x/2");
    graph->Engine().Data.Options.RightClickOnAxes.SetValue(false);
    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"tangent tool", [&] {
             Mode(kzCmdViewMode3);
             Hover(4, 2);
             Press(4, 2);
             Release(4, 2);
         }},
        {"key", [&] { Key(Qt::Key_Right); }},
        {"properties", [&] {
             Mode(kzCmdViewMode0);
             Answer<QDialog>([](QDialog &dialog) { dialog.accept(); });
             Pass(7, 6);
             view->OnCommand(kzCmdEditProperties);
         }},
    };
    for (const auto &[name, change] : changes) {
        // Cleared before each change, so a flag left by the change before cannot pass for this
        // one.
        doc->SetModifiedFlag(false);
        change();
        EXPECT_TRUE(doc->IsModified()) << name;
    }
}

TEST_F(GraphToolsTest, ToolsAndKeysAreUndoneStepByStepAndRefusalsLeaveNoStep)
{
    Define(0, "y=x/2");
    const int start = Transactions();
    Mode(kzCmdViewMode2);
    Hover(-4, -2);
    Press(-4, -2);
    Pass(2, 0);
    Hover(6, 3);
    Release(6, 3);
    ASSERT_EQ(Integrals().GetCount(), 1);
    EXPECT_TRUE(Key(Qt::Key_Up));
    const QStringList panned = Window();
    EXPECT_EQ(Transactions(), start + 2);

    // A zoom refused with a beep, and a click that changes nothing stored, add no step.
    SetWindow("0", "6E-8", "-1", "1");
    const int refused = Transactions();
    EXPECT_TRUE(Key(Qt::Key_PageUp));
    EXPECT_EQ(Transactions(), refused);

    // Undo takes back the pan, then the integral. SetWindow made no step of its own, so the first
    // undo leads from 0..6E-8 straight to the window before the pan.
    doc->OnUndo();
    EXPECT_EQ(Window(), QStringList({"-10", "10", "-10", "10"}));
    doc->OnUndo();
    EXPECT_EQ(Integrals().GetCount(), 0);
    doc->OnRedo();
    EXPECT_EQ(Integrals().GetCount(), 1);
    doc->OnRedo();
    EXPECT_EQ(Window(), panned);
}

TEST_F(GraphToolsTest, TangentToolPlacesGrabsMovesAndDeletesTangents)
{
    Define(0, "y=x*x/4");
    Mode(kzCmdViewMode3);
    Hover(2, 1);
    Press(2, 1);
    Release(2, 1);
    ASSERT_EQ(Tangents().GetCount(), 1);
    EXPECT_EQ(Tangents().At(0).XText, QStringLiteral("2"));
    EXPECT_EQ(Tangents().At(0).FunctionIndex, 0);
    EXPECT_EQ(Tangents().At(0).Pen.colour, 0x0000FFu);

    // One tangent a function, unless Ctrl forces another.
    int beeps = Beeps();
    Hover(-4, 4);
    Press(-4, 4);
    Release(-4, 4);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(Tangents().GetCount(), 1);
    Hover(-4, 4, Qt::ControlModifier);
    Press(-4, 4, Qt::ControlModifier);
    Release(-4, 4, Qt::ControlModifier);
    ASSERT_EQ(Tangents().GetCount(), 2);
    Redraw();

    // Grabbed off the curve, on the first tangent's line y = x - 1.
    Pass(7, 6);
    // At x = 2 the slope is 2 / 2 = 1, hence that line. At x = 7 the curve is at 12.25 and the
    // other tangent, y = -2x - 4, at -18, so just the first tangent is under the mouse.
    Press(7, 6);
    Release(7, 6);
    EXPECT_EQ(graph->GrabbedTangent(), 0);
    EXPECT_TRUE(Tangents().At(0).Selected);
    const QStringList window = Window();
    const double minor = graph->Engine().Plane.xAxis.minorValue;
    // With a tangent grabbed, an arrow moves its point by a fifth of minorValue and leaves the
    // window alone. Right then left must lead back to 2.
    EXPECT_TRUE(Key(Qt::Key_Right));
    EXPECT_NEAR(ParseNumber(KZNumberFormat(), Tangents().At(0).XText), 2 + minor / 5, 1e-9);
    EXPECT_TRUE(Key(Qt::Key_Left));
    EXPECT_NEAR(Tangents().At(0).Point.x, 2, 1e-9);
    EXPECT_EQ(Window(), window);

    // Delete takes the grabbed tangent, not the selected figure. The tangent at -4 moves down to
    // index 0, so the grab must end: a kept 0 would now mean the wrong tangent.
    EXPECT_TRUE(Key(Qt::Key_Delete));
    ASSERT_EQ(Tangents().GetCount(), 1);
    EXPECT_EQ(Tangents().At(0).XText, QStringLiteral("-4"));
    EXPECT_EQ(graph->GrabbedTangent(), -1);
    EXPECT_EQ(doc->GetFigureCount(), 1);

    // Pressed on a polar function's curve: a beep and no tangent.
    Define(1, "r=2");
    beeps = Beeps();
    // (0, -2) is on the circle of radius 2, while the parabola is at 0 there and the remaining
    // tangent at -4, so the beep is about the polar curve.
    Hover(0, -2);
    Press(0, -2);
    Release(0, -2);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(Tangents().GetCount(), 1);
}

TEST_F(GraphToolsTest, PropertiesAndDoubleClickOpenTheDialogOfTheItemUnderTheMouse)
{
    Define(0, "y=x/2");
    int functionNumber = 0;
    Answer<KZFunctionDlg>([&](KZFunctionDlg &dialog) {
        // The dialog numbers functions from 1, so function 0 reports 1. OnOK stores the new text
        // as one undo step.
        functionNumber = dialog.FunctionNumber;
        graphtest::Find<QLineEdit>(dialog, 20086)->setText(QStringLiteral("y=-x/2"));
        dialog.OnOK();
    });
    Hover(6, 3);
    const int before = Transactions();
    view->OnLButtonDblClk(Qt::NoModifier, At(6, 3));
    EXPECT_EQ(functionNumber, 1);
    EXPECT_EQ(Transactions(), before + 1);
    EXPECT_EQ(graph->Engine().Data.Functions[0].data.definitionText, QStringLiteral("y=-x/2"));

    // Beside the x axis, away from any curve: the axes, as one undo step.
    Redraw();
    int axesOpened = 0;
    Answer<KZAxesDlg>([&](KZAxesDlg &dialog) {
        ++axesOpened;
        graphtest::Find<QLineEdit>(dialog, 20092)->setText(QStringLiteral("4"));
        dialog.OnOK();
    });
    const int transactions = Transactions();
    Pass(7, 0.1);
    view->OnCommand(kzCmdEditProperties);
    EXPECT_EQ(axesOpened, 1);
    EXPECT_EQ(Axes().yMaxShowS.GetValue(), QStringLiteral("4"));
    EXPECT_EQ(Transactions(), transactions + 1);

    // Without the preference the same place opens Quick Entry.
    graph->Engine().Data.Options.RightClickOnAxes.SetValue(false);
    bool quickEntry = false;
    Answer<QDialog>([&](QDialog &dialog) { quickEntry = dialog.windowTitle() == "Graph Quick Entry"; });
    Pass(7, 0.1);
    view->OnCommand(kzCmdEditProperties);
    EXPECT_TRUE(quickEntry);
    EXPECT_EQ(axesOpened, 1);
}

} // namespace

namespace {

// Seeds for the drawing fuzz target: a drawing of a graph with an integral, a tangent and a
// constant in use, as contents and as a compound file. Written when KZ_DRAWING_SEED_DIR names
// a folder.
TEST_F(GraphToolsTest, WritesDrawingFuzzSeedsWhenAsked)
{
    const QString folder = qEnvironmentVariable("KZ_DRAWING_SEED_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "KZ_DRAWING_SEED_DIR not set";
    Define(0, "y=a*x*x/4");
    Define(1, "y>x-2");
    KZIntegralFunction integral;
    integral.Function1 = 0;
    integral.Function2 = 1;
    integral.LowerText = QStringLiteral("-1");
    integral.UpperText = QStringLiteral("pi");
    graph->Engine().AddIntegral(integral, false);
    KZDerivativeFunction tangent;
    tangent.FunctionIndex = 0;
    tangent.XText = QStringLiteral("2");
    graph->Engine().AddTangent(tangent, true);
    Redraw();
    QDir().mkpath(folder);
    const QString compound = folder + QStringLiteral("/graph.kzp.tmp");
    // Saving needs a path, so the compound form goes through a temporary file that is read back
    // and removed.
    ASSERT_TRUE(doc->OnSaveDocument(compound));
    // Puts one byte before the data to tell the two forms apart: 0 for a compound file, 1 for bare
    // contents. A failed open marks the test failed but leaves just the lambda, so the next seed
    // is still tried.
    const auto seed = [&](const char *name, char mode, const QByteArray &bytes) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1, mode) + bytes);
    };
    QFile saved(compound);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    seed("compound-graph", 0, saved.readAll());
    saved.remove();
    seed("contents-graph", 1, doc->WriteContents());
}

} // namespace
