/*
 * Turns an equation's text into a tree of tokens and keeps the size of its layout. SetText starts
 * with one raw token holding the whole text; each marking pass then cuts recognised pieces out of
 * what is still raw, so the order of the passes decides who gets a character. The structure passes
 * build the flat row into tokens with rows of their own, and SetLevels records how deep each token
 * lies in powers and small fractions. Measure keeps its result until SetText or MarkForLayout
 * makes it out of date.
 */
#include "typeset/KZSEquation.h"

#include "typeset/KZSClassification.h"
#include "typeset/KZSFunctionText.h"
#include "typeset/KZSImplicitBrackets.h"
#include "typeset/KZSOperandBrackets.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSStructurePasses.h"
#include "typeset/KZSToken.h"

namespace {

constexpr QChar kNoBreakSpace(0xA0);
constexpr QChar kSectionSign(0xA7);
constexpr QChar kTabMark(0xBB);
constexpr QChar kBackquote(0x60);

// Used only to test whether a character is among them, so the order of the letters has no effect.
const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrtsuvwxyz");

// Accepts ASCII digits only, unlike QChar::isDigit, which also takes the digits of other scripts.
bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Punctuation and the no-break space do not end a word here.
bool IsWordBoundary(QChar c)
{
    return c == QLatin1Char(' ') || c == kTabMark;
}

} // namespace

KZSEquation::KZSEquation() = default;

KZSEquation::~KZSEquation() = default;

void KZSEquation::SetText(const QString &text, const KZSOptions &options)
{
    // Changed options alone do not cause a new parse: with the same text they take effect only
    // once m_reparse is set.
    if (text == m_text && !m_reparse)
        return;

    // The root row refers to the factory's tokens, so both are emptied together before anything
    // new is made.
    m_factory.DeleteAll();
    m_root.Clear();
    if (TablesNeedBuilding(options))
        BuildKeywordTables(options);
    m_text = text;
    KZSToken *whole = m_factory.CreateToken(TK_RAW);
    whole->text = text;
    m_root.Append(whole);

    const bool plain = options.PlainText;
    if (!plain) {
        // Quotes go first, so that no later pass finds keywords, numbers or operators inside
        // quoted text.
        if (options.DetectQuotes)
            MarkQuotedText();
        if (options.ExpandMacros)
            ApplyKeywordTable(m_tables->macros);
        if (options.UseIndicatedVectors.GetValue() || options.Preset == 0)
            ApplyKeywordTable(m_tables->arrows);
    }
    if (options.UseWingdings.GetValue())
        ApplyWholeWordTable(m_tables->wingdings);
    // Keywords must be cut out before digits and single letters, or a word would already be split
    // into separate variables.
    ApplyKeywordTable(m_tables->keywords);
    if (!plain && options.UseAutographEntry.GetValue())
        ApplyKeywordTable(m_tables->alternativeEntries);
    MarkNumbers();
    MarkCharacters(QStringLiteral(" "), TK_SPACE);
    MarkCharacters(QString(kNoBreakSpace), TK_NOSPACE);

    if (!plain) {
        MarkCharacters(QStringLiteral("|"), TK_ABS);
        PairAbsoluteBars(m_root);
        MarkCharacters(QStringLiteral("[{("), TK_OPEN);
        MarkCharacters(QStringLiteral(")}]#"), TK_CLOSE);
        LimitBracketNesting();
        MarkCharacters(QStringLiteral("+"), TK_ADD);
        MarkCharacters(QStringLiteral("-"), TK_SUBTRACT);
        MarkCharacters(QStringLiteral("*"), TK_MULTIPLY);
        const QString separator = options.Separator.GetValue();
        // Only the first character of the option counts, and an empty option leaves separators
        // unmarked.
        if (!separator.isEmpty())
            MarkCharacters(separator.left(1), TK_SEPARATOR);
        MarkCharacters(QStringLiteral("="), TK_EQUAL);
        MarkCharacters(QStringLiteral(">"), TK_GREATER);
        MarkCharacters(QStringLiteral("<"), TK_LESS);
        if (options.LetterODegree)
            MarkCharacters(QStringLiteral("o"), TK_DEGREE);
        if (options.DetectTabs)
            MarkCharacters(QString(kTabMark), TK_TAB);
    }
    if (options.BacktickDegree)
        MarkCharacters(QString(kBackquote), TK_DEGREE);
    MarkCharacters(QStringLiteral("/"), TK_DIVIDE);
    if (!plain) {
        MarkCharacters(QStringLiteral("^"), TK_POWER);
        if (options.UseSubscripts)
            MarkCharacters(QString(QLatin1Char('\\')) + kSectionSign, TK_SUBSCRIPT);
        // Comes last because it takes every letter still raw and makes each a variable of its own.
        MarkCharacters(kLetters, TK_VARIABLE);
    }
    RunStructurePasses(options);

    // Needs the finished tree, since the levels follow from which row of which parent a token
    // ended up in.
    SetLevels(m_root, 0, 0.0, options);
    m_reparse = false;
    m_metricsOutOfDate = true;
    m_root.MarkForLayout();
}

