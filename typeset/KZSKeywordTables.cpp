/*
 * Turns the lists of an option set into sorted keyword tables and keeps the last result for reuse
 * on the same thread. Sources::Of gathers the inputs, Built compares them with those of the kept
 * set, and Build fills new tables only on a difference. Plain mode goes round this and adds its
 * Greek keywords to a table object of its own.
 */
#include "typeset/KZSKeywordTables.h"

#include "platform/KZLocale.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSTokenKind.h"

namespace {

const QChar kComma(QLatin1Char(','));

// The tables together with everything they were made from, so that a change in either the lists or
// the separator can be noticed.
struct LastBuilt
{
    KZSKeywordTables::Sources sources;
    QChar decimalSeparator;
    std::shared_ptr<const KZSKeywordTables> tables;
};

} // namespace

KZSKeywordTables::Sources KZSKeywordTables::Sources::Of(const KZSOptions &options)
{
    // The values go in by position and must follow the order in which Sources declares its
    // members; two exchanged lists would still compile.
    return {options.MacroList.GetValue(),
            options.AlternativeEntryList,
            options.SpacedSymbolList,
            options.SymbolList,
            options.UnboldSymbolList,
            options.WingdingsList,
            options.GreekList,
            options.UnitsList.GetValue(),
            options.FunctionList,
            options.InverseTrigList,
            options.CodeDrawList,
            options.ModifierList,
            options.UseArcs,
            options.UseLongDivision,
            options.PlusMinusShortcut};
}

std::shared_ptr<const KZSKeywordTables> KZSKeywordTables::Built(const Sources &sources)
{
    // One set per thread needs no lock. Replacing it does not disturb callers that still hold the
    // former tables, as the shared pointer keeps those alive.
    thread_local LastBuilt last;
    const QChar separator = KZLocale::Current().DecimalSeparator();
    if (!last.tables || last.decimalSeparator != separator || !(last.sources == sources)) {
        auto tables = std::make_shared<KZSKeywordTables>();
        tables->Build(sources);
        last = {sources, separator, std::move(tables)};
    }
    return last.tables;
}

void KZSKeywordTables::AddPlainGreek(const KZSOptions &options)
{
    keywords.AddList(options.GreekList, TK_GREEK, true, kComma);
    keywords.Sort();
    wingdings.Sort();
}

void KZSKeywordTables::Build(const Sources &s)
{
    // Macros are separated by per cent signs, so a comma can be part of a macro's text.
    macros.Set(s.macros, TK_RAW, true, QLatin1Char('%'));
    macros.Sort();
    alternativeEntries.Set(s.alternativeEntries, TK_RAW, true, kComma);
    alternativeEntries.Sort();
    arrows.Set(QStringLiteral("-->"), TK_IVRIGHT, false, kComma);
    arrows.AddList(QStringLiteral("<--"), TK_IVLEFT, false, kComma);
    arrows.AddList(QStringLiteral("<->"), TK_IVBOTH, false, kComma);
    arrows.Sort();

    // Set empties the table and AddList appends to it. The order of the lists matters for
    // identical keys: after the sort the later list wins, so a unit hides a Greek keyword of the
    // same spelling, and a function hides both.
    keywords.Set(s.spacedSymbols, TK_SPACEDSYMBOL, true, kComma);
    keywords.AddList(s.symbols, TK_SYMBOL, true, kComma);
    keywords.AddList(s.unboldSymbols, TK_UNBOLDSYMBOL, true, kComma);
    wingdings.Set(s.wingdings, TK_WDSYMBOL, true, kComma);
    keywords.AddList(s.greek, TK_GREEK, true, kComma);
    keywords.AddList(s.units, TK_UNIT, false, kComma);
    keywords.AddList(s.functions, TK_FUNCTION, false, kComma);
    keywords.AddList(s.inverseTrig, TK_ARCSINCOSTAN, false, kComma);
    keywords.AddList(QStringLiteral("sqrt,sr"), TK_SQRT, false, kComma);
    keywords.AddList(QStringLiteral("root"), TK_ROOT, false, kComma);
    if (s.arcs)
        keywords.AddList(QStringLiteral("arc"), TK_ARC, false, kComma);
    if (s.longDivision)
        keywords.AddList(QStringLiteral("div"), TK_LONGDIV, false, kComma);
    keywords.AddList(s.codeDraw, TK_CODEDRAW2, false, kComma);
    keywords.AddList(s.modifiers, TK_MODIFIER, false, kComma);
    if (s.plusMinus)
        keywords.AddList(QStringLiteral("+-,177"), TK_RAW, true, kComma);
    keywords.AddList(QStringLiteral("|[,[|"), TK_OPEN, false, kComma);
    keywords.AddList(QStringLiteral("]|,|]"), TK_CLOSE, false, kComma);
    // Key and value are the same text here, and the bracket passes recognise the ratio sign by
    // exactly this text.
    keywords.AddList(QStringLiteral(" :, :"), TK_NUMBER, true, kComma);
    keywords.Sort();
    wingdings.Sort();
}
