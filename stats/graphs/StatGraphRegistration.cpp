/*
 * Connects the statistics graphs to the program's shared tables: runtime classes, the figure tool
 * with its property editor, a factory for each graph kind, and the texts shown for them. Each of
 * the three functions fills separate tables and returns nothing. A graph kind has entries in two
 * places, a factory and a name string, so adding one means extending both.
 */
#include "stats/graphs/StatGraphRegistration.h"

#include "model/GADFigureKind.h"
#include "model/KZPropertyEditors.h"
#include "platform/KZString.h"
#include "stats/graphs/KZBarGraph.h"
#include "stats/graphs/KZBoxGraph.h"
#include "stats/graphs/KZCFGraph.h"
#include "stats/graphs/KZColumnGraph.h"
#include "stats/graphs/KZDotPlot.h"
#include "stats/graphs/KZEditDataStat.h"
#include "stats/graphs/KZFigStat.h"
#include "stats/graphs/KZFreqPoly.h"
#include "stats/graphs/KZHistogram.h"
#include "stats/graphs/KZLineGraph.h"
#include "stats/graphs/KZPictogram.h"
#include "stats/graphs/KZPieGraph.h"
#include "stats/graphs/KZPropStat.h"
#include "stats/graphs/KZResidualsGraph.h"
#include "stats/graphs/KZScatterGraph.h"
#include "stats/graphs/KZStemLeafGraph.h"
#include "stats/graphs/KZTriangleGraph.h"
#include "stats/graphs/StatGraphStrings.h"

namespace {

// The tool's entry holds two texts in one string, parted by a line break: the prompt, then the
// short name. The graph names run from 21350 to 21362, but the pictogram's id is 21368, so the ids
// cannot be treated as one unbroken range.
const KZStringEntry kStatGraphStrings[] = {
    {kzIDS_STAT_GRAPH_STATUS, "Graph"},
    {KZFigStat::kTypeId, "Draw a graph from data\nStatistics Graph"},
    {21350, "Bar Graph"},
    {21351, "Column Graph"},
    {21352, "Pie/Circle Graph"},
    {21353, "Dot Plot"},
    {21354, "Residuals Graph"},
    {21355, "Histogram"},
    {21356, "Frequency Polygon"},
    {21357, "Cumulative Frequency Plot"},
    {21358, "Box Plot"},
    {21359, "Line Graph"},
    {21360, "Scatter Graph"},
    {21361, "Stem & Leaf Graph"},
    {21362, "Triangular Graph"},
    {21368, "Pictogram"},
};

} // namespace

// Both the figure and its data edit record are entered here.
void RegisterStatGraphClasses()
{
    for (const KZRuntimeClass *runtimeClass :
         {KZ_RUNTIME_CLASS(KZEditDataStat), KZ_RUNTIME_CLASS(KZFigStat)})
        KZRuntimeClass::Register(runtimeClass);
}

// Describes the tool first, then enters the graph factories. The tool is a single figure kind;
// which graph it shows is a separate choice among the kinds below.
void RegisterStatGraphKinds()
{
    GADFigureKind kind;
    kind.typeId = KZFigStat::kTypeId;
    // The tool and stored figures share one id, so changing kTypeId affects both, as well as the
    // tool's string, which is filed under it too.
    kind.storedTypeId = KZFigStat::kTypeId;
    kind.figureClass = KZ_RUNTIME_CLASS(KZFigStat);
    kind.creationKind = kzCreateDragTwoPoints;
    GADFigureKindTable::Global().Register(kind);
    KZPropertyEditors::Instance().Register(KZ_RUNTIME_CLASS(KZFigStat), &EditStatGraphProperties);

    // Each factory returns a new object on every call. Graphs may hold state from their last
    // drawing, as the stem-and-leaf graph does with its stems, so figures must not share one.
    KZStatGraph::RegisterKind(kzGraphBar, [] { return std::make_unique<KZBarGraph>(); });
    KZStatGraph::RegisterKind(kzGraphColumn, [] { return std::make_unique<KZColumnGraph>(); });
    KZStatGraph::RegisterKind(kzGraphBox, [] { return std::make_unique<KZBoxGraph>(); });
    KZStatGraph::RegisterKind(kzGraphHistogram, [] { return std::make_unique<KZHistogram>(); });
    KZStatGraph::RegisterKind(kzGraphPie, [] { return std::make_unique<KZPieGraph>(); });
    KZStatGraph::RegisterKind(kzGraphScatter, [] { return std::make_unique<KZScatterGraph>(); });
    KZStatGraph::RegisterKind(kzGraphLine, [] { return std::make_unique<KZLineGraph>(); });
    KZStatGraph::RegisterKind(kzGraphResiduals,
                              [] { return std::make_unique<KZResidualsGraph>(); });
    KZStatGraph::RegisterKind(kzGraphDot, [] { return std::make_unique<KZDotPlot>(); });
    KZStatGraph::RegisterKind(kzGraphStemLeaf, [] { return std::make_unique<KZStemLeafGraph>(); });
    KZStatGraph::RegisterKind(kzGraphCumulative, [] { return std::make_unique<KZCFGraph>(); });
    KZStatGraph::RegisterKind(kzGraphFrequencyPolygon,
                              [] { return std::make_unique<KZFreqPoly>(); });
    KZStatGraph::RegisterKind(kzGraphPictogram, [] { return std::make_unique<KZPictogram>(); });
    KZStatGraph::RegisterKind(kzGraphTriangular,
                              [] { return std::make_unique<KZTriangleGraph>(); });
}

// The array has static storage and stays valid for the whole run.
void RegisterStatGraphStrings()
{
    KZStringTable::Add(kStatGraphStrings);
}
