/*
 * Holds keywords in a fixed array and finds the one that begins a given text. Lists are split and
 * appended by AddList, after which Sort must run if the longest key is to win, because a search
 * takes the first match in table order. An index by first character is rebuilt after each of these
 * changes and narrows the search for ASCII keys; other keys are found by a scan of the table.
 */
#include "typeset/KZSKeywordTable.h"

#include "core/KZNumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// A value that reads as a whole number other than 0 and below 256 names the character of
// that code ("177" is the plus-or-minus sign); any other value is text.
QString ConvertValue(const QString &value)
{
    if (value.isEmpty())
        return value;
    KZNumberFormat format;
    format.emptyOnError = true;
    const double number = ParseNumber(format, value);
    if (number != std::floor(number) || number == 0.0 || number >= 256.0)
        return value;
    double code = std::fmod(number, 256.0);
    // A negative whole number is wrapped into the range of codes: -10 gives 246.
    if (code < 0.0)
        code += 256.0;
    return QString(QChar(static_cast<char16_t>(code)));
}

} // namespace

void KZSKeywordTable::Set(const QString &list, int kind, bool pairs, QChar separator)
{
    Clear();
    AddList(list, kind, pairs, separator);
}

void KZSKeywordTable::Clear()
{
    m_entries.fill(KZSKeywordEntry());
    m_count = 0;
    Reindex();
}

int KZSKeywordTable::AddList(const QString &list, int kind, bool pairs, QChar separator)
{
    QStringView rest(list);
    if (pairs) {
        while (!rest.isEmpty()) {
            // Keys and values alternate. "a,1,b" gives a with the value 1 and drops b, whereas
            // "a,1,b," keeps b with an empty value.
            const qsizetype first = rest.indexOf(separator);
            if (first < 0)
                break; // a lone key without a value is dropped
            const QString key = rest.left(first).toString();
            if (first == rest.size() - 1) {
                Add(key, QString(), kind, true);
                break;
            }
            const qsizetype second = rest.indexOf(separator, first + 1);
            if (second < 0) {
                Add(key, rest.mid(first + 1).toString(), kind, true);
                break;
            }
            Add(key, rest.mid(first + 1, second - first - 1).toString(), kind, true);
            rest = rest.mid(second + 1);
        }
    } else {
        qsizetype at;
        while (!rest.isEmpty() && (at = rest.indexOf(separator)) >= 0) {
            Add(rest.left(at).toString(), QString(), kind, false);
            rest = rest.mid(at + 1);
        }
        // The remainder is added even when it is empty, so an empty list or a closing separator
        // takes up a slot with an empty key. Reindex and FindMatch both pass over such a key,
        // which would otherwise begin every text.
        Add(rest.toString(), QString(), kind, false);
    }
    Reindex();
    return m_count - 1;
}

void KZSKeywordTable::Add(const QString &key, const QString &value, int kind, bool convertValue)
{
    // Once 159 entries are in use, the count stands still and each further one overwrites slot
    // 159, which lies outside the searched range.
    KZSKeywordEntry &entry = m_entries[static_cast<size_t>(std::min(m_count, kMaxInUse))];
    entry.key = key;
    entry.value = convertValue ? ConvertValue(value) : value;
    entry.kind = kind;
    if (m_count < kMaxInUse)
        ++m_count;
}

void KZSKeywordTable::Sort()
{
    const auto first = m_entries.begin();
    const auto last = first + m_count;
    // Reversed first, so that a stable sort puts the later of two equal lengths first.
    std::reverse(first, last);
    std::stable_sort(first, last, [](const KZSKeywordEntry &a, const KZSKeywordEntry &b) {
        return a.key.size() > b.key.size();
    });
    Reindex();
}

void KZSKeywordTable::Reindex()
{
    static_assert(kCapacity <= 256, "entry numbers fit a byte");
    const auto indexedFirst = [this](int i) {
        const QString &key = m_entries[static_cast<size_t>(i)].key;
        return key.isEmpty() || key.front().unicode() >= kIndexed ? -1 : key.front().unicode();
    };
    // A counting sort. For sin, sum, cos in table order, c starts at 0 and s at 1, and m_byFirst
    // becomes 2, 0, 1, which keeps table order within a letter. The starts are saved in m_start
    // before the last loop, because that loop advances them.
    std::array<int, kIndexed + 1> start{};
    for (int i = 0; i < m_count; ++i) {
        if (const int c = indexedFirst(i); c >= 0)
            ++start[static_cast<size_t>(c) + 1];
    }
    for (int c = 0; c < kIndexed; ++c)
        start[static_cast<size_t>(c) + 1] += start[static_cast<size_t>(c)];
    for (int c = 0; c <= kIndexed; ++c)
        m_start[static_cast<size_t>(c)] = static_cast<uint8_t>(start[static_cast<size_t>(c)]);
    for (int i = 0; i < m_count; ++i) {
        if (const int c = indexedFirst(i); c >= 0)
            m_byFirst[static_cast<size_t>(start[static_cast<size_t>(c)]++)] =
                static_cast<uint8_t>(i);
    }
}

int KZSKeywordTable::FindMatch(QStringView tail) const
{
    if (tail.isEmpty())
        return -1;
    const QChar first = tail.front();
    if (first.unicode() < kIndexed) {
        const size_t c = first.unicode();
        for (int k = m_start[c]; k < m_start[c + 1]; ++k) {
            const int i = m_byFirst[static_cast<size_t>(k)];
            if (tail.startsWith(m_entries[static_cast<size_t>(i)].key))
                return i;
        }
        return -1;
    }
    for (int i = 0; i < m_count; ++i) {
        const QString &key = m_entries[static_cast<size_t>(i)].key;
        // The first character sorts out nearly every key before a whole comparison.
        if (!key.isEmpty() && key.front() == first && tail.startsWith(key))
            return i;
    }
    return -1;
}

int KZSKeywordTable::MatchLength(QStringView tail) const
{
    const int i = FindMatch(tail);
    // A key of one character gives 0, so -1 stays free to mean no match.
    return i < 0 ? -1 : static_cast<int>(m_entries[static_cast<size_t>(i)].key.size()) - 1;
}

KZSKeywordEntry KZSKeywordTable::Lookup(QString &tail) const
{
    const int i = FindMatch(tail);
    if (i < 0)
        return KZSKeywordEntry();
    const KZSKeywordEntry &entry = m_entries[static_cast<size_t>(i)];
    tail.truncate(entry.key.size());
    return entry;
}
