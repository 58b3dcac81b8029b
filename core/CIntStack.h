#pragma once

#include "platform/KZObject.h"

#include <vector>

// The function evaluator's stack. The top value sits in slot count(); slot 0 is never used.
// It grows past its first 199 values instead of overrunning them.
class CIntStack : public KZObject
{
public:
    void Push(int value);
    // 0 when empty.
    int Pop();
    int count() const { return m_count; }

private:
    int m_count = 0;
    std::vector<int> m_slots = std::vector<int>(200, 0);
};
