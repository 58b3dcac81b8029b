/*
 * Gives an embedding container's item its default behaviour: it deletes itself on release if so
 * made, has no extent, and forwards verbs.
 */
#include "app/KZOleServerItem.h"

KZOleServerItem::KZOleServerItem(bool autoDelete) : m_autoDelete(autoDelete) {}

KZOleServerItem::~KZOleServerItem() = default;

void KZOleServerItem::Release()
{
    if (m_autoDelete)
        delete this;
}

bool KZOleServerItem::OnGetExtent(int, QSize &size)
{
    size = QSize(0, 0);
    return false;
}

void KZOleServerItem::OnDoVerb(int verb)
{
    if (m_verbAction)
        m_verbAction(verb);
}
