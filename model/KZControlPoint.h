#pragma once

#include "core/KZPoint.h"
#include "model/KZPointLink.h"

#include <memory>

class GADRectangle;

// One point of a figure: its stored position (document units, or frame coordinates when the
// array has a frame), the display position derived from it, visibility and an optional link.
// The link record, once made, lives as long as the point, because other figures' dependents
// lists refer to it; it becomes free rather than going away.
class KZControlPoint : public KZObject
{
    KZ_DECLARE_SERIAL(KZControlPoint)

public:
    // Stored coordinates past this, ten metres off the page's origin, are read as this.
    static constexpr double kMaxStoredCoordinate = 1e6;

    KZControlPoint() = default;
    // A copy gets its own link record.
    KZControlPoint(const KZControlPoint &other);
    // Moves keep the link record where it is.
    KZControlPoint(KZControlPoint &&other) noexcept = default;
    // Positions, dirty and visible flags; the other's link is copied into this point's record
    // (made when needed); a free source leaves this point's record as it was. The scale
    // reference stays.
    KZControlPoint &operator=(const KZControlPoint &other);

    // Display position = stored position through the frame (none: document units) times the
    // shared scale; clears dirty.
    void Recompute(const GADRectangle *frame);
    // Recomputed first when dirty.
    KZPoint GetDisplayPoint(const GADRectangle *frame);
    // The stored position through the frame, unscaled.
    KZPoint GetFramePoint(const GADRectangle *frame) const;

    const KZPoint &GetStoredPoint() const { return m_position; }
    // Writable stored coordinates; marks the point dirty.
    KZPoint &GetStoredPointRef();
    bool IsDirty() const { return m_dirty; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

    // The point's link, or a shared free link (kind 0, ids -1) that must not be changed.
    const KZPointLink &GetLink() const;
    // The record itself, for the dependents lists and the link solver; null while free.
    KZPointLink *GetLinkRecord() { return m_link.get(); }
    bool HasLinkRecord() const { return m_link != nullptr; }

    // x, y (DOUBLE), visible (BYTE), no-link flag (BYTE), then the link fields when the point
    // has a record. A point read is dirty.
    void Serialize(KZArchive &ar) override;

private:
    friend class KZControlPointArray;

    // Copies the link into the record, making the record when there is none.
    void StoreLink(const KZPointLink &link);

    KZPoint m_position;
    KZPoint m_display;
    bool m_dirty = false;
    bool m_visible = true;
    const double *m_scale = nullptr; // the array's shared scale; 1 while unset
    std::unique_ptr<KZPointLink> m_link;
};
