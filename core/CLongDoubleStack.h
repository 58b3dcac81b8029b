#pragma once

#include "platform/KZObject.h"

#include <QString>

#include <vector>

// The column-formula evaluator's stack of values with a tag and a text each. The top entry
// sits at count(); entry 0 takes the writes made on an empty stack. It grows past its first
// 199 values instead of overrunning them.
class CLongDoubleStack : public KZObject
{
public:
    // The new top gets tag -1 and keeps the text its entry had.
    void Push(double value);
    // 0.0 when empty.
    double Pop();
    int count() const { return m_count; }

    void SetTopTag(int tag);
    int GetTopTag() const; // 0 when empty
    void SetTopText(const QString &text);
    QString GetTopText() const; // empty when empty

private:
    struct Entry
    {
        int tag = 0;
        double value = 0.0;
        QString text;
    };

    int m_count = 0;
    std::vector<Entry> m_entries = std::vector<Entry>(200);
};
