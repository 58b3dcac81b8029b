#pragma once

#include <QChar>

// The keyboard layout that keys typed into the program's own windows use: the US layout, whose
// shifted characters the Full layout's faces show.
class KZKeyMap
{
public:
    // The key that types the character, as KZKeySender::KeyScan gives it; -1 for none.
    static int KeyScan(QChar character);
    // The character the key types with Shift and Caps Lock as given; null for a key that types
    // none.
    static QChar Character(int virtualKey, bool shift, bool capsLock);
    // Qt's key code for a press of the key that types the given character.
    static int QtKey(int virtualKey, QChar typed);
};
