#pragma once

#include "figures/geometry/KZFigNoRotateRectBase.h"
#include "stats/graphs/KZEditDataStat.h"
#include "stats/graphs/KZStatGraph.h"

// A statistics graph on the page: a box that never turns, holding a whole data set and
// drawing it as the graph kind its options name.
class KZFigStat : public KZFigNoRotateRectBase
{
    KZ_DECLARE_SERIAL(KZFigStat)

public:
    // Tool and stored type id.
    static constexpr int kTypeId = 32811;

    // A new figure takes the "Current" style and the "Stat" options of the preferences.
    KZFigStat();

    // Outline mode and a plain pixel mapping draw the frame only; the single-colour mode
    // draws nothing.
    void DrawFigure(KZDC &dc, int outputKind) override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    // The graph offers no point on itself to snap to.
    void AddPointOnFigure(GADAttractedPointArray &points, const KZPoint &position,
                          int figureCount) override;
    // "Graph".
    QString GetStatusText() const override;

    KZStatData &Data() { return m_statData->Data(); }
    const KZStatData &Data() const { return m_statData->Data(); }

private:
    KZEditDataStat *m_statData; // the figure's record, typed
    KZStatGraph m_graph;
};
