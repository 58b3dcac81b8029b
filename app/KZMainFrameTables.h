#pragma once

#include <span>

// The frame's resources: toolbars, flyout groups, menus and accelerators, by the command ids
// that the router, the string table and the drawing files share.

// A button of a toolbar; command 0 is a separator.
struct KZToolButtonDef
{
    int command;
    const char *tip;
};

struct KZToolBarDef
{
    int resourceId;
    const char *title;
    std::span<const KZToolButtonDef> buttons;
};

// The tools behind one button of the draw tools bar, the button's own first.
struct KZFlyoutDef
{
    int buttonIndex;
    int resourceId;
    std::span<const KZToolButtonDef> tools;
};

// A menu as a flat list: a popup opens a level, its end closes it; command 0 in an item is a
// separator.
struct KZMenuItemDef
{
    enum Kind { kItem, kPopup, kEnd };
    Kind kind;
    int command;
    const char *text;
};

struct KZAcceleratorDef
{
    const char *keys; // QKeySequence portable text
    int command;
};

namespace KZMainFrameTables {

enum : int {
    kStandardBar = 128,
    kDrawToolsBar = 182,
    kLineStyleBar = 183,
    kFillStyleBar = 184,
    kZoomBar = 189,
    kDrawingLevelBar = 136,
    kLayoutBar = 139,
    kReflectBar = 180,
    kRotateBar = 177,
    kGroupBar = 141,
    kGraphToolsBar = 20298,
    kWhiteboardBar = 193,
    kGalleryFlyout = 190,
};

// The bars in the order the frame makes them.
std::span<const KZToolBarDef> ToolBars();
const KZToolBarDef *FindToolBar(int resourceId);
std::span<const KZFlyoutDef> Flyouts();
// Menus 128 (no drawing), 129 (a drawing) and 5 (an embedded drawing); empty for others.
std::span<const KZMenuItemDef> Menu(int menuId);
std::span<const KZAcceleratorDef> Accelerators();
// The tip of a command on any bar or flyout; null when it has none.
const char *ToolTip(int command);

// The frame's and the application commands' texts: their messages and the commands'
// status-bar prompts with their tips.
void RegisterStrings();

} // namespace KZMainFrameTables
