/*
 * Follows the graph figure through its life in a document: drawing, storing and reading, undo,
 * moves and zoom, constants and creation by the factory. The figure holds the graph twice, in the
 * engine that calculates and draws and in the edit data used for undo, and several tests check
 * that the two agree. A change marks the engine's RecalcPending, and the next DrawFigure() or
 * UpdateDependents() does the work and brings it back to 0. Pictures are judged by looking for the
 * first function's blue at world points the curve must or must not pass through.
 */
#include "core/KZPreferenceStore.h"
#include "document/DocumentRegistration.h"
#include "document/KZVariableSubstitutions.h"
#include "figures/geometry/GeometryRegistration.h"
#include "graph/KZFigGraph.h"
#include "model/GADFactory.h"
#include "model/GADFigureKind.h"
#include "model/KZModelSettings.h"
#include "model/ModelRegistration.h"
#include "tests/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using graphtest::Load;
using graphtest::Store;

class FigGraphTest : public ::testing::Test, public graphtest::GraphFixture
{
protected:
    FigGraphTest()
    {
        RegisterModelClasses();
        RegisterGeometryClasses();
        // The table is shared by the whole process, so it is emptied before the graph kinds are
        // registered again.
        GADFigureKindTable::ResetGlobalForTesting();
        RegisterGraphKinds();
        ResetModelSettings();
        // The order counts: the store is emptied, each group registers its preferences, and only
        // then is registration closed.
        KZPreferenceStore::ResetMainForTesting();
        RegisterCurrentPreferences(KZPreferenceStore::Main());
        RegisterGraphPreferences(KZPreferenceStore::Main());
        KZPreferenceStore::Main().CloseRegistration();
        for (const char *name : {"m", "a", "b", "c", "d"})
            substitutions.Add(QLatin1String(name), 1.0);
    }
    ~FigGraphTest() override
    {
        // Settings and preferences are process-wide, so values changed by a test, such as the file
        // generation, must not reach the next one.
        ResetModelSettings();
        KZPreferenceStore::ResetMainForTesting();
    }

    // The box over the fixture's whole image, axes from -10 to 10 both ways.
    void Place(KZFigGraph &figure, double scale = 1.0)
    {
        // Writes the corners straight into the array, starting at (0, 10000) and going round to
        // (0, 0). The scale, the derived points and the figure then have to be brought up to date
        // by the calls that follow.
        KZControlPointArray &points = figure.GetControlPoints();
        points.GetPointRef(0) = KZPoint(0, 10000);
        points.GetPointRef(1) = KZPoint(15000, 10000);
        points.GetPointRef(2) = KZPoint(15000, 0);
        points.GetPointRef(3) = KZPoint(0, 0);
        points.SetScale(scale);
        points.RecomputeAll();
        figure.Recalculate();
        KZOptionAxes2 &axes = figure.Engine().Data.Options.Axes;
        // Set after Recalculate(), as texts, so they take effect when the graph is next
        // calculated.
        axes.xMinShowS.SetValue(QStringLiteral("-10"));
        axes.xMaxShowS.SetValue(QStringLiteral("10"));
        axes.yMinShowS.SetValue(QStringLiteral("-10"));
        axes.yMaxShowS.SetValue(QStringLiteral("10"));
        figure.SetSubstitutions(&substitutions);
    }

    static void SetText(KZFigGraph &figure, int i, const char *text)
    {
        // Writing the text calculates nothing by itself. The mark on the next line makes the
        // following draw or update read the new definition.
        figure.Engine().Data.Functions[size_t(i)].data.definitionText = QLatin1String(text);
        figure.Engine().Data.RecalcPending = 2;
    }

    // Whether the pixel near the world point is mostly blue, the first function's colour.
    bool BlueNear(KZFigGraph &figure, double x, double y)
    {
        // Uses the plane as last laid out, so the figure has to be drawn before this is asked.
        const QPoint device = dc.LPtoDP(figure.Engine().Plane.WorldToPixel(x, y));
        // A 5 by 5 patch allows for rounding in the position and for the softened edges of a thin
        // line.
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                const QColor c = image.pixelColor(device + QPoint(dx, dy));
                if (c.blue() > 200 && c.red() < 80 && c.green() < 80)
                    return true;
            }
        }
        return false;
    }

    KZVariableSubstitutions substitutions;
};

