#pragma once

#include "typeset/KZSKeywordTable.h"

#include <QChar>
#include <QString>

#include <memory>

class KZSOptions;

// The keyword tables a parse reads. Built outside plain mode they depend only on the lists of
// an option set and on the user's decimal separator (which reads the values that name a
// character), so equations typeset with the same lists share one set of tables instead of
// building the same 45 KB for every line of a page.
class KZSKeywordTables
{
public:
    // The lists of an option set that the tables are built from outside plain mode.
    struct Sources
    {
        QString macros, alternativeEntries, spacedSymbols, symbols, unboldSymbols, wingdings, greek,
            units, functions, inverseTrig, codeDraw, modifiers;
        bool arcs = false, longDivision = false, plusMinus = false;

        static Sources Of(const KZSOptions &options);
        bool operator==(const Sources &) const = default;
    };

    // The tables built from the sources with the decimal separator of the moment: the set
    // built last on this thread when it was built from the same, else a new one.
    static std::shared_ptr<const KZSKeywordTables> Built(const Sources &sources);
    // Plain mode's build, which adds the Greek keywords to the tables as they stand.
    void AddPlainGreek(const KZSOptions &options);

    KZSKeywordTable macros;
    KZSKeywordTable alternativeEntries;
    KZSKeywordTable arrows;
    KZSKeywordTable keywords;
    KZSKeywordTable wingdings;

private:
    void Build(const Sources &sources);
};
