/*
 * Keeps value, tag and text together per entry and lets Pop lower only the count, so a popped
 * entry's text is still there when the next Push reuses it.
 */
#include "core/CLongDoubleStack.h"

void CLongDoubleStack::Push(double value)
{
    ++m_count;
    if (static_cast<std::size_t>(m_count) >= m_entries.size())
        m_entries.resize(m_entries.size() * 2);
    m_entries[m_count].value = value;
    m_entries[m_count].tag = -1;
}

double CLongDoubleStack::Pop()
{
    if (m_count == 0)
        return 0.0;
    return m_entries[m_count--].value;
}

void CLongDoubleStack::SetTopTag(int tag)
{
    // On an empty stack this resets entry 0 to -1, while GetTopTag answers 0 without reading it.
    m_entries[m_count].tag = m_count == 0 ? -1 : tag;
}

int CLongDoubleStack::GetTopTag() const
{
    return m_count == 0 ? 0 : m_entries[m_count].tag;
}

void CLongDoubleStack::SetTopText(const QString &text)
{
    m_entries[m_count].text = m_count == 0 ? QString() : text;
}

QString CLongDoubleStack::GetTopText() const
{
    return m_count == 0 ? QString() : m_entries[m_count].text;
}
