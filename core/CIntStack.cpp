/*
 * Raises the count before each write and doubles the slots when it reaches their number, so the
 * 200th push grows them to 400.
 */
#include "core/CIntStack.h"

void CIntStack::Push(int value)
{
    ++m_count;
    if (static_cast<std::size_t>(m_count) >= m_slots.size())
        m_slots.resize(m_slots.size() * 2);
    m_slots[m_count] = value;
}

int CIntStack::Pop()
{
    if (m_count == 0)
        return 0;
    return m_slots[m_count--];
}
