/*
 * Checks what a KZSOptions set holds right after construction for each preset number, and how sets
 * are corrected, copied and compared. A parameterised table pins the parser switches and the
 * options that differ between presets 0 to 5, while separate tests cover numbers outside that
 * range, the keyword lists and the locale's effect. The copy tests pair CopyFrom with HoldsCopyOf,
 * which must agree on the settings that count as copied. The last test works on the shared default
 * set and resets it before it ends.
 */
#include "typeset/KZSOptions.h"
#include "tests/typeset/TokenDump.h"

#include "platform/KZLocale.h"

#include <gtest/gtest.h>

namespace {

class OptionsTest : public ::testing::Test
{
protected:
    // The locale is pinned before the test body builds a set, since DecimalPoint and Separator are
    // derived from it at construction. The destructor undoes it, along with a locale that a test
    // sets later.
    OptionsTest() { KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44)); }
    ~OptionsTest() override { KZLocale::ResetForTesting(); }
};

// The eighteen parser switches in declaration order, as 0 and 1.
QString Flags(const KZSOptions &o)
{
    // The order here gives the digits in the preset table their meaning, so a switch added or
    // moved needs every string changed. "100000000010000000" for preset 4 has ones at positions 0
    // and 10, counted from zero: PlainText and BacktickDegree.
    const bool flags[] = {
        o.PlainText,         o.ExpandMacros,     o.SpaceOperators, o.DetectENotation,
        o.UseSubscripts,     o.UseSubscriptPass, o.UseColumnPass,  o.DetectQuotes,
        o.PlusMinusShortcut, o.LetterODegree,    o.BacktickDegree, o.DetectTabs,
        o.UseLongDivision,   o.UseArcs,          o.UsePermComb,    o.RebuildKeywordTables,
        o.UseSmallFractions, o.MixedNumberTokens};
    QString text;
    for (bool flag : flags)
        text += flag ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// One row of the preset table. The initialisers are positional, so the field order must match the
// rows below.
struct PresetCase
{
    int preset;
    const char *flags;
    int lowerCase;
    int doubleCaps;
    bool columnVectors;
    // Checked against both UseIndicatedVectors and UseAutomaticVectors, which go together in these
    // presets.
    bool indicatedVectors;
    bool oneFont;
    bool wingdings;
    bool wipeBackground;
    // The value the preset sets, not the option's default, which is 388 in each row.
    int fontSize;
    bool shrinkFractions;
    // The expected units list, with an empty text for a preset that has none.
    const char *units;
};

class PresetTest : public OptionsTest, public ::testing::WithParamInterface<PresetCase>
{
};

TEST_P(PresetTest, DefaultsOfThePreset)
{
    const PresetCase &c = GetParam();
    const KZSOptions options(c.preset);
    EXPECT_EQ(options.Preset, c.preset);
    EXPECT_EQ(Flags(options), QString::fromLatin1(c.flags));
    EXPECT_EQ(options.LowerCase.GetValue(), c.lowerCase);
    EXPECT_EQ(options.DoubleCaps.GetValue(), c.doubleCaps);
    EXPECT_EQ(options.DetectColumnVectors.GetValue(), c.columnVectors);
    EXPECT_EQ(options.UseIndicatedVectors.GetValue(), c.indicatedVectors);
    EXPECT_EQ(options.UseAutomaticVectors.GetValue(), c.indicatedVectors);
    EXPECT_EQ(options.UseOneFont.GetValue(), c.oneFont);
    EXPECT_EQ(options.UseWingdings.GetValue(), c.wingdings);
    EXPECT_EQ(options.WipeBackground.GetValue(), c.wipeBackground);
    EXPECT_EQ(options.Font.GetValue().size, c.fontSize);
    // Presets 3 to 5 set the size to 300 but leave the default at 388. ShrinkNonAlgebraicFractions
    // behaves alike: its value may be false while its default stays true.
    EXPECT_EQ(options.Font.GetDefault().size, 388);
    EXPECT_EQ(options.ShrinkNonAlgebraicFractions.GetValue(), c.shrinkFractions);
    EXPECT_TRUE(options.ShrinkNonAlgebraicFractions.GetDefault());
    EXPECT_EQ(options.UnitsList.GetValue(), QString::fromLatin1(c.units));
    // Of the presets in the table, number 0 alone has a wingdings list.
    EXPECT_EQ(options.WingdingsList.isEmpty(), c.preset != 0);
    EXPECT_EQ(options.LowerCase.GetKey(), QStringLiteral("LowerCase"));
    EXPECT_EQ(options.LowerCase.GetSection(), QStringLiteral("Options"));
}

INSTANTIATE_TEST_SUITE_P(
    Presets, PresetTest,
    ::testing::Values(
        PresetCase{0, "011110111111111110", 1, 1, true, true, true, true, false, 388, true,
                   "cm,km,mm,L,mL,cL,kL,ML,mg,kg"},
        PresetCase{1, "011110111111000100", 0, 1, true, true, false, true, false, 388, true,
                   "m,cm,km,mm,L,mL,cL,kL,ML,s,h,g,mg,kg"},
        PresetCase{2, "001100001111000000", 0, 0, false, false, false, false, true, 388, true, ""},
        PresetCase{3, "001100001000000000", 0, 0, false, false, true, false, false, 300, false, ""},
        PresetCase{4, "100000000010000000", 0, 0, false, false, true, false, false, 300, false, ""},
        PresetCase{5, "001101001000000000", 0, 0, false, false, true, false, false, 300, false,
                   ""}));

TEST_F(OptionsTest, AxisNumberPresetReadsOnlyPi)
{
    const KZSOptions options(4);
    EXPECT_EQ(options.GreekList, QStringLiteral("pi,112"));
    // The lists are walked by pointer, so that one check covers them all; only GreekList has an
    // entry in this preset.
    for (const QString *list :
         {&options.SpacedSymbolList, &options.SymbolList, &options.UnboldSymbolList,
          &options.WingdingsList, &options.FunctionList, &options.InverseTrigList,
          &options.AlternativeEntryList, &options.CodeDrawList, &options.ModifierList})
        EXPECT_TRUE(list->isEmpty());
    EXPECT_TRUE(options.MacroList.GetValue().isEmpty());
}

TEST_F(OptionsTest, PresetListsThatCallersRelyOn)
{
    EXPECT_EQ(KZSOptions(0).CodeDrawList, QStringLiteral("int,sigma,product,lim,box,@"));
    EXPECT_EQ(KZSOptions(3).SymbolList, QStringLiteral("+-,177"));
    // Section -1 is the last item of the comma-separated list. The commas around "randbetween" in
    // the next check make it match a whole item, not part of a longer name.
    EXPECT_EQ(KZSOptions(5).FunctionList.section(QLatin1Char(','), -1), QStringLiteral("cis"));
    EXPECT_TRUE(KZSOptions(2).FunctionList.contains(QStringLiteral(",randbetween,")));
    EXPECT_EQ(KZSOptions(1).MacroList.GetValue().left(12), QStringLiteral("#G%6.67E-11%"));
}

TEST_F(OptionsTest, PresetsOutsideTheTableKeepOnlyTheCommonDefaults)
{
    // An unknown number is kept in Preset but binds none of the preset options checked here, so
    // their keys stay empty. Common settings such as TabWidth and the vector letters are still
    // filled in. The switch string has ones at positions 9 to 11: LetterODegree, BacktickDegree
    // and DetectTabs.
    for (int preset : {7, -1}) {
        const KZSOptions options(preset);
        EXPECT_EQ(options.Preset, preset);
        EXPECT_EQ(Flags(options), QStringLiteral("000000000111000000"));
        EXPECT_TRUE(options.GreekList.isEmpty());
        EXPECT_TRUE(options.FunctionList.isEmpty());
        EXPECT_TRUE(options.MacroList.GetKey().isEmpty());
        EXPECT_TRUE(options.MacroList.GetValue().isEmpty());
        EXPECT_TRUE(options.LowerCase.GetKey().isEmpty());
        EXPECT_EQ(options.TabWidth.GetValue(), 1000);
        EXPECT_TRUE(options.Letters['i' - 'a'].GetValue());
    }
}

TEST_F(OptionsTest, UnboundMembersOfPresetsOneAndFive)
{
    const KZSOptions five(5);
    // An empty key marks an option that the preset did not bind. It still has a usable value, here
    // false.
    EXPECT_FALSE(five.UseAutographEntry.GetValue());
    EXPECT_TRUE(five.UseAutographEntry.GetKey().isEmpty());
    const KZSOptions one(1);
    EXPECT_FALSE(one.WipeBackground.GetValue());
    EXPECT_TRUE(one.WipeBackground.GetKey().isEmpty());
    EXPECT_TRUE(KZSOptions(0).UsePiVariant.GetKey().isEmpty());
}

TEST_F(OptionsTest, CommonDefaultsAndRanges)
{
    KZSOptions options;
    EXPECT_EQ(options.PowerRaise.GetValue(), 0.7);
    EXPECT_EQ(options.SqrtGap.GetValue(), 100);
    EXPECT_EQ(options.PermCombStyle.GetValue(), 2);
    EXPECT_EQ(options.MatrixHorizontalSpacing.GetValue(), 600);
    EXPECT_EQ(options.GeneralPen.GetValue().kind, 2);
    EXPECT_EQ(options.GeneralPen.GetValue().style, 0x00010006);
    EXPECT_EQ(options.GeneralPen.GetValue().width, 30.0);
    EXPECT_EQ(options.Font.GetValue().logFont.faceName, QStringLiteral("Arial"));
    EXPECT_EQ(options.QuoteFont.GetValue(), QStringLiteral("Arial"));
    EXPECT_EQ(options.ForcedColour, 0x00FF0000u);
    EXPECT_EQ(options.SizeFactor, 1.0);

    // Values out of range are replaced, not refused, and the replacement need not be the default:
    // TabWidth goes to 0, although it starts at 1000.
    options.FractionGap.SetValue(50);
    EXPECT_EQ(options.FractionGap.GetValue(), 0);
    options.TabWidth.SetValue(40000);
    EXPECT_EQ(options.TabWidth.GetValue(), 0);
    options.PowerRaise.SetValue(1.5);
    EXPECT_EQ(options.PowerRaise.GetValue(), 0.5);

    // Number 9 is no known preset and stands for the common path. Each set must mark the same four
    // letters as vectors, with index 0 for a and 25 for z.
    for (int preset : {0, 1, 2, 3, 4, 5, 9}) {
        const KZSOptions set(preset);
        QString vectors;
        for (int i = 0; i < 26; ++i) {
            if (set.Letters[size_t(i)].GetValue())
                vectors += QLatin1Char(char('a' + i));
        }
        EXPECT_EQ(vectors, QStringLiteral("ijkr")) << preset;
        EXPECT_EQ(set.Letters[25].GetKey(), QStringLiteral("LettersZ"));
    }
}

TEST_F(OptionsTest, SeparatorFollowsTheLocaleDecimalPoint)
{
    // A new set is built for each check, because an existing one would not follow a later change
    // of locale. The separator is a comma with a decimal point of ".", and a semicolon with a
    // decimal comma or with no decimal point at all.
    EXPECT_EQ(KZSOptions().DecimalPoint.GetValue(), QStringLiteral("."));
    EXPECT_EQ(KZSOptions().Separator.GetValue(), QStringLiteral(","));
    KZLocale::SetForTesting(KZLocale(QLatin1Char(','), true, 49));
    EXPECT_EQ(KZSOptions().DecimalPoint.GetValue(), QStringLiteral(","));
    EXPECT_EQ(KZSOptions(2).Separator.GetValue(), QStringLiteral(";"));
    KZLocale::SetForTesting(KZLocale(QChar(), true, 49));
    EXPECT_TRUE(KZSOptions().DecimalPoint.GetValue().isEmpty());
    EXPECT_EQ(KZSOptions().Separator.GetValue(), QStringLiteral(";"));
}

TEST_F(OptionsTest, CopyCarriesOptionsFlagsAndListsButNotThePresetSwitches)
{
    KZSOptions source;
    source.FunctionColor.SetValue(0x000000FF);
    // Default 7 and range 1 to 9 are unlike the usual setup of SqrtGap, so the checks below show
    // that key, default and range travel with the value. Setting 20 then gives 5, the middle of
    // the range, and not the limit 9 or the default 7.
    source.SqrtGap.Setup(QStringLiteral("S"), QStringLiteral("K"), true, 7, 1, 9);
    source.Font.SetValue([] {
        KZLogFont font;
        font.size = 512;
        return font;
    }());
    source.UsePiVariant.SetValue(true);
    source.ExpandMacros = false;
    source.GreekList = QStringLiteral("al,97");
    source.PlainText = true;
    source.WingdingsList = QStringLiteral("w,1");
    source.SizeFactor = 3.0;

    KZSOptions target;
    target.CopyFrom(source);
    EXPECT_EQ(target.FunctionColor.GetValue(), 0x000000FFu);
    EXPECT_EQ(target.SqrtGap.GetKey(), QStringLiteral("K"));
    EXPECT_EQ(target.SqrtGap.GetDefault(), 7);
    target.SqrtGap.SetValue(20);
    EXPECT_EQ(target.SqrtGap.GetValue(), 5); // the copied range 1 to 9
    EXPECT_EQ(target.Font.GetValue().size, 512);
    EXPECT_FALSE(target.ExpandMacros);
    EXPECT_EQ(target.GreekList, QStringLiteral("al,97"));

    // These four stay as the target's own preset made them, although the source changed each one.
    EXPECT_FALSE(target.UsePiVariant.GetValue());
    EXPECT_FALSE(target.PlainText);
    EXPECT_EQ(target.WingdingsList, KZSOptions().WingdingsList);
    EXPECT_EQ(target.SizeFactor, 1.0);
}

// A set holds a copy of another until any setting CopyFrom takes changes there; the preset's
// own switches and the size factor, which CopyFrom leaves, do not count.
TEST_F(OptionsTest, HoldsACopyUntilACopiedSettingChanges)
{
    struct Change
    {
        const char *name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*apply)(KZSOptions &);
        bool copied;
    };
    // Each change must really alter the value that preset 3 holds; setting the value already there
    // would leave the copy valid and fail the case. Flipping, adding and appending ensure this,
    // while the fixed values depend on the preset.
    const Change changes[] = {
        {"decimal point", [](KZSOptions &o) { o.DecimalPoint.SetValue(QStringLiteral(",")); },
         true},
        {"int option", [](KZSOptions &o) { o.MultiplyStyle.SetValue(2); }, true},
        {"bool option", [](KZSOptions &o) { o.GreekBold.SetValue(!o.GreekBold.GetValue()); }, true},
        {"double option", [](KZSOptions &o) { o.PowerRaise.SetValue(0.3125); }, true},
        {"vector letter", [](KZSOptions &o) { o.Letters[25].SetValue(!o.Letters[25].GetValue()); },
         true},
        {"maths font size",
         [](KZSOptions &o) {
             // The font is fetched whole, altered in one member and set back, so the comparison
             // has to look inside it and notice a difference of 1.
             KZLogFont font = o.Font.GetValue();
             font.size += 1;
             o.Font.SetValue(font);
         },
         true},
        {"maths font face",
         [](KZSOptions &o) {
             KZLogFont font = o.Font.GetValue();
             font.logFont.faceName = QStringLiteral("Courier New");
             o.Font.SetValue(font);
         },
         true},
        {"pen width",
         [](KZSOptions &o) {
             KZLogPen pen = o.GeneralPen.GetValue();
             pen.width += 1;
             o.GeneralPen.SetValue(pen);
         },
         true},
        {"colour", [](KZSOptions &o) { o.VectorColor.SetValue(0x123456); }, true},
        {"string option", [](KZSOptions &o) { o.UnitsList.SetValue(QStringLiteral("m,s")); }, true},
        {"parser switch", [](KZSOptions &o) { o.SpaceOperators = !o.SpaceOperators; }, true},
        {"keyword list", [](KZSOptions &o) { o.FunctionList += QStringLiteral(",sech"); }, true},
        {"plain text switch", [](KZSOptions &o) { o.PlainText = !o.PlainText; }, false},
        {"wingdings list", [](KZSOptions &o) { o.WingdingsList = QStringLiteral("w,1"); }, false},
        {"size factor", [](KZSOptions &o) { o.SizeFactor = 2.0; }, false},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        // The sets start from different presets: the wingdings list is empty in the source and
        // filled in the copy. They must count as equal all the same, because CopyFrom leaves that
        // list alone.
        KZSOptions source(3);
        KZSOptions copy;
        copy.CopyFrom(source);
        ASSERT_TRUE(copy.HoldsCopyOf(source));
        change.apply(source);
        EXPECT_EQ(copy.HoldsCopyOf(source), !change.copied);
        // Copying again must restore the match in each case, including those where it was not
        // lost.
        copy.CopyFrom(source);
        EXPECT_TRUE(copy.HoldsCopyOf(source)) << "copied again";
    }
}

TEST_F(OptionsTest, TheDefaultSetIsOneObjectUntilReset)
{
    DefaultMathsOptions().SqrtGap.SetValue(321);
    EXPECT_EQ(DefaultMathsOptions().SqrtGap.GetValue(), 321);
    EXPECT_EQ(DefaultMathsOptions().Preset, 0);
    // The set is shared by the whole process, so without this reset the 321 would reach tests that
    // run later.
    ResetDefaultMathsOptions();
    EXPECT_EQ(DefaultMathsOptions().SqrtGap.GetValue(), 100);
}

} // namespace
