/*
 * Reads and rewrites option lists by splitting them at ";" into entries and at ":" into tokens;
 * the number functions wrap the text ones. Nothing is escaped, so keys and values must be free of
 * both characters: a value "x:y" reads back as "x".
 */
#include "core/KZKeyValueList.h"

#include "core/KZNumberFormat.h"

#include <QStringList>

namespace {

QString EntryKey(const QString &entry)
{
    return entry.split(u':', Qt::SkipEmptyParts).value(0);
}

} // namespace

QString GetKeyValue(const QString &list, const QString &key)
{
    const QStringList entries = list.split(u';', Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const QStringList tokens = entry.split(u':', Qt::SkipEmptyParts);
        const QString entryKey = tokens.value(0);
        // Reached by an entry made only of colons: in "a:1;:;b:2" the key b is not found.
        if (entryKey.isEmpty())
            break;
        if (entryKey == key)
            return tokens.value(1);
    }
    return QString();
}

double GetKeyNumber(const QString &list, const QString &key)
{
    return ParseNumber(KZNumberFormat(), GetKeyValue(list, key));
}

void SetKeyValue(QString &list, const QString &key, const QString &value)
{
    QStringList entries = list.split(u';', Qt::SkipEmptyParts);
    const QString replacement = key + u':' + value;
    bool matched = false;
    for (QString &entry : entries) {
        if (EntryKey(entry) == key) {
            // Goes on after a match, so duplicates stay in step: setting a to 3 in "a:1;b:2;a:5"
            // gives "a:3;b:2;a:3;".
            entry = replacement;
            matched = true;
        }
    }
    // In a full list a new key is dropped silently, while existing keys can still be changed.
    if (!matched && entries.size() < kMaxKeyValueEntries)
        entries.append(replacement);

    list.clear();
    for (const QString &entry : entries)
        list += entry + u';';
}

void SetKeyNumber(QString &list, const QString &key, double value)
{
    SetKeyValue(list, key, FormatNumber(KZNumberFormat(), value, -1));
}
