/*
 * Constant tables that pair string ids, or plain names, with the style codes the pickers choose
 * from, plus the texts that belong to those ids. An id table holds no text itself: each of its ids
 * also has a row in kPickerStrings, which RegisterPickerStrings enters in the string table. The
 * text tables carry their names in their own rows and need no registration. A new choice in an id
 * table therefore takes two rows, one with its code and one with its text.
 */
#include "core/KZPickerTables.h"

#include "core/KZArrowMark1.h"
#include "core/KZLogBrush.h"
#include "core/KZLogPen.h"
#include "core/KZPointMark1.h"
#include "core/KZSpecialCombos.h"
#include "platform/KZString.h"

namespace {

// Rows are tied to the id tables by number, not by position, so the two may be ordered
// differently. Ids 32761 to 32768 share one text, so a fill style must be told apart by its id.
const KZStringEntry kPickerStrings[] = {
    {32877, "None"},
    {32878, "Lines"},
    {32881, "Triangle Arrowhead"},
    {32879, "Chevron"},
    {32880, "Sector Arrowhead"},
    {32882, "Bar"},
    {32886, "Filled Circle"},
    {32888, "White Circle"},
    {32887, "Open Circle"},
    {32889, "Double Line Arrowhead"},
    {32883, "Slash"},
    {32884, "Double Slash"},
    {32885, "Triple Slash"},
    {32890, "Double Triangle Arrowhead"},
    {32891, "Double Chevron Arrowhead"},
    {32947, "Each way lines"},
    {32945, "Each way triangles"},
    {32946, "Each way chevrons"},
    {32948, "Arrow and bar"},
    {32892, "No point"},
    {32896, "Circle mark"},
    {32894, "'+' mark"},
    {32898, "Dot"},
    {32893, "'X' mark"},
    {32897, "Diamond Mark"},
    {32899, "Asterisk"},
    {32895, "Square mark"},
    {32900, "No Line"},
    // The line-style pickers draw samples; these texts serve screen readers.
    {32746, "Solid"},
    {32745, "Dotted"},
    {32748, "Dashed"},
    {32750, "Dash Dot"},
    {32751, "Dash Dot Dot"},
    {32761, "Fill"},
    {32762, "Fill"},
    {32763, "Fill"},
    {32764, "Fill"},
    {32765, "Fill"},
    {32766, "Fill"},
    {32767, "Fill"},
    {32768, "Fill"},
    {33039, "Change Plenmark Transparency Level\nTransparency Level"},
};

} // namespace

// Rows don't follow the order of the ids: 32881 stands before 32879. Sorting them by number would
// change the sequence that a walk through the table yields.
const KZIdItem kEndMarkTable[] = {
    {32877, KZEM_NONE},
    {32878, KZEM_LINES},
    {32881, KZEM_TRIANGLE},
    {32879, KZEM_CHEVRON},
    {32880, KZEM_SECTOR},
    {32882, KZEM_BAR},
    {32886, KZEM_FILLED_CIRCLE},
    {32888, KZEM_WHITE_CIRCLE},
    {32887, KZEM_OPEN_CIRCLE},
    {32889, KZEM_DOUBLE_LINES},
    {32883, KZEM_SLASH},
    {32884, KZEM_DOUBLE_SLASH},
    {32885, KZEM_TRIPLE_SLASH},
    {32890, KZEM_DOUBLE_TRIANGLE},
    {32891, KZEM_DOUBLE_CHEVRON},
    {32947, KZEM_EACH_WAY_LINES},
    {32945, KZEM_EACH_WAY_TRIANGLES},
    {32946, KZEM_EACH_WAY_CHEVRONS},
    {32948, KZEM_ARROW_AND_BAR},
    {0, 0},
};

// KZPT_NONE is 0, so the first row already has the value 0. A walk must stop at id 0; stopping at
// value 0 would end before the first mark.
const KZIdItem kPointMarkTable[] = {
    {32892, KZPT_NONE},     {32896, KZPT_CIRCLE}, {32894, KZPT_PLUS},
    {32898, KZPT_DOT},      {32893, KZPT_CROSS},  {32897, KZPT_DIAMOND},
    {32899, KZPT_ASTERISK}, {32895, KZPT_SQUARE}, {0, 0},
};

// Not simply the table above without its first row: here the asterisk comes before the diamond, so
// a row index from one table does not fit the other.
const KZIdItem kPointMarkTableWithoutNone[] = {
    {32896, KZPT_CIRCLE},   {32894, KZPT_PLUS},    {32898, KZPT_DOT},    {32893, KZPT_CROSS},
    {32899, KZPT_ASTERISK}, {32897, KZPT_DIAMOND}, {32895, KZPT_SQUARE}, {0, 0},
};

const KZIdItem kLineStyleTable[] = {
    {32900, KZLS_NOLINE},
    {32746, KZLS_SOLID},
    {32745, KZLS_DOTTED},
    {32748, KZLS_DASHED},
    {32750, KZLS_DASHDOT},
    {32751, KZLS_DASHDOTDOT},
    {0, 0},
};

const KZIdItem kFillStyleTable[] = {
    {32761, KZFS_NONE},      {32762, KZFS_SOLID},      {32763, KZFS_FDIAGONAL},
    {32764, KZFS_BDIAGONAL}, {32765, KZFS_HORIZONTAL}, {32766, KZFS_VERTICAL},
    {32767, KZFS_CROSS},     {32768, KZFS_DIAGCROSS},  {0, 0},
};

const KZTextItem kBreakTypeTable[] = {
    {"KZBREAKTYPE_ZED", KZBreakType1::kZed},
    {"KZBREAKTYPE_PARALLELS", KZBreakType1::kParallels},
    {"KZBREAKTYPE_JOINED", KZBreakType1::kJoined},
    {"KZBREAKTYPE_BIGGAP", KZBreakType1::kBigGap},
    {"KZBREAKTYPE_GAP", KZBreakType1::kGap},
    {"", -1},
};

// Has no row for KZLS_NOLINE, unlike kLineStyleTable, so a search for that code runs to the end
// row.
const KZTextItem KZLineStyleNames[] = {
    {"Solid0", KZLS_SOLID},        {"Dot", KZLS_DOTTED},
    {"Dash", KZLS_DASHED},         {"Dash Dot", KZLS_DASHDOT},
    {"Dash Dot Dot", KZLS_DASHDOTDOT}, {"", -1},
};

// The names differ from the enumerators in two rows: "KZPT_CROSS" gives KZPT_PLUS, and "KZPT_EX"
// gives KZPT_CROSS. Look names up here and don't derive them from the enum. The end value is -1
// because 0 is a real kind.
const KZTextItem kPointKindTable[] = {
    {"KZPT_NONE", KZPT_NONE},       {"KZPT_CROSS", KZPT_PLUS},        {"KZPT_DOT", KZPT_DOT},
    {"KZPT_CIRCLE", KZPT_CIRCLE},   {"KZPT_EX", KZPT_CROSS},          {"KZPT_SQUARE", KZPT_SQUARE},
    {"KZPT_DIAMOND", KZPT_DIAMOND}, {"KZPT_ASTERISK", KZPT_ASTERISK}, {"", -1},
};

void RegisterPickerStrings()
{
    KZStringTable::Add(kPickerStrings);
}