// The kept metrics are returned whatever dc and options are passed, so a change in either needs
// MarkForLayout first. The row's last margin is added on both sides: a width of 100 with a margin
// of 3 becomes 106.
KZSMetrics KZSEquation::Measure(KZDC &dc, const KZSOptions &options)
{
    if (m_metricsOutOfDate) {
        m_metrics = m_root.Layout(dc, options, m_factory);
        m_metrics.width += 2 * m_root.lastMargin;
        m_metrics.margin = m_root.lastMargin;
        m_metricsOutOfDate = false;
    }
    return m_metrics;
}

// Both marks are needed: without the second, Measure would go on returning the old size.
void KZSEquation::MarkForLayout()
{
    m_root.MarkForLayout();
    m_metricsOutOfDate = true;
}

QString KZSEquation::ToFunctionText(bool expandMinus) const
{
    return EquationFunctionText(m_root, expandMinus);
}

// Each pass works on what the earlier ones left, so the order is part of the grammar: operands are
// bracketed before anything is built from them, powers before roots, and roots before fractions.
// Plain mode skips the passes for modifiers, powers, roots and operators but still builds
// fractions and bracket groups.
void KZSEquation::RunStructurePasses(const KZSOptions &options)
{
    const bool plain = options.PlainText;
    const bool columns = options.DetectColumnVectors.GetValue();
    KZSTokenFactory &f = m_factory;
    if (!plain) {
        AttachModifiers(m_root, f);
        if (options.DetectENotation)
            ExpandENotation(m_root, f);
        if (options.UsePermComb)
            MarkPermComb(m_root);
        BracketScripts(m_root, f);
    }
    BracketOperands(m_root, TK_DIVIDE, f);
    if (columns)
        BracketOperands(m_root, TK_SEPARATOR, f);
    JoinNegativeNumbers(m_root);
    if (!plain) {
        InsertImplicitPowers(m_root, f);
        BracketFunctionArguments(m_root, f);
        BracketKeywordOperands(m_root, f);
    }
    // SetText applied the limit to the typed brackets; the bracketing passes above may have
    // deepened the nesting since.
    LimitBracketNesting();

    if (!plain) {
        if (options.UseAutomaticVectors.GetValue()) {
            MarkCapitalVectors(m_root);
            MarkLowerCaseVectors(m_root, options);
        }
        BuildPowers(m_root, f);
        AttachArrows(m_root);
        if (options.UseSubscripts || options.UseSubscriptPass)
            BuildSubscripts(m_root, f);
        BuildSquareRoots(m_root, f);
        BuildRoots(m_root, f);
        BuildBigOperators(m_root, f);
        if (options.UseArcs)
            BuildPrefixOperator(m_root, TK_ARC, f);
        if (options.UseLongDivision)
            BuildInfixOperator(m_root, TK_LONGDIV, f);
        if (options.UsePermComb) {
            BuildInfixOperator(m_root, TK_COMBINATION, f);
            BuildInfixOperator(m_root, TK_PERMUTATION, f);
        }
    }
    if (columns)
        BuildFractions(m_root, TK_SEPARATOR, f);
    BuildFractions(m_root, TK_DIVIDE, f);
    BuildBracketGroups(m_root, f);
    WrapBracketedPowers(m_root, f);
    // Runs a second time so that brackets left by the wrapping pass are grouped as well.
    BuildBracketGroups(m_root, f);
    MarkUnderscoredGroups(m_root);
    if (options.UseSmallFractions)
        AttachBracketLimits(m_root);
    if (options.UseColumnPass)
        CollectMatrices(m_root, 1, f);
    if (options.ShrinkNonAlgebraicFractions.GetValue())
        MarkMixedNumbers(m_root, options);
}

