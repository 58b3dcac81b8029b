#pragma once

#include "platform/KZDC.h"
#include "platform/KZObject.h"

#include <functional>
#include <memory>

class KZStatData;
class KZStatGraphBase;

// Graph-type codes of the options' "GraphType". Stored in files: never renumber.
enum KZStatGraphType : int {
    kzGraphBar = 1,
    kzGraphBox = 2,
    kzGraphPie = 3,
    kzGraphLine = 4,
    kzGraphScatter = 5,
    kzGraphDot = 6,
    kzGraphStemLeaf = 7,
    kzGraphHistogram = 8,
    kzGraphCumulative = 9,
    kzGraphColumn = 10,
    kzGraphFrequencyPolygon = 11,
    kzGraphResiduals = 12,
    kzGraphPictogram = 14,
    kzGraphTriangular = 15,
};

inline constexpr int kzLastGraphType = 15;

using KZStatGraphCreator = std::function<std::unique_ptr<KZStatGraphBase>()>;

// The statistics figure's drawer: it makes the kind that the options name for one paint, lets
// it draw into the figure's box and deletes it. The kinds are entered by registration; a type
// without a kind draws "Graph Type Not Implemented".
class KZStatGraph : public KZObject
{
public:
    // The rectangle may come in any orientation; it is normalised to top above bottom.
    void DrawStatGraph(KZDC &dc, KZRect rect, KZStatData &data);

    // Enters the kind for a code 1 to 15; a null creator removes it.
    static void RegisterKind(int graphType, KZStatGraphCreator creator);
    static bool HasKind(int graphType);
    // Every kind removed, for tests.
    static void ClearKindsForTesting();
};
