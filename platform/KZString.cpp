/*
 * Keeps one map for the whole program from id to text pointer, filled by Add and read by Find. The
 * prompt and the tip are cut from the same entry at its first line break, so an entry of "Open", a
 * break and "Open a file" gives those two parts.
 */
#include "platform/KZString.h"

#include <unordered_map>

namespace {

// Built on the first call, so the map exists whichever caller comes first.
std::unordered_map<int, const char *> &Table()
{
    static std::unordered_map<int, const char *> table;
    return table;
}

} // namespace

void KZStringTable::Add(const KZStringEntry *entries, std::size_t count)
{
    std::unordered_map<int, const char *> &table = Table();
    for (std::size_t i = 0; i < count; ++i) {
        // A table may end with a {0, nullptr} marker; it holds no text.
        if (entries[i].text)
            table[entries[i].id] = entries[i].text;
    }
}

QString KZStringTable::Find(int id)
{
    const std::unordered_map<int, const char *> &table = Table();
    const auto found = table.find(id);
    return found == table.end() ? QString() : QString::fromLatin1(found->second);
}

void KZStringTable::ResetForTesting()
{
    Table().clear();
}

QString KZString(int id)
{
    return KZStringTable::Find(id);
}

QString KZStringPrompt(int id)
{
    const QString text = KZString(id);
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
    return lineBreak < 0 ? text : text.left(lineBreak);
}

QString KZStringTip(int id)
{
    const QString text = KZString(id);
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
    // Without a break there is no tip, while the prompt is then the whole text. A second break
    // would stay inside the tip.
    return lineBreak < 0 ? QString() : text.mid(lineBreak + 1);
}
