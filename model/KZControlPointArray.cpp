/*
 * Owns a figure's points and tracks what must be derived again after a change. Each point holds
 * the address of this array's scale, so storage may be resized only through Resize, which sets it.
 * Moved points are recomputed when next asked for, while a new scale or frame recomputes the
 * points in use at once. Two separate flags record changes: m_changed for UpdatePointCache and
 * m_stamped for Stamp.
 */
#include "model/KZControlPointArray.h"

#include "core/KZNumeric.h"
#include "platform/KZArchive.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

KZ_IMPLEMENT_SERIAL(KZControlPointArray, KZObject, 1)

namespace {

// The pi of rotations; results depend on these digits.
constexpr double kRotationPi = 3.141592654;
// The smallest control-point record: a free point.
constexpr qint64 kFreePointRecordBytes = 18;

// Stamps are unique across arrays, so a figure's copy never matches what the original kept.
std::atomic<uint64_t> s_lastStamp{0};

} // namespace

// The scale is copied here because the assignment leaves it alone.
KZControlPointArray::KZControlPointArray(const KZControlPointArray &other)
    : KZObject(other), m_scale(other.m_scale)
{
    *this = other;
}

KZControlPointArray &KZControlPointArray::operator=(const KZControlPointArray &other)
{
    if (this == &other)
        return *this;
    // Sizes the storage and sets the scale addresses first; assigning a point keeps its scale
    // address, so the copies follow this array's scale, not the other's.
    SetCount(other.m_count);
    m_frame = other.m_frame ? std::make_unique<GADRectangle>(*other.m_frame) : nullptr;
    // Assumed rather than checked: a record may be copied in, or remain from before when the
    // source point is free.
    m_mayHoldLinks = true;
    for (int i = 0; i < m_count; ++i)
        m_points[size_t(i)] = other.m_points[size_t(i)];
    return *this;
}

void KZControlPointArray::Resize(int storage)
{
    storage = std::max(storage, 0);
    // A read keeps a spare point past the count: room for it now spares a second allocation.
    if (size_t(storage) > m_points.capacity())
        m_points.reserve(size_t(storage) + 1);
    m_points.resize(size_t(storage));
    // New points arrive without a scale address and would be drawn at scale 1. Growth may also
    // move the points, so references to them do not survive it, though their link records stay
    // where they are.
    PointAtScale();
    Touch();
}

void KZControlPointArray::PointAtScale()
{
    for (KZControlPoint &point : m_points)
        point.m_scale = &m_scale;
}

void KZControlPointArray::SetCount(int n)
{
    n = std::max(n, 0);
    Resize(n);
    m_count = n;
}

KZControlPoint &KZControlPointArray::Checked(int i)
{
    if (i < 0 || size_t(i) >= m_points.size())
        throw std::out_of_range("control point index out of range");
    return m_points[size_t(i)];
}

// The flags are set when the reference is handed out, not when it is written. Take a new reference
// for each change: a write through one held across a call to Stamp would go unnoticed.
KZControlPoint &KZControlPointArray::At(int i)
{
    KZControlPoint &point = Checked(i);
    m_mayHoldLinks = true;
    Touch();
    return point;
}

const KZControlPoint &KZControlPointArray::At(int i) const
{
    if (i < 0 || size_t(i) >= m_points.size())
        throw std::out_of_range("control point index out of range");
    return m_points[size_t(i)];
}

KZPoint KZControlPointArray::GetPoint(int i) const
{
    return At(i).GetFramePoint(m_frame.get());
}

KZPoint &KZControlPointArray::GetPointRef(int i)
{
    KZPoint &stored = At(i).GetStoredPointRef();
    m_changed = true;
    return stored;
}

// Uses Checked instead of At, so that a mere reading neither ends the current stamp nor suggests a
// new link.
KZPoint KZControlPointArray::GetScaledPoint(int i)
{
    // Recomputing a dirty point changes nothing this answers: it answers the recomputed
    // position either way.
    return Checked(i).GetDisplayPoint(m_frame.get());
}

QPolygon KZControlPointArray::GetScaledPolygon(int first, int count)
{
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = first; i < first + count; ++i) {
        const KZPoint p = GetScaledPoint(i);
        polygon << QPoint(SaturateToInt(p.x), SaturateToInt(p.y));
    }
    return polygon;
}

KZPoint KZControlPointArray::ToFrameCoordinates(const KZPoint &p) const
{
    if (!m_frame)
        return p;
    return m_frame->MapToFrame(p);
}

// The vector is added to stored coordinates as it is, so with a frame it counts in frame units.
void KZControlPointArray::Offset(const KZVector &v)
{
    for (int i = 0; i < m_count; ++i)
        GetPointRef(i) += v;
}

