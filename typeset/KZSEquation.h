#pragma once

#include "typeset/KZSKeywordTable.h"
#include "typeset/KZSKeywordTables.h"
#include "typeset/KZSMetrics.h"
#include "typeset/KZSTokenFactory.h"
#include "typeset/KZSTokenRow.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

class KZDC;
class KZSOptions;

// One piece of typeset mathematics: a linear maths text as the user types it, parsed into a
// tree of tokens with an option set, then measured and drawn. Parsing runs only when the text
// changes; measuring is cached until the next parse or MarkForLayout. No pointer to a token
// may be kept across SetText.
class KZSEquation
{
public:
    KZSEquation();
    ~KZSEquation();
    KZSEquation(const KZSEquation &) = delete;
    KZSEquation &operator=(const KZSEquation &) = delete;

    void SetText(const QString &text, const KZSOptions &options);
    // The box of the whole text, computed once after each parse or MarkForLayout; later calls
    // give the cached record whatever device and options they pass.
    KZSMetrics Measure(KZDC &dc, const KZSOptions &options);
    // Draws the text placed at (x, y) by the context's text alignment (KZSDraw.cpp), wiping
    // its box first when the options ask. The options are those SetText and Measure had.
    void Draw(KZDC &dc, int x, int y, KZSOptions &options);
    // Every token and row must be measured again (after reading, or a change of options).
    void MarkForLayout();
    // The linear text of the parsed tree that the function compiler reads; with expandMinus
    // every minus sign becomes a multiplication by -1.
    QString ToFunctionText(bool expandMinus) const;

    const KZSTokenRow &Root() const { return m_root; }
    QString Text() const { return m_text; }

private:
    // Tokenising: each pass carves what it recognises out of the raw tokens of the root row.
    void BuildKeywordTables(const KZSOptions &options);
    void MarkQuotedText();
    void ApplyKeywordTable(const KZSKeywordTable &table);
    void ApplyWholeWordTable(const KZSKeywordTable &table);
    void MarkNumbers();
    void MarkCharacters(const QString &characters, int kind);
    // Brackets deeper than KZS_MAX_NESTING become plain text, with their matching closers;
    // invisible ones go. Run on the typed brackets and again on those the passes add, it
    // bounds the depth of the tree that every later pass, layout and drawing recurse into.
    void LimitBracketNesting();
    // The passes that read structure into the token row, in their fixed order.
    void RunStructurePasses(const KZSOptions &options);
    // One piece cut out of a raw token: characters start..end (inclusive), with its kind and
    // texts (an empty text keeps the cut characters).
    struct Cut
    {
        qsizetype start;
        qsizetype end;
        int kind;
        QString text;
        QString altText;
    };
    // Runs findCuts over the text of every raw token of the root row and puts the pieces in
    // its place, leaving the text between the cuts raw: what cutting each piece off with
    // SplitToken in turn would give, in one pass over the row.
    template <class FindCuts> void CarveRawTokens(FindCuts findCuts);
    void AppendPieces(KZSToken *token, const std::vector<Cut> &cuts,
                      std::vector<KZSToken *> &pieces);
    void ApplyTable(const KZSKeywordTable &table, bool wholeWords);

    // A set that asks for rebuilds at every parse mostly gives the same lists again: the
    // tables built from them stay.
    bool TablesNeedBuilding(const KZSOptions &options) const;

    void SetLevels(KZSTokenRow &row, int fractionLevel, double powerLevel,
                   const KZSOptions &options);

    bool m_opaqueBackground = false;                  // the last drawing wiped its box
    std::shared_ptr<const KZSKeywordTables> m_tables; // none before the first parse
    // The tables when a build in plain mode made them this equation's own.
    std::shared_ptr<KZSKeywordTables> m_ownTables;
    KZSKeywordTables::Sources m_tableSources; // of the last build outside plain mode
    bool m_tableSourcesValid = false;         // false after a build in plain mode
    KZSTokenRow m_root;
    QString m_text;
    KZSMetrics m_metrics;
    bool m_reparse = true;
    bool m_metricsOutOfDate = true;
    KZSTokenFactory m_factory;
};
