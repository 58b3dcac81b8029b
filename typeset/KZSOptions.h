#pragma once

#include "core/KZOptionBool.h"
#include "core/KZOptionChar.h"
#include "core/KZOptionColorRef.h"
#include "core/KZOptionDouble.h"
#include "core/KZOptionInt.h"
#include "core/KZOptionKZLogFont.h"
#include "core/KZOptionKZLogPen.h"
#include "core/KZOptionString.h"
#include "platform/KZObject.h"

#include <QString>

#include <array>
#include <cstdint>

class KZArchive;
class KZPreferenceStore;

// The preference section of the user's equation preferences.
inline constexpr char kzMainEquationSection[] = "Main Equation";

// Every setting that decides how a linear maths text is read and typeset. A preset fits a set
// to one use:
//   0 labels and every maths text of a figure (the process-wide default set)
//   1 physics: units m, s, h, g, physical constants as shortcuts
//   2 statistics column formulas
//   3 function definitions, domains, dialog texts, axis texts, figure tips
//   4 axis scale numbers
//   5 like 3 with "cis", the triangle, "@" and the subscript pass
// It has no run-time class record of its own, so archives never create it by name.
class KZSOptions : public KZObject
{
public:
    KZSOptions();
    explicit KZSOptions(int preset);
    ~KZSOptions() override;
    KZSOptions(const KZSOptions &) = delete;
    KZSOptions &operator=(const KZSOptions &) = delete;

    // Binds every option to its key with the preset's defaults and sets the plain members.
    void SetPresetDefaults(int preset);
    // Copies the options, the parser flags and the keyword lists that a set carries between
    // figures; the preset's own switches, UsePiVariant and WingdingsList stay this set's.
    KZSOptions &CopyFrom(const KZSOptions &other);
    // Whether every setting CopyFrom takes from other already reads the same here, so that a
    // text typeset with this set would come out as with a fresh copy of other.
    bool HoldsCopyOf(const KZSOptions &other) const;

    // The tagged record "KZSOptions", version 4; older versions are read.
    void Serialize(KZArchive &ar) override;
    // The preference keys of this set's preset, with their defaults and ranges.
    void DefinePreferences(KZPreferenceStore &store, const QString &section) const;
    void ReadFromPreferences(const KZPreferenceStore &store, const QString &section);
    void WriteToPreferences(KZPreferenceStore &store, const QString &section);

    static constexpr uint16_t kRecordVersion = 4;

