#include "app/KZKeySender.h"

#include "app/KZKeyMap.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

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

} // namespace

void KZKeySender::Press(int virtualKey)
{
    if (!IsVirtualKey(virtualKey))
        return;
    // Caps Lock toggles on its press, as on the system.
    if (virtualKey == VK_CAPITAL && !m_down[VK_CAPITAL])
        m_capsLock = !m_capsLock;
    m_down[virtualKey] = true;
    Post(QEvent::KeyPress, virtualKey);
}

void KZKeySender::Release(int virtualKey)
{
    if (!IsVirtualKey(virtualKey))
        return;
    m_down[virtualKey] = false;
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

int KZKeySender::KeyScan(QChar character) const
{
    return KZKeyMap::KeyScan(character);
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
    const QChar typed =
        KZKeyMap::Character(virtualKey, modifiers.testFlag(Qt::ShiftModifier), m_capsLock);
    QCoreApplication::postEvent(m_receiver,
                                new QKeyEvent(type, KZKeyMap::QtKey(virtualKey, typed), modifiers,
                                              typed.isNull() ? QString() : QString(typed)));
}
