/*
 * Makes figures from tool ids and keeps them in a table indexed by figure id. CreateFigure looks
 * up the tool's row, builds the object, applies the row's settings and passes it to Store;
 * RegisterFigure takes in a figure built elsewhere, once Release has cleared its old entry. Both
 * draw new ids from m_lastId, which DeleteAll leaves as it is.
 */
#include "model/GADFactory.h"

#include "model/GADFigureKind.h"
#include "model/KZEditData.h"
#include "model/KZFigure.h"

#include "core/KZLogBrush.h"
#include "core/KZLogPen.h"

#include <algorithm>

namespace {
std::unique_ptr<GADFactory> s_global;
}

GADFactory &GADFactory::Global()
{
    if (!s_global)
        s_global = std::make_unique<GADFactory>();
    return *s_global;
}

void GADFactory::ResetGlobalForTesting()
{
    s_global = std::make_unique<GADFactory>();
}

GADFactory::GADFactory() : m_table(kInitialTableSize) {}

GADFactory::~GADFactory()
{
    DeleteAll();
}

KZFigure *GADFactory::CreateFigure(uint32_t typeId, int requestedId)
{
    const GADFigureKind *kind = GADFigureKindTable::Global().Find(typeId);
    if (!kind || requestedId < 0 || (requestedId > 0 && GetFigure(requestedId)))
        return nullptr;

    // A requested id only lifts the counter: with m_lastId at 5, asking for 9 makes the next free
    // id 10, while asking for 3 leaves it at 6.
    int id = requestedId;
    if (requestedId == 0)
        id = ++m_lastId;
    else
        m_lastId = std::max(m_lastId, requestedId);

    std::unique_ptr<KZFigure> figure(static_cast<KZFigure *>(kind->figureClass->CreateObject()));
    if (kind->noFill)
        figure->GetEditData().fillStyle = KZFS_NONE;
    if (kind->noLine)
        figure->GetEditData().lineStyle = KZLS_NOLINE;
    if (kind->setUp)
        kind->setUp(*figure);
    figure->m_typeId = int(kind->storedTypeId);
    figure->m_id = id;
    figure->m_table = this;
    // Figures that build members (Venn diagrams) make them here, through this factory, so the
    // members get higher ids and are stored first.
    figure->OnCreated();
    // Until Store runs, GetFigure(id) finds nothing, even inside OnCreated. The raw pointer is
    // taken first because the move empties figure.
    KZFigure *created = figure.get();
    Store(std::move(figure), id);
    return created;
}

int GADFactory::GetCreationKind(uint32_t typeId) const
{
    const GADFigureKind *kind = GADFigureKindTable::Global().Find(typeId);
    return kind ? kind->creationKind : kzCreateDefault;
}

KZFigure *GADFactory::GetFigure(int id) const
{
    if (id < 0 || size_t(id) >= m_table.size())
        return nullptr;
    return m_table[size_t(id)].get();
}

int GADFactory::RegisterFigure(KZFigure *figure)
{
    // Owned from here on, so the old entry has to let go of its pointer without deleting;
    // otherwise two owners would delete one figure.
    std::unique_ptr<KZFigure> owned(figure);
    if (figure->m_table)
        figure->m_table->Release(figure);
    const int id = ++m_lastId;
    figure->m_table = this;
    figure->m_id = id;
    Store(std::move(owned), id);
    return id;
}

KZFigure *GADFactory::FindFigureByOldReference(const KZFigure *reference) const
{
    if (!reference)
        return nullptr;
    for (const std::unique_ptr<KZFigure> &figure : m_table) {
        if (figure && figure->GetPreviousReference() == reference)
            return figure.get();
    }
    return nullptr;
}

void GADFactory::DeleteAll()
{
    // Taken out first: figures that look others up while they go find none.
    std::vector<std::unique_ptr<KZFigure>> figures;
    figures.swap(m_table);
    for (std::unique_ptr<KZFigure> &figure : figures)
        figure.reset();
}

void GADFactory::Store(std::unique_ptr<KZFigure> figure, int id)
{
    // Id 1000 in a table of 1000 entries grows it to 1001; skipped ids stay null.
    if (size_t(id) >= m_table.size())
        m_table.resize(size_t(id) + 1);
    m_table[size_t(id)] = std::move(figure);
}

void GADFactory::Release(const KZFigure *figure)
{
    const int id = figure->GetId();
    // The id alone is not enough: the entry must hold this very figure before it is given up.
    if (GetFigure(id) == figure)
        (void)m_table[size_t(id)].release();
}
