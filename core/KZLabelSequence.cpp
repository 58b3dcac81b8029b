#include "core/KZLabelSequence.h"

namespace {

bool IsLabelCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

// Moves a letter or digit on; true when it wrapped round and carries to the left. Any other
// character stays and ends the stepping.
bool Step(QChar &c)
{
    const char16_t u = c.unicode();
    const struct
    {
        char16_t first;
        char16_t last;
    } ranges[] = {{'A', 'Z'}, {'a', 'z'}, {'0', '9'}};
    for (const auto &range : ranges) {
        if (u >= range.first && u <= range.last) {
            const bool carry = u == range.last;
            c = QChar(carry ? range.first : char16_t(u + 1));
            return carry;
        }
    }
    return false;
}

} // namespace

QString KZLabelSequence::NextLabel(const QString &label)
{
    qsizetype coreEnd = label.size();
    while (coreEnd > 0 && !IsLabelCharacter(label[coreEnd - 1]))
        --coreEnd;
    if (coreEnd == 0)
        return label;
    qsizetype coreBegin = 0;
    while (!IsLabelCharacter(label[coreBegin]))
        ++coreBegin;

    QString next = label;
    for (qsizetype i = coreEnd - 1; i >= coreBegin; --i) {
        QChar c = next[i];
        const bool carry = Step(c);
        next[i] = c;
        if (!carry)
            break;
    }
    return next;
}