// Missing tables always need building. Otherwise nothing is rebuilt unless the options allow it,
// and then only in plain mode or when the sources differ from those of the last build.
bool KZSEquation::TablesNeedBuilding(const KZSOptions &options) const
{
    if (!m_tables)
        return true;
    if (!options.RebuildKeywordTables)
        return false;
    // Plain mode adds to the tables at every build, so each build counts.
    return options.PlainText || !m_tableSourcesValid ||
           !(KZSKeywordTables::Sources::Of(options) == m_tableSources);
}

void KZSEquation::BuildKeywordTables(const KZSOptions &options)
{
    if (options.PlainText) {
        // The tables no longer match any recorded sources, so the next check outside plain mode
        // that permits rebuilding asks for a new set.
        m_tableSourcesValid = false;
        // Plain mode adds to the tables this equation has: from now on they are its own.
        if (!m_ownTables)
            m_ownTables = m_tables ? std::make_shared<KZSKeywordTables>(*m_tables)
                                   : std::make_shared<KZSKeywordTables>();
        m_ownTables->AddPlainGreek(options);
        m_tables = m_ownTables;
        return;
    }
    m_tableSources = KZSKeywordTables::Sources::Of(options);
    m_tableSourcesValid = true;
    // Dropping the private copy makes a later plain build start from a copy of the tables in use
    // then.
    m_ownTables.reset();
    m_tables = KZSKeywordTables::Built(m_tableSources);
}

// Rebuilds the root row, passing tokens that are not raw through untouched. The finder must report
// its cuts from left to right without overlap, with both ends inclusive. It sees the token's text
// as a view, so the token is changed only afterwards, in AppendPieces.
template <class FindCuts> void KZSEquation::CarveRawTokens(FindCuts findCuts)
{
    std::vector<Cut> cuts;
    std::vector<KZSToken *> carved;
    carved.reserve(size_t(m_root.Count()));
    for (KZSToken *token : m_root) {
        if (token->kind != TK_RAW) {
            carved.push_back(token);
            continue;
        }
        cuts.clear();
        findCuts(QStringView(token->text), cuts);
        AppendPieces(token, cuts, carved);
    }
    m_root.Assign(std::move(carved));
    m_root.RemoveEmptyRaw();
}

