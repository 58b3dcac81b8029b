/*
 * Works a graph through the document view as a user would, with its tool, the mouse, keys and
 * commands. SetUp registers what the graph needs, draws it with a drag and leaves it selected.
 * Helpers that change the limits or a function mark a recalculation as pending and paint, so a
 * test reads settled values. The mouse helpers take coordinates on the graph's axes and turn them
 * into view pixels, so they need a graph that has been laid out.
 */
#pragma once

#include "algebra/AlgebraRegistration.h"
#include "algebra/KZFunctionText.h"
#include "core/KZNumberFormat.h"
#include "document/KZP3View.h"
#include "graph/GraphRegistration.h"
#include "graph/KZFigGraph.h"
#include "platform/KZMessageBox.h"
#include "tests/common/DialogAnswers.h"
#include "tests/view/ViewTestSupport.h"


namespace graphtest {

using kztest::kSelectTool;

// A 150 x 100 mm graph from -10 to 10 both ways, drawn through the view and selected.
class GraphToolsTest : public kztest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        RegisterAlgebraClasses();
        RegisterAlgebraStrings();
        RegisterGraphClasses();
        RegisterGraphKinds();
        RegisterGraphStrings();
        kztest::LoadDocumentPreferences(
            {RegisterLinePreferences, RegisterCirclePreferences, RegisterGraphPreferences});
        ResetFunctionTextOptionsForTesting();
        UseTool(KZFigGraph::kTypeId);
        // 15000 across and 10000 up, which is 150 x 100 mm at 100 units to the millimetre.
        Drag(2000, 22000, 17000, 12000);
        // The drag returns nothing, so the graph is looked up in the document; if there were
        // several, the last would be kept.
        for (int i = 0; i < doc->GetFigureCount(); ++i)
            if (auto *figure = dynamic_cast<KZFigGraph *>(doc->GetFigureAt(i)))
                graph = figure;
        ASSERT_NE(graph, nullptr);
        UseTool(kSelectTool);
        doc->ClearSelection();
        doc->AddToSelection(graph);
        SetWindow("-10", "10", "-10", "10");
    }
    void TearDown() override
    {
        ResetFunctionTextOptionsForTesting();
        ViewTest::TearDown();
    }

    // A reference into the engine's own options: writing through it needs a Redraw before the
    // layout follows.
    KZOptionAxes2 &Axes() { return graph->Engine().Data.Options.Axes; }
    void SetWindow(const char *xmin, const char *xmax, const char *ymin, const char *ymax)
    {
        Axes().xMinShowS.SetValue(QLatin1String(xmin));
        Axes().xMaxShowS.SetValue(QLatin1String(xmax));
        Axes().yMinShowS.SetValue(QLatin1String(ymin));
        Axes().yMaxShowS.SetValue(QLatin1String(ymax));
        Redraw();
    }
    QStringList Window()
    {
        // Order is x min, x max, y min, y max, the same as SetWindow's arguments; Values keeps it
        // too.
        return {Axes().xMinShowS.GetValue(), Axes().xMaxShowS.GetValue(),
                Axes().yMinShowS.GetValue(), Axes().yMaxShowS.GetValue()};
    }
    std::vector<double> Values()
    {
        std::vector<double> values;
        for (const QString &text : Window())
            values.push_back(ParseNumber(KZNumberFormat(), text));
        return values;
    }
    void Define(int i, const char *text)
    {
        // Only stores the text; the paint that follows, with recalculation pending, brings the
        // graph up to date with it.
        graph->Engine().Data.Functions[size_t(i)].data.definitionText = QLatin1String(text);
        graph->Engine().Data.RecalcPending = 2;
        Redraw();
    }
    // Lays out and recalculates as the window's paint does.
    void Redraw()
    {
        graph->Engine().Data.RecalcPending = 2;
        Paint();
    }
    void Mode(int command) { view->OnCommand(command); }

    // The view pixel of a world point of the graph.
    QPoint At(double x, double y)
    {
        // The plane's pixels include the control points' scale. Dividing by it gives the units
        // Device expects, and as the scale is a double no fraction is lost.
        const QPoint pixel = graph->Engine().Plane.WorldToPixel(x, y);
        const double scale = graph->GetControlPoints().GetScale();
        return Device(pixel.x() / scale, pixel.y() / scale);
    }
    // The mouse rests there until the graph's tip shows.
    void Hover(double x, double y, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        view->OnMouseMove(keys, At(x, y));
        KZWindowTip &tip = view->GetTipWindow();
        // A failed check ends this helper only, not the test that called it.
        ASSERT_TRUE(tip.IsTipActive()) << x << ", " << y;
        ASSERT_EQ(tip.GetPosition().devicePoint, At(x, y));
        // Shows the waiting tip at once, at the position it already holds, instead of letting time
        // pass.
        tip.ShowAt(tip.GetPosition());
        ASSERT_TRUE(tip.IsShown());
    }
    // The mouse passes there without resting.
    void Pass(double x, double y, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        view->OnMouseMove(keys, At(x, y));
        // Drops the tip the move may have started, so it can't show later.
        view->GetTipWindow().HideTip();
    }
    void Press(double x, double y, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        view->OnLButtonDown(keys, At(x, y));
    }
    void Release(double x, double y, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        view->OnLButtonUp(keys, At(x, y));
    }
    bool Key(int qtKey) { return view->OnKeyDown(qtKey, Qt::NoModifier); }
    int Beeps() const { return KZMessageBox::BeepCountForTesting(); }
    KZIntegralList &Integrals() { return graph->Engine().Data.Integrals; }
    KZDerivativeList &Tangents() { return graph->Engine().Data.Derivatives; }

    // Found by SetUp; the helpers above use it without a check.
    KZFigGraph *graph = nullptr;
};

using kztest::Answer;
using kztest::Find;

} // namespace graphtest
