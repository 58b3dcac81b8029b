/*
 * Keeps the process-wide map from tool ids to figure kinds, which is built on first use, filled
 * through Register and read through Find.
 */
#include "model/GADFigureKind.h"

#include "model/KZFigure.h"

#include <memory>
#include <stdexcept>

namespace {
std::unique_ptr<GADFigureKindTable> s_table;
}

GADFigureKindTable &GADFigureKindTable::Global()
{
    if (!s_table)
        s_table = std::make_unique<GADFigureKindTable>();
    return *s_table;
}

void GADFigureKindTable::ResetGlobalForTesting()
{
    s_table = std::make_unique<GADFigureKindTable>();
}

void GADFigureKindTable::Register(GADFigureKind kind)
{
    // The check throws before the map is touched, so an earlier row survives, and CreateFigure can
    // cast what the class creates to KZFigure without a test.
    if (!kind.figureClass || !kind.figureClass->m_create ||
        !kind.figureClass->IsDerivedFrom(KZ_RUNTIME_CLASS(KZFigure)))
        throw std::logic_error("a figure kind needs a creatable KZFigure class");
    const uint32_t typeId = kind.typeId;
    m_kinds.insert_or_assign(typeId, std::move(kind));
}

const GADFigureKind *GADFigureKindTable::Find(uint32_t typeId) const
{
    const auto found = m_kinds.find(typeId);
    return found == m_kinds.end() ? nullptr : &found->second;
}
