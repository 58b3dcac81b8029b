/*
 * Names Windows virtual-key numbers as integer constants that can serve as case labels. Letters
 * and digits have no names here; their virtual keys equal the ASCII codes, so A is 0x41.
 */
#pragma once

// Virtual keys, the system's numbering, which the keyboard's key codes name.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12; // Alt
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_SPACE = 0x20;
// PRIOR and NEXT are Page Up and Page Down.
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_LWIN = 0x5B;
// Function keys are numbered without gaps, so F5 is VK_F1 + 4, 0x74.
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F16 = 0x7F;
// The characters noted for the OEM keys are those of the US layout; other layouts may put others
// on them.
inline constexpr int VK_OEM_1 = 0xBA; // ; and :
inline constexpr int VK_OEM_PLUS = 0xBB;
inline constexpr int VK_OEM_COMMA = 0xBC;
inline constexpr int VK_OEM_MINUS = 0xBD;
inline constexpr int VK_OEM_PERIOD = 0xBE;
inline constexpr int VK_OEM_2 = 0xBF; // / and ?
inline constexpr int VK_OEM_3 = 0xC0; // ` and ~
inline constexpr int VK_OEM_4 = 0xDB; // [ and {
inline constexpr int VK_OEM_5 = 0xDC; // \ and |
inline constexpr int VK_OEM_6 = 0xDD; // ] and }
inline constexpr int VK_OEM_7 = 0xDE; // ' and "
