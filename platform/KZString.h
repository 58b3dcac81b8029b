#pragma once

#include <QString>

#include <cstddef>

// One entry of a layer's string table. Texts are Latin-1, as the string table holds them.
struct KZStringEntry
{
    int id;
    const char *text;
};

// The string table: each layer adds its own table by an explicit call at start-up.
class KZStringTable
{
public:
    template <std::size_t N> static void Add(const KZStringEntry (&entries)[N]) { Add(entries, N); }
    // The entries must outlive the table (static arrays). A later entry for an id that is
    // already there replaces it.
    static void Add(const KZStringEntry *entries, std::size_t count);
    static QString Find(int id);
    static void ResetForTesting();
};

// The text of a string-table entry; empty when the id has none.
QString KZString(int id);

// A command's entry holds its status-bar prompt and its tooltip, separated by a line break.
QString KZStringPrompt(int id);
QString KZStringTip(int id);