    // Option members, bound to section "Options" under the names below (LettersA ... LettersZ
    // for the letter flags).
    KZOptionChar DecimalPoint;
    KZOptionChar Separator;  // its first character marks a separator token
    KZOptionInt LowerCase;   // lower-case vectors: 0 ignore, 1 best guess, 2 the letter flags
    KZOptionInt DisplayVect; // lower-case vector: 0 bold, 1 line below, 2 tilde below, 3 arrow
    KZOptionInt DoubleCaps;  // two capitals: 0 nothing, 1 vector, 2 segment, 3 line
    KZOptionInt TabWidth;    // hundredths of a millimetre
    KZOptionInt VerticalSpacing;
    KZOptionBool RaiseDecimal;
    KZOptionBool DetectColumnVectors;
    KZOptionBool FunctionsItalic;
    KZOptionBool FunctionsBold;
    KZOptionBool VariablesItalic;
    KZOptionBool VariablesBold;
    KZOptionBool GreekItalic;
    KZOptionBool GreekBold;
    std::array<KZOptionBool, 26> Letters; // LettersA ... LettersZ: vector letters for LowerCase 2
    KZOptionKZLogFont Font;
    KZOptionBool UsePhiVariant;
    KZOptionBool UseSigmaVariant;
    KZOptionBool UseThetaVariant;
    KZOptionBool UseUpsilonVariant;
    KZOptionBool UsePiVariant; // bound by no preset
    KZOptionDouble PowerRaise;
    KZOptionInt FractionGap; // range 0 to 0: always 0
    KZOptionInt SqrtGap;
    KZOptionInt BoxGap;
    KZOptionInt SqrtThickness1;
    KZOptionInt SqrtThickness2;
    KZOptionInt MultiplyStyle; // 0 cross, 1 dot, 2 star
    KZOptionInt FracLevelMax;
    KZOptionInt PowerLevelMax;
    KZOptionDouble FracLevelRatio;
    KZOptionDouble PowerLevelRatio;
    KZOptionInt VectorArrowSize;
    KZOptionKZLogPen GeneralPen;
    KZOptionInt IntegralStyle; // limits 0 right of the sign, 1 above and below
    KZOptionInt PermCombStyle;
    KZOptionBool UseAutographEntry;
    KZOptionBool UseIndicatedVectors;
    KZOptionBool UseAutomaticVectors;
    KZOptionBool UseOneFont;
    KZOptionBool UnitsBold;
    KZOptionBool UnitsItalic;
    KZOptionBool QuoteBold;
    KZOptionBool QuoteItalic;
    KZOptionString UnitsFont;
    KZOptionString QuoteFont;
    KZOptionString FunctionFont;
    KZOptionString VectorFont;
    KZOptionColorRef GreekColor;
    KZOptionColorRef VariableColor;
    KZOptionColorRef FunctionColor;
    KZOptionColorRef UnitColor;
    KZOptionColorRef QuoteColor;
    KZOptionColorRef VectorColor;
    KZOptionString UnitsList; // comma-separated
    KZOptionString MacroList; // name "%" expansion "%" ...
    KZOptionBool ShrinkNonAlgebraicFractions;
    KZOptionBool ExpandSubtract;
    KZOptionInt NegativeNumberStyle;
    KZOptionInt MatrixVerticalSpacing;
    KZOptionInt MatrixHorizontalSpacing;
    KZOptionInt MatrixAlign; // 0 left, 1 centre, 2 right
    KZOptionBool UseWordFont;
    KZOptionBool UseWingdings;
    KZOptionBool WipeBackground;
    KZOptionInt VerticalAlignStyle;
    KZOptionBool AlignEquals;
    KZOptionInt ArrowHeadStyle;

    // Plain members: no key and no preference; the preset sets them.
    bool PlainText = false; // only Greek keywords, "/" and the backquote degree are read
    bool ExpandMacros = false;
    bool SpaceOperators = false;
    bool DetectENotation = false;
    bool UseSubscripts = false; // "\" and 0xA7 mark a subscript
    bool UseSubscriptPass = false;
    bool UseColumnPass = false;
    bool DetectQuotes = false;
    bool PlusMinusShortcut = false; // "+-" gives the character 177
    bool LetterODegree = false;
    bool BacktickDegree = false;
    bool DetectTabs = false; // the character 187 marks a tab
    bool UseLongDivision = false;
    bool UseArcs = false;
    bool UsePermComb = false;
    bool RebuildKeywordTables = false; // rebuild the tables at every parse
    bool UseSmallFractions = false;
    bool MixedNumberTokens = false;
    // Keyword lists: pairs lists alternate keyword and value (a value below 256 is a character
    // code), plain lists hold keywords only.
    QString SpacedSymbolList;
    QString SymbolList;
    QString UnboldSymbolList;
    QString WingdingsList;
    QString GreekList;
    QString FunctionList;
    QString InverseTrigList;
    QString AlternativeEntryList;
    QString CodeDrawList;
    QString ModifierList;
    int LastPreferencePage = 0; // 0 to 5
    int Preset = 0;
    double SizeFactor = 1.0;
    bool ForceBold = false;
    bool ForceItalic = false;
    bool ForceColour = false;
    uint32_t ForcedColour = kBlue;

private:
    static constexpr uint32_t kBlue = 0x00FF0000;

    void SetPresetLists(int preset);
    void SetPresetFlags(int preset);
    void BindPresetOptions(int preset);
    void SerializeFields(KZArchive &ar, int version);
    // Calls visit(setting of self, the same setting of other) for every setting CopyFrom copies.
    template <class Self, class Visitor>
    static void VisitCopiedSettings(Self &self, const KZSOptions &other, Visitor &&visit);
    // Calls visit(key, option) for every preference key, in the order of the key table.
    template <class Visitor> void VisitPreferenceKeys(Visitor &&visit);
};

// The process-wide set of preset 0 that carries the user's equation preferences.
KZSOptions &DefaultMathsOptions();
// A fresh default set, for tests.
void ResetDefaultMathsOptions();
