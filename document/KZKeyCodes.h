#pragma once

// Figures answer keys by the desktop-neutral numbers their records and tables use; the view
// maps Qt's key codes to them once, here.
namespace KZKey {
enum : unsigned {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
};
}

// Letters map to their capitals and digits to themselves, as the numbers above expect;
// keys without a number give KZKey::None.
unsigned KZKeyFromQt(int qtKey);