void KZControlPointArray::Rotate(double degrees, const KZPoint &centre)
{
    const double a = degrees * kRotationPi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (int i = 0; i < m_count; ++i) {
        KZPoint &p = GetPointRef(i);
        // Both differences are taken before p is assigned, since p is the stored point itself.
        // About (0, 0), 90 degrees takes (10, 0) to nearly (0, 10).
        const double dx = p.x - centre.x;
        const double dy = p.y - centre.y;
        p = {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
    }
}

void KZControlPointArray::SetLink(int i, KZPointLink link)
{
    KZControlPoint &point = At(i);
    link.ownerPoint = i;
    // A free link for a point without a record is dropped, which saves an allocation.
    if (point.HasLinkRecord() || link.kind != KZLL_FREE)
        point.StoreLink(link);
}

void KZControlPointArray::RecomputeAll()
{
    // Ignores the dirty flags, because a change of scale or frame does not set them.
    for (int i = 0; i < m_count; ++i)
        m_points[size_t(i)].Recompute(m_frame.get());
    m_changed = true;
    Touch();
}

void KZControlPointArray::RecomputeDirty()
{
    for (int i = 0; i < m_count; ++i) {
        if (m_points[size_t(i)].IsDirty())
            m_points[size_t(i)].Recompute(m_frame.get());
    }
    // The stamp is left alone: the write that made a point dirty has already ended it.
    m_changed = true;
}

double KZControlPointArray::GetScale()
{
    // Written as a negation so that NaN, which fails every comparison, is reset as well.
    if (!(m_scale >= kMinScale)) {
        m_scale = 1.0;
        RecomputeAll();
    }
    return m_scale;
}

void KZControlPointArray::SetScale(double scale)
{
    m_scale = scale;
    RecomputeAll();
}

const GADRectangle &KZControlPointArray::GetFrame() const
{
    static const GADRectangle none;
    return m_frame ? *m_frame : none;
}

void KZControlPointArray::SetFrame(const GADRectangle &frame)
{
    // Stored coordinates are not converted; the same numbers are now read in the new frame.
    m_frame = frame.IsNull() ? nullptr : std::make_unique<GADRectangle>(frame);
    RecomputeAll();
}

uint64_t KZControlPointArray::Stamp()
{
    if (!m_stamped) {
        // fetch_add answers the old value, so the first stamp is 1. Relaxed order is enough, as
        // only uniqueness matters.
        m_stamp = s_lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
        m_stamped = true;
    }
    return m_stamp;
}

bool KZControlPointArray::UpdatePointCache(std::vector<QPoint> &cache)
{
    if (!m_changed)
        return false;
    const int n = std::min(m_count, kMaxCachedPoints);
    // The cache never shrinks, so entries past n may be left from a longer figure.
    if (cache.size() < size_t(n))
        cache.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const KZPoint p = GetScaledPoint(i);
        cache[size_t(i)] = QPoint(SaturateToInt(p.x), SaturateToInt(p.y));
    }
    // One flag serves the whole array: once one cache is filled, a second gets false until the
    // next change.
    m_changed = false;
    return true;
}

void KZControlPointArray::Serialize(KZArchive &ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(m_count);
        for (int i = 0; i < m_count; ++i)
            m_points[size_t(i)].Serialize(ar);
        ar << m_scale;
        return;
    }
    int32_t n = 0;
    ar >> n;
    // The product is taken in 64 bits: 200000000 points need 3600000000 bytes, which would
    // overflow an int. Checking before Resize keeps a damaged count from causing a huge
    // allocation.
    if (n < 0 || qint64(n) * kFreePointRecordBytes > ar.BytesRemaining())
        throw KZArchiveException(
            KZArchiveException::Generic,
            QStringLiteral("control point count %1 past the data left").arg(n));
    Resize(n + 1);
    m_count = n;
    for (int i = 0; i < n; ++i)
        m_points[size_t(i)].Serialize(ar);
    // Covers the spare point too, since At can reach it, and points whose record outlived the read
    // as a free link.
    m_mayHoldLinks = std::any_of(m_points.begin(), m_points.end(),
                                 [](const KZControlPoint &point) { return point.HasLinkRecord(); });
    // The scale follows the points, which are dirty after reading, so their first display uses it.
    ar >> m_scale;
    // No view has a zoom of nothing, below nothing or past its largest.
    m_scale = m_scale > 0.0 ? std::min(m_scale, kMaxScale) : 1.0;
    m_changed = true;
}

void RegisterControlPointClasses()
{
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZParameter));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZControlPoint));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZControlPointArray));
}
