/*
 * Chooses a drawer by graph-type code and runs it for one paint. Creators sit in a table shared by
 * the whole program and indexed directly by code, so a kind must be registered before its graph is
 * drawn.
 */
#include "stats/graphs/KZStatGraph.h"

#include "stats/data/KZStatData.h"
#include "stats/graphs/KZStatGraphBase.h"

#include <array>
#include <utility>

namespace {

std::array<KZStatGraphCreator, kzLastGraphType + 1> &Kinds()
{
    // Built on first use, so registration works even from static initialisers in other source
    // files.
    static std::array<KZStatGraphCreator, kzLastGraphType + 1> kinds;
    return kinds;
}

bool InTable(int graphType)
{
    return graphType >= 0 && graphType <= kzLastGraphType;
}

} // namespace

void KZStatGraph::DrawStatGraph(KZDC &dc, KZRect rect, KZStatData &data)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top < rect.bottom)
        std::swap(rect.top, rect.bottom);
    KZOptionStat2 &options = data.Options();
    // Written to the live options before the kind draws, giving the axes the figure's own scale.
    options.AxesOptions.SizeFactor = options.DrawScale;

    const int type = options.GraphType;
    if (!HasKind(type)) {
        dc.TextOut(10, 50, QStringLiteral("Graph Type Not Implemented"));
        return;
    }
    std::unique_ptr<KZStatGraphBase> kind = Kinds()[size_t(type)]();
    kind->SetData(&data);
    kind->Draw(dc, rect);
}

void KZStatGraph::RegisterKind(int graphType, KZStatGraphCreator creator)
{
    if (InTable(graphType))
        Kinds()[size_t(graphType)] = std::move(creator);
}

bool KZStatGraph::HasKind(int graphType)
{
    return InTable(graphType) && Kinds()[size_t(graphType)] != nullptr;
}

void KZStatGraph::ClearKindsForTesting()
{
    Kinds().fill(nullptr);
}
