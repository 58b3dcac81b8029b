#pragma once

#include "graph/KZGraphData3.h"
#include "model/KZEditData.h"

#include <cstdint>
#include <memory>

// A function graph's attributes: the common ones and a copy of the whole graph data, which is
// what undo, the format painter and the drawing file see.
class KZEditDataFunction : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataFunction)

public:
    static constexpr int16_t kVersion = 1;

    KZEditDataFunction();

    // The common attributes except locked; from another graph record also the graph data.
    void CopyFrom(const KZEditData &source) override;
    // After the common part: SHORT version, then the graph data, read in the previous
    // generation's layout while such a file is read. A version below 1 ends the record and
    // leaves the defaults.
    void Serialize(KZArchive &ar) override;

    KZGraphData3 &Graph() { return *m_graph; }
    const KZGraphData3 &Graph() const { return *m_graph; }

private:
    // Fourteen functions with their programs: kept on the heap.
    std::unique_ptr<KZGraphData3> m_graph;
};
