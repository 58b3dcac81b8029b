/*
 * Copies and stores a graph's attributes, leaving the common part to KZEditData and then handling
 * the graph data it owns.
 */
#include "graph/KZEditDataFunction.h"

#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZEditDataFunction, KZEditData, 1)

KZEditDataFunction::KZEditDataFunction() : m_graph(std::make_unique<KZGraphData3>()) {}

void KZEditDataFunction::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    // For a record of another kind the cast gives null and the graph data here stays unchanged.
    if (const auto *graph = dynamic_cast<const KZEditDataFunction *>(&source))
        m_graph->CopyFrom(*graph->m_graph);
}

void KZEditDataFunction::Serialize(KZArchive &ar)
{
    // Has to be set before the graph data is read below, as it selects the layout.
    m_graph->ReadOldFormat = ModelSettings().fileGeneration == kzPreviousFileGeneration;
    KZEditData::Serialize(ar);
    // The signed cast makes a stored 0xFFFF read as -1, which the test below then rejects.
    const auto version = static_cast<int16_t>(SerializeVersion(ar, uint16_t(kVersion)));
    if (version < 1)
        return;
    m_graph->Serialize(ar);
}
