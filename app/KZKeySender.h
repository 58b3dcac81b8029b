#pragma once

#include "app/KZVirtualKeys.h"

#include <QChar>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <bitset>

class KZXTestKeySink;

// Types into the program's own windows: every press and release becomes a key event posted to
// the receiver, with the text the key types on the US layout and the modifiers held. Holds the
// key state that its presses make, as the system would; the physical keyboard is not part of
// it, since Qt reads the modifiers back from the events posted on several platforms.
class KZKeySender
{
public:
    KZKeySender() = default;
    // No key stays held in the receiver or the X server.
    ~KZKeySender();
    KZKeySender(const KZKeySender &) = delete;
    KZKeySender &operator=(const KZKeySender &) = delete;

    // Events for a receiver that has gone are dropped.
    void SetReceiver(QWidget *receiver) { m_receiver = receiver; }
    // While set, keys go through the sink to the X server instead, typed with its keymap; the
    // sink is not owned. Null goes back to posting.
    void SetForeignSink(KZXTestKeySink *sink) { m_foreign = sink; }
    bool IsForeign() const { return m_foreign; }

    void Press(int virtualKey);
    void Release(int virtualKey);
    // Held down, as the receiver sees the key.
    bool IsDown(int virtualKey) const;
    // Caps Lock on.
    bool IsToggled(int virtualKey) const;
    // The key that types the character: the virtual key in the low byte, the shift state in
    // the high byte (1 Shift); -1 when no key types it. Through the sink the virtual key is
    // kScannedKey, the X key found, which the next press and release of it type.
    int KeyScan(QChar character);

    static constexpr int kScannedKey = 0xE8; // unassigned in the system's numbering

private:
    void SendForeign(int virtualKey, bool press);

    Qt::KeyboardModifiers Modifiers() const;
    void Post(QEvent::Type type, int virtualKey);

    QPointer<QWidget> m_receiver;
    std::bitset<256> m_down;
    bool m_capsLock = false;
    KZXTestKeySink *m_foreign = nullptr;
    unsigned m_scannedKeycode = 0;
};
