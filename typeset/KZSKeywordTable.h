#pragma once

#include "typeset/KZSTokenKind.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

// One keyword: a key with a replacement value (the token shows the value and keeps the typed
// key as its alternative text), or a plain keyword (empty value: the token shows what was
// typed).
struct KZSKeywordEntry
{
    QString key;
    QString value;
    int kind = TK_ERROR;
};

// A fixed table of keywords filled from the comma- or per-cent-separated lists of an option
// set, searched longest key first.
class KZSKeywordTable
{
public:
    static constexpr int kCapacity = 160;
    // The last slot takes every entry beyond this many and is never searched.
    static constexpr int kMaxInUse = kCapacity - 1;

    void Set(const QString &list, int kind, bool pairs, QChar separator);
    // Returns the index of the last entry in use.
    int AddList(const QString &list, int kind, bool pairs, QChar separator);
    // Longest key first; among keys of equal length the entry added later comes first.
    void Sort();
    void Clear();

    // The length minus 1 of the first key that begins tail; -1 when none does.
    int MatchLength(QStringView tail) const;
    // The first entry whose key begins tail, with tail cut to that key; an empty entry and
    // tail unchanged when none matches.
    KZSKeywordEntry Lookup(QString &tail) const;

    int Count() const { return m_count; }
    const KZSKeywordEntry &Entry(int i) const { return m_entries.at(static_cast<size_t>(i)); }

private:
    void Add(const QString &key, const QString &value, int kind, bool convertValue);
    int FindMatch(QStringView tail) const;
    // Lists the entries by the first character of their keys, after every change.
    void Reindex();

    // Keys that begin with an ASCII character are found through the index.
    static constexpr int kIndexed = 128;

    std::array<KZSKeywordEntry, kCapacity> m_entries;
    int m_count = 0;
    // The entries with keys beginning with c, in table order, are m_byFirst[m_start[c]] up to
    // m_byFirst[m_start[c + 1]].
    std::array<uint8_t, kCapacity> m_byFirst{};
    std::array<uint8_t, kIndexed + 1> m_start{};
};
