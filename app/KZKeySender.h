#pragma once

#include "app/KZVirtualKeys.h"

#include <QChar>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <bitset>

// Types into the program's own windows: every press and release becomes a key event posted to
// the receiver, with the text the key types on the US layout and the modifiers held. Holds the
// key state that its presses make, as the system would; the physical keyboard is not part of
// it, since Qt reads the modifiers back from the events posted on several platforms.
class KZKeySender
{
public:
    // Events for a receiver that has gone are dropped.
    void SetReceiver(QWidget *receiver) { m_receiver = receiver; }

    void Press(int virtualKey);
    void Release(int virtualKey);
    // Held down, as the receiver sees the key.
    bool IsDown(int virtualKey) const;
    // Caps Lock on.
    bool IsToggled(int virtualKey) const;
    // The key that types the character: the virtual key in the low byte, the shift state in
    // the high byte (1 Shift); -1 when no key types it.
    int KeyScan(QChar character) const;

private:
    Qt::KeyboardModifiers Modifiers() const;
    void Post(QEvent::Type type, int virtualKey);

    QPointer<QWidget> m_receiver;
    std::bitset<256> m_down;
    bool m_capsLock = false;
};
