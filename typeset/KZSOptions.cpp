/*
 * Holds the option set that typesetting reads and fills it from presets, other option sets,
 * archives and preferences. Construction runs SetPresetDefaults, which binds the common defaults
 * and then lays the tables of one preset over them. Three member lists drive the rest:
 * VisitCopiedSettings for copying and comparing, SerializeFields for archives and
 * VisitPreferenceKeys for the preference store. A new option has to be entered in each list it is
 * to take part in, as none of them is derived from another. DefaultMathsOptions hands out one
 * shared set of preset 0.
 */
#include "typeset/KZSOptions.h"

#include "core/KZLocaleSeparators.h"
#include "core/KZLogPen.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZArchive.h"

#include <algorithm>
#include <memory>

namespace {

const QString kSection = QStringLiteral("Options");
// Sizes the three preset tables and bounds the range check in SetPresetDefaults, so a further
// preset needs a row in each table as well as a higher count here.
constexpr int kPresetCount = 6;
// The limits of a signed 16-bit number, used as the range of options that have no narrower one of
// their own.
constexpr int kShortMin = -32768;
constexpr int kShortMax = 32767;
// The size that presets 3, 4 and 5 give their font, through the smallFont column of
// kPresetOptions.
constexpr int kSmallFontSize = 300;
const QString kArial = QStringLiteral("Arial");
// Written first in an archive record and compared on loading, so a change of this text would make
// existing records unreadable.
const QString kRecordTag = QStringLiteral("KZSOptions");
const QString kRecordEndTag = QStringLiteral("/KZSOptions/");
// The widest general pen the styles page offers.
constexpr double kWidestGeneralPen = 4.0 * kPenUnitsPerPoint;

// A stored pen width sets stroke widths and the stretched glyphs' heights, and drawing cost
// grows with it: a width read from outside is held to what the styles page offers.
void HoldGeneralPen(KZOptionKZLogPen &option)
{
    KZLogPen pen = option.GetValue();
    // A negative width becomes 0, and so does a NaN, because it fails the comparison as well.
    // Testing with >= before calling std::min is what catches both.
    pen.width = pen.width >= 0.0 ? std::min(pen.width, kWidestGeneralPen) : 0.0;
    option.SetValue(pen);
}

// The keyword lists of one preset. The rows of kPresetLists fill these fields by position, so the
// order here and there must agree. The units and macros end up in options with keys of their own,
// the other lists in plain string members.
struct PresetLists
{
    const char *spacedSymbols;
    const char *symbols;
    const char *unboldSymbols;
    const char *greek;
    const char *functions;
    const char *inverseTrig;
    const char *alternativeEntries;
    const char *codeDraw;
    const char *modifiers;
    const char *units;
    const char *macros;
};

// Names and values alternate with commas between them: pi goes with 112, and SI with the letter S.
// Case matters, since ph goes with 102 and PH with 70.
const char *const kGreekFull =
    "pi,112,th,113,al,97,be,98,ch,99,de,100,ph,102,ga,103,la,108,mu,109,rh,114,SI,S,om,119,"
    "OM,87,si,115,ep,101,ze,122,et,104,io,105,ka,107,nu,110,xi,120,ta,116,up,117,ps,121,GA,71,"
    "DE,68,TH,81,LA,76,XI,88,PI,80,UP,85,PH,70,PS,89";
const char *const kInverseTrig = "sin-1,cos-1,tan-1";
const char *const kUnboldSymbols = "',162";

// A setting as CopyFrom takes it: through the option's own CopyFrom where it has one (the
// records copy their value and default records), else assigned.
template <class Setting> void CopySetting(Setting &mine, const Setting &theirs)
{
    // The choice is made at compile time for each member type. Plain flags and strings are
    // assigned, and so is the Letters array as a whole, because std::array has no CopyFrom.
    if constexpr (requires { mine.CopyFrom(theirs); })
        mine.CopyFrom(theirs);
    else
        mine = theirs;
}

// A plain function wins over the template below for the same type, so fonts and pens are compared
// by the fields named in these two overloads and not with ==. A field added to either record has
// to be added here before HoldsCopyOf can notice a difference in it.
bool SameValue(const KZLogFont &a, const KZLogFont &b)
{
    return a.logFont == b.logFont && a.colour == b.colour && a.size == b.size;
}

bool SameValue(const KZLogPen &a, const KZLogPen &b)
{
    return a.kind == b.kind && a.style == b.style && a.colour == b.colour && a.width == b.width;
}

// Takes the remaining value types, such as numbers, flags and strings, for which == is the right
// comparison.
template <class Value> bool SameValue(const Value &a, const Value &b)
{
    return a == b;
}

// Options compare by the value they read, which is what typesetting reads; plain members and
// lists by themselves.
template <class Setting> bool SameSetting(const Setting &a, const Setting &b)
{
    // Comparing through GetValue leaves out what else an option holds: two options with the same
    // value but different defaults count as the same.
    if constexpr (requires { a.GetValue(); })
        return SameValue(a.GetValue(), b.GetValue());
    else
        return a == b;
}

// Letters is an array and has no GetValue itself. This more specialised overload goes through it
// element by element, so that each letter is compared by the value it reads, like a single option.
template <class Setting, size_t N>
bool SameSetting(const std::array<Setting, N> &a, const std::array<Setting, N> &b)
{
    for (size_t i = 0; i < N; ++i)
        if (!SameSetting(a[i], b[i]))
            return false;
    // Reached when no pair differs, which includes an array of length zero.
    return true;
}
const char *const kModifiers = "::,:,^^,_";
const char *const kAlternativeEntries =
    "xx,x2,xxx,x3,xxxx,x4,xxxxx,x5,xxxxxx,x6,yy,y2,yyy,y3,yyyy,y4,yyyyy,y5,yyyyyy,y6";
// Shared by presets 3 and 5, so an edit here changes both.
const char *const kSpacedSymbolsFunction = ">=,179,<=,163,<>,185,!=,185,=/,185";
const char *const kUnitsLabels = "cm,km,mm,L,mL,cL,kL,ML,mg,kg";
const char *const kUnitsPhysics = "m,cm,km,mm,L,mL,cL,kL,ML,s,h,g,mg,kg";
// Name and expansion alternate with percent signs between them, the form that KZSMacrosPropPage
// shows as lines: pv7%3.1415927 is one shortcut with its expansion. An expansion therefore cannot
// contain a percent sign.
const char *const kMacrosLabels =
    "qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846%";
const char *const kMacrosPhysics =
    "#G%6.67E-11%#h%6.63E-34%#mp%1.67E-27%#mn%1.67E-27%#me%9.11E-31%#Avo%6.02E23";
const char *const kWingdings =
    "(0),128,(1),129,(2),130,(3),131,(4),132,(5),133,(6),134,(7),135,(8),136,(9),137";

// The row number is the preset number. Neighbouring literals join into one string without anything
// between them, so the comma has to be inside one of the pieces: the pair -=,186 in the first row
// is split right after its comma.
const PresetLists kPresetLists[kPresetCount] = {
    // 0 labels
    {">=,179,<=,163,<>,185,!=,185,=/,185,=~,64,->,174,=>,222,<=>,219,/ ,184,~=,64,~~,187,-=,"
     "186,prop,181",
     "tri,D,ang,208,inf,165,perp,^,and,199,or,200,element,206,notelement,207,notsubset,203,"
     "propersubset,205,subset,204,tf,92,pd,182,nabla,209,te,36,fa,34,dp,215",
     kUnboldSymbols, kGreekFull,
     "sin,cos,tan,asin,acos,atan,sec,cosec,cot,cosh,sinh,tanh,ln,log,abs,arg,cis,mod,csc,sech,"
     "coth,csch,sgn,gint",
     kInverseTrig,
     "xx,x2,xxx,x3,xxxx,x4,xxxxx,x5,xxxxxx,x6,yy,y2,yyy,y3,yyyy,y4,yyyyy,y5,"
     "yyyyyy,y6,au,197",
     "int,sigma,product,lim,box,@", kModifiers, kUnitsLabels, kMacrosLabels},
    // 1 physics
    {">=,179,<=,163,!=,185,=/,185,=~,64,->,174,=>,222,<=>,219,/ ,184,~=,64,~~,187,-=,186,prop,"
     "181",
     "+-,177,tri,D,inf,165,perp,^,para,2,and,199,or,200,element,206,notelement,207,notsubset,"
     "203,propersubset,205,subset,204,tf,92,^^,173,nabla,209,pd,182",
     kUnboldSymbols, kGreekFull,
     "sin,cos,tan,asin,acos,atan,sec,cosec,cot,cosh,sinh,tanh,ln,log,abs,arg", kInverseTrig,
     "xx,x2,xxx,x3,xxxx,x4,xxxxx,x5,xxxxxx,x6,yy,y2,yyy,y3,yyyy,y4,yyyyy,y5,yyyyyy,y6,ang,197",
     "int,sigma,product,lim,box", kModifiers, kUnitsPhysics, kMacrosPhysics},
    // 2 statistics column formulas
    {">=,179,<=,163,!=,185,=/,185,=~,64,=>,174,equ,222,/ ,184,~=,64,~~,187,-=,186,prop,181",
     "+-,177,tri,D,ang,208,inf,165,perp,^,para,2,and,199,or,200,element,206,subset,204,tf,92,^^,"
     "173,nabla,209,pd,182",
     kUnboldSymbols, kGreekFull,
     "sin,cos,tan,asin,acos,atan,sec,cosec,cot,cosh,sinh,tanh,ln,log,exp,abs,arg,csc,sech,coth,"
     "csch,sgn,normal,fisher,rank,standardize,zscore,inc,rand,normp,normq,normpdf,randbetween,"
     "standardise,mpa,sort,sorta,sortd,deviation,freqtable,randnormal,round,sortcol,sortcola,"
     "sortcold,rank,ranka,rankd,percentile,stanine,decile,cumfreqtable,group,groupn,groupw,"
     "groupe,randbinomial,randbernoulli,randhypergeometric,randgeometric,randnegbinomial,"
     "predictx,predicty,residualx,residualy,residual,predict,seasonalise,row,fibonacci,"
     "tribonacci,triangular,randpoisson,randstudent,randchisquared,randlognormal,"
     "randexponential,diceroll",
     kInverseTrig, kAlternativeEntries, "", kModifiers, "", ""},
    // 3 function texts
    {kSpacedSymbolsFunction, "+-,177", kUnboldSymbols, "pi,112,th,113",
     "sin,cos,tan,asin,acos,atan,sec,cosec,cot,cosh,sinh,tanh,ln,log,abs,arg,normal,exp,sgn,gint",
     kInverseTrig, kAlternativeEntries, "int", "", "", ""},
    // 4 axis scale numbers
    {"", "", "", "pi,112", "", "", "", "", "", "", ""},
    // 5 function texts with extras
    {kSpacedSymbolsFunction, "tri,D,+-,177", kUnboldSymbols, "pi,112,th,113",
     "sin,cos,tan,asin,acos,atan,sec,cosec,cot,cosh,sinh,tanh,ln,log,abs,arg,normal,exp,sgn,gint,"
     "cis",
     kInverseTrig, kAlternativeEntries, "int,@", "", "", ""},
};

// The plain on and off switches of one preset, filled by position from kPresetFlags.
// SetPresetFlags copies each of them to the member of the same name.
struct PresetFlags
{
    bool plainText, expandMacros, spaceOperators, detectENotation, useSubscripts, useSubscriptPass,
        useColumnPass, detectQuotes, plusMinusShortcut, letterODegree, backtickDegree, detectTabs,
        useLongDivision, useArcs, usePermComb, rebuildKeywordTables, useSmallFractions,
        mixedNumberTokens;
};

// The columns follow the field order of PresetFlags. In row 4, for example, the ones stand in
// columns 0 and 10, which are plainText and backtickDegree. Rows 3 and 5 differ only in column 5,
// useSubscriptPass. Inserting a field anywhere but at the end shifts the meaning of the columns
// after it.
const PresetFlags kPresetFlags[kPresetCount] = {
    {0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0},
    {0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The option members whose defaults depend on the preset.
struct PresetOptions
{
    int lowerCase, displayVect, doubleCaps;
    bool detectColumnVectors, useIndicatedVectors, useAutomaticVectors, useOneFont, useWingdings;
    int wipeBackground;               // -1: left unbound
    int useAutographEntry;            // -1: left unbound with the value false
    bool smallFont;                   // the font's value (not its default) is of size 300
    bool shrinkNonAlgebraicFractions; // the value; the default stays true
};

// Row 1 has -1 for wipeBackground and row 5 has -1 for useAutographEntry; BindPresetOptions tests
// for that before it treats the number as a flag. Presets 3 to 5 are the ones whose starting font
// and fraction shrinking differ from the bound defaults.
const PresetOptions kPresetOptions[kPresetCount] = {
    {1, 0, 1, true, true, true, true, true, 0, 1, false, true},
    {0, 0, 1, true, true, true, false, true, -1, 1, false, true},
    {0, 0, 0, false, false, false, false, false, 1, 1, false, true},
    {0, 0, 0, false, false, false, true, false, 0, 1, true, false},
    {0, 0, 0, false, false, false, true, false, 0, 1, true, false},
    {0, 0, 0, false, false, false, true, false, 0, -1, true, false},
};

// Both SetPresetDefaults and DefinePreferences take the pen from here, so the option's default and
// the registered preference default cannot drift apart.
KZLogPen DefaultGeneralPen()
{
    KZLogPen pen;
    pen.kind = 2;
    pen.style = 0x00010006;
    pen.colour = 0;
    pen.width = 30.0;
    return pen;
}

// Sets default and value together, since SetValue alone would leave the default as it was. The two
// options bound this way get no section or key, and they appear neither in the archive fields nor
// among the preference keys; they come from the locale each time.
void BindChar(KZOptionChar &option, const QString &value)
{
    option.SetDefault(value);
    option.SetValue(value);
}

} // namespace

KZSOptions::KZSOptions() : KZSOptions(0) {}

KZSOptions::KZSOptions(int preset)
{
    // All starting values come from this one call, so a member that it does not set keeps whatever
    // its declaration gives it.
    SetPresetDefaults(preset);
}

KZSOptions::~KZSOptions() = default;

void KZSOptions::SetPresetDefaults(int preset)
{
    PlainText = false;
    // For numeric options the last three arguments are default, minimum and maximum: PowerRaise
    // starts at 0.7 and runs from 0 to 1. DefinePreferences states defaults like this one a second
    // time and does not read them from here, so a changed default has to be changed in both
    // places.
    PowerRaise.Setup(kSection, QStringLiteral("PowerRaise"), false, 0.7, 0.0, 1.0);
    FractionGap.Setup(kSection, QStringLiteral("FractionGap"), false, 0, 0, 0);
    SqrtGap.Setup(kSection, QStringLiteral("SqrtGap"), false, 100, 0, 500);
    BoxGap.Setup(kSection, QStringLiteral("BoxGap"), false, 100, 0, 500);
    SqrtThickness1.Setup(kSection, QStringLiteral("SqrtThickness1"), false, 30, 0, 200);
    SqrtThickness2.Setup(kSection, QStringLiteral("SqrtThickness2"), false, 90, 0, 400);
    MultiplyStyle.Setup(kSection, QStringLiteral("MultiplyStyle"), false, 0, 0, 2);
    FracLevelMax.Setup(kSection, QStringLiteral("FracLevelMax"), false, 4, 0, 10);
    PowerLevelMax.Setup(kSection, QStringLiteral("PowerLevelMax"), false, 2, 0, 10);
    FracLevelRatio.Setup(kSection, QStringLiteral("FracLevelRatio"), false, 0.3, 0.0, 1.0);
    PowerLevelRatio.Setup(kSection, QStringLiteral("PowerLevelRatio"), false, 0.3, 0.0, 1.0);
    VectorArrowSize.Setup(kSection, QStringLiteral("VectorArrowSize"), false, 150, 0, 500);
    // A pen has a default but no range in Setup, which is why HoldGeneralPen limits its width
    // separately after loading.
    GeneralPen.Setup(kSection, QStringLiteral("GeneralPen"), false, DefaultGeneralPen());
    IntegralStyle.Setup(kSection, QStringLiteral("IntegralStyle"), false, 0, 0, 1);
    PermCombStyle.Setup(kSection, QStringLiteral("PermCombStyle"), false, 2, 0, 2);
    UnitsBold.Setup(kSection, QStringLiteral("UnitsBold"), false, true);
    UnitsItalic.Setup(kSection, QStringLiteral("UnitsItalic"), false, true);
    QuoteBold.Setup(kSection, QStringLiteral("QuoteBold"), false, false);
    QuoteItalic.Setup(kSection, QStringLiteral("QuoteItalic"), false, true);
    QuoteFont.Setup(kSection, QStringLiteral("QuoteFont"), false, kArial,
                    KZOptionString::kNoMaxLength);
    FunctionFont.Setup(kSection, QStringLiteral("FunctionFont"), false, kArial,
                       KZOptionString::kNoMaxLength);
    UnitsFont.Setup(kSection, QStringLiteral("UnitsFont"), false, kArial,
                    KZOptionString::kNoMaxLength);
    VectorFont.Setup(kSection, QStringLiteral("VectorFont"), false, kArial,
                     KZOptionString::kNoMaxLength);
    GreekColor.Setup(kSection, QStringLiteral("GreekColor"), false, 0);
    VariableColor.Setup(kSection, QStringLiteral("VariableColor"), false, 0);
    FunctionColor.Setup(kSection, QStringLiteral("FunctionColor"), false, 0);
    UnitColor.Setup(kSection, QStringLiteral("UnitColor"), false, 0);
    QuoteColor.Setup(kSection, QStringLiteral("QuoteColor"), false, 0);
    VectorColor.Setup(kSection, QStringLiteral("VectorColor"), false, 0);
    ShrinkNonAlgebraicFractions.Setup(kSection, QStringLiteral("ShrinkNonAlgebraicFractions"),
                                      false, true);
    ExpandSubtract.Setup(kSection, QStringLiteral("ExpandSubtract"), false, true);
    NegativeNumberStyle.Setup(kSection, QStringLiteral("NegativeNumberStyle"), false, 0, 0, 2);
    MatrixVerticalSpacing.Setup(kSection, QStringLiteral("MatrixVerticalSpacing"), false, 400, 0,
                                10000);
    MatrixHorizontalSpacing.Setup(kSection, QStringLiteral("MatrixHorizontalSpacing"), false, 600,
                                  0, 10000);
    MatrixAlign.Setup(kSection, QStringLiteral("MatrixAlign"), false, 1, 0, 2);
    UseWordFont.Setup(kSection, QStringLiteral("UseWordFont"), false, false);

    LastPreferencePage = 0;
    // These starting values last only when the preset is out of range. For presets 0 to 5
    // SetPresetFlags overwrites them, as it does PlainText and MixedNumberTokens.
    LetterODegree = true;
    BacktickDegree = true;
    DetectTabs = true;
    // Must come before BindPresetOptions, which puts a smaller font in as the value for some
    // presets; a Setup after it would work on the option again.
    Font.Setup(kSection, QStringLiteral("Font"), false, KZLogFont());

    SizeFactor = 1.0;
    // Stored even when it is out of range. DefinePreferences reads it later to choose which
    // preset-dependent keys to register.
    Preset = preset;
    ForceBold = false;
    ForceItalic = false;
    ForceColour = false;
    ForcedColour = kBlue;
    MixedNumberTokens = false;

    // Compared as unsigned, so a negative preset is out of range too.
    if (static_cast<unsigned>(preset) < static_cast<unsigned>(kPresetCount)) {
        // The tables are laid over the common settings at this point because they change some of
        // them, such as Font and ShrinkNonAlgebraicFractions. An unknown preset skips all three
        // calls, so options like LowerCase and MacroList are then not bound to a key.
        BindPresetOptions(preset);
        SetPresetLists(preset);
        SetPresetFlags(preset);
    }

    // The decimal sign follows the locale and not the preset. A null character is turned into an
    // empty string, so that no null character gets into the text.
    KZLocaleSeparators separators;
    separators.ReadDecimalSeparator();
    BindChar(DecimalPoint, separators.decimalSeparator.isNull()
                               ? QString()
                               : QString(separators.decimalSeparator));
    // The separator must differ from the decimal sign, or 1,5 could be one number or two. A point
    // gives the comma, as in 1.5,2; a decimal comma gives the semicolon, as in 1,5;2. An empty
    // decimal point gives the semicolon too. DecimalPoint has to be bound first because it is read
    // back here.
    BindChar(Separator, DecimalPoint.GetValue().startsWith(QLatin1Char('.')) ? QStringLiteral(",")
                                                                             : QStringLiteral(";"));

    // Negative values are within the option's own range here, while DefinePreferences registers 0
    // to 10000 for the same setting and for VerticalSpacing.
    TabWidth.Setup(kSection, QStringLiteral("TabWidth"), false, 1000, kShortMin, kShortMax);
    VerticalSpacing.Setup(kSection, QStringLiteral("VerticalSpacing"), false, 1000, kShortMin,
                          kShortMax);
    RaiseDecimal.Setup(kSection, QStringLiteral("RaiseDecimal"), false, false);
    FunctionsItalic.Setup(kSection, QStringLiteral("FunctionsItalic"), false, false);
    FunctionsBold.Setup(kSection, QStringLiteral("FunctionsBold"), false, false);
    VariablesItalic.Setup(kSection, QStringLiteral("VariablesItalic"), false, true);
    VariablesBold.Setup(kSection, QStringLiteral("VariablesBold"), false, false);
    GreekItalic.Setup(kSection, QStringLiteral("GreekItalic"), false, false);
    GreekBold.Setup(kSection, QStringLiteral("GreekBold"), false, false);
    // Index 0 is the letter a and index 25 is z. The letters i, j, k and r start as true and the
    // others as false; DefinePreferences repeats this choice with capital letters, and the two
    // should stay in step.
    for (int i = 0; i < 26; ++i) {
        const QChar letter(QLatin1Char(char('a' + i)));
        const bool vector = QStringLiteral("ijkr").contains(letter);
        Letters[size_t(i)].Setup(kSection, QStringLiteral("Letters") + letter.toUpper(), false,
                                 vector);
    }
    ArrowHeadStyle.Setup(kSection, QStringLiteral("ArrowHeadStyle"), false, 0, 0, 1);
    UsePhiVariant.Setup(kSection, QStringLiteral("UsePhiVariant"), false, false);
    UseSigmaVariant.Setup(kSection, QStringLiteral("UseSigmaVariant"), false, false);
    UseThetaVariant.Setup(kSection, QStringLiteral("UseThetaVariant"), false, false);
    UseUpsilonVariant.Setup(kSection, QStringLiteral("UseUpsilonVariant"), false, false);
}

void KZSOptions::BindPresetOptions(int preset)
{
    // Both tables are indexed without a check, so the caller must have made sure that the preset
    // is from 0 to 5.
    const PresetOptions &p = kPresetOptions[preset];
    const PresetLists &lists = kPresetLists[preset];
    LowerCase.Setup(kSection, QStringLiteral("LowerCase"), false, p.lowerCase, kShortMin,
                    kShortMax);
    DisplayVect.Setup(kSection, QStringLiteral("DisplayVect"), false, p.displayVect, kShortMin,
                      kShortMax);
    DoubleCaps.Setup(kSection, QStringLiteral("DoubleCaps"), false, p.doubleCaps, kShortMin,
                     kShortMax);
    DetectColumnVectors.Setup(kSection, QStringLiteral("DetectColumnVectors"), false,
                              p.detectColumnVectors);
    UseIndicatedVectors.Setup(kSection, QStringLiteral("UseIndicatedVectors"), false,
                              p.useIndicatedVectors);
    UseAutomaticVectors.Setup(kSection, QStringLiteral("UseAutomaticVectors"), false,
                              p.useAutomaticVectors);
    UseOneFont.Setup(kSection, QStringLiteral("UseOneFont"), false, p.useOneFont);
    UseWingdings.Setup(kSection, QStringLiteral("UseWingdings"), false, p.useWingdings);
    // With -1 no Setup call is made, so the option is given neither a key nor a default here. The
    // other values are 0 or 1 and become the default.
    if (p.wipeBackground >= 0)
        WipeBackground.Setup(kSection, QStringLiteral("WipeBackground"), false,
                             p.wipeBackground != 0);
    // The unbound case differs from the one above: the value is still set to false explicitly,
    // though no default is bound.
    if (p.useAutographEntry >= 0)
        UseAutographEntry.Setup(kSection, QStringLiteral("UseAutographEntry"), false,
                                p.useAutographEntry != 0);
    else
        UseAutographEntry.SetValue(false);
    VerticalAlignStyle.Setup(kSection, QStringLiteral("VerticalAlignStyle"), false, 0, 0, 1);
    AlignEquals.Setup(kSection, QStringLiteral("AlignEquals"), false, true);
    // SetValue changes the value and leaves the default bound earlier in place. For presets 3 to 5
    // the two therefore differ from the start, and going back to the default would not bring the
    // small font back.
    if (p.smallFont) {
        KZLogFont font;
        font.size = kSmallFontSize;
        Font.SetValue(font);
    }
    if (!p.shrinkNonAlgebraicFractions)
        ShrinkNonAlgebraicFractions.SetValue(false);
    // The two lists a user can edit are bound as options with keys, unlike the lists in
    // SetPresetLists, so they are also stored in archives and preferences.
    UnitsList.Setup(kSection, QStringLiteral("UnitsList"), false, QString::fromLatin1(lists.units),
                    KZOptionString::kNoMaxLength);
    MacroList.Setup(kSection, QStringLiteral("MacroList"), false, QString::fromLatin1(lists.macros),
                    KZOptionString::kNoMaxLength);
}

void KZSOptions::SetPresetLists(int preset)
{
    // Needs a preset from 0 to 5, like the other two table readers. These members are plain
    // strings without a default, so an earlier content is simply replaced.
    const PresetLists &lists = kPresetLists[preset];
    SpacedSymbolList = QString::fromLatin1(lists.spacedSymbols);
    SymbolList = QString::fromLatin1(lists.symbols);
    UnboldSymbolList = QString::fromLatin1(lists.unboldSymbols);
    GreekList = QString::fromLatin1(lists.greek);
    FunctionList = QString::fromLatin1(lists.functions);
    InverseTrigList = QString::fromLatin1(lists.inverseTrig);
    AlternativeEntryList = QString::fromLatin1(lists.alternativeEntries);
    CodeDrawList = QString::fromLatin1(lists.codeDraw);
    ModifierList = QString::fromLatin1(lists.modifiers);
    // This list has no field in PresetLists. With another preset the assignment is skipped and the
    // member stays as it was.
    if (preset == 0)
        WingdingsList = QString::fromLatin1(kWingdings);
}

void KZSOptions::SetPresetFlags(int preset)
{
    // Assigns each field by name, so a flag added to PresetFlags has no effect until it gets a
    // line here.
    const PresetFlags &f = kPresetFlags[preset];
    PlainText = f.plainText;
    ExpandMacros = f.expandMacros;
    SpaceOperators = f.spaceOperators;
    DetectENotation = f.detectENotation;
    UseSubscripts = f.useSubscripts;
    UseSubscriptPass = f.useSubscriptPass;
    UseColumnPass = f.useColumnPass;
    DetectQuotes = f.detectQuotes;
    PlusMinusShortcut = f.plusMinusShortcut;
    LetterODegree = f.letterODegree;
    BacktickDegree = f.backtickDegree;
    DetectTabs = f.detectTabs;
    UseLongDivision = f.useLongDivision;
    UseArcs = f.useArcs;
    UsePermComb = f.usePermComb;
    RebuildKeywordTables = f.rebuildKeywordTables;
    UseSmallFractions = f.useSmallFractions;
    MixedNumberTokens = f.mixedNumberTokens;
}

// Pairs each listed member with its counterpart in the other set and leaves it to the visitor what
// to do with them. Self is a template parameter so that CopyFrom can pass a set it changes and
// HoldsCopyOf a const one. Members left out are neither copied nor compared: SizeFactor, Preset,
// PlainText, the Force members, WingdingsList and flags such as UseArcs and DetectTabs stay the
// set's own.
template <class Self, class Visitor>
void KZSOptions::VisitCopiedSettings(Self &self, const KZSOptions &other, Visitor &&visit)
{
    visit(self.DecimalPoint, other.DecimalPoint);
    visit(self.Separator, other.Separator);
    visit(self.LowerCase, other.LowerCase);
    visit(self.DisplayVect, other.DisplayVect);
    visit(self.DoubleCaps, other.DoubleCaps);
    visit(self.TabWidth, other.TabWidth);
    visit(self.VerticalSpacing, other.VerticalSpacing);
    visit(self.RaiseDecimal, other.RaiseDecimal);
    visit(self.DetectColumnVectors, other.DetectColumnVectors);
    visit(self.FunctionsItalic, other.FunctionsItalic);
    visit(self.FunctionsBold, other.FunctionsBold);
    visit(self.VariablesItalic, other.VariablesItalic);
    visit(self.VariablesBold, other.VariablesBold);
    visit(self.GreekItalic, other.GreekItalic);
    visit(self.GreekBold, other.GreekBold);
    visit(self.Letters, other.Letters);
    visit(self.Font, other.Font);
    visit(self.UsePhiVariant, other.UsePhiVariant);
    visit(self.UseSigmaVariant, other.UseSigmaVariant);
    visit(self.UseThetaVariant, other.UseThetaVariant);
    visit(self.UseUpsilonVariant, other.UseUpsilonVariant);
    visit(self.PowerRaise, other.PowerRaise);
    visit(self.FractionGap, other.FractionGap);
    visit(self.SqrtGap, other.SqrtGap);
    visit(self.BoxGap, other.BoxGap);
    visit(self.SqrtThickness1, other.SqrtThickness1);
    visit(self.SqrtThickness2, other.SqrtThickness2);
    visit(self.MultiplyStyle, other.MultiplyStyle);
    visit(self.FracLevelMax, other.FracLevelMax);
    visit(self.PowerLevelMax, other.PowerLevelMax);
    visit(self.FracLevelRatio, other.FracLevelRatio);
    visit(self.PowerLevelRatio, other.PowerLevelRatio);
    visit(self.VectorArrowSize, other.VectorArrowSize);
    visit(self.GeneralPen, other.GeneralPen);
    visit(self.IntegralStyle, other.IntegralStyle);
    visit(self.PermCombStyle, other.PermCombStyle);
    visit(self.UseAutographEntry, other.UseAutographEntry);
    visit(self.UseIndicatedVectors, other.UseIndicatedVectors);
    visit(self.UseAutomaticVectors, other.UseAutomaticVectors);
    visit(self.UseOneFont, other.UseOneFont);
    visit(self.UnitsBold, other.UnitsBold);
    visit(self.UnitsItalic, other.UnitsItalic);
    visit(self.QuoteBold, other.QuoteBold);
    visit(self.QuoteItalic, other.QuoteItalic);
    visit(self.UnitsFont, other.UnitsFont);
    visit(self.QuoteFont, other.QuoteFont);
    visit(self.FunctionFont, other.FunctionFont);
    visit(self.VectorFont, other.VectorFont);
    visit(self.GreekColor, other.GreekColor);
    visit(self.VariableColor, other.VariableColor);
    visit(self.FunctionColor, other.FunctionColor);
    visit(self.UnitColor, other.UnitColor);
    visit(self.QuoteColor, other.QuoteColor);
    visit(self.VectorColor, other.VectorColor);
    visit(self.UnitsList, other.UnitsList);
    visit(self.MacroList, other.MacroList);
    visit(self.ShrinkNonAlgebraicFractions, other.ShrinkNonAlgebraicFractions);
    visit(self.ExpandSubtract, other.ExpandSubtract);
    visit(self.NegativeNumberStyle, other.NegativeNumberStyle);
    visit(self.MatrixVerticalSpacing, other.MatrixVerticalSpacing);
    visit(self.MatrixHorizontalSpacing, other.MatrixHorizontalSpacing);
    visit(self.MatrixAlign, other.MatrixAlign);
    visit(self.UseWordFont, other.UseWordFont);
    visit(self.UseWingdings, other.UseWingdings);
    visit(self.WipeBackground, other.WipeBackground);
    visit(self.VerticalAlignStyle, other.VerticalAlignStyle);
    visit(self.AlignEquals, other.AlignEquals);
    visit(self.ArrowHeadStyle, other.ArrowHeadStyle);

    // From here on the members are plain flags and, further down, plain strings. CopySetting
    // assigns them and SameSetting compares them with ==.
    visit(self.ExpandMacros, other.ExpandMacros);
    visit(self.SpaceOperators, other.SpaceOperators);
    visit(self.DetectENotation, other.DetectENotation);
    visit(self.UseSubscripts, other.UseSubscripts);
    visit(self.UseSubscriptPass, other.UseSubscriptPass);
    visit(self.UseColumnPass, other.UseColumnPass);
    visit(self.DetectQuotes, other.DetectQuotes);
    visit(self.PlusMinusShortcut, other.PlusMinusShortcut);

    visit(self.SpacedSymbolList, other.SpacedSymbolList);
    visit(self.SymbolList, other.SymbolList);
    visit(self.UnboldSymbolList, other.UnboldSymbolList);
    visit(self.GreekList, other.GreekList);
    visit(self.FunctionList, other.FunctionList);
    visit(self.InverseTrigList, other.InverseTrigList);
    visit(self.AlternativeEntryList, other.AlternativeEntryList);
    visit(self.CodeDrawList, other.CodeDrawList);
    visit(self.ModifierList, other.ModifierList);
}

KZSOptions &KZSOptions::CopyFrom(const KZSOptions &other)
{
    // The lambda is generic because the members have many types; each call picks the right form of
    // CopySetting for its pair. The target keeps its own preset number even though the settings
    // now come from another one.
    VisitCopiedSettings(*this, other,
                        [](auto &mine, const auto &theirs) { CopySetting(mine, theirs); });
    return *this;
}

bool KZSOptions::HoldsCopyOf(const KZSOptions &other) const
{
    // The visitor cannot stop the walk, so later members are still visited after a difference, but
    // the && spares their comparison. A true result says nothing about members that are not
    // visited, such as SizeFactor.
    bool same = true;
    VisitCopiedSettings(*this, other, [&same](const auto &mine, const auto &theirs) {
        same = same && SameSetting(mine, theirs);
    });
    return same;
}

void KZSOptions::Serialize(KZArchive &ar)
{
    // The record consists of a tag, a version, the fields and an end tag. Storing passes the
    // version it has just written on to SerializeFields, so the groups of fields that follow match
    // the number in front of them.
    if (ar.IsStoring()) {
        ar << kRecordTag << kRecordVersion;
        SerializeFields(ar, kRecordVersion);
        ar << kRecordEndTag;
        return;
    }

    QString tag;
    ar >> tag;
    // Reading on after a foreign record would take its bytes for these fields.
    if (tag != kRecordTag)
        throw KZArchiveException(
            KZArchiveException::Generic,
            QStringLiteral("expected a KZSOptions record, found \"%1\"").arg(tag));
    uint16_t storedVersion = 0;
    ar >> storedVersion;
    // The version is stored unsigned but read as signed, so 65535 becomes -1 and is turned away
    // together with 0. In that case the method returns with the options unchanged and reads
    // nothing further from the archive.
    const int version = static_cast<int16_t>(storedVersion);
    if (version < 1)
        return;
    SerializeFields(ar, version);
    // The archive's pen has just replaced the current one without a limit on its width, so this
    // has to follow SerializeFields.
    HoldGeneralPen(GeneralPen);
    // Read to move the archive past the end of the record, so that whatever comes next starts at
    // its own first byte. The text is not compared with kRecordEndTag.
    QString endTag;
    ar >> endTag;
}

// Serves both directions, so writing and reading cannot get out of order. Nothing in the archive
// names a field; the sequence alone tells them apart. Moving, removing or inserting a line would
// make records already stored load into the wrong options. A new field belongs at the end, behind
// a test for a higher version.
void KZSOptions::SerializeFields(KZArchive &ar, int version)
{
    LowerCase.Serialize(ar);
    DisplayVect.Serialize(ar);
    DoubleCaps.Serialize(ar);
    TabWidth.Serialize(ar);
    VerticalSpacing.Serialize(ar);
    RaiseDecimal.Serialize(ar);
    DetectColumnVectors.Serialize(ar);
    FunctionsItalic.Serialize(ar);
    FunctionsBold.Serialize(ar);
    VariablesItalic.Serialize(ar);
    VariablesBold.Serialize(ar);
    GreekItalic.Serialize(ar);
    GreekBold.Serialize(ar);
    // No count is written: the length of the array is part of the format, and a to z follow in
    // index order.
    for (KZOptionBool &letter : Letters)
        letter.Serialize(ar);
    Font.Serialize(ar);
    UsePhiVariant.Serialize(ar);
    UseSigmaVariant.Serialize(ar);
    UseThetaVariant.Serialize(ar);
    UseUpsilonVariant.Serialize(ar);
    PowerRaise.Serialize(ar);
    FractionGap.Serialize(ar);
    SqrtGap.Serialize(ar);
    SqrtThickness1.Serialize(ar);
    SqrtThickness2.Serialize(ar);
    MultiplyStyle.Serialize(ar);
    FracLevelMax.Serialize(ar);
    PowerLevelMax.Serialize(ar);
    FracLevelRatio.Serialize(ar);
    PowerLevelRatio.Serialize(ar);
    VectorArrowSize.Serialize(ar);
    GeneralPen.Serialize(ar);
    IntegralStyle.Serialize(ar);
    UseAutographEntry.Serialize(ar);
    UseIndicatedVectors.Serialize(ar);
    UseAutomaticVectors.Serialize(ar);
    UseOneFont.Serialize(ar);
    UnitsBold.Serialize(ar);
    UnitsItalic.Serialize(ar);
    QuoteBold.Serialize(ar);
    QuoteItalic.Serialize(ar);
    UnitsFont.Serialize(ar);
    QuoteFont.Serialize(ar);
    FunctionFont.Serialize(ar);
    VectorFont.Serialize(ar);
    GreekColor.Serialize(ar);
    VariableColor.Serialize(ar);
    FunctionColor.Serialize(ar);
    UnitColor.Serialize(ar);
    QuoteColor.Serialize(ar);
    VectorColor.Serialize(ar);
    UnitsList.Serialize(ar);
    MacroList.Serialize(ar);
    ShrinkNonAlgebraicFractions.Serialize(ar);
    ExpandSubtract.Serialize(ar);
    NegativeNumberStyle.Serialize(ar);
    MatrixVerticalSpacing.Serialize(ar);
    MatrixHorizontalSpacing.Serialize(ar);
    MatrixAlign.Serialize(ar);
    UseWordFont.Serialize(ar);
    // Fields that came with later versions stand here instead of beside their relatives, as BoxGap
    // does although SqrtGap is further up. A version 1 record ends at UseWordFont, and the options
    // below then keep the values they had before loading.
    if (version >= 2) {
        BoxGap.Serialize(ar);
        PermCombStyle.Serialize(ar);
        UseWingdings.Serialize(ar);
        VerticalAlignStyle.Serialize(ar);
        WipeBackground.Serialize(ar);
    }
    // The tests build on each other: a version 3 record is read up to AlignEquals and leaves
    // ArrowHeadStyle as it was, while version 4 reads all groups.
    if (version >= 3)
        AlignEquals.Serialize(ar);
    if (version >= 4)
        ArrowHeadStyle.Serialize(ar);
}

namespace {

// Registered defaults of the preference keys that depend on the preset.
struct PresetPreferenceDefaults
{
    // Filled by position from the three tables that follow, so the field order has to match
    // theirs.
    int lowerCase, displayVect, doubleCaps;
    bool detectColumnVectors;
    const char *units;
    const char *macros;
    bool useAutographEntry, useIndicatedVectors, useAutomaticVectors, useWingdings, wipeBackground;
    int verticalAlignStyle;
    bool alignEquals, useOneFont;
};

// These defaults are kept apart from kPresetOptions and do not agree with it throughout:
// UseOneFont is true for preset 3 there and false in kFormulaPreferences. A change in one table
// does not carry over to the other.
const PresetPreferenceDefaults kLabelsPreferences = {
    1, 0, 1, true, kUnitsLabels, kMacrosLabels, true, false, true, true, false, 0, true, true};
const PresetPreferenceDefaults kPhysicsPreferences = {
    0, 0, 1, true, kUnitsPhysics, kMacrosPhysics, true, true, true, true, false, 0, true, false};
const PresetPreferenceDefaults kFormulaPreferences = {0,     0,     0,     false, "", "",   true,
                                                      false, false, false, false, 0,  true, false};

// Maps six presets to three tables, with presets 2, 3 and 5 sharing one. The result can be null,
// and the caller has to test for it.
const PresetPreferenceDefaults *PreferenceDefaultsOf(int preset)
{
    switch (preset) {
    case 0:
        return &kLabelsPreferences;
    case 1:
        return &kPhysicsPreferences;
    case 2:
    case 3:
    case 5:
        return &kFormulaPreferences;
    default:
        return nullptr; // preset 4 and unknown presets register none of these keys
    }
}

QString LetterKey(int i)
{
    // Gives Letters_A for 0 up to Letters_Z for 25. Registering, reading and writing all build the
    // key here, so they agree on its spelling; the name passed to Setup has no underscore.
    return QStringLiteral("Letters_") + QChar(QLatin1Char(char('A' + i)));
}

} // namespace

// One list serves both reading and writing, so a key cannot be spelled differently in the two
// directions. Settings are found by name, which makes the order here free, unlike in
// SerializeFields. Renaming a key means that a value stored under the old name is no longer read.
// The visitor picks its overload by the option's type.
template <class Visitor> void KZSOptions::VisitPreferenceKeys(Visitor &&visit)
{
    visit("PowerRaise", PowerRaise);
    visit("FractionGap", FractionGap);
    visit("SqrtGap", SqrtGap);
    visit("BoxGap", BoxGap);
    visit("SqrtThickness1", SqrtThickness1);
    visit("SqrtThickness2", SqrtThickness2);
    visit("MultiplyStyle", MultiplyStyle);
    visit("FracLevelMax", FracLevelMax);
    visit("PowerLevelMax", PowerLevelMax);
    visit("FracLevelRatio", FracLevelRatio);
    visit("PowerLevelRatio", PowerLevelRatio);
    visit("VectorArrowSize", VectorArrowSize);
    visit("GeneralPen", GeneralPen);
    visit("IntegralStyle", IntegralStyle);
    visit("PermCombStyle", PermCombStyle);
    visit("UnitsBold", UnitsBold);
    visit("UnitsItalic", UnitsItalic);
    visit("QuoteBold", QuoteBold);
    visit("QuoteItalic", QuoteItalic);
    visit("UnitsFont", UnitsFont);
    visit("QuoteFont", QuoteFont);
    visit("FunctionFont", FunctionFont);
    visit("VectorFont", VectorFont);
    visit("GreekColor", GreekColor);
    visit("VariableColor", VariableColor);
    visit("FunctionColor", FunctionColor);
    visit("UnitColor", UnitColor);
    visit("QuoteColor", QuoteColor);
    visit("VectorColor", VectorColor);
    visit("ShrinkNonAlgebraicFractions", ShrinkNonAlgebraicFractions);
    visit("ExpandSubtract", ExpandSubtract);
    visit("NegativeNumberStyle", NegativeNumberStyle);
    visit("MatrixVerticalSpacing", MatrixVerticalSpacing);
    visit("MatrixHorizontalSpacing", MatrixHorizontalSpacing);
    visit("MatrixAlign", MatrixAlign);
    visit("UseWordFont", UseWordFont);
    visit("FunctionsItalic", FunctionsItalic);
    visit("FunctionsBold", FunctionsBold);
    visit("VariablesItalic", VariablesItalic);
    visit("VariablesBold", VariablesBold);
    visit("GreekItalic", GreekItalic);
    visit("GreekBold", GreekBold);
    // The keys are built at run time, one for each letter, so the visitor takes a QString and the
    // literals in the other calls are converted to one.
    for (int i = 0; i < 26; ++i)
        visit(LetterKey(i), Letters[size_t(i)]);
    visit("UsePhiVariant", UsePhiVariant);
    visit("UseSigmaVariant", UseSigmaVariant);
    visit("UseThetaVariant", UseThetaVariant);
    visit("UseUpsilonVariant", UseUpsilonVariant);
    visit("UsePiVariant", UsePiVariant);
    visit("Font", Font);
    visit("TabWidth", TabWidth);
    visit("VerticalSpacing", VerticalSpacing);
    visit("LowerCase", LowerCase);
    visit("DisplayVect", DisplayVect);
    visit("DoubleCaps", DoubleCaps);
    visit("DetectColumnVectors", DetectColumnVectors);
    visit("UnitsList", UnitsList);
    visit("MacroList", MacroList);
    visit("UseAutographEntry", UseAutographEntry);
    visit("UseIndicatedVectors", UseIndicatedVectors);
    visit("UseAutomaticVectors", UseAutomaticVectors);
    visit("UseWingdings", UseWingdings);
    visit("WipeBackground", WipeBackground);
    visit("VerticalAlignStyle", VerticalAlignStyle);
    visit("AlignEquals", AlignEquals);
    visit("UseOneFont", UseOneFont);
    visit("ArrowHeadStyle", ArrowHeadStyle);
}

// Registers a default, and for numbers a range, for the keys that VisitPreferenceKeys later uses.
// The values are written out here and not taken from the current options, so a set that has been
// changed still registers the same defaults. Only Preset is read from the object.
void KZSOptions::DefinePreferences(KZPreferenceStore &store, const QString &section) const
{
    auto defineInt = [&](const char *key, int value, int minimum, int maximum) {
        store.DefineInt(section, QLatin1String(key), value, minimum, maximum);
    };
    // The range is fixed at 0 to 1, which suits the three ratios registered with it. A double with
    // other limits needs its own call to the store.
    auto defineDouble = [&](const char *key, double value) {
        store.DefineDouble(section, QLatin1String(key), value, 0.0, 1.0);
    };
    // Takes a QString, where the neighbouring helpers take a literal, because the keys of the
    // letters are put together by LetterKey.
    auto defineBool = [&](const QString &key, bool value) {
        store.DefineBool(section, key, value);
    };
    auto defineString = [&](const char *key, const char *value) {
        store.DefineString(section, QLatin1String(key), QString::fromLatin1(value));
    };

    defineDouble("PowerRaise", 0.7);
    defineInt("FractionGap", 0, 0, 200);
    defineInt("SqrtGap", 100, 0, 500);
    defineInt("BoxGap", 100, 0, 500);
    defineInt("SqrtThickness1", 30, 0, 200);
    defineInt("SqrtThickness2", 90, 0, 400);
    defineInt("MultiplyStyle", 0, 0, 2);
    defineInt("FracLevelMax", 4, 0, 10);
    defineInt("PowerLevelMax", 2, 0, 10);
    defineDouble("FracLevelRatio", 0.3);
    defineDouble("PowerLevelRatio", 0.3);
    defineInt("VectorArrowSize", 150, 0, 500);
    store.DefinePen(section, QStringLiteral("GeneralPen"), DefaultGeneralPen());
    defineInt("IntegralStyle", 0, 0, 1);
    defineInt("PermCombStyle", 2, 0, 2);
    defineBool(QStringLiteral("UnitsBold"), true);
    defineBool(QStringLiteral("UnitsItalic"), true);
    defineBool(QStringLiteral("QuoteBold"), false);
    defineBool(QStringLiteral("QuoteItalic"), true);
    defineString("UnitsFont", "Arial");
    defineString("QuoteFont", "Arial");
    defineString("FunctionFont", "Arial");
    defineString("VectorFont", "Arial");
    // The colours have the same default of 0 that SetPresetDefaults gives them, so one loop over
    // the key names is enough.
    for (const char *key :
         {"GreekColor", "VariableColor", "FunctionColor", "UnitColor", "QuoteColor", "VectorColor"})
        store.DefineColour(section, QLatin1String(key), 0);
    defineBool(QStringLiteral("ShrinkNonAlgebraicFractions"), true);
    defineBool(QStringLiteral("ExpandSubtract"), true);
    defineInt("NegativeNumberStyle", 0, 0, 2);
    defineInt("MatrixVerticalSpacing", 400, 0, 10000);
    defineInt("MatrixHorizontalSpacing", 600, 0, 10000);
    defineInt("MatrixAlign", 1, 0, 2);
    defineBool(QStringLiteral("UseWordFont"), false);

    defineBool(QStringLiteral("FunctionsItalic"), false);
    defineBool(QStringLiteral("FunctionsBold"), false);
    defineBool(QStringLiteral("VariablesItalic"), true);
    defineBool(QStringLiteral("VariablesBold"), false);
    defineBool(QStringLiteral("GreekItalic"), false);
    defineBool(QStringLiteral("GreekBold"), false);
    // Capital letters are searched for here because LetterKey builds its names from capitals; the
    // four found are the ones that start as true in SetPresetDefaults.
    for (int i = 0; i < 26; ++i)
        defineBool(LetterKey(i),
                   QStringLiteral("IJKR").contains(QChar(QLatin1Char(char('A' + i)))));
    for (const char *key : {"UsePhiVariant", "UseSigmaVariant", "UseThetaVariant",
                            "UseUpsilonVariant", "UsePiVariant"})
        defineBool(QLatin1String(key), false);
    store.DefineFont(section, QStringLiteral("Font"), KZLogFont());
    defineInt("TabWidth", 1000, 0, 10000);
    defineInt("VerticalSpacing", 1000, 0, 10000);
    defineInt("ArrowHeadStyle", 0, 0, 1);

    // The keys above are common to all presets, and those below depend on this one. For preset 4
    // or an unknown preset the method ends here, although VisitPreferenceKeys still visits the
    // remaining keys.
    const PresetPreferenceDefaults *p = PreferenceDefaultsOf(Preset);
    if (!p)
        return;
    defineInt("LowerCase", p->lowerCase, 0, 0);
    defineInt("DisplayVect", p->displayVect, 0, 0);
    defineInt("DoubleCaps", p->doubleCaps, 0, 0);
    defineBool(QStringLiteral("DetectColumnVectors"), p->detectColumnVectors);
    defineString("UnitsList", p->units);
    defineString("MacroList", p->macros);
    defineBool(QStringLiteral("UseAutographEntry"), p->useAutographEntry);
    defineBool(QStringLiteral("UseIndicatedVectors"), p->useIndicatedVectors);
    defineBool(QStringLiteral("UseAutomaticVectors"), p->useAutomaticVectors);
    defineBool(QStringLiteral("UseWingdings"), p->useWingdings);
    defineBool(QStringLiteral("WipeBackground"), p->wipeBackground);
    defineInt("VerticalAlignStyle", p->verticalAlignStyle, 0, 0);
    defineBool(QStringLiteral("AlignEquals"), p->alignEquals);
    defineBool(QStringLiteral("UseOneFont"), p->useOneFont);
}

namespace {

// Brings one preference value into its option; ints and doubles out of the option's range
// become the middle of the range.
struct PreferenceReader
{
    // Store and section are held by reference, so a reader must not outlive them;
    // ReadFromPreferences builds one for a single call. An option type without an overload here
    // does not compile in VisitPreferenceKeys unless it converts to one that has.
    const KZPreferenceStore &store;
    const QString &section;

    void operator()(const QString &key, KZOptionInt &option) const
    {
        option.SetValue(store.GetInt(section, key));
    }
    void operator()(const QString &key, KZOptionDouble &option) const
    {
        option.SetValue(store.GetDouble(section, key));
        // The returned number is dropped. The call is made for what reading does to the option
        // itself, so that a corrected value is in place at once.
        option.GetValue();
    }
    void operator()(const QString &key, KZOptionBool &option) const
    {
        option.SetValue(store.GetBool(section, key));
    }
    void operator()(const QString &key, KZOptionColorRef &option) const
    {
        option.SetValue(store.GetColour(section, key));
    }
    void operator()(const QString &key, KZOptionString &option) const
    {
        option.SetValue(store.GetString(section, key));
    }
    void operator()(const QString &key, KZOptionKZLogFont &option) const
    {
        option.SetValue(store.GetFont(section, key));
    }
    void operator()(const QString &key, KZOptionKZLogPen &option) const
    {
        option.SetValue(store.GetPen(section, key));
    }
};

// Writes one option into its preference; ints and doubles are first brought into the
// option's range, and the option keeps the corrected value.
struct PreferenceWriter
{
    // Mirrors PreferenceReader overload by overload; a new option type needs one in both, since
    // the same list of keys is visited with either.
    KZPreferenceStore &store;
    const QString &section;

    void operator()(const QString &key, const KZOptionInt &option) const
    {
        // Writing goes through GetValue, so the store receives the value that typesetting would
        // read.
        store.SetInt(section, key, option.GetValue());
    }
    void operator()(const QString &key, const KZOptionDouble &option) const
    {
        store.SetDouble(section, key, option.GetValue());
    }
    void operator()(const QString &key, const KZOptionBool &option) const
    {
        store.SetBool(section, key, option.GetValue());
    }
    void operator()(const QString &key, const KZOptionColorRef &option) const
    {
        store.SetColour(section, key, option.GetValue());
    }
    void operator()(const QString &key, const KZOptionString &option) const
    {
        store.SetString(section, key, option.GetValue());
    }
    void operator()(const QString &key, const KZOptionKZLogFont &option) const
    {
        store.SetFont(section, key, option.GetValue());
    }
    void operator()(const QString &key, const KZOptionKZLogPen &option) const
    {
        store.SetPen(section, key, option.GetValue());
    }
};

} // namespace

void KZSOptions::ReadFromPreferences(const KZPreferenceStore &store, const QString &section)
{
    // Each visited option takes a new value, so settings changed since the last write are lost.
    VisitPreferenceKeys(PreferenceReader{store, section});
    // The stored pen may be wider than the styles page allows. It gets the same limit as after
    // loading an archive, and only once the visitor has set it.
    HoldGeneralPen(GeneralPen);
}

void KZSOptions::WriteToPreferences(KZPreferenceStore &store, const QString &section)
{
    // Passes on each visited option, whether or not it differs from its default. The method is not
    // const because the shared list also has to hand changeable options to the reader.
    VisitPreferenceKeys(PreferenceWriter{store, section});
}

namespace {
// The static inside the function is created on the first call, so the slot exists whenever it is
// asked for, even during start-up. Keeping it apart from DefaultMathsOptions lets a reset replace
// the set without first building one that would be thrown away.
std::unique_ptr<KZSOptions> &DefaultMathsOptionsSlot()
{
    static std::unique_ptr<KZSOptions> options;
    return options;
}
} // namespace

KZSOptions &DefaultMathsOptions()
{
    std::unique_ptr<KZSOptions> &options = DefaultMathsOptionsSlot();
    // The set is built on first use, or after that found as the last caller left it: changes made
    // through the returned reference are seen by later callers.
    if (!options)
        options = std::make_unique<KZSOptions>(0);
    return *options;
}

void ResetDefaultMathsOptions()
{
    // The old set is destroyed when the new one takes its place, so a reference obtained earlier
    // from DefaultMathsOptions is no longer valid and has to be fetched again. Settings read into
    // the old set are lost with it.
    DefaultMathsOptionsSlot() = std::make_unique<KZSOptions>(0);
}
