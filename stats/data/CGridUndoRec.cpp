#include "stats/data/CGridUndoRec.h"

#include <memory_resource>

namespace {

// Never destroyed: a grid that outlives the statics still gives its records back. Unlocked:
// records are made and dropped by grids, widgets of the one GUI thread.
std::pmr::memory_resource &RecordPool()
{
    static auto *pool = new std::pmr::unsynchronized_pool_resource();
    return *pool;
}

} // namespace

void *CGridUndoRec::operator new(std::size_t size)
{
    return RecordPool().allocate(size, alignof(CGridUndoRec));
}

void CGridUndoRec::operator delete(void *record, std::size_t size)
{
    RecordPool().deallocate(record, size, alignof(CGridUndoRec));
}