TEST_F(FigGraphTest, StoredGraphReopensAndDrawsWithoutARequest)
{
    KZFigGraph figure;
    Place(figure);
    SetText(figure, 0, "y=x/2");
    figure.DrawFigure(dc, 0);
    ASSERT_EQ(figure.Engine().Data.RecalcPending, 0);
    // The edit data holds the graph as drawn.
    EXPECT_EQ(figure.FunctionData().Graph().Functions[0].data.definitionText,
              QStringLiteral("y=x/2"));
    const QByteArray bytes = Store(figure);

    KZFigGraph read;
    EXPECT_EQ(Load(read, bytes), 0);
    EXPECT_EQ(read.GetTypeId(), KZFigGraph::kTypeId);
    EXPECT_EQ(read.Engine().Data.Functions[0].data.definitionText, QStringLiteral("y=x/2"));
    // An address cannot come out of the archive, so loading has to tie each function to the
    // reader's own plane and not leave it unset.
    EXPECT_EQ(read.Engine().Data.Functions[0].data.plane, &read.Engine().Plane);
    EXPECT_EQ(Store(read), bytes);
    read.SetSubstitutions(&substitutions);
    // The first figure drew the same line on this image; without the wipe its ink would satisfy
    // the check below.
    image.fill(Qt::white);
    read.DrawFigure(dc, 0);
    // On y = x/2, x = 4 gives y = 2.
    EXPECT_TRUE(BlueNear(read, 4.0, 2.0));
    EXPECT_EQ(read.Engine().Data.RecalcPending, 0);
}

TEST_F(FigGraphTest, AGraphReadBackLaysOutAsItWasWrittenAtAnyZoom)
{
    // Box, axis ends and label spaces of the plane as last laid out.
    const auto layout = [](KZFigGraph &figure) {
        // Gathers the whole numbers that fix the layout in one vector, so a single comparison
        // covers them all.
        const KZPlane2 &plane = figure.Engine().Plane;
        const KZRect box = plane.GetDeviceRect();
        return std::vector<int>{box.left,
                                box.top,
                                box.right,
                                box.bottom,
                                plane.xLabelSpace,
                                plane.yLabelSpace,
                                plane.xAxis.axisStart.x(),
                                plane.xAxis.axisEnd.x(),
                                plane.xAxis.axisStart.y(),
                                plane.yAxis.axisStart.y(),
                                plane.yAxis.axisEnd.y(),
                                plane.yAxis.axisStart.x()};
    };
    for (double zoom : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        KZFigGraph figure;
        Place(figure, zoom);
        SetText(figure, 0, "y=x^2-2");
        // Drawn on screen over and over before it is saved.
        figure.DrawFigure(dc, 0);
        // If a draw added to the label spaces instead of setting them, this figure, drawn twice,
        // would differ from the one read back, which is drawn once.
        figure.DrawFigure(dc, 0);
        const std::vector<int> written = layout(figure);
        const QByteArray bytes = Store(figure);

        KZFigGraph read;
        Load(read, bytes);
        read.SetSubstitutions(&substitutions);
        read.SetScale(zoom);
        // Lays the graph out without a device context before the draw does it with one, and the
        // result must still equal the written layout.
        read.UpdateDependents(0);
        read.DrawFigure(dc, 0);
        EXPECT_EQ(layout(read), written);
    }
}

TEST_F(FigGraphTest, EditDataVersionsAndThePreviousGeneration)
{
    KZEditData common;
    // Gives the two raw bytes of a number in the machine's own order, for streams put together by
    // hand.
    const auto word = [](int16_t v) { return QByteArray(reinterpret_cast<const char *>(&v), 2); };
    KZEditDataFunction kept;
    kept.Graph().Functions[0].data.definitionText = QStringLiteral("y=1");
    // With the version word 0 nothing but the common part follows, so the graph already in the
    // record has to stay as it is.
    Load(kept, Store(common) + word(0));
    EXPECT_EQ(kept.Graph().Functions[0].data.definitionText, QStringLiteral("y=1"));

    QByteArray functions;
    KZGraphData3 source;
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i)
        functions += Store(source.Functions[size_t(i)]);
    // A global switch that decides how the load below reads its bytes, so it is put back at the
    // end.
    ModelSettings().fileGeneration = kzPreviousFileGeneration;
    KZEditDataFunction old;
    // That generation's common part ends after the four style ints.
    EXPECT_EQ(Load(old, Store(common).left(16) + word(1) + graphtest::PreviousGeneration(2, functions)),
              0);
    EXPECT_EQ(old.Graph().Options.Axes.xMaxShowS.GetValue(), QStringLiteral("5"));
    ModelSettings().fileGeneration = kzCurrentFileGeneration;
}

TEST_F(FigGraphTest, UndoRecordRestoresTheGraphAndAsksForARecalculation)
{
    KZFigGraph figure;
    Place(figure);
    SetText(figure, 0, "y=x");
    figure.DrawFigure(dc, 0);
    // Made after the draw, because drawing is what brings the edit data in step with the engine.
    // The copy is separate and owned here, so the later change to y=-x does not touch it.
    std::unique_ptr<KZEditData> before = figure.CreateEditData();
    SetText(figure, 0, "y=-x");
    figure.DrawFigure(dc, 0);
    ASSERT_EQ(figure.FunctionData().Graph().Functions[0].data.definitionText,
              QStringLiteral("y=-x"));

    // The target is the figure's own edit data, and the copy has to reach the engine too: the old
    // definition returns and a recalculation is asked for.
    figure.CopyEditData(figure.GetEditData(), *before);
    EXPECT_EQ(figure.Engine().Data.Functions[0].data.definitionText, QStringLiteral("y=x"));
    EXPECT_EQ(figure.Engine().Data.RecalcPending, 2);
    image.fill(Qt::white);
    figure.DrawFigure(dc, 0);
    // (5, 5) lies on the restored y = x, and (5, -5) would still be blue if y = -x were drawn.
    EXPECT_TRUE(BlueNear(figure, 5.0, 5.0));
    EXPECT_FALSE(BlueNear(figure, 5.0, -5.0));
}

