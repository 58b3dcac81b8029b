#pragma once

#include "core/KZIniFile.h"

#include <QString>

#include <array>
#include <vector>

class QWidget;

// The process-wide store of translated texts, keyed by dialog name and resource text. Nothing
// fills its tables, so every lookup is empty and every dialog keeps its own texts; the lookups
// are what a filled table is read by.
class KZLocalization1 : public KZIniFile
{
public:
    struct Entry
    {
        QString key;
        QString translation;
        int value = 0;
    };
    static constexpr int kTableCount = 4;

    KZLocalization1();

    static KZLocalization1 &Instance();
    static void ResetForTesting();

    // Blanks are dropped from the key and "=" becomes "__"; the translation of the first entry
    // with that key, "%CR%" breaking lines in table 0. Empty when nothing matches, and then
    // value is left alone.
    QString Lookup(int table, const QString &key, int &value) const;
    // Table 3 under the current dialog's name: "name:text".
    QString TranslateText(const QString &text) const;
    // The title ("name:Title"), then the text of every control below the dialog; an empty
    // translation keeps the text.
    bool TranslateDialog(QWidget &dialog, const QString &dialogName);

    QString LanguageName() const { return m_languageName; }
    // Tests fill a table to see the lookup rules.
    void AddEntry(int table, const Entry &entry);

private:
    QString m_languageName = QStringLiteral("English");
    QString m_currentDialog;
    std::array<std::vector<Entry>, kTableCount> m_tables;
};

// The user's telephone country code as text ("39", "358"), at most 5 characters.
QString GetCountryCode();
