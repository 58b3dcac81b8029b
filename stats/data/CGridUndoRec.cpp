#include "stats/data/CGridUndoRec.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace {

// Records of the one size, carved from large blocks and handed back onto a free list, so
// making or dropping one costs a few instructions. Never destroyed: a grid that outlives the
// statics still gives its records back. Unlocked: records are made and dropped by grids,
// widgets of the one GUI thread.
class RecordPool
{
public:
    void *Allocate()
    {
        if (m_free) {
            Slot *slot = m_free;
            m_free = slot->next;
            return slot;
        }
        if (m_unused == 0) {
            m_blocks.push_back(std::make_unique_for_overwrite<Slot[]>(kSlotsPerBlock));
            m_unused = kSlotsPerBlock;
        }
        return &m_blocks.back()[kSlotsPerBlock - m_unused--];
    }

    void Deallocate(void *record)
    {
        auto *slot = static_cast<Slot *>(record);
        slot->next = m_free;
        m_free = slot;
    }

private:
    union Slot {
        Slot *next;
        alignas(CGridUndoRec) std::byte record[sizeof(CGridUndoRec)];
    };
    static constexpr size_t kSlotsPerBlock = 4096;

    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    size_t m_unused = 0; // slots at the end of the newest block never handed out
    Slot *m_free = nullptr;
};

RecordPool &Pool()
{
    static auto *pool = new RecordPool();
    return *pool;
}

} // namespace

void *CGridUndoRec::operator new(std::size_t)
{
    return Pool().Allocate();
}

void CGridUndoRec::operator delete(void *record, std::size_t)
{
    Pool().Deallocate(record);
}
