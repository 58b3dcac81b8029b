#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class KZFigure;

// Creates every figure from a tool id, gives it a figure id and owns it for the factory's
// life: documents, groups, undo records and the clipboard hold pointers or ids only. Ids only
// grow and are never reused; a registered figure sits at the index of its id.
class GADFactory
{
public:
    // Null entries the table starts with; it grows to hold any larger id.
    static constexpr int kInitialTableSize = 1000;

    // The process-wide factory. The reset deletes its figures and starts a fresh one (last id
    // 0), for tests.
    static GADFactory &Global();
    static void ResetGlobalForTesting();

    GADFactory();
    // Deletes every figure it holds.
    ~GADFactory();
    GADFactory(const GADFactory &) = delete;
    GADFactory &operator=(const GADFactory &) = delete;

    // A new figure of the tool's row (GADFigureKindTable), set up as the row says, with the
    // row's stored type id, registered under the next id (requestedId 0) or under
    // requestedId. Null when no row holds the tool id, or when the requested id is negative
    // or already taken; no id is used up then.
    KZFigure *CreateFigure(uint32_t typeId, int requestedId = 0);
    // The row's creation kind; kzCreateDefault for a tool without a row.
    int GetCreationKind(uint32_t typeId) const;
    // Null for an id no figure holds, negative ids and ids past the table included.
    KZFigure *GetFigure(int id) const;
    // Takes an existing figure (one read from an archive) in under the next id and owns it;
    // a figure held by a factory under its old id leaves that entry. Returns the new id.
    int RegisterFigure(KZFigure *figure);
    // The first figure, in id order, read from a previous-generation file under this
    // reference; null for none.
    KZFigure *FindFigureByOldReference(const KZFigure *reference) const;
    // Deletes every figure in id order and empties the table; ids go on after the last one.
    void DeleteAll();

    int GetLastId() const { return m_lastId; }
    int GetTableSize() const { return int(m_table.size()); }

private:
    friend class KZFigure;

    void Store(std::unique_ptr<KZFigure> figure, int id);
    // The entry of a figure that is going away (deleted by its holder, or moving to another
    // id), so that it is never deleted twice; the figure itself stays.
    void Release(const KZFigure *figure);

    std::vector<std::unique_ptr<KZFigure>> m_table; // index = figure id
    int m_lastId = 0;
};
