/*
 * Translates Qt key codes through a switch for the named keys and a range test for letters and
 * digits, and answers None for the rest.
 */
#include "document/KZKeyCodes.h"

#include <Qt>

unsigned KZKeyFromQt(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace: return KZKey::Backspace;
    case Qt::Key_Tab: return KZKey::Tab;
    // Qt tells the main Return key from the keypad's Enter; figures get one number for both.
    case Qt::Key_Return:
    case Qt::Key_Enter: return KZKey::Return;
    case Qt::Key_Escape: return KZKey::Escape;
    case Qt::Key_Space: return KZKey::Space;
    case Qt::Key_PageUp: return KZKey::PageUp;
    case Qt::Key_PageDown: return KZKey::PageDown;
    case Qt::Key_End: return KZKey::End;
    case Qt::Key_Home: return KZKey::Home;
    case Qt::Key_Left: return KZKey::Left;
    case Qt::Key_Up: return KZKey::Up;
    case Qt::Key_Right: return KZKey::Right;
    case Qt::Key_Down: return KZKey::Down;
    case Qt::Key_Insert: return KZKey::Insert;
    case Qt::Key_Delete: return KZKey::Delete;
    default: break;
    }
    // Qt's codes here equal the ASCII codes of capitals and digits, Key_A being 65 and Key_0 being
    // 48, so they pass unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return unsigned(qtKey);
    return KZKey::None;
}