TEST_F(FigGraphTest, GeometryChangesAskForARecalculation)
{
    KZFigGraph figure;
    Place(figure);
    figure.DrawFigure(dc, 0);
    // Sets the mark to 0 before the change, so the value returned is owed to that change alone.
    const auto pendingAfter = [&](auto change) {
        figure.Engine().Data.RecalcPending = 0;
        change();
        return figure.Engine().Data.RecalcPending;
    };
    EXPECT_EQ(pendingAfter([&] { figure.Offset(KZVector(100, 0)); }), 2);
    // The scale is 1.0 already; setting the same value still asks for a recalculation.
    EXPECT_EQ(pendingAfter([&] { figure.SetScale(1.0); }), 2);
    EXPECT_EQ(pendingAfter([&] { figure.GeometryChanged(); }), 2);
    // Updating recalculates what is pending without a device context.
    SetText(figure, 0, "y=x+1");
    figure.UpdateDependents(0);
    EXPECT_EQ(figure.Engine().Data.RecalcPending, 0);
    EXPECT_NEAR(double(figure.Engine().Data.Functions[0].ValueAt(1.0)), 2.0, 1e-9);

    // A click inside that hits no handle is not "no handle".
    KZPoint inside(7000, 5000);
    EXPECT_EQ(figure.HitControlPoint(inside), -2);

    // A scale found too small is reset before drawing.
    figure.GetControlPoints().SetScale(0.01);
    figure.DrawFigure(dc, 0);
    EXPECT_EQ(figure.GetControlPoints().GetScale(), 1.0);
    EXPECT_EQ(figure.Engine().Data.Options.Scale, 1.0);
}

TEST_F(FigGraphTest, ConstantsOfTheDocumentRedrawTheGraph)
{
    KZFigGraph figure;
    Place(figure);
    SetText(figure, 0, "y=a*x");
    SetText(figure, 1, "y=x+m");
    figure.DrawFigure(dc, 0);
    // a comes from the first function and m from the second, so every definition has to be
    // searched; b is in neither and stays disabled.
    figure.CollectConstants(&substitutions);
    EXPECT_TRUE(substitutions.IsInUse());
    EXPECT_TRUE(substitutions.IsEnabled(QStringLiteral("a")));
    EXPECT_TRUE(substitutions.IsEnabled(QStringLiteral("m")));
    EXPECT_FALSE(substitutions.IsEnabled(QStringLiteral("b")));

    // With a = -1 the curve becomes y = -x and passes through (5, -5). RecalcPending is not set
    // here: the request's index and the changed flag are what the graph has to go by.
    substitutions.SetValue(1, -1.0);
    substitutions.request.index = 1;
    substitutions.SetChanged(true);
    image.fill(Qt::white);
    figure.DrawFigure(dc, 0);
    EXPECT_TRUE(BlueNear(figure, 5.0, -5.0));
    EXPECT_FALSE(BlueNear(figure, 5.0, 5.0));
}

TEST_F(FigGraphTest, FactoryMakesTheGraphForItsToolWithTheDefaults)
{
    ModelSettings().newFigureDefaults = true;
    KZPreferenceStore &store = KZPreferenceStore::Main();
    // The current fill is set to style 0 and colour 0 so that it differs from what a new graph
    // must have, style 1 and 0xC0C0C0. FROnly, in the Graph section, is taken over. All of this
    // has to be in place before the figure is made.
    store.SetInt(QStringLiteral("Current"), QStringLiteral("FillStyle"), 0);
    store.SetColour(QStringLiteral("Current"), QStringLiteral("FillColor"), 0);
    store.SetBool(QStringLiteral("Graph"), QStringLiteral("FROnly"), true);
    GADFactory factory;
    auto *graph = dynamic_cast<KZFigGraph *>(factory.CreateFigure(KZFigGraph::kTypeId));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(factory.GetCreationKind(KZFigGraph::kTypeId), kzCreateDragTwoPoints);
    EXPECT_EQ(graph->GetEditData().fillStyle, 1);
    EXPECT_EQ(graph->GetEditData().fillColour, 0xC0C0C0u);
    EXPECT_TRUE(graph->Engine().Data.Options.FROnly.GetValue());
    // The preference has to arrive in both copies; one left only in the engine would be missing
    // from the edit data.
    EXPECT_TRUE(graph->FunctionData().Graph().Options.FROnly.GetValue());
    EXPECT_EQ(graph->GetStatusText(), QStringLiteral("Graph"));
}

} // namespace
