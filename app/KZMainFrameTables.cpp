/*
 * Keeps the frame's toolbars, flyouts, menus, shortcut keys and texts as constant arrays and hands
 * them out as read-only spans or by a linear search. The command id ties the tables together: one
 * id can stand in a bar, a flyout, a menu and the key table, so a changed id has to change in
 * each. The menus are put together at compile time from shared pieces, while the tip lookup walks
 * the bars first and the flyouts after them. The getters need no setup, but the texts reach the
 * shared string table only once RegisterStrings has run.
 */
#include "app/KZMainFrameTables.h"

#include "platform/KZString.h"

#include <algorithm>
#include <array>

namespace KZMainFrameTables {
namespace {

// The separators keep a null tip, so code that walks a bar has to test the command before it uses
// the text.
constexpr KZToolButtonDef kStandard[] = {
    {57600, "New"},
    {57601, "Open"},
    {57603, "Save"},
    {0, nullptr},
    {57635, "Cut"},
    {57634, "Copy"},
    {57637, "Paste"},
    {0, nullptr},
    {57607, "Print"},
    {57664, "About"},
    {32794, "Close Plenmark and Return"},
    {32795, "No Update"},
};
// Positions matter here: kFlyouts refers to these buttons by zero-based index. Line is 1 and
// Select From Gallery is 12, while Select (0) and Shade Region (10) have no flyout. A button
// inserted, removed or moved shifts the indexes after it, and kFlyouts must follow.
constexpr KZToolButtonDef kDrawTools[] = {
    {32706, "Select"},
    {32702, "Line"},
    {32733, "Centre & Radius"},
    {32705, "Rectangle"},
    {33023, "Labelled Point"},
    {33001, "Freehand Drawing"},
    {32796, "Polygon"},
    {32800, "Ellipse from Axis"},
    {32805, "3 Point Arc"},
    {32933, "Mark Angle"},
    {32791, "Shade Region"},
    {32810, "Function Graph"},
    {32837, "Select From Gallery"},
};
constexpr KZToolButtonDef kLineStyle[] = {
    {32953, "Line Style"}, {32954, "Line Thickness"}, {32743, "Line Colour"}};
constexpr KZToolButtonDef kFillStyle[] = {{32955, "Fill Style"}, {32759, "Fill Colour"}};
constexpr KZToolButtonDef kZoom[] = {{32975, "Zoom"}};
constexpr KZToolButtonDef kDrawingLevel[] = {
    {32769, "No Grid or GAD"},    {32774, "Use Grid"}, {32771, "Use GAD"},
    {32772, "Use Unlimited GAD"}, {0, nullptr},        {32979, "Use GAD Links"},
    {33012, "Remove Links"},      {0, nullptr},        {32952, "Lock Figure"},
};
// The first two commands also have keys in kAccelerators, F6 and Shift+F6, and 33033 has
// Ctrl+Alt+Shift+I.
constexpr KZToolButtonDef kLayout[] = {
    {32778, "Bring to Front"},
    {32779, "Send to Back"},
    {32780, "Bring Forward"},
    {32781, "Send Backward"},
    {0, nullptr},
    {32996, "Format Painter"},
    {33033, "Interactive whiteboard mode"},
};
// The keys in kAccelerators use the same four ids: Ctrl+PgDown turns by 15° clockwise, and Shift
// added to it makes the step 1°; PgUp does the same counter-clockwise.
constexpr KZToolButtonDef kRotate[] = {{32716, "15° Clockwise"},
                                       {32719, "1° Clockwise"},
                                       {32718, "15° Counter-clockwise"},
                                       {32720, "1° Counter-clockwise"}};
constexpr KZToolButtonDef kReflect[] = {{32849, "Reflect Over Vertical"},
                                        {32848, "Reflect Over Horizontal"},
                                        {32850, "Reflect Over y = x"},
                                        {32852, "Reflect Over y = -x"}};
// Both commands are also in the Edit menu and on Ctrl+G and Ctrl+H, under the same ids.
constexpr KZToolButtonDef kGroup[] = {{32712, "Group"}, {32714, "Ungroup"}};
constexpr KZToolButtonDef kWhiteboard[] = {{33035, "Onscreen Keyboard"},
                                           {33041, "Right Click"},
                                           {33036, "Move toolbars"},
                                           {33039, "Transparency Level"}};
constexpr KZToolButtonDef kGraphTools[] = {{20255, "Graph Quick Entry"}, {0, nullptr},
                                           {20253, "Pointer"},           {20254, "Integral"},
                                           {20261, "Tangent Line"},      {20252, "Zoom Box"}};

// The order of making; the frame docks them in the order of its layouts.
constexpr KZToolBarDef kToolBars[] = {
    {kStandardBar, "Standard", kStandard},
    {kDrawToolsBar, "Draw Tools", kDrawTools},
    {kZoomBar, "Zoom", kZoom},
    {kLineStyleBar, "Line Style", kLineStyle},
    {kFillStyleBar, "Fill Style", kFillStyle},
    {kDrawingLevelBar, "Drawing Level", kDrawingLevel},
    {kLayoutBar, "Layout", kLayout},
    {kRotateBar, "Rotate", kRotate},
    {kReflectBar, "Reflect", kReflect},
    {kWhiteboardBar, "IWB", kWhiteboard},
    {kGraphToolsBar, "Graph Tools", kGraphTools},
    {kGroupBar, "Group", kGroup},
};

// The first entry repeats the command of the draw tools button that the flyout belongs to, here
// 32702 at index 1. The flyouts below keep the same rule, so changing a first entry means changing
// kDrawTools too.
constexpr KZToolButtonDef kLineFlyout[] = {
    {32702, "Line"},           {32747, "Midpoint Line"}, {33011, "Draw Ray"}, {32742, "Rise & Run"},
    {32744, "Length & Angle"}, {32876, "Arrow Line"},    {32927, "Ruler"}};
constexpr KZToolButtonDef kCircleFlyout[] = {{32733, "Centre & Radius"},
                                             {32735, "Diameter"},
                                             {32734, "3 Points on Circumference"},
                                             {32703, "Circle"},
                                             {32942, "Fixed Radius Circle"}};
constexpr KZToolButtonDef kRectangleFlyout[] = {{32705, "Rectangle"},
                                                {32798, "Rounded Rect"},
                                                {32925, "Filled Rectangle"},
                                                {32926, "Filled Rounded Rectangle"},
                                                {32937, "Bitmap"}};
// Two pairs share a tip but not an id: 32808 and 32958 are both "Text Box", 32809 and 32959 both
// "Equation Box". They are separate commands, so a tip can't serve as a key.
constexpr KZToolButtonDef kPointFlyout[] = {{33023, "Labelled Point"},
                                            {32808, "Text Box"},
                                            {32809, "Equation Box"},
                                            {32958, "Text Box"},
                                            {32959, "Equation Box"},
                                            {32790, "Mark Point"}};
constexpr KZToolButtonDef kFreehandFlyout[] = {{33001, "Freehand Drawing"},
                                               {33006, "Freehand Eraser"}};
constexpr KZToolButtonDef kPolygonFlyout[] = {
    {32796, "Polygon"},         {32841, "Triangle"},    {32993, "Regular Polygon"},
    {32995, "Regular Polygon"}, {32793, "Smooth Line"}, {32797, "Bezier Curve"}};
constexpr KZToolButtonDef kEllipseFlyout[] = {
    {32800, "Ellipse from Axis"}, {32801, "Ellipse from Foci"}, {32799, "Ellipse"}};
constexpr KZToolButtonDef kArcFlyout[] = {{32805, "3 Point Arc"},
                                          {32803, "Centre & End Points"},
                                          {32806, "Elliptical Arc"},
                                          {32940, "Compass"}};
constexpr KZToolButtonDef kAngleFlyout[] = {{32933, "Mark Angle"},
                                            {32807, "Mark Angle"},
                                            {32931, "Protractor"},
                                            {32932, "360° Protractor"}};
constexpr KZToolButtonDef kGraphFlyout[] = {
    {32810, "Function Graph"}, {32811, "Statistics Graph"}, {32812, "Normal Distribution Curve"},
    {32813, "2 Circle Venn"},  {32814, "3 Circle Venn"},    {32816, "Number Line"},
    {32839, "Graph Papers"},   {32998, "Unit Circle"},      {33000, "Tree Diagram"}};
constexpr KZToolButtonDef kGalleryTools[] = {{32837, "Select From Gallery"},
                                             {32831, "Gallery Figure"}};

// The first number is the index in kDrawTools, the second the flyout's own resource id. The
// indexes jump from 9 to 11 because button 10, Shade Region, has no tools behind it.
constexpr KZFlyoutDef kFlyouts[] = {
    {1, 138, kLineFlyout},
    {2, 148, kCircleFlyout},
    {3, 150, kRectangleFlyout},
    {4, 156, kPointFlyout},
    {5, 162, kFreehandFlyout},
    {6, 192, kPolygonFlyout},
    {7, 185, kEllipseFlyout},
    {8, 152, kArcFlyout},
    {9, 154, kAngleFlyout},
    {11, 188, kGraphFlyout},
    {12, kGalleryFlyout, kGalleryTools},
};

using K = KZMenuItemDef;

// Each popup is written once; the three menus are joined from them.
template <std::size_t... N> constexpr auto Join(const std::array<KZMenuItemDef, N> &...popups)
{
    // The length is the sum of the pieces' lengths, taken from their types: kFile gets 4 + 1 + 12
    // = 17 entries. At least one piece is needed, since a fold over + has no value for an empty
    // pack.
    std::array<KZMenuItemDef, (N + ...)> menu{};
    // The fold below copies the pieces from left to right, and each copy returns the place where
    // the next one starts. The order of the arguments is thus the order in the menu.
    auto at = menu.begin();
    ((at = std::copy(popups.begin(), popups.end(), at)), ...);
    return menu;
}

// Opens a level that it doesn't close; the kEnd is in kFileClosing. A menu built from an opening
// piece must finish with the matching closing piece, or the popups after it would be nested inside
// it.
constexpr auto kFileOpening = std::to_array<KZMenuItemDef>({
    {K::kPopup, 0, "&File"},
    {K::kItem, 57600, "&New"},
    {K::kItem, 57601, "&Open..."},
    {K::kItem, 57602, "&Close"},
});
// A piece of its own, so that the embedded menu can leave out this one item.
constexpr auto kFileSave = std::to_array<KZMenuItemDef>({
    {K::kItem, 57603, "&Save"},
});
constexpr auto kFileClosing = std::to_array<KZMenuItemDef>({
    {K::kItem, 57604, "Save &As..."},
    {K::kItem, 32838, "Save &To Gallery..."},
    {K::kItem, 32859, "&Export to File..."},
    {K::kItem, 0, nullptr},
    {K::kItem, 57607, "&Print..."},
    {K::kItem, 57609, "Print Pre&view"},
    {K::kItem, 57606, "P&rint Setup..."},
    {K::kItem, 0, nullptr},
    {K::kItem, 57616, "Recent File"},
    {K::kItem, 0, nullptr},
    {K::kItem, 57665, "E&xit"},
    {K::kEnd, 0, nullptr},
});
constexpr auto kFile = Join(kFileOpening, kFileSave, kFileClosing);
// An embedded drawing is saved through its container.
constexpr auto kEmbeddedFile = Join(kFileOpening, kFileClosing);

constexpr auto kEditOpening = std::to_array<KZMenuItemDef>({
    {K::kPopup, 0, "&Edit"},
    {K::kItem, 57643, "&Undo"},
    {K::kItem, 57644, "&Redo"},
    {K::kItem, 0, nullptr},
    {K::kItem, 57635, "Cu&t"},
    {K::kItem, 33022, "Copy &Image to Clipboard"},
});
constexpr auto kEditSelectionImage = std::to_array<KZMenuItemDef>({
    {K::kItem, 33048, "Copy &Selection Image"},
});
// Its kEnd closes the popup that kEditOpening starts, so new Edit items belong before it.
constexpr auto kEditClosing = std::to_array<KZMenuItemDef>({
    {K::kItem, 57634, "&Copy"},
    {K::kItem, 57637, "&Paste"},
    {K::kItem, 32707, "&Delete"},
    {K::kItem, 57642, "Select &All"},
    {K::kItem, 0, nullptr},
    {K::kItem, 32712, "&Group"},
    {K::kItem, 32714, "U&ngroup"},
    {K::kEnd, 0, nullptr},
});
// The extra piece puts Copy Selection Image between Copy Image to Clipboard and Copy: 6 + 1 + 8 =
// 15 entries, against 14 in kEdit.
constexpr auto kNoDocumentEdit = Join(kEditOpening, kEditSelectionImage, kEditClosing);
constexpr auto kEdit = Join(kEditOpening, kEditClosing);

constexpr auto kNoDocumentView = std::to_array<KZMenuItemDef>({
    {K::kPopup, 0, "&View"},
    {K::kItem, 59392, "&Toolbar"},
    {K::kItem, 59393, "&Status Bar"},
    {K::kEnd, 0, nullptr},
});

// Levels nest three deep here: Tools opens 1, Preferences 2 and Equations 3. The first kEnd
// returns to Preferences, the second to Tools; Customize then opens and closes level 2, and the
// last kEnd closes Tools. A lost kEnd would pull the Window and Help menus into this one.
constexpr auto kNoDocumentTools = std::to_array<KZMenuItemDef>({
    {K::kPopup, 0, "&Tools"},
    {K::kItem, 32827, "&Grid ..."},
    {K::kPopup, 0, "&Preferences"},
    {K::kPopup, 0, "&Equations"},
    {K::kItem, 32818, "&Styles"},
    {K::kItem, 32819, "&Vectors"},
    {K::kItem, 32817, "&Decimal Point ..."},
    {K::kEnd, 0, nullptr},
    {K::kItem, 32836, "&Statistics"},
    {K::kItem, 32828, "G&raph..."},
    {K::kEnd, 0, nullptr},
    {K::kPopup, 0, "&Customize"},
    {K::kItem, 32840, "&Directories ..."},
    {K::kItem, 32855, "Reset All &Options"},
    {K::kEnd, 0, nullptr},
    {K::kEnd, 0, nullptr},
});
// Equations is a single command here, not a popup, so only two levels are open and the two kEnds
// at the bottom close Preferences and then Tools.
constexpr auto kTools = std::to_array<KZMenuItemDef>({
    {K::kPopup, 0, "&Tools"},
    {K::kItem, 32827, "&Grid ..."},
    {K::kPopup, 0, "&Preferences"},
    {K::kItem, 32987, "&Equations..."},
    {K::kItem, 32985, "&Statistics..."},
    {K::kItem, 32986, "G&raph..."},
    {K::kItem, 32989, "&General..."},
    {K::kItem, 33016, "Screen &Adjust..."},
    {K::kItem, 0, nullptr},
    {K::kItem, 32855, "Reset All &Options"},
    {K::kEnd, 0, nullptr},
    {K::kEnd, 0, nullptr},
});

constexpr auto kWindow = std::to_array<KZMenuItemDef>({
    {K::kPopup, 0, "&Window"},
    {K::kItem, 57648, "&New Window"},
    {K::kItem, 57650, "&Cascade"},
    {K::kItem, 57651, "&Tile"},
    {K::kItem, 57649, "&Arrange Icons"},
    {K::kEnd, 0, nullptr},
});

constexpr auto kHelpOpening = std::to_array<KZMenuItemDef>({
    {K::kPopup, 0, "&Help"},
    {K::kItem, 32856, "Read &Help File"},
});
// Has no separator of its own, because it sits in the same group as the help file before it and
// the guides after it.
constexpr auto kHelpManual = std::to_array<KZMenuItemDef>({
    {K::kItem, 32787, "Read M&anual (PDF)"},
});
// Ends with its own separator, as kHelpRegistration does. Either can therefore come right before
// kHelpClosing without a doubled or missing line.
constexpr auto kHelpGuides = std::to_array<KZMenuItemDef>({
    {K::kItem, 33020, "Read &Moving From V2 to V3 (PDF)"},
    {K::kItem, 32739, "Read &Quick Ref (PDF)"},
    {K::kItem, 0, nullptr},
});
constexpr auto kHelpRegistration = std::to_array<KZMenuItemDef>({
    {K::kItem, 33051, "Register for Orvanta &Newsletter..."},
    {K::kItem, 33052, "Register for &Email Tutorials..."},
    {K::kItem, 33050, "Check for &Updates"},
    {K::kItem, 0, nullptr},
});
constexpr auto kHelpClosing = std::to_array<KZMenuItemDef>({
    {K::kItem, 57664, "&About Plenmark"},
    {K::kItem, 32909, "About &Orvanta"},
    {K::kEnd, 0, nullptr},
});
constexpr auto kNoDocumentHelp = Join(kHelpOpening, kHelpGuides, kHelpRegistration, kHelpClosing);
constexpr auto kHelp =
    Join(kHelpOpening, kHelpManual, kHelpGuides, kHelpRegistration, kHelpClosing);
// Without the registration piece, the separator that ends kHelpGuides still divides the guides
// from the About items: 2 + 3 + 3 = 8 entries.
constexpr auto kEmbeddedHelp = Join(kHelpOpening, kHelpGuides, kHelpClosing);

// Join also takes its own results, since they are arrays too. Each part closes every level it
// opens, so the parts follow one another as top-level popups, six in this menu.
constexpr auto kNoDocumentMenu =
    Join(kFile, kNoDocumentEdit, kNoDocumentView, kNoDocumentTools, kWindow, kNoDocumentHelp);
// Five top-level popups: there is no View here, and Edit, Tools and Help are the variants for an
// open drawing.
constexpr auto kDocumentMenu = Join(kFile, kEdit, kTools, kWindow, kHelp);
// Differs from kDocumentMenu only in File, which lacks Save, and in Help, which lacks the manual
// and the registration items.
constexpr auto kEmbeddedMenu = Join(kEmbeddedFile, kEdit, kTools, kWindow, kEmbeddedHelp);

// A command's first key is the one its menu item shows: the desktop's usual key comes first
// (Ctrl+X before Shift+Del, Ctrl+Z before Alt+Backspace), the older one still works.
constexpr KZAcceleratorDef kAccelerators[] = {
    {"Ctrl+C", 57634},          {"Ctrl+Ins", 57634},     {"Ctrl+D", 32863},
    {"Ctrl+M", 33022},          {"Ctrl+X", 57635},       {"Shift+Del", 57635},
    {"Ctrl+G", 32712},          {"Ctrl+V", 57637},       {"Shift+Ins", 57637},
    {"Ctrl+Y", 57644},          {"Ctrl+A", 57642},       {"Ctrl+Z", 57643},
    {"Alt+Backspace", 57643},   {"Ctrl+H", 32714},       {"Ctrl+N", 57600},
    {"Ctrl+O", 57601},          {"Ctrl+P", 57607},       {"Ctrl+S", 57603},
    {"Ctrl+T", 32838},          {"Ctrl+Shift+F", 33017}, {"F6", 32778},
    {"Shift+F6", 32779},        {"F1", 32856},           {"Ctrl+Alt+Shift+I", 33033},
    {"Ctrl+Down", 32887},       {"Ctrl+Left", 32889},    {"Ctrl+Right", 32883},
    {"Ctrl+Up", 32885},         {"Shift+Down", 32888},   {"Shift+Left", 32890},
    {"Shift+Right", 32884},     {"Shift+Up", 32886},     {"Ctrl+PgUp", 32718},
    {"Ctrl+Shift+PgUp", 32720}, {"Ctrl+PgDown", 32716},  {"Ctrl+Shift+PgDown", 32719},
    {"Ctrl+E", 32859},          {"Ctrl+Shift+M", 33043},
};

// Where a text has a line break, the status-bar prompt stands before it and the tip after it:
// 32795 gives "Return without update" and "No Update". Entries without a break, such as 13, are
// one text. These tips are separate from those in the button tables, so a rewording has to be made
// in both.
const KZStringEntry kStrings[] = {
    {13, "Are you sure?"},
    {69, "Update embedded diagrams?"},
    {38503, "Graph Tools"},
    {32794, "Close Plenmark and return\nClose Plenmark and Return "},
    {32795, "Return without update\nNo Update"},
    {32829, "Select toolbars"},
    {32840, "Set Directories for galleries and files"},
    {32855, "Resets all options back to original defaults"},
    {32909, "Orvanta Contact Details"},
    {33033, "Interactive Whiteboard mode\nInteractive whiteboard mode"},
    {33035, "Show on-screen keyboard\nOnscreen Keyboard"},
    {33036, "Move toolbars\nMove toolbars"},
    {33041, "Right click\nRight Click"},
    {57665, "Quit the application; prompts to save documents\nExit"},
};

} // namespace

void RegisterStrings()
{
    KZStringTable::Add(kStrings);
}

// The span looks into a constant array with static lifetime, so it can be kept and is never freed.
// The same holds for the other spans returned here.
std::span<const KZToolBarDef> ToolBars()
{
    return kToolBars;
}

// Knows only the bars: a flyout's id, such as kGalleryFlyout, gives null, so the result has to be
// tested.
const KZToolBarDef *FindToolBar(int resourceId)
{
    // Has to be a reference: the address of a copy would dangle after the return.
    for (const KZToolBarDef &bar : kToolBars) {
        if (bar.resourceId == resourceId)
            return &bar;
    }
    return nullptr;
}

std::span<const KZFlyoutDef> Flyouts()
{
    return kFlyouts;
}

// Menu ids are separate from toolbar ids: 128 is the menu without a drawing here, but kStandardBar
// in FindToolBar.
std::span<const KZMenuItemDef> Menu(int menuId)
{
    switch (menuId) {
    case 128:
        return kNoDocumentMenu;
    case 129:
        return kDocumentMenu;
    case 5:
        return kEmbeddedMenu;
    default:
        // An empty span lets a caller's loop run zero times; a caller that must tell an unknown id
        // apart tests for emptiness.
        return {};
    }
}

std::span<const KZAcceleratorDef> Accelerators()
{
    return kAccelerators;
}

// The first match wins. 32702 is found in the draw tools bar before its flyout is looked at, while
// 32747 is on no bar and gets "Midpoint Line" from the line flyout.
const char *ToolTip(int command)
{
    for (const KZToolBarDef &bar : kToolBars) {
        for (const KZToolButtonDef &button : bar.buttons) {
            // Command 0 matches the first separator and returns its null tip, the same answer as
            // for an unknown command.
            if (button.command == command)
                return button.tip;
        }
    }
    // Reached only by commands that no bar has, mostly the tools behind a flyout's first one.
    for (const KZFlyoutDef &flyout : kFlyouts) {
        for (const KZToolButtonDef &tool : flyout.tools) {
            if (tool.command == command)
                return tool.tip;
        }
    }
    // Commands found only in menus end here, for example 57642, Select All.
    return nullptr;
}

} // namespace KZMainFrameTables
