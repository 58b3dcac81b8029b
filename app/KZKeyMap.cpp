/*
 * Translates between characters and virtual keys in both directions, and from virtual keys to Qt's
 * key codes. Letters are worked out by arithmetic and the other characters come from one table
 * that KeyScan and Character share, so the two directions agree. QtKey takes the character that
 * Character gives, since Qt names printable keys by it.
 */
#include "app/KZKeyMap.h"

#include "app/KZVirtualKeys.h"

#include <Qt>

#include <array>

namespace {

// What one key types without and with Shift. Equal characters mean that Shift makes no difference.
struct CharacterKey
{
    int virtualKey;
    char16_t plain;
    char16_t shifted;
};

// Every key of the layout that types a character, letters aside.
constexpr std::array kCharacterKeys = {
    CharacterKey{VK_BACK, u'\b', u'\b'},     CharacterKey{VK_TAB, u'\t', u'\t'},
    CharacterKey{VK_RETURN, u'\r', u'\r'},   CharacterKey{VK_SPACE, u' ', u' '},
    CharacterKey{'0', u'0', u')'},           CharacterKey{'1', u'1', u'!'},
    CharacterKey{'2', u'2', u'@'},           CharacterKey{'3', u'3', u'#'},
    CharacterKey{'4', u'4', u'$'},           CharacterKey{'5', u'5', u'%'},
    CharacterKey{'6', u'6', u'^'},           CharacterKey{'7', u'7', u'&'},
    CharacterKey{'8', u'8', u'*'},           CharacterKey{'9', u'9', u'('},
    CharacterKey{VK_OEM_1, u';', u':'},      CharacterKey{VK_OEM_PLUS, u'=', u'+'},
    CharacterKey{VK_OEM_COMMA, u',', u'<'},  CharacterKey{VK_OEM_MINUS, u'-', u'_'},
    CharacterKey{VK_OEM_PERIOD, u'.', u'>'}, CharacterKey{VK_OEM_2, u'/', u'?'},
    CharacterKey{VK_OEM_3, u'`', u'~'},      CharacterKey{VK_OEM_4, u'[', u'{'},
    CharacterKey{VK_OEM_5, u'\\', u'|'},     CharacterKey{VK_OEM_6, u']', u'}'},
    CharacterKey{VK_OEM_7, u'\'', u'"'},
};

// Lies just above the low byte that holds the virtual key, so the two combine without overlap: "!"
// gives 0x100 | 0x31 = 0x131.
constexpr int kShiftState = 0x100;
constexpr char16_t kDeleteCharacter = 0x7F; // the text X11 gives Delete, which Qt widgets expect

bool IsLetterKey(int virtualKey)
{
    return virtualKey >= 'A' && virtualKey <= 'Z';
}

} // namespace

int KZKeyMap::KeyScan(QChar character)
{
    const char16_t c = character.unicode();
    // A letter's virtual key is its upper-case code, so "a" gives 0x41 and "A" gives 0x141.
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 'A';
    if (c >= u'A' && c <= u'Z')
        return kShiftState | c;
    for (const CharacterKey &key : kCharacterKeys) {
        // The plain character is compared first, so Space, Tab, Return and Backspace come back
        // without the shift state.
        if (key.plain == c)
            return key.virtualKey;
        if (key.shifted == c)
            return kShiftState | key.virtualKey;
    }
    return -1;
}

QChar KZKeyMap::Character(int virtualKey, bool shift, bool capsLock)
{
    // Shift and Caps Lock cancel each other: either one alone gives the capital, both together the
    // small letter. The table keys below look at Shift alone.
    if (IsLetterKey(virtualKey))
        return shift != capsLock ? QChar(virtualKey) : QChar(virtualKey - 'A' + 'a');
    if (virtualKey == VK_DELETE)
        return QChar(kDeleteCharacter);
    for (const CharacterKey &key : kCharacterKeys) {
        if (key.virtualKey == virtualKey)
            return QChar(shift ? key.shifted : key.plain);
    }
    return {};
}

// Named keys are settled before the typed character is used, because some of them type control
// characters that are not Qt key codes; Backspace types 0x08 but must become Key_Backspace.
int KZKeyMap::QtKey(int virtualKey, QChar typed)
{
    switch (virtualKey) {
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_SHIFT:
        return Qt::Key_Shift;
    case VK_CONTROL:
        return Qt::Key_Control;
    case VK_MENU:
        return Qt::Key_Alt;
    case VK_CAPITAL:
        return Qt::Key_CapsLock;
    case VK_PRIOR:
        return Qt::Key_PageUp;
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_END:
        return Qt::Key_End;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_UP:
        return Qt::Key_Up;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_INSERT:
        return Qt::Key_Insert;
    case VK_DELETE:
        return Qt::Key_Delete;
    case VK_LWIN:
        return Qt::Key_Super_L;
    default:
        break;
    }
    // Both numberings run without gaps here, so the offset carries over: F5 is Key_F1 + 4.
    if (virtualKey >= VK_F1 && virtualKey <= VK_F16)
        return Qt::Key_F1 + (virtualKey - VK_F1);
    // Printable keys: Qt names them by the upper-case character they type.
    return typed.isNull() ? int(Qt::Key_unknown) : int(typed.toUpper().unicode());
}