// Splits one raw token at the cuts and keeps the text between them raw. For "a+b" with a cut from
// 1 to 1 the result is raw "a", the original token now holding "+", and raw "b".
void KZSEquation::AppendPieces(KZSToken *token, const std::vector<Cut> &cuts,
                               std::vector<KZSToken *> &pieces)
{
    if (cuts.empty()) {
        pieces.push_back(token);
        return;
    }
    // A copy is needed because the token is reused for the first piece, which overwrites its text
    // while later pieces still have to be read.
    const QString source = token->text;
    auto addRaw = [&](qsizetype from, qsizetype to) {
        // Adjacent cuts, or a cut at either end of the text, leave nothing between them and make
        // no token.
        if (from >= to)
            return;
        KZSToken *raw = m_factory.CreateToken(TK_RAW);
        raw->text = source.mid(from, to - from);
        pieces.push_back(raw);
    };
    qsizetype position = 0;
    for (const Cut &cut : cuts) {
        addRaw(position, cut.start);
        // The raw token itself becomes the first piece cut out of it.
        KZSToken *piece = &cut == &cuts.front() ? token : m_factory.CreateToken(cut.kind);
        // A cut without text of its own keeps the source characters. Since the end is inclusive,
        // the length is end - start + 1.
        if (cut.text.isEmpty())
            piece->Set(cut.kind, source.mid(cut.start, cut.end - cut.start + 1), QString(),
                       piece->mark);
        else
            piece->Set(cut.kind, cut.text, cut.altText, piece->mark);
        pieces.push_back(piece);
        position = cut.end + 1;
    }
    addRaw(position, source.size());
}

void KZSEquation::MarkQuotedText()
{
    CarveRawTokens([](QStringView text, std::vector<Cut> &cuts) {
        const QChar quote(QLatin1Char('"'));
        for (qsizetype open = text.indexOf(quote); open >= 0;) {
            qsizetype close = text.indexOf(quote, open + 1);
            // An unclosed quote runs to the end of the text: in a"bc the piece covers positions 1
            // to 3, quote included.
            if (close < 0)
                close = text.size() - 1;
            cuts.push_back({open, close, TK_QUOTED, QString(), QString()});
            open = text.indexOf(quote, close + 1);
        }
    });
}

void KZSEquation::ApplyKeywordTable(const KZSKeywordTable &table)
{
    ApplyTable(table, false);
}

void KZSEquation::ApplyWholeWordTable(const KZSKeywordTable &table)
{
    ApplyTable(table, true);
}

// Scans from left to right and continues after each match, so matches never overlap. Each cut
// carries the table's replacement, with the typed text as altText; if the replacement is empty,
// AppendPieces keeps the typed text.
void KZSEquation::ApplyTable(const KZSKeywordTable &table, bool wholeWords)
{
    CarveRawTokens([&](QStringView text, std::vector<Cut> &cuts) {
        // Where the text left after the last cut begins: its own start counts as a word
        // boundary, as it would in a raw token of its own.
        qsizetype pieceStart = 0;
        for (qsizetype p = 0; p < text.size();) {
            const int length = table.MatchLength(text.mid(p));
            if (length < 0) {
                ++p;
                continue;
            }
            // MatchLength gives the distance to the last matched character, not a count: 0 is a
            // match of one character and a negative value is none. A three-letter word at 4 gives
            // 2, so it ends at 6 and the scan resumes at 7.
            const qsizetype end = p + length;
            if (wholeWords) {
                const bool before = p == pieceStart || IsWordBoundary(text[p - 1]);
                const bool after = end + 1 == text.size() || IsWordBoundary(text[end + 1]);
                if (!before || !after) {
                    // A match inside a longer word is passed over by one character only, so a word
                    // starting further on can still be found.
                    ++p;
                    continue;
                }
            }
            QString matched = text.mid(p, length + 1).toString();
            const KZSKeywordEntry entry = table.Lookup(matched);
            cuts.push_back({p, end, entry.kind, entry.value, matched});
            p = pieceStart = end + 1;
        }
    });
}

