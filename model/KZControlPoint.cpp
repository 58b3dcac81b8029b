#include "model/KZControlPoint.h"

#include "model/GADRectangle.h"
#include "platform/KZArchive.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZControlPoint, KZObject, 1)

namespace {

double Held(double v)
{
    return std::isnan(v) ? 0.0
                         : std::clamp(v, -KZControlPoint::kMaxStoredCoordinate,
                                      KZControlPoint::kMaxStoredCoordinate);
}

} // namespace

KZControlPoint::KZControlPoint(const KZControlPoint &other)
    : KZObject(other), m_position(other.m_position), m_display(other.m_display),
      m_dirty(other.m_dirty), m_visible(other.m_visible), m_scale(other.m_scale),
      m_link(other.m_link ? std::make_unique<KZPointLink>(*other.m_link) : nullptr)
{
}

KZControlPoint &KZControlPoint::operator=(const KZControlPoint &other)
{
    if (this == &other)
        return *this;
    m_position = other.m_position;
    m_display = other.m_display;
    m_dirty = other.m_dirty;
    m_visible = other.m_visible;
    if (other.m_link)
        StoreLink(*other.m_link);
    return *this;
}

void KZControlPoint::Recompute(const GADRectangle *frame)
{
    // A group's frame multiplies its members' points, a group in a group again: what is drawn
    // is held on what a page can hold, as a stored point is.
    const KZPoint f = GetFramePoint(frame);
    const double scale = m_scale ? *m_scale : 1.0;
    m_display = {Held(f.x) * scale, Held(f.y) * scale};
    m_dirty = false;
}

KZPoint KZControlPoint::GetDisplayPoint(const GADRectangle *frame)
{
    if (m_dirty)
        Recompute(frame);
    return m_display;
}

KZPoint KZControlPoint::GetFramePoint(const GADRectangle *frame) const
{
    if (!frame)
        return m_position;
    return frame->MapFromFrame(m_position.x, m_position.y);
}

KZPoint &KZControlPoint::GetStoredPointRef()
{
    m_dirty = true;
    return m_position;
}

const KZPointLink &KZControlPoint::GetLink() const
{
    static const KZPointLink freeLink;
    return m_link ? *m_link : freeLink;
}

void KZControlPoint::StoreLink(const KZPointLink &link)
{
    if (m_link)
        *m_link = link;
    else
        m_link = std::make_unique<KZPointLink>(link);
}

void KZControlPoint::Serialize(KZArchive &ar)
{
    if (ar.IsStoring()) {
        m_position.Serialize(ar);
        ar << uint8_t(m_visible ? 1 : 0) << uint8_t(m_link ? 0 : 1);
        if (m_link)
            m_link->Serialize(ar);
        return;
    }
    m_position.Serialize(ar);
    // A damaged record's point is held on what a page can hold, so that what is drawn from it
    // stays inside the device range at every zoom.
    for (double *v : {&m_position.x, &m_position.y})
        *v = Held(*v);
    uint8_t visible = 1;
    uint8_t noLink = 1;
    ar >> visible >> noLink;
    m_visible = visible != 0;
    if (noLink == 0) {
        KZPointLink link;
        link.Serialize(ar);
        StoreLink(link);
    } else if (m_link) {
        *m_link = KZPointLink(); // free, but still there for whoever refers to it
    }
    m_dirty = true;
}
