/*
 * Turns presses and releases of virtual keys into Qt key events posted to the receiver or, while a
 * sink is set, into strokes sent through it to the X server. Both ways keep the same held keys and
 * Caps Lock state, from which posted events take their modifiers and text. To type a character,
 * call KeyScan first and then press and release the key it returns.
 */
#include "app/KZKeySender.h"

#include "app/KZKeyMap.h"
#include "platform/KZXTestKeySink.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <map>

namespace {

// The upper limit is the size of the held-key bitset, whose index operator checks no range; 0 is
// not a key.
bool IsVirtualKey(int virtualKey)
{
    return virtualKey > 0 && virtualKey < 256;
}

Qt::KeyboardModifier ModifierOf(int virtualKey)
{
    switch (virtualKey) {
    case VK_SHIFT:
        return Qt::ShiftModifier;
    case VK_CONTROL:
        return Qt::ControlModifier;
    case VK_MENU:
        return Qt::AltModifier;
    default:
        return Qt::NoModifier;
    }
}

// The X keysyms of the virtual keys that name no character.
unsigned long KeysymOf(int virtualKey)
{
    // Letters and digits are absent and give 0, for which SendForeign sends nothing; through the
    // sink, characters are typed by KeyScan and kScannedKey.
    static const std::map<int, unsigned long> keysyms = {
        {VK_BACK, 0xFF08},    {VK_TAB, 0xFF09},   {VK_RETURN, 0xFF0D},  {VK_SHIFT, 0xFFE1},
        {VK_CONTROL, 0xFFE3}, {VK_MENU, 0xFFE9},  {VK_CAPITAL, 0xFFE5}, {VK_PRIOR, 0xFF55},
        {VK_NEXT, 0xFF56},    {VK_END, 0xFF57},   {VK_HOME, 0xFF50},    {VK_LEFT, 0xFF51},
        {VK_UP, 0xFF52},      {VK_RIGHT, 0xFF53}, {VK_DOWN, 0xFF54},    {VK_INSERT, 0xFF63},
        {VK_DELETE, 0xFFFF},  {VK_LWIN, 0xFFEB},  {VK_SPACE, 0x20},
    };
    constexpr unsigned long kF1 = 0xFFBE;
    // The function keysyms are consecutive: F3 is 0xFFBE + 2 = 0xFFC0.
    if (virtualKey >= VK_F1 && virtualKey <= VK_F16)
        return kF1 + (virtualKey - VK_F1);
    const auto found = keysyms.find(virtualKey);
    return found == keysyms.end() ? 0 : found->second;
}

} // namespace

// Releases go the same way as presses, so a sink that is still set must outlive this object.
KZKeySender::~KZKeySender()
{
    for (int key = 1; key < int(m_down.size()); ++key) {
        if (m_down[key])
            Release(key);
    }
}

// A repeated press while the key is held sends another press but does not toggle Caps Lock again.
void KZKeySender::Press(int virtualKey)
{
    if (!IsVirtualKey(virtualKey))
        return;
    // Caps Lock toggles on its press, as on the system.
    if (virtualKey == VK_CAPITAL && !m_down[VK_CAPITAL])
        m_capsLock = !m_capsLock;
    // Recorded before sending, so the press of Shift itself already carries the Shift modifier.
    // Release clears the bit first for the same reason.
    m_down[virtualKey] = true;
    if (m_foreign)
        SendForeign(virtualKey, true);
    else
        Post(QEvent::KeyPress, virtualKey);
}

void KZKeySender::Release(int virtualKey)
{
    if (!IsVirtualKey(virtualKey))
        return;
    m_down[virtualKey] = false;
    if (m_foreign)
        SendForeign(virtualKey, false);
    else
        Post(QEvent::KeyRelease, virtualKey);
}

bool KZKeySender::IsDown(int virtualKey) const
{
    return IsVirtualKey(virtualKey) && m_down[virtualKey];
}

bool KZKeySender::IsToggled(int virtualKey) const
{
    return virtualKey == VK_CAPITAL && m_capsLock;
}

int KZKeySender::KeyScan(QChar character)
{
    if (!m_foreign)
        return KZKeyMap::KeyScan(character);
    const std::optional<KZXTestKeySink::Stroke> stroke =
        m_foreign->StrokeFor(KZXTestKeySink::KeysymOf(character.unicode()));
    if (!stroke)
        return -1;
    // There is one slot for the keycode, so press and release the scanned key before scanning the
    // next character. A shifted character returns 0x1E8; holding Shift is left to the caller.
    m_scannedKeycode = stroke->keycode;
    return kScannedKey | (stroke->shift ? 0x100 : 0);
}

void KZKeySender::SendForeign(int virtualKey, bool press)
{
    if (virtualKey == kScannedKey) {
        // Zero means that no character has been scanned yet.
        if (m_scannedKeycode)
            m_foreign->Send(m_scannedKeycode, press);
        return;
    }
    const unsigned long keysym = KeysymOf(virtualKey);
    if (const std::optional<KZXTestKeySink::Stroke> stroke =
            keysym ? m_foreign->StrokeFor(keysym) : std::nullopt)
        m_foreign->Send(stroke->keycode, press);
}

Qt::KeyboardModifiers KZKeySender::Modifiers() const
{
    Qt::KeyboardModifiers modifiers;
    for (const int key : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        if (IsDown(key))
            modifiers |= ModifierOf(key);
    }
    return modifiers;
}

void KZKeySender::Post(QEvent::Type type, int virtualKey)
{
    if (!m_receiver)
        return;
    const Qt::KeyboardModifiers modifiers = Modifiers();
    // The text follows the state at the time of posting: with Shift held and Caps Lock off, the
    // key "A" types "A", while an arrow key has no text.
    const QChar typed =
        KZKeyMap::Character(virtualKey, modifiers.testFlag(Qt::ShiftModifier), m_capsLock);
    // The event queue takes ownership of the event and delivers it later, from the event loop.
    QCoreApplication::postEvent(m_receiver,
                                new QKeyEvent(type, KZKeyMap::QtKey(virtualKey, typed), modifiers,
                                              typed.isNull() ? QString() : QString(typed)));
}