// Takes runs of digits with at most one point. "1.2.3" becomes "1.2" and ".3", because the second
// point ends the first number.
void KZSEquation::MarkNumbers()
{
    CarveRawTokens([](QStringView text, std::vector<Cut> &cuts) {
        const QChar point(QLatin1Char('.'));
        qsizetype p = 0;
        while (p < text.size()) {
            if (!IsDigit(text[p]) && text[p] != point) {
                ++p;
                continue;
            }
            qsizetype end = p;
            bool seenPoint = false;
            while (end < text.size() &&
                   (IsDigit(text[end]) || (text[end] == point && !seenPoint))) {
                seenPoint = seenPoint || text[end] == point;
                ++end;
            }
            // A trailing point is given back: "5." yields the number "5", and the point, met again
            // on its own, becomes quoted text.
            if (end - p > 1 && text[end - 1] == point)
                --end;
            if (end - p == 1 && text[p] == point)
                cuts.push_back({p, p, TK_QUOTED, QString(), QString()});
            else
                cuts.push_back({p, end - 1, TK_NUMBER, QString(), QString()});
            p = end;
        }
    });
}

// The string is a set of characters, not a word: each occurrence of any of them becomes a token of
// its own.
void KZSEquation::MarkCharacters(const QString &characters, int kind)
{
    CarveRawTokens([&](QStringView text, std::vector<Cut> &cuts) {
        for (qsizetype p = 0; p < text.size(); ++p) {
            if (characters.contains(text[p]))
                cuts.push_back({p, p, kind, QString(), QString()});
        }
    });
}

// Turns brackets deeper than KZS_MAX_NESTING back into raw text, together with their closers. With
// a limit of 2, "(((x)))" loses its third opener and its first closer, and the outer two pairs
// remain.
void KZSEquation::LimitBracketNesting()
{
    int depth = 0;
    int excess = 0; // open brackets beyond the cap that still wait for their closers
    for (KZSToken *token : m_root) {
        if (token->kind == TK_OPEN) {
            if (depth < KZS_MAX_NESTING) {
                ++depth;
            } else {
                token->kind = TK_RAW;
                ++excess;
            }
        } else if (token->kind == TK_CLOSE) {
            // While excess is above zero the depth stands at the limit, and the next closer
            // belongs to the innermost opener, which is one of the excess ones. A closer with no
            // opener at all is left as it is.
            if (excess > 0) {
                token->kind = TK_RAW;
                --excess;
            } else if (depth > 0) {
                --depth;
            }
        }
    }
    m_root.RemoveEmptyRaw();
}

// Stores the levels in each token and passes them down, raised according to which row the child
// lies in. A subscript inside a power at the top level holds tokens at 0 + 1.0 + 1.5 = 2.5. Both
// rows of a small fraction count one fraction level more.
void KZSEquation::SetLevels(KZSTokenRow &row, int fractionLevel, double powerLevel,
                            const KZSOptions &options)
{
    for (KZSToken *token : row) {
        token->fractionLevel = fractionLevel;
        token->powerLevel = powerLevel;
        const int childFraction = fractionLevel + (token->kind == TK_SMALLFRACTION ? 1 : 0);
        double first = powerLevel;
        double second = powerLevel;
        switch (token->kind) {
        case TK_PERMUTATION:
        case TK_COMBINATION:
            options.PermCombStyle.GetValue(); // brings the style back into its range
            first = second = powerLevel + 1.0;
            break;
        case TK_POWER:
            first = second = powerLevel + 1.0;
            break;
        case TK_SUBSCRIPT:
            first = second = powerLevel + 1.5;
            break;
        // The first row is the main content and keeps its level; only the index or the scripts in
        // the second row go one deeper.
        case TK_ROOT:
        case TK_BRACKETS:
            second = powerLevel + 1.0;
            break;
        case TK_CODEDRAW2:
            // The body of "box" stays at the parent's level, that of "@" goes 1.25 deeper, and the
            // lower limit of the other operators 1.0.
            if (token->text == QLatin1String("@"))
                first = powerLevel + 1.25;
            else if (token->text != QLatin1String("box"))
                first = powerLevel + 1.0;
            second = powerLevel + 1.0;
            break;
        default:
            break;
        }
        SetLevels(token->firstRow, childFraction, first, options);
        SetLevels(token->secondRow, childFraction, second, options);
    }
}
